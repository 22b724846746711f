# Tests that hold a real-time deadline for many seconds run with no other test beside them: on a
# machine busy with the rest of the suite, the JACK dummy server (not run in real time) would miss
# cycles for reasons that have nothing to do with the program.
set_tests_properties (
    "SpectralPlaybackTest.ASpectralViewBesideCsoundsOwnThreadPlaysTenCleanSeconds"
    PROPERTIES RUN_SERIAL TRUE)
