#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

/** The window of an information button: shows one HTML page from beside the instrument, or,
    when the page is missing, which file it looked for. Hidden, not deleted, by its close button,
    so that showing it again does not load the page again. Message thread.
*/
class InfoWindow : public juce::DocumentWindow
{
public:
    /** Makes the component that shows a page, given its file:// URL: the application installs
        one that shows it in a web browser. Without one (in a plug-in, which carries no web
        browser) the window offers a link that opens the page in the system's browser.
    */
    using PageViewFactory = std::function<std::unique_ptr<juce::Component> (const juce::String& url)>;

    /** Installs the factory for windows made from now on; an empty one removes it. Message
        thread, at start-up (and in tests).
    */
    static void setPageViewFactory (PageViewFactory factory);

    /** A window titled "Information", 600 x 400, showing the page. */
    explicit InfoWindow (const juce::File& page);
    ~InfoWindow() override;

    /** The file:// URL of the page, as a browser is given it. */
    static juce::String makePageUrl (const juce::File& page);

    const juce::File& getPage() const noexcept { return page; }
    juce::String getPageUrl() const { return makePageUrl (page); }

    /** The explanation shown in place of a page that does not exist; empty when the page exists. */
    juce::String getMissingPageText() const;

    /** The component that shows the page, or nullptr when the page is missing. */
    juce::Component* getPageView() const noexcept { return pageView.get(); }

    void closeButtonPressed() override;

private:
    const juce::File page;
    std::unique_ptr<juce::Component> pageView;
    std::unique_ptr<juce::Label> missingPage;
    std::unique_ptr<juce::HyperlinkButton> pageLink;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InfoWindow)
};
