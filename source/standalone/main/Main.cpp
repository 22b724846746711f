/*
 * Makes VeltrimStandalone the JUCE application class and generates the program's entry point.
 */
#include "../VeltrimStandalone.h"

START_JUCE_APPLICATION (VeltrimStandalone)
