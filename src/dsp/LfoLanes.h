#pragma once

#include "LFOModulated.h"

#include <array>

// The steady LFOs of a voice's modules (four per layer, up to four layers),
// stepped side by side over a run of samples, one LFO per lane. Each LFO's
// steps depend on each other, but different LFOs' do not, so sixteen of them
// step in about the time of one. Every lane takes the steps steadySample()
// would take, with the same arithmetic: the values are the same to the bit.
// The modules' own LFO state is left alone until the lanes hand it back.
class LfoLanes
{
public:
    static constexpr int lanesPerGroup = 4;
    static constexpr int groupCount = 4;
    static constexpr int laneCount = lanesPerGroup * groupCount;
    static constexpr int maxSamples = 64;

    // Steps the LFO of every given module (nullptr leaves a lane unused) over
    // numSamples samples. Each given module's LFO must be steady, and nothing
    // else may step it until finish() or release().
    void start (const std::array<LFOModulated*, laneCount>& modules, int numSamples) noexcept;

    bool holds (int lane) const noexcept { return modules[(size_t) lane] != nullptr; }

    // The lane's step number k: depth times the triangle, as lfoValue() gives
    // it; lfoFactor() is 1 plus this.
    double value (int lane, int k) const noexcept { return values[(size_t) k][(size_t) lane]; }

    // The lane's module moved its LFO at one of the steps without counting it
    // as an LFO sample (as advanceLfo does): its delay counter stays behind
    // by one. Like release(), nothing for a lane not held.
    void uncount (int lane) noexcept
    {
        if (holds (lane))
            ++uncounted[(size_t) lane];
    }

    // Hands the lane's state after step k back to its module, which steps
    // its LFO itself from then on.
    void release (int lane, int k) noexcept;

    // Hands the state of every lane still held back to its module, after
    // all the run's steps.
    void finish() noexcept;

private:
    void handBack (int lane, int steps, double phase) noexcept;

    std::array<LFOModulated*, laneCount> modules {};
    std::array<std::array<double, laneCount>, maxSamples> values;
    std::array<double, laneCount> startPhases {}, endPhases {}, increments {};
    std::array<int, laneCount> uncounted {};
    int count = 0;
};
