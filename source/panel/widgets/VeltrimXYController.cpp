/*
 * Builds an XY pad from a pair of descriptions, X and Y, that share one widget. The X entry makes
 * the pad and connects it to an automation object held by the processor, reusing a kept one that
 * matches; the Y entry makes at most a hidden placeholder. In the value methods X is index 0 and Y
 * is index 1, while followParameters() hands the pad both at once.
 */
#include "VeltrimXYController.h"
#include "WidgetBuildContext.h"
#include "engine/description/WidgetDescription.h"
#include "engine/processor/VeltrimPluginAudioProcessor.h"

namespace
{
    /** What the Y entry of a pad keeps inside a plant: a hidden, empty component, so that the
        container's children stay those the instrument file's plant block counts.
    */
    class YEntryStandIn : public juce::Component,
                          public PanelWidget
    {
    public:
        explicit YEntryStandIn (const juce::String& name)
            : juce::Component (name)
        {
            setInterceptsMouseClicks (false, false);
            setWantsKeyboardFocus (false);
        }

        juce::Component& getComponent() noexcept override { return *this; }

        // Its value is the pad's.
        int getNumValues() const override { return 0; }
    };

    /** The automation the processor keeps for the pad whose X entry is the parameter, with the
        channels; nullptr when there is none.
    */
    XYPadAutomation* findKeptAutomation (VeltrimPluginAudioProcessor& processor, int parameter,
                                         const juce::String& xChannel, const juce::String& yChannel, int& index)
    {
        if (! processor.areXYAutomationsBuilt())
            return nullptr;

        for (int k = 0; k < processor.getXYAutomationCount(); ++k)
        {
            auto* automation = processor.getXYAutomation (k);

            // All three must match, as the same channels at another parameter belong to another
            // pad. The index is written only on a match, so the caller's -1 stands otherwise.
            if (automation != nullptr && automation->paramIndex == parameter && automation->xChannel == xChannel && automation->yChannel == yChannel)
            {
                index = k;
                return automation;
            }
        }

        return nullptr;
    }
}

//==============================================================================
VeltrimXYController::VeltrimXYController (XYPadAutomation* automation, const juce::String& name, const juce::String& text,
                                          const juce::String&, int minX, int maxX, int minY, int maxY, int index,
                                          int decimalPlaces, const juce::String& colour, const juce::String& fontColour,
                                          float valueX, float valueY, juce::LookAndFeel* sliderLookAndFeel)
    : CaptionedWidget (name),
      automationIndex (index)
{
    groupbox->setWantsKeyboardFocus (false);

    // The automation is passed on as a plain pointer and is not owned by this widget; build()
    // takes it from the processor's list.
    pad = std::make_unique<XYPad> (automation, text, minX, maxX, minY, maxY, decimalPlaces,
                                   juce::Colour::fromString (colour), juce::Colour::fromString (fontColour),
                                   valueX, valueY, sliderLookAndFeel);
    pad->setWantsKeyboardFocus (false);

    // The frame stays hidden: the pad fills the widget.
    addAndMakeVisible (pad.get());
    addChildComponent (groupbox.get());

    const auto white = juce::Colours::findColourForName ("white", juce::Colours::white);
    groupbox->setColour (juce::GroupComponent::outlineColourId, white);
    groupbox->setColour (juce::GroupComponent::textColourId, white);

    setWantsKeyboardFocus (false);
}

VeltrimXYController::~VeltrimXYController() = default;

std::unique_ptr<PanelWidget> VeltrimXYController::build (const WidgetDescription& description, WidgetBuildContext& context)
{
    const auto name = description.getStringAttribute ("name");

    // Told apart by its axis, not by its name: a user's pad may be called anything.
    if (description.getStringAttribute ("xyChannel") == "Y")
    {
        // Outside a plant there is no child count to keep, so the Y entry builds nothing and the
        // caller gets nullptr.
        if (description.getStringAttribute ("reltoplant").isEmpty())
            return nullptr;

        auto standIn = std::make_unique<YEntryStandIn> (name);
        context.place (*standIn, {});
        // Hidden after placing, so that the placing cannot leave it visible.
        standIn->setVisible (false);
        return standIn;
    }

    auto& processor = context.processor;
    const int parameter = context.descriptionIndex;
    const auto xChannel = description.getStringAttribute ("xChannel");
    const auto yChannel = description.getStringAttribute ("yChannel");

    int automationIndex = -1;
    auto* automation = findKeptAutomation (processor, parameter, xChannel, yChannel, automationIndex);

    if (automation == nullptr)
    {
        // The new automation goes into the processor's list and is fetched back as its last entry;
        // with two already there, its index is 2.
        processor.addXYAutomation (new XYPadAutomation());
        automationIndex = processor.getXYAutomationCount() - 1;
        automation = processor.getXYAutomation (automationIndex);
        automation->addChangeListener (&processor);
        // The channels and the parameter index are what findKeptAutomation() compares, so they are
        // stored for a later build of the panel to find this automation again.
        automation->xChannel = xChannel;
        automation->yChannel = yChannel;
        automation->paramIndex = parameter;
    }

    // The values the pad's parameters hold now: those of the file after a reading, those the
    // pad last had when only the panel is built again.
    const float x = description.getNumberAttribute ("value");
    // The Y value belongs to the parameter after the X one and is read from the processor only
    // while that index is in the interactive range. With X at 4 and 5 interactive descriptions, 5
    // < 5 fails and the description's valueY is used.
    const float y = parameter + 1 < processor.getInteractiveDescriptionCount() ? processor.getParameter (parameter + 1)
                                                                               : description.getNumberAttribute ("valueY");

    // The limits are cut to whole numbers towards zero: 0.9 becomes 0 and -1.5 becomes -1.
    auto widget = std::make_unique<VeltrimXYController> (automation, name, description.getStringAttribute ("text"), juce::String(),
                                                         truncateToInt (description.getNumberAttribute ("minX")),
                                                         truncateToInt (description.getNumberAttribute ("maxX")),
                                                         truncateToInt (description.getNumberAttribute ("minY")),
                                                         truncateToInt (description.getNumberAttribute ("maxY")),
                                                         automationIndex,
                                                         truncateToInt (description.getNumberAttribute ("decimalPlaces")),
                                                         description.getColourAttribute ("colour"),
                                                         description.getColourAttribute ("fontcolour"),
                                                         x, y, &context.basicLookAndFeel);
    context.place (*widget, {});

    // The pad already starts from x and y; giving the parameters the same pair keeps both sides in
    // step from the start.
    processor.setParameter (parameter, x);
    processor.setParameter (parameter + 1, y);

    widget->setWantsKeyboardFocus (false);
    return widget;
}

//==============================================================================
void VeltrimXYController::setValue (float value, juce::NotificationType notification)
{
    // The one-value form sets the X axis and passes Y on as the pad shows it.
    setValueAt (0, value, notification);
}

float VeltrimXYController::getValueAt (int k) const
{
    // An index other than 0 and 1 gives 0 rather than an error.
    return k == 0 ? pad->getShownX() : k == 1 ? pad->getShownY()
                                              : 0.0f;
}

void VeltrimXYController::setValueAt (int k, float value, juce::NotificationType notification)
{
    // The pad takes both coordinates at once, so the one not being set is passed back as it is
    // shown now. Setting Y to 0.3 while X shows 0.7 calls setValues with 0.7 and 0.3. Other
    // indexes do nothing.
    if (k == 0)
        pad->setValues (value, pad->getShownY(), notification);
    else if (k == 1)
        pad->setValues (pad->getShownX(), value, notification);
}

bool VeltrimXYController::followParameters (float* values)
{
    // The array must hold at least two values, X first. The result is the pad's own answer, passed
    // on unchanged.
    return pad->showAutomationValues (values[0], values[1]);
}
