<Veltrim>
form size(640, 480), caption("Meters and Tables"), pluginID("vMaT")
label bounds(20, 12, 400, 20), text("Meters and Tables"), fontcolour(190, 200, 220)
line bounds(20, 38, 600, 2), colour(110, 150, 200)
vumeter bounds(20, 50, 100, 210), channel("vuL", "vuR"), caption("Output")
table bounds(130, 50, 380, 210), channel("wave"), tablenumber(1), text("Wave table")
infobutton bounds(520, 56, 100, 30), text("About"), file("MetersAndTables.html")
combobox bounds(520, 100, 100, 26), channel("shape"), items("Sine", "Bright", "Hollow"), value(1)
rslider bounds(530, 150, 80, 84), channel("freq"), range(55, 880, 220, 0.5, 1), text("Freq")
csoundoutput bounds(20, 270, 600, 190), text("Csound output")
</Veltrim>
<CsoundSynthesizer>
<CsOptions>
-n -d -m0
</CsOptions>
<CsInstruments>
sr = 44100
ksmps = 32
nchnls = 2
0dbfs = 1

; Table 1 is what the oscillator plays and the table display shows. It is rewritten in place,
; sample by sample, so that the oscillator never reads a table that is being replaced.
giWave ftgen 1, 0, 4096, 10, 1

; Plays table 1 panned by a slow LFO, feeds the meters, and rewrites the table twice a second.
instr 1
    kfreq chnget "freq"
    kshape chnget "shape"
    kpan oscili 0.5, 0.25
    asig oscili 0.3, kfreq, 1
    aleft = asig * (0.5 + kpan)
    aright = asig * (0.5 - kpan)
    outs aleft, aright

    kleft rms aleft
    kright rms aright
    chnset kleft, "vuL"
    chnset kright, "vuR"

    ; A new timbre twice a second; the table display reads the table again when its channel
    ; goes negative, and answers with 0 once it has. Between rewrites the channel carries the
    ; play position as a fraction of the table.
    kmorph oscili 1, 0.1
    ktrig metro 2
    krequest init 0
    kseen chnget "wave"

    if ktrig == 1 then
        event "i", 2, 0, 0.01, kshape, abs(kmorph)
        printks "new wave table: shape %d, morph %.2f\n", 0, kshape, abs(kmorph)
        krequest = 1 ; asked for from the next period, once instrument 2 has made the table
    elseif krequest == 1 then
        krequest = 2
    elseif krequest == 2 && kseen == 0 then
        krequest = 0
    endif

    if krequest == 2 then
        chnset k(-1), "wave" ; k(): a constant alone would be written at init time only
    else
        kposition phasor kfreq / 100
        chnset 0.001 + kposition, "wave"
    endif
endin

; Writes the new timbre into table 1: the first seven harmonics, by shape, scaled to a peak of 1.
instr 2
    ishape = p4
    imorph = p5
    ih2 = ishape == 3 ? 0 : (ishape == 2 ? 0.5 : 0.5 * imorph)
    ih3 = ishape == 2 ? 0.33 * imorph : (ishape == 3 ? 0.33 : 0.2 * (1 - imorph))
    ih4 = ishape == 2 ? 0.25 : 0
    ih5 = ishape == 1 ? 0 : 0.2 * imorph
    ih7 = ishape == 3 ? 0.14 : 0
    ipeak = 1 + ih2 + ih3 + ih4 + ih5 + ih7
    index = 0
next:
    iphase = 2 * $M_PI * index / 4096
    isample = sin (iphase) + ih2 * sin (2 * iphase) + ih3 * sin (3 * iphase) + ih4 * sin (4 * iphase) + ih5 * sin (5 * iphase) + ih7 * sin (7 * iphase)
    tableiw isample / ipeak, index, 1
    loop_lt index, 1, 4097, next
endin
</CsInstruments>
<CsScore>
f0 3600
i1 0 3600
</CsScore>
</CsoundSynthesizer>
