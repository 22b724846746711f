#include "PanelTestHelpers.h"
#include <panel/WidgetRegistry.h>
#include <engine/description/WidgetTypes.h>

using PanelTestHelpers::Instrument;
using PanelTestHelpers::makeCsd;

namespace
{
    // The orchestra echoes the widgets' channel, so that a value set through a widget can be
    // seen arriving in Csound.
    const juce::String echoOrchestra = "instr 1\n"
                                       "kvalue chnget \"t\"\n"
                                       "chnset kvalue, \"tEcho\"\n"
                                       "endin\n";

    struct RegistryCase
    {
        const char* typeWord;
        const char* line; // a one-line section
        bool isInteractive;
        bool changedByClick;   // a user changes it by clicking, not by setting a value
        float userValue;       // what the user sets
        float processorValue;  // what the processor sets afterwards
        bool followsProcessor; // whether the widget then shows the processor's value
    };

    const juce::Rectangle<int> lineBounds (10, 20, 120, 70);

    // One case per row of the panel's widget registry; the interactive lines carry a caption,
    // so that the frame's insets meet the small sizes too.
    const RegistryCase registryCases[] = {
        { "form", "form size(300, 200), caption(\"Synth\")", false, false, 0, 0, false },
        { "keyboard", "keyboard bounds(10, 20, 120, 70)", false, false, 0, 0, false },
        { "hslider", "hslider bounds(10, 20, 120, 70), channel(\"t\"), range(0, 10, 2), caption(\"C\")", true, false, 7, 3, true },
        { "vslider", "vslider bounds(10, 20, 120, 70), channel(\"t\"), range(0, 10, 2), caption(\"C\")", true, false, 7, 3, true },
        { "rslider", "rslider bounds(10, 20, 120, 70), channel(\"t\"), range(0, 10, 2), caption(\"C\")", true, false, 7, 3, true },
        { "button", "button bounds(10, 20, 120, 70), channel(\"t\"), text(\"off\", \"on\"), caption(\"C\")", true, true, 1, 0, true },
        { "checkbox", "checkbox bounds(10, 20, 120, 70), channel(\"t\"), caption(\"C\")", true, false, 1, 0, true },
        // A combo box shows the item of a value the processor sets (a recalled preset, a host).
        { "combobox", "combobox bounds(10, 20, 120, 70), channel(\"t\"), items(\"a\", \"b\", \"c\"), caption(\"C\")", true, false, 3, 1, true },
        { "groupbox", "groupbox bounds(10, 20, 120, 70), text(\"G\"), plant(\"p\")", false, false, 0, 0, false },
        { "image", "image bounds(10, 20, 120, 70), shape(\"ellipse\")", false, false, 0, 0, false },
        { "snapshot", "snapshot bounds(10, 20, 120, 70), preset(\"P\"), caption(\"C\")", false, false, 0, 0, false },
        // An XY pad shows the processor's values only while its ball moves by itself.
        { "xypad", "xypad bounds(10, 20, 120, 70), channel(\"t\", \"u\"), rangex(0, 10, 2), rangey(0, 10, 2), text(\"P\")", true, false, 7, 3, false },
        { "directorylist", "directorylist bounds(10, 20, 120, 70), populate(\"*.wav\", \"/nonexistent\")", false, false, 0, 0, false },
        { "pvsview", "pvsview bounds(10, 20, 120, 70), pvschan(1), fftsize(512)", false, false, 0, 0, false },
        { "patmatrix", "patmatrix bounds(10, 20, 120, 70), items(\"a\", \"b\"), steps(4), rctrls(1)", false, false, 0, 0, false },
        // A player without a file: its own source still exists, silent.
        { "soundfiler", "soundfiler bounds(10, 20, 120, 70), channel(\"inL\", \"inR\")", false, false, 0, 0, false },
        { "multitab", "multitab bounds(10, 20, 120, 70), items(\"p\")", false, false, 0, 0, false },
        { "label", "label bounds(10, 20, 120, 70), text(\"Hello\")", false, false, 0, 0, false },
        { "line", "line bounds(10, 20, 120, 70)", false, false, 0, 0, false },
        { "transport", "transport bounds(10, 20, 120, 70)", false, false, 0, 0, false },
        { "csoundoutput", "csoundoutput bounds(10, 20, 120, 70), caption(\"C\"), text(\"Output\")", false, false, 0, 0, false },
        { "infobutton", "infobutton bounds(10, 20, 120, 70), file(\"page.html\"), text(\"Info\"), caption(\"C\")", false, false, 0, 0, false },
        { "source", "source bounds(10, 20, 120, 70), text(\"Source\"), caption(\"C\")", false, false, 0, 0, false },
        { "vumeter", "vumeter bounds(10, 20, 120, 70), channel(\"l\", \"r\"), caption(\"C\")", false, false, 0, 0, false },
        { "table", "table bounds(10, 20, 120, 70), tablenumber(1), items(\"C\")", false, false, 0, 0, false },
    };

    const RegistryCase* findCase (const juce::String& typeWord)
    {
        for (const auto& c : registryCases)
            if (typeWord == c.typeWord)
                return &c;

        return nullptr;
    }

    /** Lets the builders' asynchronous notifications arrive, then forgets what they queued. */
    void settle (Instrument& instrument)
    {
        ASSERT_TRUE (VeltrimTest::runPostedSentinel());
        instrument.processor->getChannelEventQueue().clearEvents();
    }
}

TEST (WidgetRegistry, EveryRowHasACaseAndIsATypeWordOfItsList)
{
    for (const auto& row : WidgetRegistry::getRows())
    {
        SCOPED_TRACE (row.typeWord);
        const auto* c = findCase (row.typeWord);
        ASSERT_NE (c, nullptr) << "a registry row without a case below";

        const auto* type = WidgetTypes::find (row.typeWord);
        ASSERT_NE (type, nullptr);
        EXPECT_EQ (type->role == WidgetTypes::Role::interactive, c->isInteractive);
        EXPECT_EQ (WidgetRegistry::findBuilder (row.typeWord), row.build);
    }

    for (const auto& c : registryCases)
        EXPECT_NE (WidgetRegistry::findBuilder (c.typeWord), nullptr) << c.typeWord;

    // Type words are matched exactly; words without a row build nothing.
    EXPECT_EQ (WidgetRegistry::findBuilder ("HSlider"), nullptr);
    EXPECT_EQ (WidgetRegistry::findBuilder ("hostbpm"), nullptr);
    EXPECT_EQ (WidgetRegistry::findBuilder (""), nullptr);
}

TEST (WidgetRegistry, EachTypeBuildsPlacesSurvivesTinySizesAndKeepsItsValueInStep)
{
    for (const auto& c : registryCases)
    {
        SCOPED_TRACE (c.line);
        Instrument instrument (makeCsd (c.line, echoOrchestra, "i1 0 3600"));
        auto& panel = *instrument.panel;
        settle (instrument);

        const auto& widgets = c.isInteractive ? panel.getParameterWidgets() : panel.getLayoutWidgets();
        ASSERT_EQ (widgets.size(), 1);
        auto* widget = widgets.getFirst();
        auto& component = widget->getComponent();
        EXPECT_EQ (widget->getDescriptionIndex(), 0);
        EXPECT_EQ (widget->getDescriptionList(), c.isInteractive ? PanelWidget::DescriptionList::interactive
                                                                 : PanelWidget::DescriptionList::layout);

        if (juce::String (c.typeWord) == "form")
        {
            // The form shapes the panel; its own component is never shown.
            EXPECT_EQ (component.getParentComponent(), nullptr);
            EXPECT_EQ (panel.getBounds().getWidth(), 300);
            EXPECT_EQ (panel.getBounds().getHeight(), 200);
            EXPECT_EQ (panel.getName(), "Synth");
            continue;
        }

        // Placed on the widget panel at its bounds, its control inside it.
        EXPECT_EQ (component.getParentComponent(), panel.getWidgetPanel());
        EXPECT_EQ (component.getBounds(), lineBounds);
        auto& control = widget->getControl();
        const bool hasInnerControl = &control != &component;

        if (hasInnerControl)
        {
            EXPECT_EQ (control.getParentComponent(), &component);
            EXPECT_TRUE (component.getLocalBounds().contains (control.getBounds())) << control.getBounds().toString();
        }

        // Tiny and negative sizes lay out without a negative size anywhere, paint, and leave no
        // trace once the size is back.
        const auto controlBounds = control.getBounds();

        for (const auto size : { juce::Point<int> (0, 0), juce::Point<int> (1, 1), juce::Point<int> (-5, -7) })
        {
            SCOPED_TRACE (size.toString());
            component.setSize (size.x, size.y);
            EXPECT_GE (component.getWidth(), 0);
            EXPECT_GE (control.getWidth(), 0);
            EXPECT_GE (control.getHeight(), 0);

            juce::Image image (juce::Image::ARGB, 8, 8, true);
            juce::Graphics g (image);
            component.paintEntireComponent (g, false);
        }

        component.setBounds (lineBounds);
        EXPECT_EQ (control.getBounds(), controlBounds);

        if (! c.isInteractive)
            continue;

        // Through the widget, as a user: the parameter and, after an exchange, the channel.
        const int index = widget->getDescriptionIndex();

        if (c.changedByClick)
        {
            auto* button = dynamic_cast<juce::Button*> (&control);
            ASSERT_NE (button, nullptr);
            button->triggerClick();
            ASSERT_TRUE (Instrument::pumpUntil ([&]
                                                { return instrument.processor->getParameter (index) == c.userValue; }));
        }
        else
        {
            widget->setValue (c.userValue, juce::sendNotificationSync);
        }

        EXPECT_EQ (instrument.processor->getParameter (index), c.userValue);
        EXPECT_EQ (widget->getValue(), c.userValue);

        instrument.render (4);
        EXPECT_NEAR (instrument.readChannel ("tEcho"), c.userValue, 1.0e-6);

        // A tick records what the widget now shows; after the processor's change, the next tick
        // shows the new value.
        panel.timerCallback();
        EXPECT_EQ (widget->getValue(), c.userValue);
        instrument.processor->setParameter (index, c.processorValue);
        panel.timerCallback();
        EXPECT_EQ (widget->getValue(), c.followsProcessor ? c.processorValue : c.userValue);

        if (c.followsProcessor)
        {
            EXPECT_EQ (panel.getLastParameterValues()[index], c.processorValue);
        }
    }
}
