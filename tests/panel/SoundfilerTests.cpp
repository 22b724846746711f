#include "PanelTestHelpers.h"
#include "PaintTestHelpers.h"
#include "common/SoundFileFixtures.h"
#include <panel/widgets/VeltrimSoundfiler.h>

#include <cmath>

using PanelTestHelpers::Instrument;
using PanelTestHelpers::makeCsd;

namespace
{
    /** The sound file of the example instrument: 4.55 s of stereo at 44100 Hz. */
    juce::File getExampleSoundFile()
    {
        return juce::File (VELTRIM_TEST_DATA_DIR).getParentDirectory().getParentDirectory().getChildFile ("examples/SoundfilePlayer.wav");
    }

    /** Hands the file's audio channels straight to the output, so that the output is what Csound
        heard.
    */
    const juce::String passThrough = "chn_a \"inL\", 1\nchn_a \"inR\", 1\n"
                                     "instr 1\n aL chnget \"inL\"\n aR chnget \"inR\"\n outs aL, aR\nendin\n";

    juce::String makePlayerCsd (const juce::String& file, const juce::String& bounds = "bounds(0, 0, 400, 240)")
    {
        return makeCsd ("soundfiler " + bounds + ", file(\"" + file + "\"), channel(\"inL\", \"inR\"), colour(\"lime\")",
                        passThrough, "i1 0 3600");
    }

    /** The player's widget on the panel, and its parts. */
    struct Player
    {
        explicit Player (Instrument& i)
            : instrument (i)
        {
            for (auto* widget : instrument.panel->getLayoutWidgets())
                if (auto* found = dynamic_cast<VeltrimSoundfiler*> (widget))
                    player = found->soundfiler.get();
        }

        WaveformDisplay& waveform() const { return player->getWaveform(); }
        VeltrimAudioSource& source() const { return *instrument.processor->getSoundfilerSource (0); }

        /** Clicks a button as the user does, and waits until the click has been handled. */
        void click (juce::Button& button) const
        {
            button.triggerClick();
            ASSERT_TRUE (VeltrimTest::runPostedSentinel());
        }

        /** Renders a block while the player is stopped, as the audio device keeps doing, and
            waits until the read-ahead holds the samples from the player's position on.
        */
        void settleWhileStopped() const
        {
            instrument.render (1);
            waitForReadAhead();
        }

        /** Waits until the read-ahead holds as much as it can. */
        void waitForReadAhead() const
        {
            ASSERT_TRUE (VeltrimTest::pumpUntil ([this]
                                                 { return source().getChunksReadAhead() == SoundFileReadAhead::numChunks; }));
        }

        Instrument& instrument;
        Soundfiler* player = nullptr;
    };

    juce::MouseEvent makeMouseEvent (juce::Component& component, juce::Point<float> position, juce::ModifierKeys mods)
    {
        return { juce::Desktop::getInstance().getMainMouseSource(), position, mods, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                 &component, &component, juce::Time::getCurrentTime(), position, juce::Time::getCurrentTime(), 1, false };
    }

    void clickAt (juce::Component& component, float x, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
    {
        const juce::Point<float> at (x, 10.0f);
        component.mouseDown (makeMouseEvent (component, at, mods));
        component.mouseUp (makeMouseEvent (component, at, {}));
    }

    /** Counts the repaints a component asks for, noting whether a condition held at each. */
    struct RepaintProbe : public juce::CachedComponentImage
    {
        explicit RepaintProbe (std::function<bool()> conditionToNote)
            : condition (std::move (conditionToNote))
        {
        }

        void paint (juce::Graphics&) override {}
        bool invalidateAll() override { return note(); }
        bool invalidate (const juce::Rectangle<int>&) override { return note(); }
        void releaseResources() override {}

        bool note()
        {
            ++repaints;

            if (condition())
                ++repaintsWhileConditionHeld;

            return true;
        }

        std::function<bool()> condition;
        int repaints = 0, repaintsWhileConditionHeld = 0;
    };
}

TEST (Soundfiler, TheWaveformIsDrawnWholeOnceTheThumbnailHasReadTheFile)
{
    const auto file = getExampleSoundFile();
    ASSERT_TRUE (file.existsAsFile()) << file.getFullPathName();

    WaveformDisplay display (nullptr, juce::Colours::lime);
    display.setSize (800, 160);
    display.setVisible (true);

    auto* probe = new RepaintProbe ([&display]
                                    { return display.getThumbnail().isFullyLoaded(); });
    display.setCachedComponentImage (probe);
    probe->repaints = probe->repaintsWhileConditionHeld = 0; // attaching it repaints

    display.setFile (file, false);
    EXPECT_NEAR (display.getVisibleEnd(), 200655.0 / 44100.0, 1.0e-6);

    // The thumbnail reads the file on its own thread; once it has all of it, the display is
    // redrawn without anyone else asking.
    ASSERT_TRUE (VeltrimTest::pumpUntil ([&display]
                                         { return display.getThumbnail().isFullyLoaded(); }));
    ASSERT_TRUE (VeltrimTest::runPostedSentinel());
    EXPECT_GT (probe->repaintsWhileConditionHeld, 0) << probe->repaints << " repaints, none after the thumbnail was complete";
    display.setCachedComponentImage (nullptr);

    // The drawing covers the whole file: sound shows in nearly every column, the play head at
    // the left.
    juce::Image image (juce::Image::ARGB, 800, 160, true);
    {
        juce::Graphics g (image);
        display.paintEntireComponent (g, false);
    }

    int columnsWithSound = 0;

    for (int x = 2; x < 798; ++x)
    {
        for (int y = 0; y < 160; ++y)
        {
            if (image.getPixelAt (x, y).getGreen() > 60)
            {
                ++columnsWithSound;
                break;
            }
        }
    }

    EXPECT_GT (columnsWithSound, 796 * 9 / 10);
    EXPECT_TRUE (PaintTestHelpers::pixelIs (image, 0, 5, juce::Colours::lime.brighter (0.4f), 40));
}

TEST (Soundfiler, PlayMovesThePlayHeadAndCsoundHearsTheFile)
{
    const auto file = getExampleSoundFile();
    Instrument instrument (makePlayerCsd (file.getFullPathName()));
    ASSERT_EQ (instrument.processor->getCompileStatus(), 0);
    Player player (instrument);
    ASSERT_NE (player.player, nullptr);
    ASSERT_TRUE (player.source().isValid());

    // The file, as its reader gives it.
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));
    ASSERT_NE (reader, nullptr);
    constexpr int blocks = 20, blockSize = 512;
    juce::AudioBuffer<float> expected (2, blocks * blockSize);
    reader->read (&expected, 0, expected.getNumSamples(), 0, true, true);

    // Stopped: silence.
    instrument.render (2);
    player.click (*player.player->playButton);
    ASSERT_TRUE (player.source().isPlaying());
    EXPECT_TRUE (player.player->playButton->getToggleState()) << "the button shows pause while playing";
    EXPECT_TRUE (player.waveform().isTimerRunning());

    player.waveform().timerCallback();
    EXPECT_EQ (player.waveform().getPlayPosition(), 0.0);

    player.waitForReadAhead();
    const auto heard = instrument.VeltrimTest::Instrument::render (blocks, blockSize);

    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < expected.getNumSamples(); ++i)
            ASSERT_NEAR (heard.getSample (c, i), expected.getSample (c, i), 1.0e-7) << "channel " << c << ", sample " << i;

    EXPECT_GT (heard.getMagnitude (0, 0, heard.getNumSamples()), 0.05f);

    player.waveform().timerCallback();
    EXPECT_DOUBLE_EQ (player.waveform().getPlayPosition(), blocks * blockSize / 44100.0);
    EXPECT_GT (player.waveform().timeToX (player.waveform().getPlayPosition()), 0.0f);

    // Pressed again, it stops: silence, and the play head stays.
    player.click (*player.player->playButton);
    EXPECT_FALSE (player.source().isPlaying());
    EXPECT_FALSE (player.waveform().isTimerRunning());
    const auto afterStop = instrument.VeltrimTest::Instrument::render (4, blockSize);
    EXPECT_EQ (afterStop.getMagnitude (0, afterStop.getNumSamples()), 0.0f);
}

TEST (Soundfiler, TheLoopingToggleBesideSkipToEndLoopsTheFileWithoutAGap)
{
    Instrument instrument (makePlayerCsd ("loop.wav"));
    const int length = 3000;
    ASSERT_TRUE (SoundFileFixtures::writeRampWav (instrument.folder.getChildFile ("loop.wav"), 2, length, 44100.0));
    instrument.processor->loadWidgetDescriptions (instrument.file.loadFileAsString());
    Player player (instrument);
    ASSERT_NE (player.player, nullptr);
    auto& soundfiler = *player.player;

    // Each button takes the clicks at its own middle.
    for (auto* button : { (juce::Button*) soundfiler.skipStartButton.get(), (juce::Button*) soundfiler.playButton.get(),
                          (juce::Button*) soundfiler.skipEndButton.get(), (juce::Button*) soundfiler.loopToggle.get(),
                          (juce::Button*) soundfiler.openButton.get() })
    {
        SCOPED_TRACE (button->getName());
        EXPECT_EQ (soundfiler.getComponentAt (button->getBounds().getCentre()), button);
        EXPECT_FALSE (button->getBounds().isEmpty());
    }

    player.click (*soundfiler.loopToggle);
    EXPECT_TRUE (soundfiler.loopToggle->getToggleState());
    EXPECT_TRUE (player.source().isLooping());

    player.click (*soundfiler.playButton);
    player.waitForReadAhead();

    // Three laps and a half, each sample where it belongs.
    const auto heard = instrument.VeltrimTest::Instrument::render (21, 512);

    for (int i = 0; i < heard.getNumSamples(); ++i)
        ASSERT_EQ (heard.getSample (0, i), SoundFileFixtures::makeRamp (1, length).getSample (0, i % length)) << i;

    // Off again: the file plays to its end, then silence.
    player.click (*soundfiler.loopToggle);
    EXPECT_FALSE (player.source().isLooping());
    const auto tail = instrument.VeltrimTest::Instrument::render (8, 512);
    EXPECT_EQ (tail.getMagnitude (0, 2 * length, 4096 - 2 * length), 0.0f);
}

TEST (Soundfiler, AtTheEndOfItsFileThePlayerStopsAndPlayStartsItAgain)
{
    struct Case
    {
        const char* what;
        bool clickMiddle; // the user picks a place on the waveform after the end
        bool loopingOn;   // the user switches looping on after the end
    };

    const Case cases[] = { { "play at once", false, false },
                           { "a click on the waveform, then play", true, false },
                           { "looping switched on, then play", false, true } };
    constexpr int length = 3000;
    const auto ramp = SoundFileFixtures::makeRamp (1, length);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        Instrument instrument (makePlayerCsd ("short.wav"));
        ASSERT_TRUE (SoundFileFixtures::writeRampWav (instrument.folder.getChildFile ("short.wav"), 2, length, 44100.0));
        instrument.processor->loadWidgetDescriptions (instrument.file.loadFileAsString());
        Player player (instrument);
        ASSERT_NE (player.player, nullptr);
        auto& source = player.source();
        auto& playButton = *player.player->playButton;
        const auto wholeFileReadAhead = [&source]
        { return source.getChunksReadAhead() == (length + SoundFileReadAhead::chunkSize - 1) / SoundFileReadAhead::chunkSize; };

        player.click (playButton);
        ASSERT_TRUE (VeltrimTest::pumpUntil (wholeFileReadAhead));
        auto heard = instrument.VeltrimTest::Instrument::render (8, 512);
        ASSERT_EQ (heard.getSample (0, length - 1), ramp.getSample (0, length - 1));
        EXPECT_EQ (heard.getMagnitude (0, length, heard.getNumSamples() - length), 0.0f);

        // The next tick of the play head finds the file ended: the button shows play.
        player.waveform().timerCallback();
        EXPECT_FALSE (source.isPlaying());
        EXPECT_FALSE (playButton.getToggleState());
        EXPECT_FALSE (player.waveform().isTimerRunning());
        EXPECT_DOUBLE_EQ (player.waveform().getPlayPosition(), length / 44100.0);

        juce::int64 startsAt = 0;

        if (c.clickMiddle)
        {
            clickAt (player.waveform(), 400.0f);
            startsAt = source.getReadPosition();
            EXPECT_NEAR ((double) startsAt, length / 2.0, 1.0);
        }

        if (c.loopingOn)
            player.click (*player.player->loopToggle);

        // Neither starts it by itself.
        EXPECT_FALSE (source.isPlaying());
        heard = instrument.VeltrimTest::Instrument::render (2, 512);
        EXPECT_EQ (heard.getMagnitude (0, 0, heard.getNumSamples()), 0.0f);

        player.click (playButton);
        EXPECT_TRUE (source.isPlaying());
        EXPECT_TRUE (playButton.getToggleState());
        EXPECT_TRUE (player.waveform().isTimerRunning());
        ASSERT_TRUE (VeltrimTest::pumpUntil ([&source]
                                             { return source.getChunksReadAhead() > 0; })); // more than the blocks below

        heard = instrument.VeltrimTest::Instrument::render (2, 512);

        for (int i = 0; i < heard.getNumSamples(); ++i)
            ASSERT_EQ (heard.getSample (0, i), ramp.getSample (0, (int) ((startsAt + i) % length))) << i;
    }
}

TEST (Soundfiler, TheMouseAndTheSkipButtonsMoveThePlayHeadAndWhatCsoundHears)
{
    // A 10-second file in a player 300 wide: the waveform is 800 wide and scrolls.
    Instrument instrument (makePlayerCsd ("ten.wav", "bounds(0, 0, 300, 240)"));
    ASSERT_TRUE (SoundFileFixtures::writeRampWav (instrument.folder.getChildFile ("ten.wav"), 2, 441000, 44100.0));
    instrument.processor->loadWidgetDescriptions (instrument.file.loadFileAsString());
    Player player (instrument);
    ASSERT_NE (player.player, nullptr);
    auto& waveform = player.waveform();
    auto& source = player.source();
    EXPECT_EQ (waveform.getWidth(), 800);
    EXPECT_EQ (waveform.getHeight(), 200);

    clickAt (waveform, 400.0f);
    EXPECT_DOUBLE_EQ (waveform.getPlayPosition(), 5.0);
    EXPECT_EQ (source.getReadPosition(), 5 * 44100);

    // Dragging moves only the play head.
    waveform.mouseDrag (makeMouseEvent (waveform, { 560.0f, 10.0f }, juce::ModifierKeys::leftButtonModifier));
    EXPECT_DOUBLE_EQ (waveform.getPlayPosition(), 7.0);
    EXPECT_EQ (source.getReadPosition(), 5 * 44100);

    // Skip to end moves the play head a second on and leaves the audio; the next tick of a
    // playing player brings the play head back to the audio, and scrolls.
    player.click (*player.player->skipEndButton);
    EXPECT_DOUBLE_EQ (waveform.getPlayPosition(), 8.0);
    EXPECT_EQ (source.getReadPosition(), 5 * 44100);
    source.setReadPosition (7 * 44100);
    waveform.timerCallback();
    EXPECT_DOUBLE_EQ (waveform.getPlayPosition(), 7.0);
    EXPECT_EQ (player.player->getViewport().getViewPositionX(), 460);

    // What Csound hears comes from the clicked place.
    clickAt (waveform, 200.0f);
    player.settleWhileStopped();
    player.click (*player.player->playButton);
    const auto heard = instrument.VeltrimTest::Instrument::render (1, 512);
    const auto ramp = SoundFileFixtures::makeRamp (1, 441000);
    EXPECT_EQ (heard.getSample (0, 0), ramp.getSample (0, (int) (2.5 * 44100)));

    player.click (*player.player->skipStartButton);
    EXPECT_EQ (waveform.getPlayPosition(), 0.0);
    EXPECT_EQ (source.getReadPosition(), 0);

    // Ctrl + click widens (left button) or narrows (others) the display, within 400 and 1000;
    // the next layout of the player makes it 800 wide again.
    struct Zoom
    {
        int widthBefore;
        bool leftButton;
        int widthAfter;
    };

    for (const auto& zoom : { Zoom { 950, true, 1000 }, Zoom { 1000, true, 1000 }, Zoom { 450, false, 400 }, Zoom { 400, false, 400 } })
    {
        waveform.setSize (zoom.widthBefore, waveform.getHeight());
        const auto button = zoom.leftButton ? juce::ModifierKeys::leftButtonModifier : juce::ModifierKeys::rightButtonModifier;
        clickAt (waveform, 0.0f, juce::ModifierKeys (juce::ModifierKeys::commandModifier | button));
        EXPECT_EQ (waveform.getWidth(), zoom.widthAfter) << zoom.widthBefore;
    }

    player.player->resized();
    EXPECT_EQ (waveform.getWidth(), 800);
}

TEST (Soundfiler, SeekingAfterOpeningAFileOfAnotherRateLandsInThatFile)
{
    struct Case
    {
        const char* what;
        const char* lineFile; // the file the line names
    };

    // A player that started with a file of another rate, and one whose file failed to load.
    const Case cases[] = { { "after a 44100 Hz file", "first.wav" }, { "after a missing file", "missing.wav" } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        Instrument instrument (makePlayerCsd (c.lineFile));
        ASSERT_TRUE (SoundFileFixtures::writeRampWav (instrument.folder.getChildFile ("first.wav"), 2, 44100, 44100.0));
        const auto other = instrument.folder.getChildFile ("other.wav");
        ASSERT_TRUE (SoundFileFixtures::writeRampWav (other, 2, 4 * 22050, 22050.0));
        instrument.processor->loadWidgetDescriptions (instrument.file.loadFileAsString());
        Player player (instrument);
        ASSERT_NE (player.player, nullptr);

        // Opening a file while playing stops playback, and the play button shows it.
        player.click (*player.player->playButton);
        ASSERT_TRUE (player.player->openFile (other));
        EXPECT_FALSE (player.source().isPlaying());
        EXPECT_FALSE (player.player->playButton->getToggleState());
        EXPECT_FALSE (player.waveform().isTimerRunning());
        EXPECT_EQ (player.source().getFileSampleRate(), 22050);
        auto& waveform = player.waveform();
        EXPECT_NEAR (waveform.getVisibleEnd(), 4.0, 1.0e-9);

        // The middle of the 800-pixel display is 2 s into the 4-second file.
        clickAt (waveform, 400.0f);
        EXPECT_DOUBLE_EQ (waveform.getPlayPosition(), 2.0);
        EXPECT_EQ (player.source().getReadPosition(), 2 * 22050);

        // Playing, the play head follows the audio in the file's own time: the 2048 samples
        // Csound plays at 44100 Hz are 1024 of the file's.
        player.settleWhileStopped();
        player.click (*player.player->playButton);
        const auto heard = instrument.VeltrimTest::Instrument::render (4, 512);
        EXPECT_EQ (heard.getSample (0, 0), SoundFileFixtures::makeRamp (1, 4 * 22050).getSample (0, 2 * 22050));
        waveform.timerCallback();
        EXPECT_DOUBLE_EQ (waveform.getPlayPosition(), (2 * 22050 + 4 * 512 / 2) / 22050.0);
    }
}

TEST (Soundfiler, AFileThatCannotBeReadIsReportedAndTheLoadedFileStays)
{
    const auto good = getExampleSoundFile();
    Instrument instrument (makePlayerCsd (good.getFullPathName()));
    Player player (instrument);
    ASSERT_NE (player.player, nullptr);
    auto& waveform = player.waveform();
    ASSERT_TRUE (VeltrimTest::pumpUntil ([&waveform]
                                         { return waveform.getThumbnail().isFullyLoaded(); }));
    const auto length = player.source().getLengthInSamples();
    const auto shownLength = waveform.getVisibleEnd();

    for (const auto& bad : SoundFileFixtures::getBadFiles())
    {
        SCOPED_TRACE (bad.what);
        const auto file = bad.make (instrument.folder);
        juce::uint64 readPosition = 0;
        instrument.processor->getCsoundMessageTextSince (readPosition);

        EXPECT_FALSE (player.player->openFile (file));
        const auto said = instrument.processor->getCsoundMessageTextSince (readPosition);
        EXPECT_TRUE (said.contains ("could not be read")) << said;
        EXPECT_TRUE (said.contains (file.getFullPathName())) << said;

        // The file before stays loaded and shown.
        EXPECT_TRUE (player.source().isValid());
        EXPECT_EQ (player.source().getLengthInSamples(), length);
        EXPECT_EQ (waveform.getVisibleEnd(), shownLength);
        EXPECT_TRUE (waveform.getThumbnail().isFullyLoaded());
        EXPECT_DOUBLE_EQ (waveform.getThumbnail().getTotalLength(), shownLength);

        clickAt (waveform, 200.0f);
        EXPECT_TRUE (std::isfinite (waveform.timeToX (waveform.getPlayPosition())));
        EXPECT_NEAR (waveform.getPlayPosition(), shownLength / 4.0, 1.0e-9);
    }
}

TEST (Soundfiler, APlayerWhoseFileGivesNoSoundKeepsItsPlayHeadAtTheLeft)
{
    for (const auto& bad : SoundFileFixtures::getBadFiles())
    {
        SCOPED_TRACE (bad.what);
        Instrument instrument (makePlayerCsd ("placeholder"));
        const auto file = bad.make (instrument.folder);
        instrument.processor->loadWidgetDescriptions (makePlayerCsd (file.getFullPathName()));
        Player player (instrument);
        ASSERT_NE (player.player, nullptr);
        auto& waveform = player.waveform();
        EXPECT_FALSE (player.source().isValid());

        player.click (*player.player->playButton);
        clickAt (waveform, 300.0f);
        waveform.timerCallback();
        waveform.mouseDrag (makeMouseEvent (waveform, { 500.0f, 10.0f }, juce::ModifierKeys::leftButtonModifier));
        player.click (*player.player->skipEndButton);

        EXPECT_TRUE (std::isfinite (waveform.getPlayPosition()));
        EXPECT_EQ (waveform.timeToX (waveform.getPlayPosition()), 0.0f);
        EXPECT_EQ (waveform.xToTime (300.0f), 0.0);

        // It paints: black, with the note of an unreadable file where one exists.
        juce::Image image (juce::Image::ARGB, 800, 200, true);
        juce::Graphics g (image);
        waveform.paintEntireComponent (g, false);

        // Csound hears silence.
        const auto heard = instrument.VeltrimTest::Instrument::render (4, 512);
        EXPECT_EQ (heard.getMagnitude (0, heard.getNumSamples()), 0.0f);
    }
}

TEST (Soundfiler, ReadingTheSectionAgainBuildsThePlayerOverTheNewSource)
{
    const auto file = getExampleSoundFile();
    const auto text = makePlayerCsd (file.getFullPathName());
    Instrument instrument (text);
    Player first (instrument);
    ASSERT_NE (first.player, nullptr);
    first.click (*first.player->playButton);
    ASSERT_TRUE (first.source().isPlaying());

    // The reading replaces the sources before the panel rebuilds: the old player must not touch
    // its deleted source while it goes.
    instrument.processor->loadWidgetDescriptions (text);
    Player second (instrument);
    ASSERT_NE (second.player, nullptr);
    EXPECT_FALSE (second.source().isPlaying());
    EXPECT_TRUE (second.source().isValid());

    second.click (*second.player->playButton);
    EXPECT_TRUE (second.source().isPlaying());

    // Rebuilding the widgets alone keeps the source, and stops it.
    auto* source = &second.source();
    instrument.panel->buildWidgets();
    Player third (instrument);
    EXPECT_EQ (&third.source(), source);
    EXPECT_FALSE (source->isPlaying());
    EXPECT_FALSE (third.player->playButton->getToggleState());
}
