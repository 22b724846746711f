/*
 * Tests how the panel lays out group boxes and images whose line carries a plant clause, and where
 * the plant's widgets end up. Each test writes a small widget section, passes it through makeCsd
 * to an Instrument and reads the components back from its panel: sliders by parameter widget
 * index, containers and the other widgets by layout index, where the form takes 0 and the rest
 * follow in line order. Several tests call buildWidgets again, after which component pointers from
 * the earlier build must be fetched anew.
 */
#include "PanelTestHelpers.h"
#include "PaintTestHelpers.h"
#include <panel/widgets/VeltrimButton.h>
#include <panel/widgets/VeltrimGroupbox.h>
#include <panel/widgets/VeltrimImage.h>
#include <panel/widgets/VeltrimPlantWindow.h>

using PaintTestHelpers::paint;
using PanelTestHelpers::Instrument;
using PanelTestHelpers::makeCsd;

namespace
{
    template <typename WidgetType>
    WidgetType* findWidget (const juce::OwnedArray<PanelWidget>& widgets)
    {
        for (auto* widget : widgets)
            if (auto* found = dynamic_cast<WidgetType*> (widget))
                return found;

        return nullptr;
    }

    // The search resumes one character after the start of each hit, not after its end, so
    // overlapping matches count separately: "aa" is found twice in "aaa".
    int countOccurrences (const juce::String& text, const juce::String& part)
    {
        int count = 0;

        for (int at = text.indexOf (part); at >= 0; at = text.indexOf (at + 1, part))
            ++count;

        return count;
    }
}

// Parameter widgets 0 to 2 are the sliders a, b and c. Layout widgets 1 to 4 are the outer group
// box, the inner one, the image with a scale clause and the image with a tab clause. The inner
// group box has no plant clause, so the first closing brace ends the outer plant.
TEST (PlantContainers, HoldTheirPlantsWidgetsWhereverTheyStand)
{
    Instrument instrument (makeCsd ("form size(600, 400)\n"
                                    "groupbox bounds(10, 10, 200, 100), text(\"Synth\"), plant(\"g\"), line(0)\n"
                                    "hslider bounds(0.5, 0, 0.5, 1), channel(\"a\")\n"
                                    "hslider bounds(10, 50, 180, 1), channel(\"b\")\n"
                                    "groupbox bounds(5, 5, 50, 50), popup(1), text(\"inner\")\n"
                                    "}\n"
                                    "image bounds(250, 10, 200, 100), plant(\"i\"), scale(400, 50)\n"
                                    "hslider bounds(10, 10, 60, 40), channel(\"c\")\n"
                                    "}\n"
                                    "image bounds(250, 200, 100, 100), plant(\"t\"), tab(1)"));
    auto& panel = *instrument.panel;
    auto* widgetPanel = panel.getWidgetPanel();

    auto* group = dynamic_cast<VeltrimGroupbox*> (panel.getLayoutWidget (1));
    ASSERT_NE (group, nullptr);
    EXPECT_EQ (group->getParentComponent(), widgetPanel);
    EXPECT_EQ (group->getBounds(), juce::Rectangle<int> (10, 10, 200, 100));
    EXPECT_EQ (group->getText(), "Synth");
    EXPECT_EQ ((int) group->getProperties()["groupLine"], 0);
    EXPECT_EQ (group->getProperties()["plant"].toString(), "g");

    // The plant's widgets are the group box's children, placed relative to it; a container
    // inside a plant is one of its widgets, with no launch button of its own.
    EXPECT_EQ (panel.getParameterWidget (0)->getParentComponent(), group);
    // All four numbers of slider a lie between 0 and 1, so they are fractions of the group box:
    // 0.5 * 200 = 100 across, 1 * 100 = 100 down. In slider b the larger numbers make the whole
    // line pixels, so its height of 1 stays one pixel instead of becoming the full 100.
    EXPECT_EQ (panel.getParameterWidget (0)->getBounds(), juce::Rectangle<int> (100, 0, 100, 100));
    EXPECT_EQ (panel.getParameterWidget (1)->getBounds(), juce::Rectangle<int> (10, 50, 180, 1));
    EXPECT_EQ (panel.getLayoutWidget (2)->getParentComponent(), group);
    EXPECT_TRUE (panel.getPlantLaunchButtons().isEmpty());

    // An image scales its plant by its scale clause: 400 / 200 across, 50 / 100 down.
    auto* image = panel.getLayoutWidget (3);
    EXPECT_EQ (image->getParentComponent(), widgetPanel);
    EXPECT_EQ (panel.getParameterWidget (2)->getParentComponent(), image);
    // The line says (10, 10, 60, 40): x and width are doubled to 20 and 120, y and height halved
    // to 5 and 20.
    EXPECT_EQ (panel.getParameterWidget (2)->getBounds(), juce::Rectangle<int> (20, 5, 120, 20));

    // An image that a multi-tab shows keeps its bounds, off the panel, for the multi-tab to take.
    auto* tabbed = panel.findLayoutWidget (4);
    ASSERT_NE (tabbed, nullptr);
    EXPECT_EQ (tabbed->getComponent().getParentComponent(), nullptr);
    EXPECT_EQ (tabbed->getComponent().getBounds(), juce::Rectangle<int> (250, 200, 100, 100));

    // Rebuilding leaves one widget per description, in the same places.
    panel.buildWidgets();
    // The container is looked up again rather than compared with group, which points at a
    // component of the earlier build.
    EXPECT_EQ (panel.getParameterWidget (0)->getParentComponent(), panel.getLayoutWidget (1));
    // The five are the form, two group boxes and two images; a rebuild that appended instead of
    // replacing would give ten.
    EXPECT_EQ (panel.getNumLayoutWidgets(), 5);
}

// Each container type runs once with its default component name and once with a name clause. The
// children must land in the container both ways, so finding the parent may not depend on the
// component's name.
TEST (PlantContainers, AContainerIsFoundByItsTypeWhateverItsName)
{
    struct Case
    {
        const char* containerLine;
        const char* componentName;
    };

    const Case cases[] = {
        { "groupbox bounds(10, 10, 200, 100), plant(\"p\")", "groupbox1" },
        { "groupbox bounds(10, 10, 200, 100), plant(\"p\"), name(\"Synth\")", "Synth" },
        { "image bounds(10, 10, 200, 100), plant(\"p\")", "image1" },
        { "image bounds(10, 10, 200, 100), plant(\"p\"), name(\"Panel\")", "Panel" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.containerLine);
        // One child placed by the panel's rule, one whose numbers are always scaled pixels.
        const juce::String children ("hslider bounds(0.5, 0, 0.5, 1), channel(\"a\")\n"
                                     "csoundoutput bounds(0, 10, 50, 40)\n"
                                     "}");
        // The container becomes layout widget 1, the console layout widget 2 and the slider
        // parameter widget 0. The brace at the end of children closes the plant.
        Instrument instrument (makeCsd ("form size(400, 300)\n" + juce::String (c.containerLine) + "\n" + children));
        auto& panel = *instrument.panel;
        auto* container = panel.getLayoutWidget (1);
        ASSERT_NE (container, nullptr);
        EXPECT_EQ (container->getName(), c.componentName);

        for (int build = 0; build < 2; ++build)
        {
            SCOPED_TRACE (build == 0 ? "built" : "rebuilt");

            if (build == 1)
            {
                panel.buildWidgets();
                // container still points at the component of the first build, so it is read again
                // before the children's parents are compared with it.
                container = panel.getLayoutWidget (1);
            }

            auto* slider = panel.getParameterWidget (0);
            ASSERT_NE (slider, nullptr);
            EXPECT_EQ (slider->getParentComponent(), container);
            EXPECT_EQ (slider->getBounds(), juce::Rectangle<int> (100, 0, 100, 100));

            auto* console = panel.getLayoutWidget (2);
            ASSERT_NE (console, nullptr);
            EXPECT_EQ (console->getParentComponent(), container);
            EXPECT_EQ (console->getBounds(), juce::Rectangle<int> (0, 10, 50, 40));
        }
    }
}

TEST (PlantContainers, PopupPlantsOpenTheirOwnWindowsAtTheStatedSize)
{
    // No interactive widget: the launch buttons still open their windows.
    Instrument instrument (makeCsd ("form size(400, 300)\n"
                                    "groupbox bounds(10, 20, 200, 120), plant(\"synth\"), popup(1)\n"
                                    "image bounds(10, 200, 150, 80), plant(\"fx\"), popup(1)\n"
                                    "}"));
    auto& panel = *instrument.panel;

    // Both sizes are fatal checks because the loop below indexes the two lists with k and 1 - k.
    ASSERT_EQ (panel.getPlantLaunchButtons().size(), 2);
    ASSERT_EQ (panel.getPlantPopupWindows().size(), 2);

    // The launch button takes the container's position but has a size of its own: 100 by 30 for
    // the 200 by 120 group box, 100 by 25 for the 150 by 80 image. Width and height are those of
    // the container.
    struct Expected
    {
        const char* plant;
        juce::Rectangle<int> buttonBounds;
        int width, height;
    };

    const Expected expected[] = { { "synth", { 10, 20, 100, 30 }, 200, 120 }, { "fx", { 10, 200, 100, 25 }, 150, 80 } };

    for (int k = 0; k < 2; ++k)
    {
        SCOPED_TRACE (expected[k].plant);
        auto* launch = dynamic_cast<VeltrimButton*> (panel.getPlantLaunchButtons()[k]);
        ASSERT_NE (launch, nullptr);
        EXPECT_EQ (launch->getParentComponent(), panel.getWidgetPanel());
        EXPECT_EQ (launch->getBounds(), expected[k].buttonBounds);
        EXPECT_EQ (launch->button->getButtonText(), expected[k].plant);
        // The index ties the button to the window at the same position in the panel's window list,
        // the one the click below must open.
        EXPECT_EQ ((int) launch->button->getProperties()["index"], k);

        auto* window = dynamic_cast<VeltrimPlantWindow*> (panel.getPlantPopupWindows()[k]);
        ASSERT_NE (window, nullptr);
        EXPECT_EQ (window->getName(), expected[k].plant);
        EXPECT_EQ (window->getWidth(), expected[k].width);
        // The window is 18 pixels taller than its container and no wider: 138 high for synth, 98
        // for fx.
        EXPECT_EQ (window->getHeight(), expected[k].height + 18);
        EXPECT_FALSE (window->isVisible());

        // The container lives in the window, not on the panel, at its own size.
        auto& container = panel.findLayoutWidget (k + 1)->getComponent();
        EXPECT_EQ (window->getContentComponent(), &container);
        EXPECT_EQ (container.getWidth(), expected[k].width);
        EXPECT_EQ (container.getHeight(), expected[k].height);

        panel.buttonClicked (launch->button.get());
        EXPECT_TRUE (window->isVisible());
        // 1 - k is the other of the two windows. In the second pass it is the one the first pass
        // opened, so this check relies on the close at the end of each pass.
        EXPECT_FALSE (panel.getPlantPopupWindows()[1 - k]->isVisible());

        // Its close button hides it; the panel keeps it.
        window->closeButtonPressed();
        EXPECT_FALSE (window->isVisible());
        EXPECT_FALSE (window->isAlwaysOnTop());
    }

    // A rebuild makes new windows and buttons, never more of them.
    panel.buildWidgets();
    EXPECT_EQ (panel.getPlantPopupWindows().size(), 2);
    EXPECT_EQ (panel.getPlantLaunchButtons().size(), 2);
}

// The panel is made by hand, after the picture file is written, because the picture must be on
// disk when the widgets are built. Layout widgets 1 to 4 are the default shape, the unknown shape
// word, the readable picture and the missing one.
TEST (PlantContainers, ImagesDrawTheirShapeOrTheirPicture)
{
    Instrument instrument (makeCsd ("form size(400, 300)\n"
                                    "image bounds(0, 0, 100, 60)\n"
                                    "image bounds(0, 100, 100, 60), shape(\"none\")\n"
                                    "image bounds(200, 0, 40, 40), file(\"pictures/red.png\")\n"
                                    "image bounds(200, 100, 40, 40), file(\"missing.png\"), shape(\"sharp\"), colour(0, 0, 255)"),
                           false);

    // The picture lies in the instrument's folder; the process's working directory is elsewhere.
    juce::Image red (juce::Image::ARGB, 4, 4, true);
    // A single colour keeps the check independent of how the 4 by 4 picture is stretched over the
    // 40 by 40 widget.
    red.clear (red.getBounds(), juce::Colours::red);
    const auto pictureFile = instrument.folder.getChildFile ("pictures/red.png");
    ASSERT_TRUE (pictureFile.getParentDirectory().createDirectory());
    {
        // The inner block destroys the stream before the panel is made. That flushes and closes
        // the file, which could otherwise be read incomplete.
        juce::FileOutputStream stream (pictureFile);
        ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (red, stream));
    }

    instrument.panel = std::make_unique<VeltrimPluginAudioProcessorEditor> (*instrument.processor);
    auto& panel = *instrument.panel;

    // The default shape: a black frame two pixels wide around a white rounded rectangle.
    const auto shape = paint (*panel.getLayoutWidget (1));
    // Row 30 is the middle of the 60 pixel height, clear of the rounded corners. Across the width
    // of 100 the frame covers 0 and 1 on the left, 98 and 99 on the right, and leaves 2 to 97
    // white.
    for (const int x : { 0, 1 })
        EXPECT_EQ (shape.getPixelAt (x, 30), juce::Colours::black) << x;
    for (const int x : { 2, 3, 50, 97 })
        EXPECT_EQ (shape.getPixelAt (x, 30), juce::Colours::white) << x;
    EXPECT_EQ (shape.getPixelAt (98, 30), juce::Colours::black);

    // A shape word that is none of the shapes draws nothing.
    const auto none = paint (*panel.getLayoutWidget (2));
    EXPECT_EQ (none.getPixelAt (50, 30).getAlpha(), 0);

    auto* picture = dynamic_cast<VeltrimImage*> (panel.getLayoutWidget (3));
    ASSERT_NE (picture, nullptr);
    EXPECT_TRUE (picture->hasPicture());
    EXPECT_EQ (paint (*picture).getPixelAt (20, 20), juce::Colours::red);

    // A picture that cannot be read leaves the shape drawn, and the console says so once,
    // however often the panel rebuilds.
    auto* missing = dynamic_cast<VeltrimImage*> (panel.getLayoutWidget (4));
    ASSERT_NE (missing, nullptr);
    EXPECT_FALSE (missing->hasPicture());
    EXPECT_EQ (paint (*missing).getPixelAt (20, 20), juce::Colour (0, 0, 255));

    // These are the second and third builds, after the one made with the panel, so a message for
    // each build would count 3 below.
    panel.buildWidgets();
    panel.buildWidgets();
    const auto console = instrument.processor->getCsoundMessageText();
    EXPECT_EQ (countOccurrences (console, instrument.folder.getChildFile ("missing.png").getFullPathName()), 1) << console;
    EXPECT_EQ (countOccurrences (console, "red.png"), 0);
}
