<Veltrim>
form size(440, 330), caption("XY Filter"), pluginID("vXYf")
xypad bounds(20, 20, 260, 290), channel("cutoff", "resonance"), rangex(100, 8000, 1200), rangey(0, 90, 40), text("Filter"), colour(255, 160, 40)
rslider bounds(310, 30, 100, 100), channel("gain"), range(0, 1, 0.5), caption("Gain")
checkbox bounds(310, 150, 110, 22), channel("on"), text("Sound on"), value(1)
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

; A sawtooth chord through a resonant low-pass filter. Drag the pad's ball with the left
; button: across is the cutoff (100 Hz to 8 kHz), up is the resonance (0 to 90 %). Draw a line
; with the right button and let go: the ball moves by itself, bouncing off the pad's edges (the
; left toggle) or back and forth along the line (the right toggle), at the speed of the drawing;
; the small slider on the pad changes the speed while it moves. A left press stops it.
instr 1
    kcutoff chnget "cutoff"
    kresonance chnget "resonance"
    kgain chnget "gain"
    kon chnget "on"

    ; Steps of the pad's ball are smoothed, so the filter sweeps instead of clicking.
    kcutoff portk limit(kcutoff, 20, 18000), 0.05
    kresonance portk limit(kresonance / 100, 0, 0.95), 0.05

    asaw1 vco2 0.2, 110
    asaw2 vco2 0.2, 110 * 1.5, 0, 0.5
    asaw3 vco2 0.2, 110 * 2.01
    afiltered moogladder asaw1 + asaw2 + asaw3, kcutoff, kresonance
    asig = afiltered * kgain * kon
    outs asig, asig
endin
</CsInstruments>
<CsScore>
f0 3600
i1 0 3600
</CsScore>
</CsoundSynthesizer>
