#pragma once

#include "RandomSeeds.h"

#include <cstdint>

// White noise read from one table of N uniform values in [-0.5, 0.5), shared
// by the whole process. Every source starts at its own random place in it.
struct NoiseSource
{
    // Builds the shared table if it does not hold N = (int) sampleRate values
    // yet (safe from several threads at once) and picks a random start.
    void prepare (double sampleRate);

    double next() noexcept
    {
        const auto value = table[position];

        if (++position == length)
            position = 0;

        return value;
    }

    int position = 0;
    int length = 0;                 // N; 0 until prepared
    const double* table = nullptr;
    std::int64_t startSeed = RandomSeeds::next();   // where the next prepare's start is drawn from
};
