# JUCE 7.0.5's Linux windows paint from a timer at the display's refresh rate (100 Hz when the
# display names none, as Xvfb does), and that timer runs for as long as the window exists, with
# or without anything to paint. Every tick wakes JUCE's timer thread and the message thread, which
# is most of what an idle program costs. juce_gui_basics is compiled from a copy in the build
# folder whose refresh timer slows down to 4 Hz once a tick finds nothing to paint, no paint in
# flight, no back buffer left to free and nobody listening for the refresh, and goes back to the
# full rate with the next repaint (expose events arrive as repaints too). A listener added while
# the window is quiet is served from the next slow tick on. A JUCE whose code differs is compiled
# as it is.
function (veltrim_use_patched_idle_repaint)
    set (repaintOld "        void repaint (Rectangle<int> area)
        {
            regionsNeedingRepaint.add (area * peer.currentScaleFactor);
        }
")
    set (repaintNew "        void repaint (Rectangle<int> area)
        {
            regionsNeedingRepaint.add (area * peer.currentScaleFactor);
            peer.wakeVBlankTimer();
        }

        bool isIdle() const
        {
            return regionsNeedingRepaint.isEmpty() && image.isNull()
                && XWindowSystem::getInstance()->getNumPaintsPendingForWindow (peer.windowH) == 0;
        }
")
    set (vBlankOld "        if (repainter != nullptr)
            repainter->dispatchDeferredRepaints();
    }

    void updateVBlankTimer()
    {")
    set (vBlankNew "        if (repainter != nullptr)
            repainter->dispatchDeferredRepaints();

        if (vBlankListeners.isEmpty() && (repainter == nullptr || repainter->isIdle()))
            vBlankManager.startTimer (idleVBlankIntervalMs);
    }

    static constexpr int idleVBlankIntervalMs = 250;

    void wakeVBlankTimer()
    {
        if (vBlankManager.getTimerInterval() == idleVBlankIntervalMs)
            updateVBlankTimer();
    }

    void updateVBlankTimer()
    {")

    veltrim_patch_module (juce_gui_basics native/juce_linux_Windowing.cpp
        "its windows' refresh timer rests while idle"
        "${repaintOld}" "${repaintNew}"
        "${vBlankOld}" "${vBlankNew}")
endfunction()

option (VELTRIM_PATCH_JUCE_IDLE_REPAINT "Compile JUCE's Linux windows with a refresh timer that rests while idle (off only to measure the difference)" ON)
if (VELTRIM_PATCH_JUCE_IDLE_REPAINT)
    veltrim_use_patched_idle_repaint()
endif()
