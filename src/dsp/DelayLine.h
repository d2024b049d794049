#pragma once

#include "TableGenerator.h"

#include <cstdint>
#include <vector>

// One channel of a chorus or delay: a circular buffer written one sample at
// a time and read behind the write position with the tables' interpolated
// read. It grows when asked for a delay beyond its capacity.
class DelayLine : public TableGenerator
{
public:
    void prepare (double sampleRate) override;

    // Sets the read point `seconds` behind the write point. With
    // muteWhileRefilling, the line reads silence until the new delay has
    // filled, instead of jumping into old content. A delay beyond the
    // capacity reallocates (under the owning effect's lock).
    void setDelay (double seconds, bool muteWhileRefilling);

    // Places the read point afresh at the current delay behind the write
    // point, as setDelay does for a new time: for a line whose content has
    // gone stale while it was not heard.
    void restart (bool muteWhileRefilling) noexcept;

    void write (double sample) noexcept
    {
        buffer[(size_t) writeIndex] = sample;

        if (++writeIndex >= (std::int64_t) buffer.size())
            writeIndex = 0;
    }

    double read (double increment) noexcept
    {
        return readInterpolated (increment, buffer.data(), (int) buffer.size(), readPhase);
    }

    void advanceReadPhase (double increment) noexcept
    {
        readPhase = wrapPhase (readPhase + increment, (double) buffer.size());
    }

    double readPhase = 0.0;             // samples
    std::vector<double> buffer;
    std::int64_t writeIndex = 0;
    double capacitySeconds = 1.0;
    double sampleRate = 44100.0;
    double startCountdown = 0.0;        // samples of silence still to produce
    double delaySamples = 0.0;

private:
    void allocate (double seconds);
};
