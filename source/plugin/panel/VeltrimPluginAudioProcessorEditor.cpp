#include "VeltrimPluginAudioProcessorEditor.h"

namespace
{
    /** One builder per type word; the building pass takes the first word that equals a
        description's type. Types whose widgets this panel does not build yet get a placeholder.
    */
    using Builder = void (VeltrimPluginAudioProcessorEditor::*) (WidgetDescription&);

    struct BuilderEntry
    {
        const char* typeWord;
        Builder builder;
    };

    const BuilderEntry layoutBuilders[] =
    {
        { "form",      &VeltrimPluginAudioProcessorEditor::applyForm },
        { "keyboard",  &VeltrimPluginAudioProcessorEditor::buildKeyboard },
    };

    const BuilderEntry interactiveBuilders[] =
    {
        { "hslider",   &VeltrimPluginAudioProcessorEditor::buildSlider },
        { "vslider",   &VeltrimPluginAudioProcessorEditor::buildSlider },
        { "rslider",   &VeltrimPluginAudioProcessorEditor::buildSlider },
        { "button",    &VeltrimPluginAudioProcessorEditor::buildButton },
        { "checkbox",  &VeltrimPluginAudioProcessorEditor::buildCheckbox },
        { "combobox",  &VeltrimPluginAudioProcessorEditor::buildComboBox },
    };

    template <size_t size>
    Builder findBuilder (const BuilderEntry (&table)[size], const juce::String& type)
    {
        for (const auto& entry : table)
            if (type == entry.typeWord)
                return entry.builder;

        return nullptr;
    }

    //==============================================================================
    // The pictures the panel shows: drawn once and kept in JUCE's image cache.
    const juce::int64 splashImageKey = juce::String ("VeltrimPanelSplash").hashCode64();
    // Each picture needs a key of its own; with a shared key, whichever was drawn first would be
    // returned for both.
    const juce::int64 bannerImageKey = juce::String ("VeltrimPanelBanner").hashCode64();

    juce::Image getSplashImage()
    {
        // The image is null when the cache does not hold it. JUCE may drop a cached picture that
        // nothing has used for a while, so it can be drawn again later in the same run.
        auto image = juce::ImageCache::getFromHashCode (splashImageKey);

        if (image.isNull())
        {
            // Starts out fully transparent, so the black that paint() fills first shows outside
            // the rounded corners.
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

    // Every table display loads its table at the first tick after the panel exists.
    for (int j = 0; j < owner.getLayoutDescriptionCount(); ++j)
    {
        auto& description = owner.getLayoutDescription (j);

        if (description.getStringAttribute ("type") == "table")
            for (int c = 0; c < description.getNumChannels(); ++c)
                owner.getChannelEventQueue().addEvent (description.getChannel (c), -1.0, "table");
    }

    startTimer (20);
    resized();
}

VeltrimPluginAudioProcessorEditor::~VeltrimPluginAudioProcessorEditor()
{
    stopTimer();
    removeAllChangeListeners();
    owner.editorBeingDeleted (this);

    // The processor outlives its panel: it must not broadcast to a deleted listener.
    owner.removeActionListener (this);

    if (snapshotFileText.length() > 1 && snapshotFile != juce::File())
        snapshotFile.replaceWithText (snapshotFileText, false, false);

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
    parameterWidgets.clear();
    layoutWidgets.clear();
    lastParameterValues.clear();

    for (int j = 0; j < owner.getLayoutDescriptionCount(); ++j)
    {
        auto& description = owner.getLayoutDescription (j);

        if (auto builder = findBuilder (layoutBuilders, description.getStringAttribute ("type")))
            (this->*builder) (description);
        else
            addPlaceholder (description, false);
    }

    for (int i = 0; i < owner.getInteractiveDescriptionCount(); ++i)
    {
        auto& description = owner.getInteractiveDescription (i);

        if (auto builder = findBuilder (interactiveBuilders, description.getStringAttribute ("type")))
            (this->*builder) (description);
        else
            addPlaceholder (description, true);
    }
}

void VeltrimPluginAudioProcessorEditor::addPlaceholder (WidgetDescription& description, bool isInteractive)
{
    // Keeps entry i of the widget arrays (and of the last shown values) with description i.
    if (isInteractive)
    {
        parameterWidgets.add (new juce::Component());
        lastParameterValues.add (description.getNumberAttribute ("value"));
    }
    else
    {
        layoutWidgets.add (new juce::Component());
    }
}

void VeltrimPluginAudioProcessorEditor::focusWidgetPanel()
{
    // Without this flag, JUCE would not give the focus to the panel itself in the call below.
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
void VeltrimPluginAudioProcessorEditor::placeWidget (juce::Component* widget, WidgetDescription& description,
                                                     const juce::String& typeText, int index, bool isInteractive)
{
    const float left = description.getNumberAttribute ("left");
    const float top = description.getNumberAttribute ("top");
    const float width = description.getNumberAttribute ("width");
    const float height = description.getNumberAttribute ("height");

    auto placeOnPanel = [&]
    {
        widget->setBounds ((int) left, (int) top, (int) width, (int) height);
        widgetPanel->addAndMakeVisible (widget, -1);
    };

    if (isInteractive && layoutWidgets.isEmpty())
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

    // A widget whose plant names no container is kept but never shown.
    for (auto* container : layoutWidgets)
        if (container != widget
             && container->getProperties().getWithDefault ("plant", -99).toString().equalsIgnoreCase (plantName))
            placeInPlant (typeText, index, left, top, width, height, container, widget);
}

void VeltrimPluginAudioProcessorEditor::placeInPlant (const juce::String& typeText, int, float left, float top,
                                                      float width, float height, juce::Component* container,
                                                      juce::Component* widget)
{
    // Both sizes above 1 mean pixels, scaled by the container: left 10 and width 100 at scaleX 1.5
    // give 15 and 150. Otherwise fractions apply, and a size of exactly 1 fills the container.
    if (width > 1.0f && height > 1.0f)
    {
        const float scaleX = (float) container->getProperties().getWithDefault ("scaleX", 1.0);
        const float scaleY = (float) container->getProperties().getWithDefault ("scaleY", 1.0);
        width *= scaleX;
        height *= scaleY;
        top *= scaleY;
        left *= scaleX;
    }
    else
    {
        // Fractions of the container; a size above 1 in a mixed clause is taken as pixels.
        if (width <= 1.0f)
            width *= (float) container->getWidth();

        if (height <= 1.0f)
            height *= (float) container->getHeight();

        // The position is a fraction here even beside a pixel size: in a container of 400 x 200,
        // top 0.25 with height 30 gives top 50 and height 30.
        top *= (float) container->getHeight();
        left *= (float) container->getWidth();
    }

    // A rotary slider in a plant becomes a square of its shorter side, 80 x 60 giving 60 x 60,
    // with its top-left corner kept.
    if (typeText.equalsIgnoreCase ("rslider"))
    {
        if (height > width)
            height = width;
        else if (width > height)
            width = height;
    }

    // The container's component name decides whether it accepts widgets. With any other name the
    // widget gets neither bounds nor a parent here.
    const auto containerName = container->getName();

    if (containerName.containsIgnoreCase ("groupbox") || containerName.containsIgnoreCase ("image"))
    {
        widget->setBounds ((int) left, (int) top, (int) width, (int) height);
        container->addAndMakeVisible (widget, -1);
    }
}

//==============================================================================
void VeltrimPluginAudioProcessorEditor::applyForm (WidgetDescription& description)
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

    const auto fontColour = description.getColourAttribute ("fontcolour");
    formTextColour = fontColour.length() > 2 ? juce::Colour::fromString (fontColour) : getMidGreyColour();

    authorLine = description.getStringAttribute ("author");

    resized();
    layoutWidgets.add (new juce::Component());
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
    // Only noted for paint(); returning false lets the key go on to other components.
    keyIsDown = isKeyDown;
    return false;
}

void VeltrimPluginAudioProcessorEditor::paint (juce::Graphics& g)
{
    for (int j = 0; j < owner.getLayoutDescriptionCount(); ++j)
    {
        if (owner.getLayoutDescription (j).getStringAttribute ("type").equalsIgnoreCase ("keyboard")
             && keyIsDown && isMouseOver (true))
        {
            if (auto* keyboard = layoutWidgets[j]; keyboard != nullptr && keyboard->isShowing())
            {
                keyboard->setWantsKeyboardFocus (true);
                keyboard->grabKeyboardFocus();
                keyboard->toFront (true);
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
