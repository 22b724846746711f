#pragma once

#include <juce_core/juce_core.h>

class Csound;

/** The directory lists' GEN01 statements on their way to Csound. A request queues its
    statements on the message thread; the exchange hands every waiting statement to Csound at a
    "directoryList" event, and only from then on does a statement count as Csound's (one per
    table: Csound keeps a table until it is loaded again). A request queues only the statements
    that would change what their tables hold once every waiting statement is through, so
    nothing chosen is lost, however many requests come before an exchange, and nothing is
    loaded twice.

    Guarded by the channel event queue's lock: call every method with it held.
*/
class FunctionTableStatementQueue
{
public:
    FunctionTableStatementQueue();

    /** Queues those of the statements that would give their tables another file than the one
        they will hold; returns them, in order. Message thread.
    */
    juce::StringArray queueChanges (const juce::StringArray& statements);

    /** Hands every waiting statement to Csound, in the order queued; from then on they count
        as Csound's. Audio or performance thread; allocates nothing.
    */
    void handTo (Csound& csound);

    /** Csound was compiled again and holds none of the tables: what it had counts as never sent;
        the waiting statements still go to it. Any thread but the audio thread, under the
        callback lock.
    */
    void forgetWhatCsoundHas();

    /** The statements not yet handed to Csound, in order. Message thread. */
    juce::StringArray getWaiting() const;

    /** For each table, the last statement handed to Csound. Message thread. */
    juce::StringArray getWhatCsoundHas();

private:
    /** Moves what the exchange handed over from the waiting statements to Csound's. */
    void settleHandedOver();

    /** The statement for the table once the waiting ones are through; empty for none. */
    juce::String findFinalStatement (int table) const;

    // The first handedOver waiting statements are Csound's already: the exchange only counts
    // them, and the message thread moves them over (the audio thread frees no strings).
    juce::StringArray waiting;
    int handedOver = 0;
    juce::StringArray csoundHas;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FunctionTableStatementQueue)
};
