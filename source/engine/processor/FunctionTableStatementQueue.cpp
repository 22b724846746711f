/*
 * Queues function table statements for Csound and remembers the last one it was given for each
 * table, so that unchanged tables are not sent again. The first handedOver entries of waiting have
 * gone to Csound, the rest have not. handTo only advances that count; settleHandedOver later folds
 * those entries into csoundHas.
 */
#include "FunctionTableStatementQueue.h"
#include "FunctionTableStatements.h"

#include <csound.hpp>

namespace
{
    void replaceStatementOfTable (juce::StringArray& statements, const juce::String& statement)
    {
        const int table = FunctionTableStatements::getTableNumberOf (statement);

        // Runs backwards because remove shifts the later entries down.
        for (int k = statements.size(); --k >= 0;)
            if (FunctionTableStatements::getTableNumberOf (statements[k]) == table)
                statements.remove (k);

        statements.add (statement);
    }
}

FunctionTableStatementQueue::FunctionTableStatementQueue()
{
    // Room for a few banks' worth, so that queueing seldom reallocates while the exchange
    // waits for the lock.
    waiting.ensureStorageAllocated (4 * FunctionTableStatements::maxRowsPerBank);
}

juce::StringArray FunctionTableStatementQueue::queueChanges (const juce::StringArray& statements)
{
    settleHandedOver();
    juce::StringArray queued;

    for (const auto& statement : statements)
    {
        // Compares with the newest statement, queued or handed over: if Csound has A and B waits,
        // a new A is still queued, whereas a second B is skipped.
        if (findFinalStatement (FunctionTableStatements::getTableNumberOf (statement)) == statement)
            continue;

        waiting.add (statement);
        queued.add (statement);
    }

    return queued;
}

void FunctionTableStatementQueue::handTo (Csound& csound)
{
    for (int k = handedOver; k < waiting.size(); ++k)
        csound.InputMessage (waiting.getReference (k).toRawUTF8());

    handedOver = waiting.size();
}

void FunctionTableStatementQueue::forgetWhatCsoundHas()
{
    // Statements not yet handed over stay, so the next handTo still sends them.
    waiting.removeRange (0, handedOver);
    handedOver = 0;
    csoundHas.clear();
}

juce::StringArray FunctionTableStatementQueue::getWaiting() const
{
    juce::StringArray notHandedOver;

    for (int k = handedOver; k < waiting.size(); ++k)
        notHandedOver.add (waiting[k]);

    return notHandedOver;
}

juce::StringArray FunctionTableStatementQueue::getWhatCsoundHas()
{
    settleHandedOver();
    return csoundHas;
}

void FunctionTableStatementQueue::settleHandedOver()
{
    // Goes oldest first, so that the last statement handed over for a table is the one kept.
    for (int k = 0; k < handedOver; ++k)
        replaceStatementOfTable (csoundHas, waiting[k]);

    waiting.removeRange (0, handedOver);
    handedOver = 0;
}

juce::String FunctionTableStatementQueue::findFinalStatement (int table) const
{
    // Searches waiting from its end, since a later statement for a table supersedes earlier ones
    // and csoundHas.
    for (int k = waiting.size(); --k >= 0;)
        if (FunctionTableStatements::getTableNumberOf (waiting[k]) == table)
            return waiting[k];

    for (const auto& statement : csoundHas)
        if (FunctionTableStatements::getTableNumberOf (statement) == table)
            return statement;

    return {};
}
