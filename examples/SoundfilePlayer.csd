<Veltrim>
form size(460, 300), caption("Sound-File Player"), pluginID("vSfp")
soundfiler bounds(10, 10, 440, 200), file("SoundfilePlayer.wav"), channel("playerL", "playerR"), colour("lime")
rslider bounds(10, 215, 70, 70), channel("gain"), range(0, 1, 0.8), caption("Gain")
rslider bounds(90, 215, 70, 70), channel("cutoff"), range(200, 18000, 18000, 0.3), caption("Tone")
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

; The player's audio arrives on two audio channels; the knobs shape it.
chn_a "playerL", 1
chn_a "playerR", 1

instr 1
    aL chnget "playerL"
    aR chnget "playerR"
    kgain chnget "gain"
    kcutoff chnget "cutoff"
    kcutoff port kcutoff, 0.02
    aL tone aL, kcutoff
    aR tone aR, kcutoff
    outs aL * kgain, aR * kgain
endin
</CsInstruments>
<CsScore>
f0 3600
i1 0 3600
</CsScore>
</CsoundSynthesizer>
