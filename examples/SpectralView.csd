<Veltrim>
form size(440, 330), caption("Spectral View"), pluginID("vPvs")
pvsview bounds(20, 10, 400, 200), pvschan(1), fftsize(1024)
hslider bounds(20, 220, 400, 50), channel("pitch"), range(100, 600, 220), caption("Pitch")
hslider bounds(20, 270, 400, 50), channel("bright"), range(1, 12, 6, 1, 1), caption("Harmonics")
</Veltrim>
<CsoundSynthesizer>
<CsOptions>
-n -d
</CsOptions>
<CsInstruments>
sr = 44100
ksmps = 32
nchnls = 2
0dbfs = 1

; A buzzing oscillator, analysed into pvs channel 1 (pvsout), which the view reads.
instr 1
    kpitch chnget "pitch"
    kbright chnget "bright"
    kpitch port kpitch, 0.05
    asig buzz 0.9, kpitch, int(kbright), 1
    fsig pvsanal asig, 1024, 256, 1024, 1
    pvsout fsig, 1
    outs asig * 0.2, asig * 0.2
endin
</CsInstruments>
<CsScore>
f1 0 16384 10 1
f0 3600
i1 0 3600
</CsScore>
</CsoundSynthesizer>
