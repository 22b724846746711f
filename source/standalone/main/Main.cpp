#include "standalone/VeltrimStandalone.h"
#include "standalone/WebViewHelperProcess.h"

// JUCE's application main, with the web view's helper prepared before JUCE starts.
JUCE_CREATE_APPLICATION_DEFINE (VeltrimStandalone)

int main (int argc, char* argv[])
{
    WebViewHelperProcess::prepare (argc, argv);
    juce::JUCEApplicationBase::createInstance = &juce_CreateApplication;
    return juce::JUCEApplicationBase::main (argc, (const char**) argv);
}
