#pragma once

#include <juce_gui_extra/juce_gui_extra.h>

#include <memory>

/** The "Help" tab of the code editor: shows pages in JUCE's embedded web browser.
    On Linux the browser runs WebKit in a child process, so it is started only when the tab is
    first shown on screen; until then the page asked for is remembered and shown at that moment.
    Message thread only.
*/
class HelpBrowser : public juce::Component
{
public:
    HelpBrowser();
    ~HelpBrowser() override;

    /** Shows the page (a file:// URL), now or as soon as the browser exists. */
    void goToURL (const juce::String& url);

    /** The page last asked for. */
    juce::String getCurrentURL() const { return currentUrl; }

    /** The page the browser last reported as loaded (empty until then). */
    juce::String getLoadedURL() const { return loadedUrl; }

    /** True once the web browser has been started. */
    bool hasStartedBrowser() const noexcept { return browser != nullptr; }

    void resized() override;
    void visibilityChanged() override;
    void parentHierarchyChanged() override;

private:
    class Browser;

    void startBrowserWhenShowing();
    static void keepWebKitLoaded();

    std::unique_ptr<Browser> browser;
    juce::String currentUrl, loadedUrl;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HelpBrowser)
};
