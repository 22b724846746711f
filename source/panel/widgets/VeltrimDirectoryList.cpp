/*
 * Puts a folder's file list on the panel by wrapping a DirectoryContentsComponent, which does the
 * actual work. The build step settles the folder first, since the contents are created from it in
 * the constructor, and then connects the contents to the panel's action listener and the
 * processor's console. Requests for table statements are passed straight to the contents.
 */
#include "VeltrimDirectoryList.h"
#include "WidgetBuildContext.h"
#include "engine/description/WidgetDescription.h"
#include "engine/processor/VeltrimPluginAudioProcessor.h"

VeltrimDirectoryList::VeltrimDirectoryList (const juce::String& name, const juce::String& listChannel,
                                            const juce::String& folder, const juce::String& pattern)
    : channel (listChannel),
      workingFolder (folder),
      filePattern (pattern)
{
    setName (name);
    directoryContents = std::make_unique<DirectoryContentsComponent> (workingFolder, filePattern);
    addAndMakeVisible (directoryContents.get());
}

VeltrimDirectoryList::~VeltrimDirectoryList() = default;

std::unique_ptr<PanelWidget> VeltrimDirectoryList::build (const WidgetDescription& description, WidgetBuildContext& context)
{
    // A relative folder is taken from the instrument's own folder, as Csound takes its files.
    auto folder = description.getStringAttribute ("workingDir");

    // An empty folder stays empty, so that the contents can fall back to their default instead of
    // the instrument's folder. With an instrument in /music/pad, "samples" becomes
    // /music/pad/samples, and an absolute path is kept as written.
    if (folder.isNotEmpty() && ! juce::File::isAbsolutePath (folder))
        folder = context.processor.getInstrumentFolder().getChildFile (folder).getFullPathName();

    auto widget = std::make_unique<VeltrimDirectoryList> (description.getStringAttribute ("name"),
                                                          description.getStringAttribute ("channel"),
                                                          folder,
                                                          description.getStringAttribute ("fileType"));
    context.place (*widget, {});

    auto& contents = widget->getContents();
    contents.addActionListener (&context.actionListener);
    // The lambda keeps a reference to the processor, which must therefore outlive the contents;
    // the context itself is not captured.
    contents.onFileSkipped = [&processor = context.processor] (const juce::String& line)
    { processor.addConsoleMessage (line); };

    widget->getProperties().set ("plant", description.getStringAttribute ("plant"));
    return widget;
}

juce::StringArray VeltrimDirectoryList::getFunctionTableStatements() const
{
    // Asked afresh on each call; this widget caches no statements.
    return directoryContents->getFunctionTableStatements();
}

void VeltrimDirectoryList::resized()
{
    // The contents cover the whole widget, whose own paint draws nothing.
    directoryContents->setBounds (getLocalBounds());
}
