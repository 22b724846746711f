#pragma once

#include <benchmark/benchmark.h>
#include <atomic>
#include <string>

/** What every benchmark of the executable shares: a way to fail that nobody can miss. A
    benchmark whose setup went wrong (an instrument that does not compile, a panel that is not
    built) must not print a figure at all, let alone a ratio near 0: it calls fail, which marks
    its row with the error and makes the executable exit with status 1 once every benchmark ran.
*/
namespace BenchmarkSupport
{
    inline std::atomic<bool> anyFailure { false };

    /** Marks the benchmark as failed with the reason. Call it before the state's loop, or break
        out of the loop right after it. Benchmark thread.
    */
    inline void fail (benchmark::State& state, const std::string& reason)
    {
        anyFailure = true;
        state.SkipWithError (reason.c_str());
    }

    /** True when any benchmark called fail. */
    inline bool hasFailed() noexcept
    {
        return anyFailure.load();
    }
} // namespace BenchmarkSupport
