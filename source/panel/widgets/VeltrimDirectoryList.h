#pragma once

#include "PanelWidget.h"
#include "DirectoryContentsComponent.h"

class WidgetDescription;
struct WidgetBuildContext;

/** The widget of a "directorylist" line: a DirectoryContentsComponent over the line's folder
    ("workingDir", the user's home folder when it names none) and file pattern ("fileType").
    Its "updatingTables" messages go to the panel, which asks getFunctionTableStatements for
    the statements to send to Csound. The line's channel is kept and not used. Message thread.
*/
class VeltrimDirectoryList : public juce::Component,
                             public PanelWidget
{
public:
    VeltrimDirectoryList (const juce::String& name, const juce::String& channel, const juce::String& workingFolder,
                          const juce::String& filePattern);
    ~VeltrimDirectoryList() override;

    /** Builds and places the list; the panel hears its messages, the console its refusals. */
    static std::unique_ptr<PanelWidget> build (const WidgetDescription& description, WidgetBuildContext& context);

    juce::Component& getComponent() noexcept override { return *this; }

    /** The current bank's GEN01 statements. */
    juce::StringArray getFunctionTableStatements() const override;

    DirectoryContentsComponent& getContents() noexcept { return *directoryContents; }

    void resized() override;
    void paint (juce::Graphics&) override {}

    const juce::String channel, workingFolder, filePattern;

private:
    std::unique_ptr<DirectoryContentsComponent> directoryContents;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VeltrimDirectoryList)
};
