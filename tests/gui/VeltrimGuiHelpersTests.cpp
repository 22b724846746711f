/*
 * Tests the interface's shared helpers: filling menus from folders, message boxes, the standard
 * colours and the installing of an editor factory. Colours are judged by computed luminance and
 * contrast, and are also matched against the default colour texts of widget descriptions. Boxes
 * are answered by a hook, so no window waits for a user. The hook and the editor factory are
 * global state, so the tests that set them clear them again at the end. The last test checks the
 * message-loop helpers that other tests rely on for their timing.
 */
#include "gui/VeltrimGuiHelpers.h"
#include "panel/VeltrimPanelFactory.h"
#include "panel/VeltrimPluginAudioProcessorEditor.h"
#include "engine/description/WidgetDescription.h"
#include "common/TestFixtures.h"

#include <gtest/gtest.h>
#include <cmath>

namespace
{
    // Relative luminance and contrast ratio as the usual accessibility rules define them.
    double luminance (juce::Colour colour)
    {
        // Undoes the gamma curve of one component, because luminance is a weighted sum of linear
        // light.
        auto linear = [] (juce::uint8 component)
        {
            const auto c = component / 255.0;
            return c <= 0.03928 ? c / 12.92 : std::pow ((c + 0.055) / 1.055, 2.4);
        };

        // The weights add up to 1, so white gives 1 and black 0. Alpha is ignored, so the result
        // is meaningful for opaque colours only.
        return 0.2126 * linear (colour.getRed()) + 0.7152 * linear (colour.getGreen()) + 0.0722 * linear (colour.getBlue());
    }

    // The order of the arguments does not matter. Equal colours give 1, and black against white
    // gives 1.05 / 0.05 = 21, the largest ratio possible.
    double contrast (juce::Colour a, juce::Colour b)
    {
        const auto la = luminance (a), lb = luminance (b);
        return (juce::jmax (la, lb) + 0.05) / (juce::jmin (la, lb) + 0.05);
    }

    // The smallest instrument needed here: an empty widget section, no sound output (-n) and no
    // displays (-d). "f0 10" keeps the score alive for ten seconds without playing a note.
    const char* const tinyInstrument = "<Veltrim>\n</Veltrim>\n<CsoundSynthesizer>\n<CsOptions>\n-n -d\n</CsOptions>\n"
                                       "<CsInstruments>\nsr = 44100\nksmps = 32\nnchnls = 2\n0dbfs = 1\n</CsInstruments>\n"
                                       "<CsScore>\nf0 10\n</CsScore>\n</CsoundSynthesizer>\n";
}

TEST (VeltrimGuiHelpers, FillMenuWithFilesKeepsEarlierEntries)
{
    VeltrimTest::InstrumentFolder temp;
    temp.write ("a.plant", "x");
    temp.write ("sub/b.plant", "x");
    temp.write ("c.txt", "x");

    juce::Array<juce::File> files;
    juce::PopupMenu first, second;
    // Both calls share one file array. The second appends its two matches to the first two, which
    // gives 4 files, and its menu lists all of them.
    fillMenuWithFiles (first, files, temp.folder.getFullPathName(), "*.plant");
    fillMenuWithFiles (second, files, temp.folder.getFullPathName(), "*.plant");

    EXPECT_EQ (files.size(), 4);
    EXPECT_EQ (first.getNumItems(), 2);
    EXPECT_EQ (second.getNumItems(), 4);

    juce::StringArray texts;
    juce::Array<int> ids;

    for (juce::PopupMenu::MenuItemIterator it (second); it.next();)
    {
        texts.add (it.getItem().text);
        ids.add (it.getItem().itemID);
    }

    // Ids start at 100 and run on across the whole array, one for each file, including those of
    // the earlier call.
    EXPECT_EQ (ids, juce::Array<int> ({ 100, 101, 102, 103 }));
    // Sorted before comparing, since the order in which a folder is listed depends on the file
    // system.
    texts.sort (false);
    EXPECT_EQ (texts.joinIntoString (","), "a,a,b,b");
}

TEST (VeltrimGuiHelpers, AlertsGoThroughTheHook)
{
    juce::StringArray seen;
    // The hook's return value stands for the button pressed, counted from 1, so 2 is "No" in the
    // question below.
    setModalBoxHook ([&] (const juce::String& title, const juce::String& message, const juce::StringArray& buttons)
                     {
        seen.add (title + "|" + message + "|" + buttons.joinIntoString (","));
        return 2; });

    showAlert ("Nothing to save", nullptr);
    const auto answer = showModalBox ("Title", "Keep it?", { "Yes", "No" }, nullptr);
    // The hook refers to a local array, so it must not stay installed after the test returns.
    setModalBoxHook (nullptr);

    ASSERT_EQ (seen.size(), 2);
    EXPECT_EQ (seen[0], juce::String ("Veltrim Message|Nothing to save|Ok"));
    EXPECT_EQ (seen[1], juce::String ("Title|Keep it?|Yes,No"));
    EXPECT_EQ (answer, 2);
}

TEST (VeltrimGuiHelpers, StandardColoursServeTheirPurpose)
{
    // Grey text and captions must be readable on both backgrounds.
    EXPECT_GE (contrast (getMidGreyColour(), getDarkBackgroundColour()), 4.5);
    // 4.5 is the ratio that the usual accessibility rules ask for normal-sized text.
    EXPECT_GE (contrast (getMidGreyColour(), getDeepBackgroundColour()), 4.5);
    // The ratios above count only if these colours are opaque, as alpha plays no part in them.
    EXPECT_TRUE (getMidGreyColour().isOpaque());
    EXPECT_TRUE (getDarkBackgroundColour().isOpaque());

    // The deep background is a darker shade of the dark background, not another colour.
    EXPECT_LT (luminance (getDeepBackgroundColour()), luminance (getDarkBackgroundColour()));
    // Hue runs from 0 to 1, so 0.02 is about 7 degrees of the colour circle.
    EXPECT_NEAR (getDeepBackgroundColour().getHue(), getDarkBackgroundColour().getHue(), 0.02f);
    EXPECT_TRUE (getDeepBackgroundColour().isOpaque());

    // Group surfaces let the form's colour show through.
    EXPECT_GT (getSurfaceColour().getFloatAlpha(), 0.0f);
    EXPECT_LT (getSurfaceColour().getFloatAlpha(), 0.5f);

    // The faint outline is the grey, mostly transparent, drawn one pixel wide.
    EXPECT_EQ (getFaintOutlineColour().withAlpha (1.0f), getMidGreyColour());
    EXPECT_LT (getFaintOutlineColour().getFloatAlpha(), 0.3f);
    EXPECT_GT (getFaintOutlineColour().getFloatAlpha(), 0.0f);
    EXPECT_FLOAT_EQ (getOutlineThickness(), 1.0f);
}

TEST (VeltrimGuiHelpers, WidgetDefaultsUseTheStandardColours)
{
    // The descriptions carry colours as text; their defaults must be the interface's colours.
    struct Case
    {
        const char* line;
        const char* key;
        juce::Colour expected;
    };
    const Case cases[] = {
        { "label bounds(0, 0, 10, 10)", "fontcolour", getMidGreyColour() },
        { "label bounds(0, 0, 10, 10)", "colour", getMidGreyColour() },
        { "soundfiler bounds(0, 0, 10, 10)", "fontcolour", getMidGreyColour() },
        { "groupbox bounds(0, 0, 10, 10)", "colour", getSurfaceColour() },
    };

    for (const auto& c : cases)
    {
        const WidgetDescription description (c.line, 0);
        // Comparing parsed colours rather than text includes alpha, which matters for the
        // translucent group surface.
        EXPECT_EQ (juce::Colour::fromString (description.getColourAttribute (c.key)), c.expected) << c.line << " " << c.key;
    }
}

TEST (VeltrimGuiHelpers, ProcessorGetsItsEditorOnlyThroughTheFactory)
{
    VeltrimTest::Instrument instrument (tinyInstrument);
    auto& processor = *instrument.processor;

    // The factory is static and so shared by all processors; clearing it first makes the test
    // independent of what ran before.
    VeltrimPluginAudioProcessor::setEditorFactory (nullptr);
    EXPECT_FALSE (processor.hasEditor());
    EXPECT_EQ (processor.createEditorIfNeeded(), nullptr);

    installPlaceholderEditor();
    EXPECT_TRUE (processor.hasEditor());
    {
        // The scope destroys this editor before the next factory is tried. While an editor is
        // alive, createEditorIfNeeded returns that one instead of making another.
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);
        EXPECT_EQ (dynamic_cast<VeltrimPluginAudioProcessorEditor*> (editor.get()), nullptr);
        EXPECT_EQ (editor->getWidth(), 400);
        EXPECT_EQ (editor->getHeight(), 300);

        // Painting into an image needs no window on screen. The pixel tested is the centre of the
        // 400 by 300 editor.
        const auto image = editor->createComponentSnapshot (editor->getLocalBounds());
        EXPECT_EQ (image.getPixelAt (200, 150), getDarkBackgroundColour());
    }

    installVeltrimPanel();
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
        EXPECT_NE (dynamic_cast<VeltrimPluginAudioProcessorEditor*> (editor.get()), nullptr);
    }

    VeltrimPluginAudioProcessor::setEditorFactory (nullptr);
}

TEST (VeltrimGuiHelpers, SentinelRunsAfterEverythingPostedBeforeIt)
{
    juce::StringArray order;

    for (int i = 0; i < 5; ++i)
        juce::MessageManager::callAsync ([&order, i]
                                         { order.add (juce::String (i)); });

    // Messages are handled in the order they were posted, so once the sentinel has run, the five
    // callbacks before it have too, and none is left holding a reference to the local array.
    ASSERT_TRUE (VeltrimTest::runPostedSentinel());
    EXPECT_EQ (order.joinIntoString (","), "0,1,2,3,4");

    bool flag = false;
    // Nothing sets the flag yet, so the wait has to give up at its limit and report failure.
    EXPECT_FALSE (VeltrimTest::pumpUntil ([&]
                                          { return flag; },
                                          20));
    juce::MessageManager::callAsync ([&flag]
                                     { flag = true; });
    EXPECT_TRUE (VeltrimTest::pumpUntil ([&]
                                         { return flag; }));
}
