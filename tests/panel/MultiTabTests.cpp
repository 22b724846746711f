#include "PanelTestHelpers.h"
#include "PaintTestHelpers.h"
#include <panel/editmode/ChildAlias.h>
#include <panel/widgets/VeltrimMultiTab.h>

using PaintTestHelpers::paint;
using PanelTestHelpers::Instrument;
using PanelTestHelpers::makeCsd;

namespace
{
    VeltrimMultiTab* findMultiTab (const VeltrimPluginAudioProcessorEditor& panel)
    {
        for (auto* widget : panel.getLayoutWidgets())
            if (auto* multiTab = dynamic_cast<VeltrimMultiTab*> (widget))
                return multiTab;

        return nullptr;
    }

    /** Clicks the tab's button as a user would, and lets the click arrive. */
    void clickTab (VeltrimMultiTab& multiTab, int tabIndex)
    {
        auto* button = multiTab.getTabs().getTabbedButtonBar().getTabButton (tabIndex);
        ASSERT_NE (button, nullptr);
        button->triggerClick();
        ASSERT_TRUE (VeltrimTest::runPostedSentinel());
    }

    // A host-information line without a widget stands before the plants, so that description
    // indices and the positions of the widgets among the panel's widgets differ.
    // clang-format off
    const juce::String tabbedPlants =
        "form size(500, 400)\n"
        "hostbpm channel(\"bpm\")\n"                                                                // 1
        "groupbox bounds(10, 10, 200, 150), text(\"A\"), plant(\"a\"), tab(1)\n"                    // 2
        "hslider bounds(10, 30, 180, 30), channel(\"cutoff\")\n"
        "}\n"
        "image bounds(10, 200, 200, 150), plant(\"b\"), tab(1), shape(\"sharp\"), colour(255, 0, 0)\n" // 3
        "}\n"
        "groupbox bounds(250, 10, 100, 100), plant(\"c\")\n"                                        // 4
        "}\n"
        "groupbox bounds(250, 120, 100, 100), plant(\"d\"), tab(2)\n"                               // 5
        "}\n"
        "groupbox bounds(250, 230, 100, 100), plant(\"E\"), tab(1)\n"                               // 6
        "}\n"
        "multitab bounds(20, 20, 300, 200), items(\" b \", \"a\", \"c\", \"d\", \"e\", \"none\"), colour(0, 128, 0)"; // 7
    // clang-format on
}

TEST (MultiTab, ShowsTheTabbedPlantsItsItemsNameInTheOrderOfTheItems)
{
    Instrument instrument (makeCsd (tabbedPlants));
    auto& panel = *instrument.panel;
    auto* multiTab = findMultiTab (panel);
    ASSERT_NE (multiTab, nullptr);
    auto& tabs = multiTab->getTabs();

    EXPECT_EQ (multiTab->getParentComponent(), panel.getWidgetPanel());
    EXPECT_EQ (multiTab->getBounds(), juce::Rectangle<int> (20, 20, 300, 200));
    EXPECT_EQ (multiTab->getDescriptionIndex(), 7);

    // Each tab shows the container of its own description, in the items' order; the first is
    // current. Items are trimmed, plant names compared exactly.
    ASSERT_EQ (tabs.getNumTabs(), 2);
    EXPECT_EQ (tabs.getTabNames(), juce::StringArray ({ "b", "a" }));
    auto* image = panel.getLayoutWidget (3);
    auto* group = panel.getLayoutWidget (2);
    EXPECT_EQ (tabs.getTabContentComponent (0), image);
    EXPECT_EQ (tabs.getTabContentComponent (1), group);
    EXPECT_EQ (tabs.getCurrentTabIndex(), 0);
    EXPECT_EQ (tabs.getTabBackgroundColour (0), juce::Colour (0, 128, 0));

    // Only the current tab's container is shown, filling the area under the tab bar.
    const auto contentArea = juce::Rectangle<int> (0, tabs.getTabBarDepth(), 300, 200 - tabs.getTabBarDepth());
    EXPECT_EQ (image->getParentComponent(), &tabs);
    EXPECT_TRUE (image->isVisible());
    EXPECT_EQ (image->getBounds(), contentArea);
    EXPECT_EQ (group->getParentComponent(), nullptr);
    EXPECT_FALSE (group->isVisible());
    EXPECT_EQ (panel.getParameterWidget (0)->getParentComponent(), group);

    const auto inside = contentArea.getCentre();
    EXPECT_EQ (paint (*multiTab).getPixelAt (inside.x, inside.y), juce::Colours::red);

    // Plants without tab(1), with tab(2), or named in another case stay where they are.
    for (const int skipped : { 4, 5, 6 })
        EXPECT_EQ (panel.getLayoutWidget (skipped)->getParentComponent(), panel.getWidgetPanel()) << skipped;

    // A click on the second tab shows the group box with its plant in place of the image.
    clickTab (*multiTab, 1);
    EXPECT_EQ (tabs.getCurrentTabIndex(), 1);
    EXPECT_EQ (group->getParentComponent(), &tabs);
    EXPECT_TRUE (group->isVisible());
    EXPECT_EQ (group->getBounds(), contentArea);
    EXPECT_EQ (image->getParentComponent(), nullptr);
    EXPECT_NE (paint (*multiTab).getPixelAt (inside.x, inside.y), juce::Colours::red);

    // In edit mode the multi-tab moves as one widget: its containers get no handles of their own.
    panel.showLayoutEditor (true);
    auto* overlay = panel.getLayoutOverlay();
    juce::Array<juce::Component*> targets;

    for (int k = 0; k < overlay->getNumAliases(); ++k)
        targets.add (overlay->getAlias (k)->getTarget());

    EXPECT_TRUE (targets.contains (multiTab));
    EXPECT_FALSE (targets.contains (image));
    EXPECT_FALSE (targets.contains (group));

    // A rebuild, in edit mode as after an edit, gives the new multi-tab the new containers.
    panel.showLayoutEditor (false);
    panel.buildWidgets();
    panel.showLayoutEditor (true);
    multiTab = findMultiTab (panel);
    ASSERT_NE (multiTab, nullptr);
    ASSERT_EQ (multiTab->getTabs().getNumTabs(), 2);
    EXPECT_EQ (multiTab->getTabs().getTabContentComponent (0), panel.getLayoutWidget (3));
    EXPECT_EQ (multiTab->getTabs().getTabContentComponent (1), panel.getLayoutWidget (2));
    EXPECT_EQ (panel.getNumLayoutWidgets(), 7);
}

TEST (MultiTab, NeverTakesThePlantItStandsIn)
{
    // The plant is never closed, so the multi-tab, read last, belongs to it.
    Instrument instrument (makeCsd ("form size(400, 300)\n"
                                    "groupbox bounds(10, 10, 300, 200), plant(\"outer\"), tab(1)\n"
                                    "multitab bounds(10, 30, 200, 100), items(\"outer\")"));
    auto& panel = *instrument.panel;
    auto* multiTab = findMultiTab (panel);
    ASSERT_NE (multiTab, nullptr);
    auto* group = panel.getLayoutWidget (1);

    EXPECT_EQ (multiTab->getParentComponent(), group);
    EXPECT_EQ (group->getParentComponent(), panel.getWidgetPanel());
    EXPECT_EQ (multiTab->getTabs().getNumTabs(), 0);

    paint (panel);
}

TEST (MultiTab, TabsAndContainersGoInEitherOrder)
{
    for (const bool containersFirst : { false, true })
    {
        SCOPED_TRACE (containersFirst ? "containers first" : "multi-tab first");
        juce::Component panel;
        panel.setSize (400, 300);
        auto first = std::make_unique<juce::Component> ("groupbox first");
        auto second = std::make_unique<juce::Component> ("image second");
        panel.addAndMakeVisible (*first);
        panel.addAndMakeVisible (*second);

        auto multiTab = std::make_unique<VeltrimMultiTab> ("tabs");
        panel.addAndMakeVisible (*multiTab);
        multiTab->setBounds (0, 0, 200, 100);
        multiTab->addPlant ("first", juce::Colours::grey, *first);
        multiTab->addPlant ("second", juce::Colours::grey, *second);
        clickTab (*multiTab, 1);

        if (containersFirst)
        {
            first = nullptr;
            second = nullptr;

            // The tabs lose their contents and still switch, lay out and paint.
            EXPECT_EQ (multiTab->getTabs().getTabContentComponent (1), nullptr);
            clickTab (*multiTab, 0);
            multiTab->setSize (150, 80);
            paint (*multiTab);
        }
        else
        {
            // The containers are left to their owner, off screen.
            multiTab = nullptr;
            EXPECT_EQ (first->getParentComponent(), nullptr);
            EXPECT_EQ (second->getParentComponent(), nullptr);
        }
    }
}
