#pragma once

#include <juce_core/juce_core.h>

/** The score statements that load sound files into Csound function tables (GEN01), and the
    rules for what may go into them. A directory list's bank b (from 0) owns the tables
    50 x (b + 1) to 50 x (b + 1) + 49: row r of the bank loads table 50 x (b + 1) + r, so banks
    never reach into each other's tables. Any thread.
*/
namespace FunctionTableStatements
{
    /** The most sound files a bank holds: its range of table numbers. */
    constexpr int maxRowsPerBank = 50;

    /** The table that row r of bank b (both from 0) loads. */
    constexpr int getTableNumber (int bank, int row) noexcept
    {
        return maxRowsPerBank * (bank + 1) + row;
    }

    /** True when the path can stand inside the double quotes of a score statement: Csound's
        score reader ends the text at a double quote, reads a backslash as the start of an
        escape and a line break as the end of the statement, so a path holding any of them (or
        another control character) would change what the statement does.
    */
    bool canGoIntoScore (const juce::String& path);

    /** "f N 0 0 1 "PATH" 0 4 1": table N from the whole sound file, its size taken from the file,
        every channel. The path must pass canGoIntoScore.
    */
    juce::String makeStatement (int tableNumber, const juce::String& path);

    /** The table number of a statement made by makeStatement. */
    int getTableNumberOf (const juce::String& statement);

    /** Empty when the file is a sound file Csound can load into a table (one that libsndfile
        opens, with samples); otherwise why not, as a phrase that follows "it is" (the file is
        opened and its header read). Not on the audio thread.
    */
    juce::String findWhyNotASoundFile (const juce::File& file);

    /** The path as a console line can show it: control characters as "?". */
    juce::String makePrintable (const juce::String& path);
}
