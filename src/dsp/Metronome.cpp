/*
 * Adds a noise click at each beat. prepare and setTempo turn the click length and beat interval
 * into samples, holding the same lock as process. At 44100 Hz and 120 bpm that is 441 and 22050
 * samples.
 */
#include "Metronome.h"

void Metronome::prepare (double newSampleRate)
{
    noise.prepare (newSampleRate);

    const juce::ScopedLock sl (lock);
    clickLength = (std::uint32_t) (newSampleRate * 0.01);
    sampleRate = newSampleRate;
    beatInterval = (std::uint32_t) (sampleRate * 60.0 / tempo);
}

void Metronome::setTempo (double bpm)
{
    const juce::ScopedLock sl (lock);

    // A tempo of zero or below is ignored, so the division never sees it.
    if (bpm <= 0.0)
        return;

    tempo = bpm;
    beatInterval = (std::uint32_t) (sampleRate * 60.0 / tempo);
}

void Metronome::process (juce::AudioBuffer<float>& buffer, int startSample, int numSamples) noexcept
{
    const juce::ScopedLock sl (lock);

    auto* left = buffer.getWritePointer (0, startSample);
    auto* right = buffer.getWritePointer (buffer.getNumChannels() > 1 ? 1 : 0, startSample);

    for (int i = 0; i < numSamples; ++i)
    {
        if (clickCounter < clickLength)
        {
            const auto click = noise.next() * clickGain;
            left[i] = (float) ((double) left[i] + click);

            // In a mono buffer both pointers are channel 0, so the click is added once.
            if (right != left)
                right[i] = (float) ((double) right[i] + click);
            ++clickCounter;
        }

        // The reset comes when beatCounter exceeds beatInterval, so a beat spans beatInterval + 1
        // samples.
        if (++beatCounter > beatInterval)
            clickCounter = beatCounter = 0;
    }
}
