#include "StandaloneFilterWindow.h"

#include "StandaloneChoosers.h"

#include "engine/files/PluginExport.h"
#include "engine/VeltrimSettings.h"
#include "gui/VeltrimGuiHelpers.h"
#include "panel/lookandfeel/VeltrimLookAndFeel.h"

namespace
{
    const juce::String noFormLineText = "Your instrument has no form line, so it gives the plugin no ID. The plugin uses the template's ID ";
    const juce::String emptyIdText = "The form line of your instrument has no pluginID. The plugin uses the template's ID ";
    const juce::String noMarkerConsequence = "A host may take it for another plugin exported from the same library. "
                                             "Reinstall Veltrim to get complete plugin libraries.";
    const juce::String unwrittenAdvice = "The plugin keeps the name and ID of its library. Check that you may write there "
                                         "and that the disk has room, and export again.";
    const juce::String createdAdvice = "In order to modify this plugin you only have to edit the associated .csd file. "
                                       "You do not need to export every time you make changes.\n\n"
                                       "To turn off this notice visit 'Preferences' in the main 'options' menu";

    const juce::String sharedIdConsequence = "Every plugin exported without an ID of its own shares this one, and a host may "
                                             "take one such plugin for another. Give the form line a pluginID of 4 characters, "
                                             "for example pluginID(\"abcd\"), and export again.";

    /** Tells the user what patching could not do; returns true when the plug-in binary holds
        the template's bytes with whatever could be patched (nothing failed on disk).
    */
    bool reportPatchOutcome (const PluginExport::PatchOutcome& outcome, const juce::File& plugin,
                             juce::LookAndFeel* lookAndFeel)
    {
        using Id = PluginExport::PatchOutcome::Id;

        if (outcome.id == Id::wrongSize)
        {
            showAlert ("Your plugin ID is not the right size. It MUST be 4 characters long. Some hosts may not be able to load your plugin",
                       lookAndFeel);
            return true;
        }

        if (! outcome.fileOpened)
        {
            showAlert ("File could not be opened", lookAndFeel);
            return false;
        }

        if (! outcome.fileWritten)
        {
            showAlert ("Veltrim could not write the plugin's name and ID into\n\n" + outcome.writeFailure + "\n\n" + unwrittenAdvice,
                       lookAndFeel);
            return false;
        }

        const auto templateId = juce::String ("\"") + PluginExport::idMarker + "\"";

        if (outcome.id == Id::noFormLine)
            showAlert (noFormLineText + templateId + ". " + sharedIdConsequence, lookAndFeel);
        else if (outcome.id == Id::emptyId)
            showAlert (emptyIdText + templateId + ". " + sharedIdConsequence, lookAndFeel);
        else if (outcome.id == Id::noMarker)
            showAlert ("Veltrim found no place for the plugin ID in\n\n" + plugin.getFullPathName() + "\n\nThe plugin keeps the ID its library was built with instead of \"" + outcome.pluginId + "\". " + noMarkerConsequence,
                       lookAndFeel);

        if (! outcome.namePatched)
            showAlert ("Plugin name could not be set?!?", lookAndFeel);

        return true;
    }

    juce::String describeCreatedPlugin (const juce::File& bundle)
    {
        return "Your plugin has been created. It's called:\n\n" + bundle.getFullPathName() + "\n\n" + createdAdvice;
    }
} // namespace

//==============================================================================
juce::File StandaloneFilterWindow::getPluginTemplateFolder() const
{
    // A folder that was set explicitly wins. Otherwise the templates are looked for beside the
    // running executable, which is what the alert in exportAsPlugin tells the user to check.
    if (pluginTemplateFolder != juce::File())
        return pluginTemplateFolder;

    return juce::File::getSpecialLocation (juce::File::currentExecutableFile).getParentDirectory();
}

// Patches an existing binary without copying anything first. The result is 0 only for an ID of the
// wrong size and 1 for every other outcome, so other problems reach the user through the alerts
// alone.
int StandaloneFilterWindow::patchPluginBinary (const juce::File& plugin, const juce::File& instrumentCopy)
{
    const auto outcome = PluginExport::patchPluginBinary (plugin, instrumentCopy);
    reportPatchOutcome (outcome, plugin, windowLookAndFeel.get());
    return outcome.id == PluginExport::PatchOutcome::Id::wrongSize ? 0 : 1;
}

void StandaloneFilterWindow::exportAsPlugin (const juce::String& type, bool chooseTarget)
{
    const auto instrumentFile = getInstrumentFile();

    if (! instrumentFile.existsAsFile())
    {
        showTitledAlert ({}, "You need to open a Veltrim instrument before you can export one as a plugin!",
                         windowLookAndFeel.get(), this);
        return;
    }

    const auto templateFile = PluginExport::findTemplate (type, getPluginTemplateFolder());

    if (! templateFile.existsAsFile())
    {
        showTitledAlert ({},
                         "Veltrim cannot find the plugin libraries. Make sure that Veltrim is situated in the same directory as "
                         "VeltrimPluginSynth.dat and VeltrimPluginEffect.dat",
                         plainLookAndFeel.get(), this);
        return;
    }

    auto chosen = instrumentFile;

    if (chooseTarget)
    {
        setAlwaysOnTop (false);
        chosen = runFileChooser (ChooserKind::saveFile, "Save plugin as...", {}, "*.vst3");
        restoreAlwaysOnTop();

        if (chosen == juce::File())
            return;
    }

    const auto target = PluginExport::targetFor (chosen);

    // One question for everything the export would replace. The open instrument is never
    // replaced (its copy is the file itself), so it is not asked about.
    juce::StringArray replaced;

    if (target.bundle.exists())
        replaced.add (target.bundle.getFullPathName());

    if (target.instrumentCopy.exists() && target.instrumentCopy != instrumentFile)
        replaced.add (target.instrumentCopy.getFullPathName());

    if (! replaced.isEmpty())
    {
        const juce::String opening = replaced.size() == 1 ? "This file already exists and would be replaced by the export:"
                                                          : "These files already exist and would be replaced by the export:";
        const auto question = opening + "\n\n" + replaced.joinIntoString ("\n") + "\n\nOverwrite?";

        if (showModalBox ("Veltrim Message", question, { "Overwrite", "Cancel" }, windowLookAndFeel.get()) != 1)
            return;
    }

    // A failed copy leaves whatever sat at the target as it was; patching that file would
    // turn some other plug-in into this one, so the export stops here.
    const auto copied = PluginExport::copyTemplate (templateFile, target);

    if (copied.failed())
    {
        showTitledAlert ({}, "Problem moving plugin lib, make sure it's not currently open in your plugin host!\n\n" + copied.getErrorMessage(),
                         windowLookAndFeel.get(), this);
        return;
    }

    const auto instrumentCopied = PluginExport::writeInstrumentCopy (instrumentFile, target.instrumentCopy);

    if (instrumentCopied.failed())
    {
        reportFailedWrite (instrumentCopied);
        return;
    }

    const auto outcome = PluginExport::patchPluginBinary (target.plugin, target.instrumentCopy);

    if (! reportPatchOutcome (outcome, target.plugin, windowLookAndFeel.get()))
        return;

    if (VeltrimSettings::readSharedInt (SettingsKeys::disablePluginInfo) == 0)
        showAlert (describeCreatedPlugin (target.bundle), windowLookAndFeel.get());
}
