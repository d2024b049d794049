#include "VCO.h"
#include "ProcessorFeatures.h"
#include "parameters/AudioParameterFloatScaled.h"
#include "parameters/AudioParameterFloatUnit.h"
#include "parameters/VCOParameters.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <thread>

#if defined (__x86_64__)
 #include <immintrin.h>
#endif

VCO::VCO (VCOParameters& group, double limit)
    : LFOModulated (group, limit), ownGroup (&group)
{
}

void VCO::startNote (int newNoteNumber)
{
    LFOModulated::startNote (newNoteNumber);
    resetPhases();
    fadeInGain = 0.0;

    // The phases have just been reset with the current start phases; a reset
    // still pending from an earlier change would only jump them again 20 ms
    // into the note.
    phaseResetCountdown = 0;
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
    mutedTravel = 0.0;
}

void VCO::catchUpMutedPhases() noexcept
{
    if (mutedTravel == 0.0)
        return;

    // phaseOf adds each muted component's share of the travel; a sounding
    // one stays where it is.
    oddHarmonics.phase = phaseOf (Chunk::odd);
    evenHarmonics.phase = phaseOf (Chunk::even);
    saw.phase = phaseOf (Chunk::saw);
    sub.phase = phaseOf (Chunk::sub);
    pulseSaw.phase = phaseOf (Chunk::rising);
    mutedTravel = 0.0;
}

double VCO::phaseOf (Chunk::Component component) const noexcept
{
    const auto travelled = [] (const MultiTableGenerator& generator, double gain, double travel)
    {
        return gain == 0.0 ? MultiTableGenerator::advancedWrapped (generator.phase, travel, generator.wrapLength)
                           : generator.phase;
    };

    switch (component)
    {
        case Chunk::sine:    return sine.phase;
        case Chunk::odd:     return travelled (oddHarmonics, oddGain, mutedTravel);
        case Chunk::even:    return travelled (evenHarmonics, evenGain, mutedTravel);
        case Chunk::saw:     return travelled (saw, sawGain, 2.0 * mutedTravel);
        case Chunk::sub:     return travelled (sub, subGain, mutedTravel);
        case Chunk::falling: return pulseReverseSaw.phase;
        case Chunk::rising:  return travelled (pulseSaw, pulseGain, mutedTravel);
        case Chunk::componentCount: break;
    }

    return 0.0;
}

void VCO::update (int code)
{
    LFOModulated::update (code);

    if (code != updateAll)
        return;

    // The components that were muted take up where they would be now, before
    // any of them sounds again.
    catchUpMutedPhases();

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

    sineOnly = oddGain == 0.0 && evenGain == 0.0 && sawGain == 0.0 && subGain == 0.0 && pulseGain == 0.0 && noiseGain == 0.0;
    allTablesSound = sineGain != 0.0 && oddGain != 0.0 && evenGain != 0.0 && sawGain != 0.0 && subGain != 0.0 && pulseGain != 0.0;
    anyMuted = oddGain == 0.0 || evenGain == 0.0 || sawGain == 0.0 || subGain == 0.0 || pulseGain == 0.0;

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
    juce::Random random (randomSeed);   // at random unless the seeds are fixed
    randomSeed = random.nextInt64();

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

namespace
{
    // The reads of one component over a run.
    void readOneByOne (const double* const* samples, const double* phases, double* values, size_t begin, size_t end, int length) noexcept
    {
        for (auto n = begin; n < end; ++n)
            values[n] = interpolatedAt (samples[n], length, phases[n]);
    }

   #if defined (__x86_64__) && (defined (__GNUC__) || defined (__clang__))
    // The same reads four at a time, where the processor has AVX2 (chosen at
    // run time, so that the plug-in still runs on any x86-64 processor). Each
    // lane does interpolatedAt's operations in their order, and no multiply-add is
    // fused, so the values are the same to the bit. The entry after the last
    // is a copy of the first in every table, so the neighbour needs no wrap.
    __attribute__ ((target ("avx2"))) void readFourByFour (const double* const* samples, const double* phases, double* values,
                                                           size_t count, int length) noexcept
    {
        size_t n = 0;

        for (; n + 4 <= count; n += 4)
        {
            const auto phase = _mm256_loadu_pd (phases + n);
            const auto index32 = _mm256_cvttpd_epi32 (phase);
            const auto fraction = _mm256_sub_pd (phase, _mm256_cvtepi32_pd (index32));

            // Each read's entry and the next one are neighbours in memory: one
            // 16-byte load per read, regrouped into the four current entries
            // and the four next ones.
            alignas (16) std::int32_t at[4];
            _mm_store_si128 (reinterpret_cast<__m128i*> (at), index32);
            const auto p0 = _mm_loadu_pd (samples[n] + at[0]);
            const auto p1 = _mm_loadu_pd (samples[n + 1] + at[1]);
            const auto p2 = _mm_loadu_pd (samples[n + 2] + at[2]);
            const auto p3 = _mm_loadu_pd (samples[n + 3] + at[3]);
            const auto evenLanes = _mm256_insertf128_pd (_mm256_castpd128_pd256 (p0), p2, 1);
            const auto oddLanes = _mm256_insertf128_pd (_mm256_castpd128_pd256 (p1), p3, 1);
            const auto current = _mm256_unpacklo_pd (evenLanes, oddLanes);
            const auto next = _mm256_unpackhi_pd (evenLanes, oddLanes);

            _mm256_storeu_pd (values + n, _mm256_add_pd (_mm256_mul_pd (_mm256_sub_pd (_mm256_set1_pd (1.0), fraction), current),
                                                         _mm256_mul_pd (fraction, next)));
        }

        readOneByOne (samples, phases, values, n, count, length);
    }
   #else
    void readFourByFour (const double* const* samples, const double* phases, double* values, size_t count, int length) noexcept
    {
        readOneByOne (samples, phases, values, 0, count, length);
    }
   #endif
}

void VCO::readChunk (Chunk& chunk, int numSamples) const noexcept
{
    jassert (numSamples <= maxChunkSamples);
    const auto count = (size_t) std::min (numSamples, maxChunkSamples);
    const auto length = (int) sine.length;
    const auto fourByFour = ProcessorFeatures::hasAvx2();
    const std::array<double, Chunk::componentCount> gains { sineGain, oddGain, evenGain, sawGain, subGain, pulseGain, pulseGain };

    // Only the sounding components are read.
    for (size_t c = 0; c < gains.size(); ++c)
    {
        if (gains[c] == 0.0)
            continue;

        if (fourByFour)
            readFourByFour (chunk.samples[c].data(), chunk.phases[c].data(), chunk.values[c].data(), count, length);
        else
            readOneByOne (chunk.samples[c].data(), chunk.phases[c].data(), chunk.values[c].data(), 0, count, length);
    }
}
