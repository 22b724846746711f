#include "StandaloneTestSupport.h"

#include "engine/processor/VeltrimPluginAudioProcessor.h"
#include "panel/VeltrimPluginAudioProcessorEditor.h"

using namespace standalone_test;

namespace
{
    class StateRestoreTest : public StandaloneTest
    {
    protected:
        /** The slider's value as the panel shows it after its next tick. */
        float shownGain()
        {
            auto* panel = dynamic_cast<VeltrimPluginAudioProcessorEditor*> (window->getContentComponent());

            if (panel == nullptr)
                return -1.0f;

            panel->timerCallback();
            auto* widget = panel->findParameterWidget (0);
            return widget != nullptr ? widget->getValue() : -1.0f;
        }
    };
} // namespace

TEST_F (StateRestoreTest, AValueSetInTheProgramComesBackWhenItsInstrumentIsOpenedAtTheNextStart)
{
    JackDummyServer jack;
    ASSERT_TRUE (jack.isRunning());

    // Two instruments with the same widgets in different files.
    const auto kept = writeInstrument ("Kept.csd", sineInstrument());
    const auto other = writeInstrument ("Other.csd", sineInstrument());

    openWindow (true);
    window->openInstrumentFile (kept.getFullPathName());
    ASSERT_EQ (window->getProcessor()->getParameterName (0), "gain");
    window->getProcessor()->setParameterNotifyingHost (0, 0.25f);
    window.reset(); // the program ends and stores the state

    // The next start: the state belongs to its own instrument, not to the first one opened.
    openWindow (true);
    window->openInstrumentFile (other.getFullPathName());
    EXPECT_EQ (window->getProcessor()->getParameter (0), 0.5f);

    window->openInstrumentFile (kept.getFullPathName());
    EXPECT_EQ (window->getProcessor()->getParameter (0), 0.25f);
    EXPECT_EQ (shownGain(), 0.25f);

    // It is given back once: opening the file again reads the file's own value.
    window->openInstrumentFile (kept.getFullPathName());
    EXPECT_EQ (window->getProcessor()->getParameter (0), 0.5f);
}
