<Veltrim>
form size(420, 200), caption("Sine Synth"), pluginID("vSin")
rslider bounds(20, 20, 80, 80), channel("gain"), range(0, 1, 0.4), caption("Gain")
rslider bounds(110, 20, 80, 80), channel("pitch"), range(110, 880, 440, 0.5, 1), caption("Pitch")
checkbox bounds(210, 30, 100, 22), channel("on"), text("Sound on"), value(1)
keyboard bounds(20, 110, 380, 70)
</Veltrim>
<CsoundSynthesizer>
<CsOptions>
-n -d -+rtmidi=hostbased -M0
</CsOptions>
<CsInstruments>
sr = 44100
ksmps = 32
nchnls = 2
0dbfs = 1

; A drone that the panel controls, plus MIDI notes from the keyboard.
instr 1
    kgain chnget "gain"
    kpitch chnget "pitch"
    kon chnget "on"
    asig oscili kgain * kon, kpitch
    outs asig, asig
endin

massign 0, 2
instr 2
    icps cpsmidi
    iamp ampmidi 0.3
    aenv madsr 0.01, 0.1, 0.7, 0.2
    asig oscili iamp * aenv, icps
    outs asig, asig
endin
</CsInstruments>
<CsScore>
f0 3600
i1 0 3600
</CsScore>
</CsoundSynthesizer>
