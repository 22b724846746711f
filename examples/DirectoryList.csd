<Veltrim>
form size(640, 560), caption("Directory List"), pluginID("vDir")
directorylist bounds(20, 10, 600, 440), populate("*.wav", "sounds")
rslider bounds(20, 460, 80, 80), channel("row"), range(0, 49, 0, 1, 1), caption("Row")
button bounds(120, 480, 100, 40), channel("play"), text("Play", "Play")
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

; The directory list loads the files of its current bank into tables: bank 1 into tables 50
; to 99 (row 0 is table 50), bank 2 into 100 to 149, and so on. "Play" plays the file of the
; row the knob names, from bank 1.
instr 1
    kplay chnget "play"
    krow chnget "row"

    if changed(kplay) == 1 then
        event "i", 2, 0, 1, 50 + int(krow)
    endif
endin

instr 2
    itable = p4
    p3 = ftlen(itable) / ftsr(itable)
    asig loscil 0.8, 1, itable, 1
    outs asig, asig
endin
</CsInstruments>
<CsScore>
f0 3600
i1 0 3600
</CsScore>
</CsoundSynthesizer>
