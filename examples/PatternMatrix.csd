<Veltrim>
form size(620, 300), caption("Pattern Matrix"), pluginID("vPat")
patmatrix bounds(10, 10, 500, 240), name("seq"), caption("Drums"), items("kick", "snare", "hat"), steps(8), rctrls(1)
rslider bounds(520, 20, 90, 90), channel("volume"), range(0, 1, 0.8), caption("Volume")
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

; The matrix "seq" writes seq_step (1 to 8 while it plays, 0 once stopped) and, at each step,
; seq_kick, seq_snare and seq_hat: the row's cell at that step (its number, 1 when it has
; none, 0 when dark). Each row's knob arrives as seq_kick_ctrl0 and so on: here, its level.
instr 1
    kstep chnget "seq_step"

    if changed(kstep) == 1 && kstep > 0 then
        kkick chnget "seq_kick"
        ksnare chnget "seq_snare"
        khat chnget "seq_hat"

        if kkick != 0 then
            event "i", 10, 0, 0.3, kkick, chnget:k("seq_kick_ctrl0")
        endif
        if ksnare != 0 then
            event "i", 11, 0, 0.2, ksnare, chnget:k("seq_snare_ctrl0")
        endif
        if khat != 0 then
            event "i", 12, 0, 0.05, khat, chnget:k("seq_hat_ctrl0")
        endif
    endif
endin

; p4: the cell's number (a bigger number, a higher kick), p5: the row's knob (0 to 127);
; "volume" sets the level of all three.
instr 10
    ilevel = (0.3 + 0.7 * p5 / 127) * chnget:i("volume")
    kpitch expon 160 + 20 * p4, p3, 40
    aenv expon 1, p3, 0.001
    asig oscili 0.8 * ilevel * aenv, kpitch
    outs asig, asig
endin

instr 11
    ilevel = (0.3 + 0.7 * p5 / 127) * chnget:i("volume")
    aenv expon 1, p3, 0.001
    anoise rand 0.5 * ilevel
    asig butterbp anoise * aenv, 1800 + 100 * p4, 1200
    outs asig, asig
endin

instr 12
    ilevel = (0.3 + 0.7 * p5 / 127) * chnget:i("volume")
    aenv expon 1, p3, 0.001
    anoise rand 0.3 * ilevel
    asig buthp anoise * aenv, 7000
    outs asig, asig
endin
</CsInstruments>
<CsScore>
f0 3600
i1 0 3600
</CsScore>
</CsoundSynthesizer>
