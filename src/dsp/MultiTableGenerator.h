#pragma once

#include "TableGenerator.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

// One band-limited cycle of N samples whose partials stay below half the
// sample rate for every fundamental up to maxFrequency.
struct BandTable
{
    double* samples = nullptr;    // in the memory of its length's sets, never freed; N + 1 entries, the last a copy of the first
    int length = 0;               // N
    double maxFrequency = 0.0;    // Hz: half the sample rate over the harmonic limit
};

// The shared data of one band-limited waveform: a table per harmonic limit,
// fewest partials last, and the index that picks a table for each 8 Hz bucket
// of fundamental frequency.
struct BandTableSet
{
    static constexpr std::array<int, 12> harmonicLimits { 500, 200, 150, 100, 75, 50, 30, 20, 10, 5, 2, 1 };
    static constexpr int tableCount = (int) harmonicLimits.size();

    std::array<BandTable, harmonicLimits.size()> tables;
    std::vector<std::int32_t> bandIndex;   // table number per bucket, plus one trailing entry
    std::vector<const double*> bucketSamples;   // the samples of bandIndex's table, per bucket
};

// Base of the band-limited generators. The five waveforms are built together,
// once per table length, because their tables are partial sums of the same
// sines; every object reads its waveform's set with its own phase.
class MultiTableGenerator : public TableGenerator
{
public:
    enum class Waveform { square, saw, reverseSaw, evenHarmonics, oddHarmonics };

    explicit MultiTableGenerator (Waveform shape) : waveform (shape) {}

    // Builds all five shared sets if they do not hold N = (int) sampleRate
    // samples yet. Threads that prepare while a build runs share its work, so
    // no table is ever built twice; each returns once the sets are complete.
    void prepare (double sampleRate) override;

    // The fundamental's 8 Hz bucket, (int) (|f| + 4) >> 3, held within the
    // index so that a far too high or NaN frequency still picks a table. A
    // negative frequency (deep FM) reads the table backwards, with the same
    // partials as at |f|, so it needs the same band limit.
    int bucketFor (double frequencyHz) const noexcept
    {
        // Below 4 Hz the shift by 3 alone gives bucket 0.
        const auto shifted = std::abs (frequencyHz) + 4.0;

        if (shifted < bucketLimitHz)
            return (int) shifted >> 3;

        return lastBucket;
    }

    // Reads the table of the bucket, then moves the phase on by the increment.
    // Every table of a set is N long, and bucketSamples spares the walk
    // through bandIndex and the table list on every sample.
    double readBucket (int bucket, double increment) noexcept
    {
        return readInterpolated (increment, bucketSamples[(size_t) bucket], length, phase);
    }

    // Reads the table that suits the fundamental, which is also the increment.
    double read (double frequencyHz) noexcept
    {
        return readBucket (bucketFor (frequencyHz), frequencyHz);
    }

    // A phase moved on by the increment and brought back into [0, wrapLength]:
    // how a muted component's place is kept, wrapped with N - 1, the unit in
    // which start phases and the pulse's saw offset are measured.
    static double advancedWrapped (double phase, double increment, double wrapLength) noexcept
    {
        auto newPhase = phase + increment;

        // Nearly every step stays within the cycle; this test alone settles it.
        if (newPhase >= 0.0 && newPhase <= wrapLength)
            return newPhase;

        if (newPhase > wrapLength)
        {
            newPhase -= wrapLength;

            if (newPhase > wrapLength)
                newPhase = std::fmod (newPhase, wrapLength);
        }
        else if (newPhase < 0.0)
        {
            newPhase += wrapLength;

            if (newPhase < 0.0)
                newPhase = std::fmod (newPhase, wrapLength) + wrapLength;
        }

        return newPhase >= 0.0 && newPhase <= wrapLength ? newPhase : 0.0;
    }

    const Waveform waveform;
    int length = 0;                         // N; 0 until prepared
    double wrapLength = 0.0;                // N - 1
    double halfLength = 0.0;                // N / 2: the highest frequency a read may take
    const BandTableSet* set = nullptr;      // this waveform's shared set
    const double* const* bucketSamples = nullptr;   // the set's table start per bucket
    int lastBucket = 0;                     // the index's trailing entry
    double bucketLimitHz = 0.0;             // 8 lastBucket: where that bucket begins, shifted by 4 Hz
    double phase = 0.0;                     // table entries
};

// Odd partials 1, 3, 5, ... up to and including the limit: (4 / pi) sum sin (kx) / k.
class SquareGenerator : public MultiTableGenerator
{
public:
    SquareGenerator() : MultiTableGenerator (Waveform::square) {}
};

// All partials below the limit: a ramp rising from 0 through +1 at mid-cycle,
// jumping to -1 and rising back to 0.
class SawToothGenerator : public MultiTableGenerator
{
public:
    SawToothGenerator() : MultiTableGenerator (Waveform::saw) {}
};

// The negated saw shifted down by 0.5, so that a saw minus a later saw makes a
// zero-mean pulse.
class RevertSawToothGenerator : public MultiTableGenerator
{
public:
    RevertSawToothGenerator() : MultiTableGenerator (Waveform::reverseSaw) {}
};

// The even overtones 2, 4, 6, ..., which are partials 3, 5, 7, ... below the
// limit, without the fundamental: 3 sum sin (kx) / k.
class EvenHarmonicsGenerator : public MultiTableGenerator
{
public:
    EvenHarmonicsGenerator() : MultiTableGenerator (Waveform::evenHarmonics) {}
};

// The odd overtones 1, 3, 5, ..., which are partials 2, 4, 6, ... below the
// limit, without the fundamental: 2 sum sin (kx) / k.
class OddHarmonicsGenerator : public MultiTableGenerator
{
public:
    OddHarmonicsGenerator() : MultiTableGenerator (Waveform::oddHarmonics) {}
};
