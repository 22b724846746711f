<Veltrim>
form size(560, 340), caption("Plants and Snapshots"), pluginID("vPlS")
groupbox bounds(20, 20, 240, 150), text("Filter"), plant("filter"), preset("sound")
rslider bounds(20, 40, 90, 90), channel("cutoff"), range(100, 8000, 1200, 0.5, 1), caption("Cutoff")
rslider bounds(130, 40, 90, 90), channel("resonance"), range(0, 0.9, 0.3), caption("Resonance")
}
image bounds(280, 20, 260, 150), shape("rounded"), colour(40, 60, 80), outline("white"), line(2), plant("tone"), preset("sound")
hslider bounds(0.05, 0.15, 0.9, 0.35), channel("drive"), range(1, 8, 2), caption("Drive")
checkbox bounds(20, 100, 120, 22), channel("bright"), text("Bright"), value(0)
}
groupbox bounds(20, 190, 220, 130), text("Echo"), plant("echo"), popup(1), preset("sound")
hslider bounds(10, 30, 200, 40), channel("echotime"), range(0.05, 1, 0.3), caption("Time")
hslider bounds(10, 75, 200, 40), channel("feedback"), range(0, 0.9, 0.4), caption("Feedback")
}
combobox bounds(280, 190, 120, 25), channel("wave"), items("Saw", "Square", "Triangle"), value(1), preset("sound")
snapshot bounds(280, 240, 260, 60), preset("sound"), items("Warm", "Bright", "Wild"), caption("Presets")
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

; A drone through a filter and an echo; the panel sets every channel, and a snapshot
; preset recalls all of them at once.
instr 1
    kcutoff chnget "cutoff"
    kresonance chnget "resonance"
    kdrive chnget "drive"
    kbright chnget "bright"
    kwave chnget "wave"
    ktime chnget "echotime"
    kfeedback chnget "feedback"

    asaw vco2 0.2, 110
    asquare vco2 0.2, 110, 10
    atriangle vco2 0.3, 110, 12
    asig = (kwave == 2 ? asquare : (kwave == 3 ? atriangle : asaw))

    kcut port kcutoff * (1 + kbright), 0.05
    afilt moogladder tanh(asig * kdrive), kcut, kresonance

    abuffer delayr 1.5
    aecho deltapi a(port(ktime, 0.1))
    delayw afilt + aecho * kfeedback

    aout = (afilt + aecho * 0.5) * 0.5
    outs aout, aout
endin
</CsInstruments>
<CsScore>
f0 3600
i1 0 3600
</CsScore>
</CsoundSynthesizer>
