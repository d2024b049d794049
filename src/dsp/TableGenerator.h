#pragma once

#include <cmath>

// Base of everything that is read through a single-cycle table of N samples,
// N being the sample rate truncated to an integer. A phase increment of f
// entries per sample then plays f Hz, so callers pass frequencies directly.
// Objects are embedded in their owner and never deleted through this base.
class TableGenerator
{
public:
    // Off the audio path: sizes the object and builds or finds its shared data.
    virtual void prepare (double sampleRate) = 0;

protected:
    ~TableGenerator() = default;
};

// Brings a phase back into [0, length). The usual step needs one subtraction
// or addition; larger jumps fall back to fmod, which gives the same result
// because subtracting an integer length from a phase is exact. A phase that
// is not finite, or that rounds up to the length itself, restarts at 0, so
// a bad increment can never make a read leave the table.
inline double wrapPhase (double phase, double length) noexcept
{
    // Nearly every step stays within the table; this test alone settles it.
    if (phase >= 0.0 && phase < length)
        return phase;

    if (phase >= length)
    {
        phase -= length;

        if (phase >= length)
            phase = std::fmod (phase, length);
    }
    else if (phase < 0.0)
    {
        phase += length;

        if (phase < 0.0)
            phase = std::fmod (phase, length) + length;
    }

    return phase >= 0.0 && phase < length ? phase : 0.0;
}

// wrapPhase for a phase that was in [0, length) and moved forwards (or
// became NaN): only the end of the table can be crossed, so one test settles
// the usual step. The result is wrapPhase's.
inline double wrapPhaseForward (double phase, double length) noexcept
{
    return phase < length ? phase : wrapPhase (phase, length);
}

// The value at a phase within [0, length), interpolated linearly between
// its two entries; past the last entry comes the first.
inline double interpolatedAt (const double* samples, int length, double phase) noexcept
{
    const auto index = (int) phase;
    const auto fraction = phase - index;
    const auto current = samples[index];
    const auto next = index + 1 == length ? samples[0] : samples[index + 1];
    return (1.0 - fraction) * current + fraction * next;
}

// The one linear-interpolating read for tables and delay lines. Returns the
// value at the phase as it was, then moves the phase on by the increment
// (entries per sample; negative moves backwards). Between the last entry
// and the first it interpolates across the wrap.
inline double readInterpolated (double increment, const double* samples, int length, double& phase) noexcept
{
    const auto value = interpolatedAt (samples, length, phase);

    phase = wrapPhase (phase + increment, (double) length);

    // A table holds one cycle of N samples and is read at a stride of the
    // frequency in entries, so nearly every read misses the cache. Asking
    // for the next read's line now lets it arrive while the rest of the
    // voice (and the other voices) render this sample.
    __builtin_prefetch (samples + (int) phase);

    return value;
}
