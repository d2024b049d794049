#include "VCO.h"
#include "parameters/AudioParameterFloatScaled.h"
#include "parameters/AudioParameterFloatUnit.h"
#include "parameters/VCOParameters.h"

#include <algorithm>
#include <cmath>
#include <thread>

VCO::VCO (VCOParameters& group, double limit)
    : LFOModulated (group, limit), ownGroup (&group)
{
}

void VCO::startNote (int newNoteNumber)
{
    LFOModulated::startNote (newNoteNumber);
    resetPhases();
    fadeInGain = 0.0;
}

void VCO::resetPhases() noexcept
{
    // Start phases above a whole cycle fold back by one; the parameters stay
    // below 1, so this only guards.
    const auto fold = [] (double startPhase) { return startPhase > 1.0 ? startPhase - 1.0 : startPhase; };

    sine.phase = 0.0;
    oddHarmonics.phase = 0.0;
    evenHarmonics.phase = 0.0;
    saw.phase = fold (sawStartPhase) * saw.wrapLength;
    sub.phase = fold (subStartPhase) * sub.wrapLength;
    pulseSaw.phase = fold (pulseStartPhase) * pulseSaw.wrapLength;
}

void VCO::update (int code)
{
    LFOModulated::update (code);

    if (code != updateAll)
        return;

    const auto& g = *ownGroup;
    sineGain = (double) g.sineGain->get();
    oddGain = (double) g.oddGain->get();
    evenGain = (double) g.evenGain->get();
    sawGain = (double) g.sawGain->get();
    subGain = (double) g.subGain->get();
    pulseGain = (double) g.pwmGain->get();
    pulseWidth = (double) g.pwmRate->get();
    noiseGain = (double) g.noiseGain->get();
    jitterAmount = (double) g.phaseJitter->get();

    const auto gainSum = componentGainSum();
    normalisation = gainSum < 1.0 ? 1.0 : 1.0 / gainSum;

    // A new start phase or saw octave only matters to a component that sounds.
    // It takes effect by resetting all phases 20 ms after the last such change,
    // so that a knob being turned does not reset them over and over.
    auto resetDue = false;

    const auto takeStartPhase = [&resetDue] (double& startPhase, float value, double gain)
    {
        if ((double) value != startPhase)
        {
            startPhase = (double) value;
            resetDue = resetDue || gain > 0.0;
        }
    };

    takeStartPhase (sawStartPhase, g.sawPhase->get(), sawGain);
    takeStartPhase (subStartPhase, g.subPhase->get(), subGain);
    takeStartPhase (pulseStartPhase, g.pwmPhase->get(), pulseGain);

    const auto octaveFactor = g.octaveSaw->get() ? 2.0 : 1.0;

    if (octaveFactor != sawOctaveFactor)
    {
        sawOctaveFactor = octaveFactor;
        resetDue = resetDue || sawGain > 0.0;
    }

    if (resetDue)
        phaseResetCountdown = (int) std::ceil ((double) sine.length * 0.02);
}

void VCO::setSampleRate (double newRate)
{
    LFOModulated::setSampleRate (newRate);
    juce::Random random;   // seeded at random

    if ((double) sine.length == newRate)
    {
        // The shared tables exist: this only points the generators at them.
        for (auto* generator : std::initializer_list<TableGenerator*> { &sine, &oddHarmonics, &evenHarmonics, &saw, &sub,
                                                                        &pulseSaw, &pulseReverseSaw })
            generator->prepare (newRate);

        noise.prepare (newRate);
        jitterNoise.prepare (newRate);
        jitterSine.prepare (newRate);

        // Start the jitter sine at a random point of its cycle.
        jitterSine.advancePhase (random.nextDouble() * newRate);
    }
    else
    {
        // A first prepare at this rate may have to build the tables. The two
        // workers share that work (threads preparing while a build runs take
        // part in it) and the join is what makes the tables safe to read.
        std::thread first ([this, newRate]
        {
            saw.prepare (newRate);
            sub.prepare (newRate);
            pulseSaw.prepare (newRate);
            pulseReverseSaw.prepare (newRate);
            jitterNoise.prepare (newRate);
            jitterSine.prepare (newRate);
        });

        std::thread second ([this, newRate]
        {
            sine.prepare (newRate);
            oddHarmonics.prepare (newRate);
            evenHarmonics.prepare (newRate);
            noise.prepare (newRate);
        });

        first.join();
        second.join();
    }

    jitterRateHz = 1.0 / (13.0 + 17.0 * random.nextDouble());

    // render() looks the bucket up once for all of these.
    jassert (evenHarmonics.lastBucket == oddHarmonics.lastBucket && pulseSaw.lastBucket == oddHarmonics.lastBucket
             && pulseReverseSaw.lastBucket == oddHarmonics.lastBucket);
}

void VCO::readChunk (Chunk& chunk, int numSamples) const noexcept
{
    jassert (numSamples <= maxChunkSamples);
    const auto count = (size_t) std::min (numSamples, maxChunkSamples);
    const auto length = (int) sine.length;
    const std::array<double, Chunk::componentCount> gains { sineGain, oddGain, evenGain, sawGain, subGain, pulseGain, pulseGain };

    // Only the sounding components are read, each as readInterpolated reads.
    for (size_t c = 0; c < gains.size(); ++c)
    {
        if (gains[c] == 0.0)
            continue;

        const auto& samples = chunk.samples[c];
        const auto& phases = chunk.phases[c];
        auto& values = chunk.values[c];

        for (size_t n = 0; n < count; ++n)
        {
            const auto phase = phases[n];
            const auto* table = samples[n];
            const auto index = (int) phase;
            const auto fraction = phase - index;
            const auto current = table[index];
            const auto next = index + 1 == length ? table[0] : table[index + 1];
            values[n] = (1.0 - fraction) * current + fraction * next;
        }
    }
}
