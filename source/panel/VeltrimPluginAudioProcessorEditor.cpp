#include "VeltrimPluginAudioProcessorEditor.h"
#include "WidgetRegistry.h"
#include "PlantPlacement.h"

namespace
{
    /** The widget of a description index in a list kept in description order, or nullptr. */
    PanelWidget* findWidget (const juce::OwnedArray<PanelWidget>& widgets, int descriptionIndex)
    {
        const auto found = std::lower_bound (widgets.begin(), widgets.end(), descriptionIndex,
                                             [] (const PanelWidget* widget, int index)
                                             {
                                                 return widget->getDescriptionIndex() < index;
                                             });

        return found != widgets.end() && (*found)->getDescriptionIndex() == descriptionIndex ? *found : nullptr;
    }

    //==============================================================================
    // The pictures the panel shows: drawn once and kept in JUCE's image cache.
    const juce::int64 splashImageKey = juce::String ("VeltrimPanelSplash").hashCode64();
    const juce::int64 bannerImageKey = juce::String ("VeltrimPanelBanner").hashCode64();

    juce::Image getSplashImage()
    {
        auto image = juce::ImageCache::getFromHashCode (splashImageKey);

        if (image.isNull())
        {
            image = juce::Image (juce::Image::ARGB, 835, 648, true);
            juce::Graphics g (image);
            g.setGradientFill (juce::ColourGradient (juce::Colour (0xff20242a), 0.0f, 0.0f,
                                                     juce::Colour (0xff050607), 0.0f, 648.0f, false));
            g.fillRoundedRectangle (0.0f, 0.0f, 835.0f, 648.0f, 24.0f);
            g.setColour (juce::Colour (0xff8fb8c8));
            g.setFont (juce::Font (120.0f, juce::Font::bold));
            g.drawText ("Veltrim", 0, 200, 835, 160, juce::Justification::centred, false);
            g.setColour (juce::Colour (0xff6d7f88));
            g.setFont (juce::Font (28.0f));
            g.drawText ("open an instrument to begin", 0, 370, 835, 40, juce::Justification::centred, false);
            juce::ImageCache::addImageToCache (image, splashImageKey);
        }

        return image;
    }

    juce::Image getBannerImage()
    {
        auto image = juce::ImageCache::getFromHashCode (bannerImageKey);

        if (image.isNull())
        {
            // Only the alpha channel matters: the panel draws it as a silhouette.
            image = juce::Image (juce::Image::ARGB, 162, 50, true);
            juce::Graphics g (image);
            g.setColour (juce::Colours::white);
            g.setFont (juce::Font (40.0f, juce::Font::bold));
            g.drawText ("Veltrim", 0, 0, 162, 50, juce::Justification::centred, false);
            juce::ImageCache::addImageToCache (image, bannerImageKey);
        }

        return image;
    }
}

//==============================================================================
VeltrimPluginAudioProcessorEditor::VeltrimPluginAudioProcessorEditor (VeltrimPluginAudioProcessor& ownerProcessor)
    : juce::AudioProcessorEditor (ownerProcessor),
      owner (ownerProcessor)
{
    panelLookAndFeel = std::make_unique<VeltrimLookAndFeel>();
    basicLookAndFeel = std::make_unique<VeltrimLookAndFeelBasic>();
    setLookAndFeel (panelLookAndFeel.get());

    widgetPanel = std::make_unique<VeltrimMainPanel>();
    widgetPanel->setLookAndFeel (panelLookAndFeel.get());
    widgetPanel->setBounds (0, 0, getWidth(), getHeight());

    layoutOverlay = std::make_unique<ComponentLayoutEditor>();
    layoutOverlay->setLookAndFeel (panelLookAndFeel.get());
    layoutOverlay->setBounds (0, 0, getWidth(), getHeight());

    addAndMakeVisible (layoutOverlay.get());
    addAndMakeVisible (widgetPanel.get());
    layoutOverlay->setTargetPanel (widgetPanel.get());

    sizeConstrainer.setSizeLimits (150, 150, 3800, 3800);
    cornerResizer = std::make_unique<VeltrimCornerResizer> (*this, &sizeConstrainer);

    widgetPanel->addKeyListener (this);
    widgetPanel->setInterceptsMouseClicks (false, true);

    setSize (400, 400);
    buildWidgets();
    owner.setXYAutomationsBuilt (true);
    widgetPanel->addActionListener (this);

    if (owner.isLayoutEditing())
    {
        layoutOverlay->setEnabled (true);
        layoutOverlay->toFront (true);
        layoutOverlay->rebuildAliases();
    }
    else
    {
        layoutOverlay->setEnabled (false);
        layoutOverlay->toFront (false);
        layoutOverlay->rebuildAliases();
        focusWidgetPanel();
    }

    addAndMakeVisible (cornerResizer.get());
    focusWidgetPanel();

    owner.addActionListener (this);
    owner.addDescriptionListener (this);

    // Every table display loads its table at the first tick after the panel exists.
    for (int j = 0; j < owner.getLayoutDescriptionCount(); ++j)
    {
        auto& description = owner.getLayoutDescription (j);

        if (description.getStringAttribute ("type") == "table")
            for (int c = 0; c < description.getNumChannels(); ++c)
                owner.getChannelEventQueue().addEvent (description.getChannel (c), -1.0, "table");
    }

    // The panel of an idle processor (no instrument) has nothing its tick could follow: no
    // widget, no XY automation, no controller to map. It waits for a reading instead of waking
    // the message thread 50 times a second.
    if (owner.getCsdFile() != juce::File())
        startTimer (tickIntervalMs);

    resized();
}

VeltrimPluginAudioProcessorEditor::~VeltrimPluginAudioProcessorEditor()
{
    stopTimer();
    removeAllChangeListeners();
    owner.editorBeingDeleted (this);

    // The processor outlives its panel: it must not broadcast to a deleted listener.
    owner.removeActionListener (this);
    owner.removeDescriptionListener (this);

    parameterWidgets.clear();
    layoutWidgets.clear();
    plantPopupWindows.clear();
    plantLaunchButtons.clear();

    if (widgetPanel != nullptr)
    {
        widgetPanel->removeActionListener (this);
        widgetPanel->removeKeyListener (this);
    }

    layoutOverlay = nullptr;
    widgetPanel = nullptr;
    cornerResizer = nullptr;

    // Components keep a reference to their look and feel: release it before it goes.
    setLookAndFeel (nullptr);
}

//==============================================================================
void VeltrimPluginAudioProcessorEditor::buildWidgets()
{
    // A popup plant's window shows a container that layoutWidgets owns: the containers go
    // first, then the windows and their launch buttons.
    parameterWidgets.clear();
    layoutWidgets.clear();
    plantPopupWindows.clear();
    plantLaunchButtons.clear();
    lastParameterValues.clear();

    // The rebuilt widgets stand where the file says: a move it could not take is gone from
    // the panel too.
    unsavedCsdText.clear();
    csdTextBeforeUnsavedEdit.clear();

    // The selectors read the presets as the snapshot file holds them now.
    snapshotStore.setFile (owner.getCsdFile() == juce::File() ? juce::File() : owner.getCsdFile().withFileExtension ("snaps"));

    // The listeners find a moved widget's descriptions by its name on every change.
    descriptionLookup.rebuild (owner);

    for (int j = 0; j < owner.getLayoutDescriptionCount(); ++j)
        buildWidget (PanelWidget::DescriptionList::layout, j, owner.getLayoutDescription (j));

    for (int i = 0; i < owner.getInteractiveDescriptionCount(); ++i)
    {
        const auto& description = owner.getInteractiveDescription (i);

        // Every host parameter has a last shown value, with a widget or without one.
        lastParameterValues.add (description.getNumberAttribute ("value"));
        buildWidget (PanelWidget::DescriptionList::interactive, i, description);
    }
}

void VeltrimPluginAudioProcessorEditor::buildWidget (PanelWidget::DescriptionList list, int index,
                                                     const WidgetDescription& description)
{
    const auto build = WidgetRegistry::findBuilder (description.getStringAttribute ("type"));

    if (build == nullptr)
        return;

    const bool isInteractive = list == PanelWidget::DescriptionList::interactive;

    WidgetBuildContext context { owner,
                                 *this,
                                 *this,
                                 *this,
                                 *this,
                                 *panelLookAndFeel,
                                 *basicLookAndFeel,
                                 *this,
                                 [this, &description, isInteractive] (PanelWidget& widget, const juce::String& typeText,
                                                                      WidgetBuildContext::PlantBounds plantBounds)
                                 {
                                     placeWidget (widget.getComponent(), description, typeText, isInteractive, plantBounds);
                                 },
                                 [this] (const WidgetDescription& form)
                                 { applyForm (form); },
                                 [this] (int layoutIndex)
                                 { return findLayoutWidget (layoutIndex); } };

    context.descriptionIndex = index;

    context.tellOnce = [this] (const juce::String& text)
    { tellOnce (text); };

    context.snapshotRequest = [this] (const SnapshotRequest& request)
    { handleSnapshotRequest (request); };

    context.addPopupPlant = [this] (std::unique_ptr<juce::Component> launchButton, std::unique_ptr<juce::Component> window)
    {
        widgetPanel->addAndMakeVisible (*launchButton, -1);
        plantLaunchButtons.add (launchButton.release());
        plantPopupWindows.add (window.release());
        return plantPopupWindows.size() - 1;
    };

    if (auto widget = build (description, context))
    {
        widget->setDescriptionIndex (list, index);
        (isInteractive ? parameterWidgets : layoutWidgets).add (widget.release());
    }
}

PanelWidget* VeltrimPluginAudioProcessorEditor::findParameterWidget (int descriptionIndex) const
{
    return findWidget (parameterWidgets, descriptionIndex);
}

PanelWidget* VeltrimPluginAudioProcessorEditor::findLayoutWidget (int descriptionIndex) const
{
    return findWidget (layoutWidgets, descriptionIndex);
}

juce::Component* VeltrimPluginAudioProcessorEditor::getParameterWidget (int descriptionIndex) const
{
    auto* widget = findParameterWidget (descriptionIndex);
    return widget != nullptr ? &widget->getComponent() : nullptr;
}

juce::Component* VeltrimPluginAudioProcessorEditor::getLayoutWidget (int descriptionIndex) const
{
    auto* widget = findLayoutWidget (descriptionIndex);
    return widget != nullptr ? &widget->getComponent() : nullptr;
}

void VeltrimPluginAudioProcessorEditor::widgetDescriptionsChanged (bool wasLayoutEditing)
{
    repaint();
    showLayoutEditor (false);
    buildWidgets();
    showLayoutEditor (wasLayoutEditing);

    if (! isTimerRunning())
        startTimer (tickIntervalMs);
}

void VeltrimPluginAudioProcessorEditor::tellOnce (const juce::String& text)
{
    if (linesSaidOnce.contains (text))
        return;

    linesSaidOnce.add (text);
    owner.addConsoleMessage (text);
}

void VeltrimPluginAudioProcessorEditor::focusWidgetPanel()
{
    widgetPanel->setWantsKeyboardFocus (true);
    widgetPanel->toFront (true);

    // The panel is built before the main window shows it; focus can only go to what is shown.
    if (widgetPanel->isShowing())
        widgetPanel->grabKeyboardFocus();
}

void VeltrimPluginAudioProcessorEditor::showLayoutEditor (bool shouldShow)
{
    if (shouldShow)
    {
        layoutOverlay->setEnabled (true);
        layoutOverlay->rebuildAliases();
        layoutOverlay->toFront (true);
    }
    else
    {
        layoutOverlay->setEnabled (false);
        widgetPanel->toFront (true);
        widgetPanel->setInterceptsMouseClicks (false, true);
    }
}

//==============================================================================
void VeltrimPluginAudioProcessorEditor::placeWidget (juce::Component& widget, const WidgetDescription& description,
                                                     const juce::String& typeText, bool isInteractive,
                                                     WidgetBuildContext::PlantBounds plantBounds)
{
    const float left = description.getNumberAttribute ("left");
    const float top = description.getNumberAttribute ("top");
    const float width = description.getNumberAttribute ("width");
    const float height = description.getNumberAttribute ("height");

    auto placeOnPanel = [&]
    {
        widget.setBounds ((int) left, (int) top, (int) width, (int) height);
        widgetPanel->addAndMakeVisible (widget, -1);
    };

    // Every layout description comes before the interactive ones, whether it has a widget or not.
    if (isInteractive && owner.getLayoutDescriptionCount() == 0)
    {
        placeOnPanel();
        return;
    }

    const auto plantName = description.getStringAttribute ("reltoplant");

    if (plantName.isEmpty())
    {
        placeOnPanel();
        return;
    }

    // A widget whose plant names no container is kept but never shown. Containers are known by
    // their type, never by their name, which the user chooses.
    for (auto* container : layoutWidgets)
    {
        auto& component = container->getComponent();

        if (&component == &widget || ! container->holdsPlant() || ! component.getProperties().getWithDefault ("plant", -99).toString().equalsIgnoreCase (plantName))
            continue;

        if (plantBounds == WidgetBuildContext::PlantBounds::byRule)
        {
            placeInPlant (typeText, 0, left, top, width, height, &component, &widget);
        }
        else
        {
            // Pixels scaled with the container's picture, however small the numbers.
            const float scaleX = (float) component.getProperties().getWithDefault ("scaleX", 1.0);
            const float scaleY = (float) component.getProperties().getWithDefault ("scaleY", 1.0);

            widget.setBounds ((int) (left * scaleX), (int) (top * scaleY), (int) (width * scaleX), (int) (height * scaleY));
            component.addAndMakeVisible (widget, -1);
        }
    }
}

void VeltrimPluginAudioProcessorEditor::placeInPlant (const juce::String& typeText, int, float left, float top,
                                                      float width, float height, juce::Component* container,
                                                      juce::Component* widget)
{
    // Only an image sets a scale; a property may hold a number or its text.
    const auto scaleX = (float) (double) container->getProperties().getWithDefault ("scaleX", 1.0);
    const auto scaleY = (float) (double) container->getProperties().getWithDefault ("scaleY", 1.0);

    auto placed = PlantPlacement::toContainer ({ left, top, width, height }, (float) container->getWidth(),
                                               (float) container->getHeight(), scaleX, scaleY);

    if (typeText.equalsIgnoreCase ("rslider"))
    {
        if (placed.getHeight() > placed.getWidth())
            placed.setHeight (placed.getWidth());
        else if (placed.getWidth() > placed.getHeight())
            placed.setWidth (placed.getHeight());
    }

    const auto* holder = dynamic_cast<const PanelWidget*> (container);

    if (holder != nullptr && holder->holdsPlant())
    {
        widget->setBounds (truncateToInt (placed.getX()), truncateToInt (placed.getY()),
                           truncateToInt (placed.getWidth()), truncateToInt (placed.getHeight()));
        container->addAndMakeVisible (widget, -1);
    }
}

//==============================================================================
void VeltrimPluginAudioProcessorEditor::applyForm (const WidgetDescription& description)
{
    const auto caption = description.getStringAttribute ("caption");
    setName (caption);
    owner.setInstrumentName (caption);

    const float left = description.getNumberAttribute ("left");
    const float top = description.getNumberAttribute ("top");
    const float width = description.getNumberAttribute ("width");
    const float height = description.getNumberAttribute ("height");

    setSize ((int) width, (int) height);
    widgetPanel->setBounds ((int) left, (int) top, (int) width, (int) height);

    const auto colour = description.getColourAttribute ("colour");
    formBackground = colour.length() > 2 ? juce::Colour::fromString (colour) : getDarkBackgroundColour();

    // The panel then covers all of its area itself (with this colour, or black without an
    // instrument): what lies behind it need not be painted when a widget repaints.
    setOpaque (formBackground.isOpaque());

    const auto fontColour = description.getColourAttribute ("fontcolour");
    formTextColour = fontColour.length() > 2 ? juce::Colour::fromString (fontColour) : getMidGreyColour();

    authorLine = description.getStringAttribute ("author");

    resized();
}

void VeltrimPluginAudioProcessorEditor::resized()
{
    if (cornerResizer != nullptr)
        cornerResizer->setBounds (getWidth() - 16, getHeight() - 16, 16, 16);

    if (widgetPanel != nullptr)
        widgetPanel->setBounds (0, 0, getWidth(), getHeight());

    if (layoutOverlay != nullptr)
        layoutOverlay->setBounds (0, 0, getWidth(), getHeight());
}

bool VeltrimPluginAudioProcessorEditor::keyStateChanged (bool isKeyDown)
{
    keyIsDown = isKeyDown;
    return false;
}

void VeltrimPluginAudioProcessorEditor::paint (juce::Graphics& g)
{
    // An on-screen keyboard plays from the computer keys while the mouse is over the panel.
    for (auto* widget : layoutWidgets)
    {
        if (widget->takesFocusForKeys() && keyIsDown && isMouseOver (true))
        {
            if (auto& keyboard = widget->getComponent(); keyboard.isShowing())
            {
                keyboard.setWantsKeyboardFocus (true);
                keyboard.grabKeyboardFocus();
                keyboard.toFront (true);
            }
        }
    }

    // An instrument is loaded when its file has something to read; the file is not read
    // whole on every repaint.
    const auto file = owner.getCsdFile();
    const bool hasInstrument = file.existsAsFile() && file.getSize() > 0 && file.hasReadAccess();

    if (! hasInstrument)
    {
        g.fillAll (juce::Colours::black);
        const auto splash = getSplashImage();
        g.drawImage (splash, 10, 10, getWidth(), getHeight() - 60,
                     0, 0, splash.getWidth(), splash.getHeight(), false);
        return;
    }

    g.fillAll (formBackground);

    const auto banner = getBannerImage();
    g.setColour (juce::Colour::fromRGBA (160, 160, 160, 255));
    g.drawImage (banner, getWidth() - 100, getHeight() - 35,
                 (int) (banner.getWidth() * 0.55), (int) (banner.getHeight() * 0.55),
                 0, 0, banner.getWidth(), banner.getHeight(), true);

    g.setColour (formTextColour);
    g.drawFittedText (authorLine, 10, getHeight() - 35, (int) (getWidth() * 0.65), banner.getHeight(),
                      juce::Justification (1), 1, 0.7f);
}
