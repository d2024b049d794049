#pragma once

#include "TableGenerator.h"

#include <cstdint>
#include <vector>

// One cycle of sin, shared by every sine generator of the process and built
// once per table length. Each object keeps only its own read phase.
class SineGenerator : public TableGenerator
{
public:
    // Builds the shared table if it does not hold N = (int) sampleRate samples
    // yet; safe to call from several threads at once.
    void prepare (double sampleRate) override;

    double read (double increment) noexcept
    {
        return readInterpolated (increment, samples, (int) length, phase);
    }

    // Moves the phase on without reading, for a muted sine.
    void advancePhase (double increment) noexcept
    {
        phase = wrapPhase (phase + increment, (double) length);
    }

    std::int64_t length = 0;                          // N; 0 until prepared
    const double* samples = nullptr;                  // first entry of the shared table (N + 1 entries, the last a copy of the first)
    const std::vector<double>* sharedTable = nullptr;
    double phase = 0.0;                               // table entries, [0, N)
};
