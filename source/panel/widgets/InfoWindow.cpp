/*
 * Shows a page in one of three ways, chosen once in the constructor: a view from the installed
 * factory, a link when no factory is installed, or a label when the file is missing. The chosen
 * component is a member of the window; the content component merely displays it and lays it out.
 * All windows share one factory, which has to be installed before a window is built to have an
 * effect on it.
 */
#include "InfoWindow.h"

namespace
{
    InfoWindow::PageViewFactory& pageViewFactory()
    {
        // Built at the first call, so a factory can be installed however early in start-up.
        static InfoWindow::PageViewFactory factory;
        return factory;
    }

    /** The window's content: the page (or what went wrong) over all of it, a link centred. */
    struct PageArea : public juce::Component
    {
        void resized() override
        {
            for (auto* child : getChildren())
            {
                // In a 600 x 400 area the link gets 400 x 30 at x 100, y 185; an area narrower
                // than 400 gives it its full width.
                if (dynamic_cast<juce::HyperlinkButton*> (child) != nullptr)
                    child->setBounds (getLocalBounds().withSizeKeepingCentre (juce::jmin (getWidth(), 400), 30));
                else
                    child->setBounds (getLocalBounds());
            }
        }
    };
}

void InfoWindow::setPageViewFactory (PageViewFactory factory)
{
    pageViewFactory() = std::move (factory);
}

InfoWindow::InfoWindow (const juce::File& pageToShow)
    : juce::DocumentWindow ("Information", juce::Colours::black, juce::DocumentWindow::allButtons, true),
      page (pageToShow)
{
    setSize (600, 400);
    setTitleBarHeight (20);

    // The window's content: the page, or what went wrong, over the whole area below the title.
    auto content = std::make_unique<PageArea>();
    content->setSize (600, 400);

    if (page.existsAsFile())
    {
        if (const auto& factory = pageViewFactory())
        {
            pageView = factory (getPageUrl());
        }
        else
        {
            pageLink = std::make_unique<juce::HyperlinkButton> ("Open " + page.getFileName() + " in your web browser",
                                                                juce::URL (page));
        }
    }
    else
    {
        missingPage = std::make_unique<juce::Label> ("missingPage", getMissingPageText());
        missingPage->setColour (juce::Label::textColourId, juce::Colours::white);
        missingPage->setJustificationType (juce::Justification::centred);
    }

    // At most one of the three is set. The casts give the list a single element type.
    for (auto* child : { pageView.get(), static_cast<juce::Component*> (pageLink.get()), static_cast<juce::Component*> (missingPage.get()) })
        if (child != nullptr)
            content->addAndMakeVisible (child);

    // From here the window deletes the content and, because of the true, fits its own size round
    // it.
    setContentOwned (content.release(), true);
}

InfoWindow::~InfoWindow()
{
    // The page view and the label belong to this window, not to the content that shows them.
    if (auto* content = getContentComponent())
        content->removeAllChildren();
}

juce::String InfoWindow::makePageUrl (const juce::File& page)
{
    return juce::URL (page).toString (false);
}

juce::String InfoWindow::getMissingPageText() const
{
    if (page.existsAsFile())
        return {};

    // A folder also fails existsAsFile, so it needs its own text.
    if (page.isDirectory())
        return "This information button names no page. Give it one with file(\"page.html\"), a file in the "
               "instrument's folder:\n" +
               page.getFullPathName();

    return "Veltrim found no information page at\n" + page.getFullPathName();
}

// The base class method only asserts, so a window with a close button needs this override.
void InfoWindow::closeButtonPressed()
{
    setVisible (false);
}
