#pragma once

#include <juce_audio_utils/juce_audio_utils.h>

#include "engine/processor/VeltrimPluginAudioProcessor.h"
#include "panel/lookandfeel/VeltrimLookAndFeel.h"
#include "panel/lookandfeel/VeltrimLookAndFeelBasic.h"
#include "panel/editmode/VeltrimMainPanel.h"
#include "panel/editmode/ComponentLayoutEditor.h"
#include "VeltrimCornerResizer.h"
#include "DescriptionLookup.h"
#include "SnapshotStore.h"
#include "engine/files/PlantRepository.h"
#include "panel/widgets/PanelWidget.h"
#include "panel/widgets/WidgetBuildContext.h"

/** The instrument panel: the processor's editor. Builds one widget per widget description of
    its processor whose type the widget registry knows, rebuilds them whenever the processor
    reads new descriptions, keeps widget values and processor values in step (its 20 ms timer
    and its widget listeners), carries the edit-mode overlay above the widgets, answers the
    overlay's messages by rewriting the instrument file, and offers a corner handle to resize
    the instrument. Message thread only.
*/
class VeltrimPluginAudioProcessorEditor : public juce::AudioProcessorEditor,
                                          public VeltrimUtils,
                                          private juce::Slider::Listener,
                                          private juce::ComboBox::Listener,
                                          private juce::Button::Listener,
                                          private juce::KeyListener,
                                          public juce::ChangeBroadcaster,
                                          private juce::ChangeListener,
                                          private juce::ActionListener,
                                          private juce::Timer,
                                          private VeltrimPluginAudioProcessor::DescriptionListener,
                                          public InstrumentPanelInterface
{
public:
    explicit VeltrimPluginAudioProcessorEditor (VeltrimPluginAudioProcessor& ownerProcessor);
    ~VeltrimPluginAudioProcessorEditor() override;

    VeltrimPluginAudioProcessor& getOwnerProcessor() const noexcept { return owner; }

    //==============================================================================
    /** Deletes every widget and builds them anew from the processor's descriptions. */
    void buildWidgets() override;

    /** Switches the edit-mode overlay on or off. */
    void showLayoutEditor (bool shouldShow) override;

    //==============================================================================
    /** Shapes the panel after a form line: name (also the instrument's), size, background and
        author-text colours, author line.
    */
    void applyForm (const WidgetDescription& description);

    /** Places a widget into its plant container by the one rule of PlantPlacement: fractional
        axes as fractions of the container's size, pixel axes scaled by its "scaleX"/"scaleY";
        rotary sliders are kept square. Added to the container only when it holds plants
        (PanelWidget::holdsPlant: a group box or an image), whatever its name.
    */
    void placeInPlant (const juce::String& typeText, int index, float left, float top,
                       float width, float height, juce::Component* container, juce::Component* widget);

    //==============================================================================
    // Edit-mode messages and rewriting of the instrument file (in
    // VeltrimPluginAudioProcessorEditorEditMessages.cpp).

    /** Messages of the widget panel and directory lists. */
    void actionListenerCallback (const juce::String& message) override;

    /** Inserts the text as new line(s) before the section's end and tells the main window; when
        the file cannot be written the user is told, and nothing is rebuilt.
    */
    void insertBeforeSectionEnd (const juce::String& text);

    /** Writes the panel's current size into the form line of the instrument file; when the file
        cannot take it the user is told, and the size is written with the next change.
    */
    void writeFormSizeToFile();

    /** The panel's control keys, and keys bound to buttons and check boxes. */
    bool keyPressed (const juce::KeyPress& key, juce::Component* originatingComponent) override;
    using juce::Component::keyPressed;

    /** "bounds(x, y, width, height)" with whole numbers. */
    static juce::String makeBoundsText (juce::Rectangle<int> bounds);

    //==============================================================================
    // Plants and snapshots (in VeltrimPluginAudioProcessorEditorPlants.cpp and
    // VeltrimPluginAudioProcessorEditorSnapshots.cpp).

    /** A right click on the panel in edit mode opens the add menu: the built-in widgets
        ("Indigenous") and the plant files of the repository ("Homegrown"), inserted where the
        click was.
    */
    void mouseDown (const juce::MouseEvent& e) override;

    /** Inserts the plant file's widgets with the first widget at the point (panel coordinates),
        its plant and channels numbered apart from those the instrument has; a file that cannot
        be inserted is told in an alert, lines left out in the console.
    */
    void insertPlantFile (const juce::File& plantFile, juce::Point<int> position);

    /** Writes the widget or plant of the selected line into the repository as a plant file of
        the name; a name that cannot name a file, or a file that cannot be written, is told.
    */
    void writePlantFile (const juce::String& plantName);

    /** A snapshot selector's request: a save stores the values of the group's widgets (every
        widget's for a master selector) under the preset name, a load recalls them. Nothing
        happens for an instrument without interactive widgets.
    */
    void handleSnapshotRequest (const SnapshotRequest& request);

    /** The windows of popup plants, in the order of their launch buttons' "index". */
    const juce::OwnedArray<juce::Component>& getPlantPopupWindows() const noexcept { return plantPopupWindows; }
    const juce::OwnedArray<juce::Component>& getPlantLaunchButtons() const noexcept { return plantLaunchButtons; }

    //==============================================================================
    void paint (juce::Graphics& g) override;
    void resized() override;
    bool keyStateChanged (bool isKeyDown) override;

    /** The 20 ms tick: processor values to widgets, MIDI controllers to widgets. Public so
        that tests can drive it without waiting for the timer.
    */
    void timerCallback() override;
    static constexpr int tickIntervalMs = 20;

    /** Whether the tick runs: not for the idle processor's panel until a reading arrives. */
    bool isTicking() const { return isTimerRunning(); }

    //==============================================================================
    // Read access for the main window, the edit mode and tests. Widgets are found by the index
    // of their description; a description whose type has no widget has none.
    const juce::OwnedArray<PanelWidget>& getParameterWidgets() const noexcept { return parameterWidgets; }
    const juce::OwnedArray<PanelWidget>& getLayoutWidgets() const noexcept { return layoutWidgets; }
    int getNumParameterWidgets() const noexcept { return parameterWidgets.size(); }
    int getNumLayoutWidgets() const noexcept { return layoutWidgets.size(); }

    /** The widget of interactive description index, or nullptr. */
    PanelWidget* findParameterWidget (int descriptionIndex) const;
    /** The widget of layout description index, or nullptr. */
    PanelWidget* findLayoutWidget (int descriptionIndex) const;

    /** The components of those widgets, or nullptr. */
    juce::Component* getParameterWidget (int descriptionIndex) const;
    juce::Component* getLayoutWidget (int descriptionIndex) const;

    const juce::Array<float>& getLastParameterValues() const { return lastParameterValues; }

    /** The interactive descriptions by name and by channel, as of the last building pass. */
    const DescriptionLookup& getDescriptionLookup() const noexcept { return descriptionLookup; }

    /** The indices of the interactive descriptions whose "name" equals the name (exactly, or
        ignoring case), in description order. Refreshes the lookup first when the processor's
        descriptions no longer match it, so that a stale index never serves a wrong description.
    */
    juce::Array<int> findDescriptionsNamed (const juce::String& name, bool ignoringCase);

    VeltrimMainPanel* getWidgetPanel() const noexcept { return widgetPanel.get(); }
    ComponentLayoutEditor* getLayoutOverlay() const noexcept { return layoutOverlay.get(); }
    VeltrimCornerResizer* getCornerResizer() const noexcept { return cornerResizer.get(); }
    const juce::ComponentBoundsConstrainer& getSizeConstrainer() const noexcept { return sizeConstrainer; }
    VeltrimLookAndFeel& getPanelLookAndFeel() const noexcept { return *panelLookAndFeel; }
    VeltrimLookAndFeelBasic& getBasicLookAndFeel() const noexcept { return *basicLookAndFeel; }

    // The widget listeners, public so that key bindings and tests reach them.
    void sliderValueChanged (juce::Slider* slider) override;
    void comboBoxChanged (juce::ComboBox* comboBox) override;
    void buttonClicked (juce::Button* button) override;

private:
    void changeListenerCallback (juce::ChangeBroadcaster*) override {}

    /** The processor read new descriptions: rebuild with the overlay off, then restore it. */
    void widgetDescriptionsChanged (bool wasLayoutEditing) override;

    /** Builds the widget of one description through the widget registry and keeps it. */
    void buildWidget (PanelWidget::DescriptionList list, int index, const WidgetDescription& description);

    /** Gives a new widget its parent and bounds by the description's plant relation. */
    void placeWidget (juce::Component& widget, const WidgetDescription& description,
                      const juce::String& typeText, bool isInteractive,
                      WidgetBuildContext::PlantBounds plantBounds);

    /** Gives the widget panel the keyboard focus, once it is on screen. */
    void focusWidgetPanel();

    /** Says the line in the console unless it was said before. */
    void tellOnce (const juce::String& text);

    /** Tells the user that a file was not written: an alert in the program, a console line
        inside a plug-in.
    */
    void tellFailedWrite (const juce::String& text);

    /** The instrument text edit mode works on: the file's, or, while the file still holds what
        it held when a move could not be written, the text with that move.
    */
    juce::String readEditedCsdText();

    /** Writes the edited lines into the instrument file, csdTextRead being the text they were
        made from. A failed write is told, beginning with whatNotSaved; with keepOnFailure the
        text is kept for the next edit, since the change stays on the panel. Returns whether
        the file was written.
    */
    bool saveEditedLines (const juce::StringArray& lines, const juce::String& csdTextRead,
                          const juce::String& whatNotSaved, bool keepOnFailure);

    /** Recalls the preset's values into the widgets and parameters of their channels. */
    void recallPreset (const SnapshotFile::Preset& preset);

    VeltrimPluginAudioProcessor& owner;

    // The look and feels are declared first so that they are destroyed after every component
    // that uses them.
    std::unique_ptr<VeltrimLookAndFeel> panelLookAndFeel;
    std::unique_ptr<VeltrimLookAndFeelBasic> basicLookAndFeel;

    //==============================================================================
    // Edit-mode and snapshot state.

    /** Index, among the instrument file's lines, of the widget line picked by the last press;
        -1 when no line is selected.
    */
    int selectedLineIndex = -1;

    /** The plant block handled by the last release on a plant line, one line per entry. */
    juce::String movedPlantText;

    /** A move or resize that the panel shows but the file could not take: the instrument text
        with it, and the file's text it was made from. Empty once every change is in the file,
        or the widgets have been rebuilt from it.
    */
    juce::String unsavedCsdText, csdTextBeforeUnsavedEdit;

    SnapshotStore snapshotStore;

    /** The plant repository's list, which the add menu reads again only when it changed. */
    juce::SharedResourcePointer<PlantRepository> plantRepository;

    /** The program's own console lines already said (WidgetBuildContext::tellOnce). */
    juce::StringArray linesSaidOnce;

    //==============================================================================
    bool keyIsDown = false;
    // Each in the order of its descriptions, so that a widget is found by its description's
    // index with a binary search.
    juce::OwnedArray<PanelWidget> parameterWidgets;
    juce::OwnedArray<PanelWidget> layoutWidgets;
    juce::OwnedArray<juce::Component> plantLaunchButtons;
    juce::OwnedArray<juce::Component> plantPopupWindows;
    std::unique_ptr<VeltrimMainPanel> widgetPanel;
    std::unique_ptr<ComponentLayoutEditor> layoutOverlay;
    juce::Array<float> lastParameterValues;
    DescriptionLookup descriptionLookup;
    std::unique_ptr<VeltrimCornerResizer> cornerResizer;
    juce::ComponentBoundsConstrainer sizeConstrainer;
    juce::Colour formBackground, formTextColour;
    juce::String authorLine;
    int xyPadCount = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VeltrimPluginAudioProcessorEditor)
};
