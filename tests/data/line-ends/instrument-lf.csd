<Veltrim>
form size(400, 300), caption("Line ends")
rslider bounds(10, 10, 50, 50), channel("gain"), range(0, 1, 0.5)
button bounds(100, 10, 60, 25), channel("go")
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
instr 1
endin
</CsInstruments>
<CsScore>
f0 3600
</CsScore>
</CsoundSynthesizer>
