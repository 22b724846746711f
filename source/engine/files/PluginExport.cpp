#include "PluginExport.h"

#include "CheckedFileWriter.h"
#include "InstrumentFileWriting.h"
#include "engine/description/WidgetDescription.h"

#include <cstring>
#include <limits>

namespace PluginExport
{
    const char* getArchitectureFolderName()
    {
#if defined(__aarch64__)
        return "aarch64-linux";
#elif defined(__i386__)
        return "i386-linux";
#else
        return "x86_64-linux";
#endif
    }

    namespace
    {
        constexpr int maximumIdMarkers = 10;
    } // namespace

    //==============================================================================
    juce::File findTemplate (const juce::String& type, const juce::File& applicationFolder)
    {
        if (applicationFolder.getFullPathName().isEmpty())
            return {};

        // "VSTi" contains "VST", so the synth test has to come first.
        if (type.contains ("VSTi"))
            return applicationFolder.getChildFile (synthTemplateName);

        if (type.contains ("VST"))
            return applicationFolder.getChildFile (effectTemplateName);

        return {};
    }

    Target targetFor (const juce::File& chosen)
    {
        const auto baseName = chosen.getFileNameWithoutExtension();
        const auto folder = chosen.getParentDirectory();

        Target target;
        target.bundle = folder.getChildFile (baseName + ".vst3");
        target.plugin = target.bundle.getChildFile ("Contents")
                            .getChildFile (getArchitectureFolderName())
                            .getChildFile (baseName + ".so");
        target.instrumentCopy = folder.getChildFile (baseName + ".csd");
        return target;
    }

    //==============================================================================
    juce::Result copyTemplate (const juce::File& templateFile, const Target& target)
    {
        juce::MemoryBlock bytes;

        if (! templateFile.loadFileAsData (bytes))
            return juce::Result::fail (templateFile.getFullPathName() + ": the plugin library cannot be read");

        const auto folder = target.plugin.getParentDirectory();
        const auto made = folder.createDirectory();

        if (made.failed())
            return juce::Result::fail (folder.getFullPathName() + ": " + made.getErrorMessage());

        // Copying straight over the binary would first delete it and then write it piece by
        // piece: a copy that fails halfway would leave a broken plug-in or none.
        return CheckedFileWriter::writeData (target.plugin, bytes.getData(), bytes.getSize());
    }

    juce::Result writeInstrumentCopy (const juce::File& instrument, const juce::File& instrumentCopy)
    {
        if (! instrument.existsAsFile())
            return juce::Result::fail (instrument.getFullPathName() + ": the instrument file is missing");

        // The open file itself: rewriting it could only change its bytes (line ends, encoding,
        // a byte-order mark), never its text.
        if (instrumentCopy == instrument || instrumentCopy.getLinkedTarget() == instrument.getLinkedTarget())
            return juce::Result::ok();

        const auto text = InstrumentFileWriting::withLineEnds (instrument.loadFileAsString(),
                                                               InstrumentFileWriting::getLineEnd (instrument));
        return CheckedFileWriter::writeText (instrumentCopy, text);
    }

    //==============================================================================
    juce::String makePluginName (const juce::String& baseName)
    {
        juce::String name;
        size_t bytes = 0;

        for (auto c = baseName.getCharPointer(); ! c.isEmpty(); ++c)
        {
            const auto size = juce::CharPointer_UTF8::getBytesRequiredFor (*c);

            if (bytes + size > (size_t) nameLength)
                break;

            name += juce::String::charToString (*c);
            bytes += size;
        }

        return name + juce::String::repeatedString (" ", nameLength - (int) bytes);
    }

    juce::String readPluginId (const juce::String& instrumentText, juce::String& formLine)
    {
        formLine = {};
        juce::StringArray lines;
        lines.addLines (instrumentText);

        for (const auto& rawLine : lines)
        {
            const auto line = rawLine.trimEnd();
            juce::StringArray tokens;
            // Empty tokens count: a line that starts with a space or a comma has an empty first
            // token, so only a form line in the first column is found.
            tokens.addTokens (line, ", ", "\"");

            if (tokens[0].equalsIgnoreCase ("form"))
            {
                formLine = line;
                return WidgetDescription (line, 0).getStringAttribute ("pluginID");
            }
        }

        return {};
    }

    PatchOutcome patchPluginBinary (const juce::File& plugin, const juce::File& instrumentCopy)
    {
        PatchOutcome outcome;
        outcome.pluginId = readPluginId (instrumentCopy.loadFileAsString(), outcome.formLine);

        if (outcome.formLine.isNotEmpty())
            juce::Logger::writeToLog (outcome.formLine);

        if (outcome.formLine.isEmpty())
            outcome.id = PatchOutcome::Id::noFormLine;
        else if (outcome.pluginId.isEmpty())
            outcome.id = PatchOutcome::Id::emptyId;
        else if (outcome.pluginId.length() != idLength)
        {
            outcome.id = PatchOutcome::Id::wrongSize;
            return outcome;
        }
        else
            outcome.id = PatchOutcome::Id::patched;

        // Only an existing binary is patched: a missing one is not made here.
        juce::MemoryBlock data;

        if (! plugin.existsAsFile() || ! plugin.loadFileAsData (data) || data.getSize() > (size_t) std::numeric_limits<int>::max())
            return outcome;

        outcome.fileOpened = true;
        auto* bytes = static_cast<unsigned char*> (data.getData());
        const auto size = (int) data.getSize();

        auto patchAt = [&] (int offset, const char* source, int length)
        {
            std::memcpy (bytes + offset, source, (size_t) length);
        };

        if (outcome.id == PatchOutcome::Id::patched)
        {
            const auto idBytes = outcome.pluginId.toStdString(); // UTF-8: its first 4 bytes are the ID

            // Each pass searches from the start and finds the next marker, since the one
            // before has been overwritten; an ID that is the marker itself overwrites nothing
            // and must not be counted again.
            const auto idIsMarker = outcome.pluginId == idMarker;
            auto searchFrom = 0;

            for (int pass = 0; pass < maximumIdMarkers; ++pass)
            {
                const auto found = VeltrimUtils::findBytePattern (bytes + searchFrom, size - searchFrom, idMarker);

                if (found < 0)
                    break;

                const auto offset = searchFrom + found;
                patchAt (offset, idBytes.data(), idLength);
                ++outcome.idMarkersReplaced;

                if (idIsMarker)
                    searchFrom = offset + idLength;
            }

            if (outcome.idMarkersReplaced == 0)
                outcome.id = PatchOutcome::Id::noMarker;
        }

        outcome.pluginName = makePluginName (instrumentCopy.getFileNameWithoutExtension());
        const auto nameOffset = VeltrimUtils::findBytePattern (bytes, size, nameMarker);

        if (nameOffset >= 0)
        {
            patchAt (nameOffset, outcome.pluginName.toRawUTF8(), nameLength);
            outcome.namePatched = true;
        }

        // Patched in place, a write that fails halfway would leave a binary with some markers
        // patched and others not; the whole patched copy replaces it or nothing does.
        const auto written = CheckedFileWriter::writeData (plugin, data.getData(), data.getSize());
        outcome.fileWritten = written.wasOk();
        outcome.writeFailure = written.getErrorMessage();
        return outcome;
    }
} // namespace PluginExport
