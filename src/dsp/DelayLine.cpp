/*
 * Sizes a circular delay buffer and places its read point behind the write point. prepare
 * allocates capacitySeconds of zeroed samples. setDelay grows the buffer when needed and, for a
 * changed delay, calls restart, which sets readPhase delaySamples behind writeIndex, wrapped into
 * the buffer. Each allocation clears the content and resets both positions.
 */
#include "DelayLine.h"

#include <cmath>

void DelayLine::allocate (double seconds)
{
    buffer.assign ((size_t) std::ceil (sampleRate * seconds), 0.0);
    writeIndex = 0;
    readPhase = 0.0;
}

void DelayLine::prepare (double newSampleRate)
{
    sampleRate = newSampleRate;
    allocate (capacitySeconds);
    startCountdown = 0.0;
    delaySamples = 0.0;
}

void DelayLine::setDelay (double seconds, bool muteWhileRefilling)
{
    if (seconds > capacitySeconds)
    {
        // Deliberately allocating: a longer delay than the line holds. Rare
        // (a slow tempo with a long synced time) and under the effect's lock.
        capacitySeconds = 2.0 * seconds;
        startCountdown = 0.0;
        delaySamples = 0.0;
        allocate (capacitySeconds);
    }

    const auto d = sampleRate * seconds;

    // A buffer under two samples cannot be read, and an unchanged delay keeps the read point where
    // it is.
    if (buffer.size() < 2 || d == delaySamples)
        return;

    delaySamples = d;
    restart (muteWhileRefilling);
}

void DelayLine::restart (bool muteWhileRefilling) noexcept
{
    if (buffer.size() < 2)
        return;

    const auto length = (double) buffer.size();
    // With 48000 samples, writeIndex 100 and a delay of 480, m is -380/48000; adding 1 puts
    // readPhase at 47620.
    auto m = ((double) writeIndex - delaySamples) / length;

    while (m < 0.0)
        m += 1.0;

    readPhase = length * (m >= 1.0 ? m - 1.0 : m);

    if (muteWhileRefilling)
        startCountdown = std::round (delaySamples);
}
