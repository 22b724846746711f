#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The model of one bank's list in a directory list: one row per sound file, each row showing
    its table number and path (a listBoxItem). A right click offers "Delete selected"; choosing
    it sends "delete selected", a click beside the rows sends "deselect" (both to the directory
    list, which listens). Message thread.
*/
class FunctionTableList : public juce::TableListBoxModel,
                          public juce::ActionBroadcaster
{
public:
    /** The look and feel draws the row menu; it must outlive the model. */
    explicit FunctionTableList (juce::LookAndFeel& menuLookAndFeel);
    ~FunctionTableList() override;

    /** The bank's index (from 0) and a copy of its paths. */
    void setTable (int bankIndex, const juce::StringArray& bankPaths);

    int getBankNumber() const noexcept { return bankNumber; }

    int getNumRows() override { return numRows; }
    void paintRowBackground (juce::Graphics& g, int rowNumber, int width, int height, bool rowIsSelected) override;
    void paintCell (juce::Graphics& g, int rowNumber, int columnId, int width, int height, bool rowIsSelected) override;
    juce::Component* refreshComponentForCell (int rowNumber, int columnId, bool isRowSelected,
                                              juce::Component* existingComponentToUpdate) override;
    void cellClicked (int rowNumber, int columnId, const juce::MouseEvent& event) override;
    void backgroundClicked (const juce::MouseEvent& event) override;

private:
    juce::LookAndFeel& menuLookAndFeel;
    juce::Font listFont { 14.0f, juce::Font::plain };
    int numRows = 0;
    int bankNumber = 1;
    juce::StringArray paths;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FunctionTableList)
};
