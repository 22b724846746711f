#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

/** The standalone host's file and folder choosers go through here, so that tests can answer
    them instead of a person. Everything runs on the message thread; the real choosers are modal.
*/
enum class ChooserKind
{
    openFile,
    saveFile,
    chooseFolder
};

/** Receives the kind, title, start location and pattern of a chooser and returns the file or
    folder "picked", or juce::File() for a cancelled chooser.
*/
using FileChooserHook = std::function<juce::File (ChooserKind kind,
                                                  const juce::String& title,
                                                  const juce::File& start,
                                                  const juce::String& pattern)>;

void setFileChooserHook (FileChooserHook hook);

/** Runs a native chooser (or the installed hook) and returns the result, juce::File() when
    the user cancelled. A save chooser never asks about overwriting: the caller knows which
    file will really be written and asks about that one.
*/
juce::File runFileChooser (ChooserKind kind, const juce::String& title,
                           const juce::File& start, const juce::String& pattern);
