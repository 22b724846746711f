/*
 * Checks the windows that info buttons open: the page each asks for, how a closed window is
 * reused, and what it shows when the page or a browser view is lacking. A test builds an
 * instrument with two buttons, writes the page files it needs into the instrument's folder,
 * clicks, and inspects the button's window. The page view factory is static and so shared between
 * tests: RecordingPageViews sets it for the length of one test, and a test without that object
 * runs with no factory, as a plug-in does.
 */
#include "PanelTestHelpers.h"
#include <panel/widgets/VeltrimInfoButton.h>

using PanelTestHelpers::Instrument;
using PanelTestHelpers::makeCsd;

namespace
{
    /** Stands in for the application's web browser: writes down every page it is asked to show. */
    struct RecordingPageViews
    {
        RecordingPageViews()
        {
            InfoWindow::setPageViewFactory ([this] (const juce::String& url)
                                            {
                urls.add (url);
                auto view = std::make_unique<juce::Component>();
                view->setName (url);
                return view; });
        }

        // The factory holds a pointer to this object, so it is replaced by an empty one here;
        // otherwise a window opened in a later test would write into a destroyed list.
        ~RecordingPageViews() { InfoWindow::setPageViewFactory ({}); }

        juce::StringArray urls;
    };

    VeltrimInfoButton& infoButton (Instrument& instrument, int layoutIndex)
    {
        auto* widget = dynamic_cast<VeltrimInfoButton*> (instrument.panel->getLayoutWidget (layoutIndex));
        EXPECT_NE (widget, nullptr);
        return *widget;
    }

    void click (VeltrimInfoButton& widget)
    {
        // triggerClick only posts a message, so the handler has not run when it returns; the
        // posted messages must be run before a test looks at the window. A failed assertion here
        // ends this helper, not the test that called it.
        widget.button->triggerClick();
        ASSERT_TRUE (VeltrimTest::runPostedSentinel());
    }

    const juce::String twoButtons = "infobutton bounds(10, 10, 80, 30), text(\"About\"), file(\"about.html\")\n"
                                    "infobutton bounds(100, 10, 80, 30), text(\"Help\"), file(\"pages/help page.html\")";
}

TEST (InfoWindow, EachButtonOpensItsOwnWindowOnItsOwnPageBesideTheInstrument)
{
    // Declared before the instrument, so it is destroyed after it and outlives the buttons.
    RecordingPageViews views;
    Instrument instrument (makeCsd (twoButtons));
    const auto about = instrument.files.write ("about.html", "<html><body>About</body></html>");
    const auto help = instrument.files.write ("pages/help page.html", "<html><body>Help</body></html>");

    auto& first = infoButton (instrument, 0);
    auto& second = infoButton (instrument, 1);
    EXPECT_EQ (first.getInfoWindow(), nullptr) << "no window before the first click";

    click (first);
    click (second);

    // Two windows, each on its page, as file:// URLs of files in the instrument's folder.
    auto* firstWindow = first.getInfoWindow();
    auto* secondWindow = second.getInfoWindow();
    ASSERT_TRUE (firstWindow != nullptr && secondWindow != nullptr);
    EXPECT_NE (firstWindow, secondWindow);
    EXPECT_EQ (firstWindow->getPage(), about);
    EXPECT_EQ (secondWindow->getPage(), help);
    // The URLs are recorded in click order. The second file name holds a space, which juce::URL
    // escapes (help%20page.html), so its expected text is built with that class too.
    EXPECT_EQ (views.urls, juce::StringArray (juce::String ("file://") + about.getFullPathName(), juce::URL (help).toString (false)));
    EXPECT_TRUE (views.urls[1].startsWith ("file://")) << views.urls[1];
    EXPECT_TRUE (firstWindow->isVisible() && secondWindow->isVisible());
    EXPECT_EQ (firstWindow->getName(), "Information");

    // Closed, the window is only hidden; the next click shows it again without loading anew.
    firstWindow->closeButtonPressed();
    EXPECT_FALSE (firstWindow->isVisible());
    click (first);
    EXPECT_EQ (first.getInfoWindow(), firstWindow);
    EXPECT_TRUE (firstWindow->isVisible());
    EXPECT_EQ (views.urls.size(), 2);
}

TEST (InfoWindow, AMissingPageSaysWhichFileItLookedFor)
{
    // With a factory in place, the empty list at the end shows that no view was asked for, not
    // merely that none could be made.
    RecordingPageViews views;
    Instrument instrument (makeCsd ("infobutton bounds(10, 10, 80, 30), text(\"About\"), file(\"gone.html\")\n"
                                    "infobutton bounds(100, 10, 80, 30), text(\"About\")"));

    auto& missing = infoButton (instrument, 0);
    click (missing);
    ASSERT_NE (missing.getInfoWindow(), nullptr);
    EXPECT_EQ (missing.getInfoWindow()->getPageView(), nullptr);
    EXPECT_TRUE (missing.getInfoWindow()->getMissingPageText().contains (instrument.folder.getChildFile ("gone.html").getFullPathName()));

    auto& unnamed = infoButton (instrument, 1);
    click (unnamed);
    ASSERT_NE (unnamed.getInfoWindow(), nullptr);
    EXPECT_TRUE (unnamed.getInfoWindow()->getMissingPageText().contains ("names no page"));

    EXPECT_TRUE (views.urls.isEmpty()) << "nothing is loaded for a page that is not there";
}

TEST (InfoWindow, WithoutABrowserItLinksToThePageAndInEditModeNothingOpens)
{
    // No RecordingPageViews here, so there is no factory to make a page view.
    Instrument instrument (makeCsd (twoButtons));
    const auto about = instrument.files.write ("about.html", "<html><body>About</body></html>");

    // In edit mode a click moves widgets, it does not open pages.
    instrument.processor->setLayoutEditing (true);
    click (infoButton (instrument, 0));
    // No window has been made yet, so null shows that the click was ignored; the same button opens
    // one once editing is off.
    EXPECT_EQ (infoButton (instrument, 0).getInfoWindow(), nullptr);
    instrument.processor->setLayoutEditing (false);

    // A plug-in has no web browser: the window offers the page to the system's browser.
    click (infoButton (instrument, 0));
    auto* window = infoButton (instrument, 0).getInfoWindow();
    ASSERT_NE (window, nullptr);
    juce::HyperlinkButton* link = nullptr;

    for (auto* child : window->getContentComponent()->getChildren())
        if (auto* found = dynamic_cast<juce::HyperlinkButton*> (child))
            link = found;

    ASSERT_NE (link, nullptr);
    EXPECT_EQ (link->getURL().toString (false), juce::URL (about).toString (false)); // JUCE compares URLs with empty post data through a null pointer
}
