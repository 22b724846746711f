<Veltrim>
form size(480, 330), caption("Multi-tab Synth"), pluginID("vMtS")
groupbox bounds(0, 0, 440, 170), text("Oscillator"), plant("Oscillator"), tab(1), line(0)
rslider bounds(20, 30, 80, 80), channel("detune"), range(0, 0.05, 0.01), caption("Detune")
rslider bounds(120, 30, 80, 80), channel("octave"), range(-2, 2, 0, 1, 1), caption("Octave")
combobox bounds(240, 55, 150, 25), channel("wave"), items("Saw", "Square", "Triangle"), value(1)
}
image bounds(0, 0, 440, 170), plant("Filter"), tab(1), shape("sharp"), colour(40, 60, 80), line(0)
rslider bounds(20, 30, 80, 80), channel("cutoff"), range(100, 8000, 2000, 0.5, 1), caption("Cutoff")
rslider bounds(120, 30, 80, 80), channel("resonance"), range(0, 0.9, 0.3), caption("Resonance")
}
groupbox bounds(0, 0, 440, 170), text("Envelope"), plant("Envelope"), tab(1), line(0)
hslider bounds(20, 30, 400, 40), channel("attack"), range(0.005, 2, 0.02, 0.5, 0.001), caption("Attack")
hslider bounds(20, 85, 400, 40), channel("release"), range(0.01, 4, 0.5, 0.5, 0.001), caption("Release")
}
multitab bounds(20, 10, 440, 200), items("Oscillator", "Filter", "Envelope")
keyboard bounds(20, 230, 440, 70)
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

; A two-oscillator synth played from the keyboard. Each tab of the panel holds one stage:
; the oscillators, the filter and the envelope.
massign 0, 1
instr 1
    icps cpsmidi
    iamp ampmidi 0.25
    idetune chnget "detune"
    ioctave chnget "octave"
    iwave chnget "wave"
    iattack chnget "attack"
    irelease chnget "release"
    kcutoff chnget "cutoff"
    kresonance chnget "resonance"

    ; vco2's modes: 0 sawtooth, 10 square, 12 triangle.
    imode = (iwave == 2 ? 10 : (iwave == 3 ? 12 : 0))
    icps = icps * 2 ^ int(ioctave)
    aone vco2 iamp, icps, imode
    atwo vco2 iamp, icps * (1 + idetune), imode

    aenv madsr iattack, 0.1, 0.8, irelease
    afilt moogladder (aone + atwo) * 0.5, port(kcutoff, 0.02), kresonance
    aout = afilt * aenv
    outs aout, aout
endin
</CsInstruments>
<CsScore>
f0 3600
</CsScore>
</CsoundSynthesizer>
