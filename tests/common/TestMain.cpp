#include <juce_gui_basics/juce_gui_basics.h>
#include <gtest/gtest.h>
#include <X11/Xlib.h>

namespace
{
    // Opening a window from a program that is not a JUCEApplication can raise a
    // BadAtom error that Xlib's default handler turns into an exit; log it instead.
    int logXError (Display*, XErrorEvent* event)
    {
        juce::Logger::writeToLog ("X error " + juce::String ((int) event->error_code) + " ignored");
        return 0;
    }
}

int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    XSetErrorHandler (logXError);
    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
