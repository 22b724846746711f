#include "HelpBrowser.h"

#include <dlfcn.h>

class HelpBrowser::Browser : public juce::WebBrowserComponent
{
public:
    explicit Browser (HelpBrowser& ownerToTell)
        : juce::WebBrowserComponent (juce::WebBrowserComponent::Options().withKeepPageLoadedWhenBrowserIsHidden()),
          owner (ownerToTell)
    {
    }

    void pageFinishedLoading (const juce::String& url) override
    {
        owner.loadedUrl = url;
    }

private:
    HelpBrowser& owner;
};

HelpBrowser::HelpBrowser() = default;

HelpBrowser::~HelpBrowser() = default;

void HelpBrowser::goToURL (const juce::String& url)
{
    currentUrl = url;

    if (browser != nullptr)
        browser->goToURL (url);
}

void HelpBrowser::resized()
{
    if (browser != nullptr)
        browser->setBounds (getLocalBounds());
}

void HelpBrowser::visibilityChanged()
{
    startBrowserWhenShowing();
}

void HelpBrowser::parentHierarchyChanged()
{
    startBrowserWhenShowing();
}

void HelpBrowser::keepWebKitLoaded()
{
    // JUCE loads WebKit into the program when the first browser is made and unloads it when JUCE
    // shuts down. Loading it runs WebKit's initialisers, which start JavaScriptCore's memory
    // scavenger thread; unloading does not stop that thread, and when it wakes in code that is
    // gone the program crashes on its way out. Opened once more, never to be unloaded, WebKit
    // stays until the process ends. A WebKit that is not loaded is left alone.
    static const bool kept = dlopen ("libwebkit2gtk-4.0.so", RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE) != nullptr;
    juce::ignoreUnused (kept);
}

void HelpBrowser::startBrowserWhenShowing()
{
    if (browser != nullptr || ! isShowing())
        return;

    browser = std::make_unique<Browser> (*this);
    keepWebKitLoaded();
    addAndMakeVisible (browser.get());
    browser->setBounds (getLocalBounds());

    if (currentUrl.isNotEmpty())
        browser->goToURL (currentUrl);
}
