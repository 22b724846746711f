/*
 * Creates the web browser on demand: visibility and hierarchy changes both lead to
 * startBrowserWhenShowing, while goToURL stores each request, so the order of asking and showing
 * does not matter.
 */
#include "editor/HelpBrowser.h"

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

// isShowing depends on the parents as well as on this component, hence the two callbacks that try
// this.
void HelpBrowser::startBrowserWhenShowing()
{
    if (browser != nullptr || ! isShowing())
        return;

    browser = std::make_unique<Browser> (*this);
    addAndMakeVisible (browser.get());
    // A resized call that came before the browser existed set no bounds.
    browser->setBounds (getLocalBounds());

    if (currentUrl.isNotEmpty())
        browser->goToURL (currentUrl);
}
