# JUCE 7.0.5's GIF decoder reads the two bytes before its buffer when it fetches its first block
# (the carried-over bytes of a previous block, which the first block does not have; the decoder
# skips them, so their values never matter). JUCE decodes its built-in dragging-hand cursor with
# it, so every such cursor (the XY pad's line handles) reads out of bounds, which the sanitized
# build stops at. juce_graphics is compiled from a copy in the build folder that carries zeros
# over instead. A JUCE whose decoder differs is compiled as it is.
veltrim_patch_module (juce_graphics image_formats/juce_GIFLoader.cpp
    "its GIF decoder stays inside its buffer"
    "            buffer[0] = buffer [lastByteIndex - 2];"
    "            buffer[0] = lastByteIndex >= 2 ? buffer [lastByteIndex - 2] : 0;"
    "            buffer[1] = buffer [lastByteIndex - 1];"
    "            buffer[1] = lastByteIndex >= 2 ? buffer [lastByteIndex - 1] : 0;")
