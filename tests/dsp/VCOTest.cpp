#include "TestHelpers.h"
#include "dsp/VCO.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

using namespace testing_support;

namespace
{
    using Settings = std::vector<std::pair<const char*, float>>;

    // A layer-0 oscillator of a bare processor. Parameters are set one at a
    // time, each followed by update (0), as the group's forwarding does.
    // Jitter is off unless a test turns it on, so that pitches are exact.
    struct Oscillator
    {
        explicit Oscillator (double sampleRate = 44100.0, int layer = 0)
            : prefix ("VCO" + juce::String (layer)), vco (*processor.vcoGroups[(size_t) layer], 1.0)
        {
            vco.setSampleRate (sampleRate);
            set ({ { "PhaseJitter", 0.0f } });
        }

        // Settings apply in the order given; start phases and the saw octave
        // go before the gains unless a reset is what is being tested.
        void set (const Settings& settings)
        {
            for (const auto& [literal, value] : settings)
            {
                setParameter (processor, prefix + literal, value);
                vco.update (0);
            }
        }

        std::vector<double> render (int samples, double frequencyHz)
        {
            std::vector<double> out;

            for (int n = 0; n < samples; ++n)
                out.push_back (vco.render (frequencyHz));

            return out;
        }

        TrivakII processor;
        juce::String prefix;
        VCO vco;
    };

    const Settings allGainsZero { { "SineGain", 0.0f }, { "OddGain", 0.0f }, { "EvenGain", 0.0f }, { "SawGain", 0.0f },
                                  { "SubGain", 0.0f }, { "PWMGain", 0.0f }, { "NoiseGain", 0.0f } };

    double pureSine (double frequencyHz, int n, double sampleRate)
    {
        return std::sin (juce::MathConstants<double>::twoPi * frequencyHz * n / sampleRate);
    }

    // Linear interpolation between table entries 2 pi / N apart errs by at
    // most (2 pi / N)^2 / 8, 2.5e-9 at 44.1 kHz.
    constexpr double interpolationTolerance = 1.0e-8;
}

TEST (VCO, SineAloneIsTheExactSineFromPhaseZeroAfterTheFadeIn)
{
    struct Case { double sampleRate, frequencyHz; };

    for (const auto& c : { Case { 44100.0, 441.0 }, Case { 44100.0, 1000.5 }, Case { 48000.0, 261.63 } })
    {
        SCOPED_TRACE (testing::Message() << c.frequencyHz << " Hz at " << c.sampleRate);
        Oscillator oscillator (c.sampleRate);
        oscillator.set (allGainsZero);
        oscillator.set ({ { "SineGain", 1.0f } });
        oscillator.vco.startNote (60);

        const auto out = oscillator.render ((int) c.sampleRate, c.frequencyHz);

        for (int n = 0; n < (int) out.size(); ++n)
        {
            const auto fade = n < 100 ? 0.01 * (n + 1) : 1.0;
            ASSERT_NEAR (out[(size_t) n], fade * pureSine (c.frequencyHz, n, c.sampleRate), interpolationTolerance) << "sample " << n;
        }
    }
}

TEST (VCO, EachComponentSoundsAtItsOwnPitchAndLevel)
{
    struct Case { const char* gain; bool octaveUp; double crossingsPerCycle; double rms; };
    constexpr auto pi = juce::MathConstants<double>::pi;

    // Upward zero crossings per cycle of the note, and levels of the unlimited
    // series. At 220 Hz the tables hold partials below 75, which carry all but
    // 1.5 % of the level.
    const Case cases[] {
        { "SineGain", true,  1.0, 1.0 / std::sqrt (2.0) },
        { "SawGain",  true,  2.0, 1.0 / std::sqrt (3.0) },    // one octave up
        { "SawGain",  false, 1.0, 1.0 / std::sqrt (3.0) },
        { "SubGain",  true,  0.5, 1.0 },                      // a square one octave down
        { "PWMGain",  true,  1.0, 1.0 },                      // width 0.5: a square of +-1
        { "OddGain",  true,  2.0, pi / std::sqrt (12.0) },    // partials 2, 4, 6: a saw at 2 f
        { "EvenGain", true,  3.0, std::sqrt (4.5 * (pi * pi / 8.0 - 1.0)) },   // partials 3, 5, 7
    };

    constexpr double frequencyHz = 220.0;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.gain << (c.octaveUp ? ", octave up" : ""));
        Oscillator oscillator;
        oscillator.set ({ { "OctaveSaw", c.octaveUp ? 1.0f : 0.0f } });
        oscillator.set (allGainsZero);
        oscillator.set ({ { c.gain, 1.0f } });
        oscillator.vco.startNote (57);

        const auto out = oscillator.render (44100, frequencyHz);
        auto upwardCrossings = 0;
        auto sumOfSquares = 0.0;

        for (size_t n = 100; n < out.size(); ++n)
        {
            if (out[n - 1] < 0.0 && out[n] >= 0.0)
                ++upwardCrossings;

            sumOfSquares += out[n] * out[n];
        }

        const auto cycles = frequencyHz * (double) (out.size() - 100) / 44100.0;
        EXPECT_NEAR (upwardCrossings, c.crossingsPerCycle * cycles, 1.5);
        EXPECT_NEAR (std::sqrt (sumOfSquares / (double) (out.size() - 100)), c.rms, 0.02);
    }
}

TEST (VCO, GainsSummingAboveOneAreScaledToASumOfOne)
{
    const char* const components[] { "SineGain", "OddGain", "EvenGain", "SawGain", "SubGain", "PWMGain" };
    constexpr int samples = 600;
    constexpr double frequencyHz = 220.0;

    // Each component alone at gain 1, as the reference for the mixes.
    std::vector<std::vector<double>> alone;

    for (const auto* component : components)
    {
        Oscillator oscillator;
        oscillator.set (allGainsZero);
        oscillator.set ({ { component, 1.0f } });
        oscillator.vco.startNote (57);
        alone.push_back (oscillator.render (samples, frequencyHz));
    }

    struct Case { const char* name; std::vector<float> gains; double expectedScale; };
    const Case cases[] {
        { "saw and sub",          { 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f }, 0.5 },
        { "sum below one",        { 0.0f, 0.0f, 0.0f, 0.25f, 0.5f, 0.0f }, 1.0 },
        { "four at one half",     { 0.5f, 0.5f, 0.5f, 0.0f, 0.0f, 0.5f }, 0.5 },
        { "every tone component", { 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f }, 1.0 / 6.0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Oscillator oscillator;
        oscillator.set (allGainsZero);

        for (size_t i = 0; i < std::size (components); ++i)
            oscillator.set ({ { components[i], c.gains[i] } });

        oscillator.vco.startNote (57);
        const auto out = oscillator.render (samples, frequencyHz);

        for (int n = 0; n < samples; ++n)
        {
            auto expected = 0.0;

            for (size_t i = 0; i < std::size (components); ++i)
                expected += (double) c.gains[i] * alone[i][(size_t) n];

            // Only the order of the additions differs from the oscillator's.
            ASSERT_NEAR (out[(size_t) n], c.expectedScale * expected, 1.0e-12) << "sample " << n;
        }
    }

    // Noise at its maximum of 3 alone is scaled by 1/3 back to its table's
    // range of [-0.5, 0.5).
    Oscillator noisy;
    noisy.set (allGainsZero);
    noisy.set ({ { "NoiseGain", 3.0f } });
    noisy.vco.startNote (57);
    auto peak = 0.0;

    for (auto x : noisy.render (44100, frequencyHz))
        peak = std::max (peak, std::abs (x));

    EXPECT_LE (peak, 0.5 + 1.0e-12);
    EXPECT_GT (peak, 0.49);
}

TEST (VCO, AllGainsZeroIsSilentWhileThePhasesRunOn)
{
    // 1000 cycles of 441 Hz would bring the phase back to 0; 440 Hz does not.
    constexpr double frequencyHz = 440.0;
    Oscillator oscillator;
    oscillator.set ({ { "LFODepth", 0.8f }, { "LFOFrequency", 5.0f }, { "PWMRate", 0.2f } });
    oscillator.set (allGainsZero);
    oscillator.vco.startNote (69);

    const auto silent = oscillator.render (1000, frequencyHz);

    for (int n = 0; n < (int) silent.size(); ++n)
        ASSERT_EQ (silent[(size_t) n], 0.0) << "sample " << n;

    // The sine, turned up without a new note, carries on where its phase ran to.
    oscillator.set ({ { "SineGain", 1.0f } });
    const auto heard = oscillator.render (1000, frequencyHz);

    for (int n = 0; n < (int) heard.size(); ++n)
        ASSERT_NEAR (heard[(size_t) n], pureSine (frequencyHz, 1000 + n, 44100.0), interpolationTolerance) << "sample " << n;
}

TEST (VCO, OctaveSawRestsWithItsPhaseAboveAQuarterOfTheRate)
{
    struct Case { bool octaveUp; double highHz; bool phaseStandsStill; };

    // Half of 44.1 kHz is 22050 Hz, which an octave-up saw reaches above
    // 11025 Hz. Tables that high hold no saw partial at all, so the rest
    // shows in the phase: a resting saw comes back where it stopped.
    const Case cases[] {
        { true,  11026.0, true },
        { true,  20000.0, true },
        { true,  11000.0, false },
        { false, 12000.0, false },
    };

    constexpr int highSamples = 1000, lowSamples = 1000;
    constexpr double lowHz = 110.0;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << (c.octaveUp ? "octave up, " : "no octave, ") << c.highHz << " Hz");

        // jumped plays high, then low; direct plays low at once.
        Oscillator jumped, direct;

        for (auto* oscillator : { &jumped, &direct })
        {
            oscillator->set ({ { "OctaveSaw", c.octaveUp ? 1.0f : 0.0f } });
            oscillator->set (allGainsZero);
            oscillator->set ({ { "SawGain", 1.0f } });
            oscillator->vco.startNote (60);
        }

        for (auto x : jumped.render (highSamples, c.highHz))
            ASSERT_EQ (x, 0.0);

        const auto afterJump = jumped.render (lowSamples, lowHz);
        const auto fromStart = direct.render (lowSamples, lowHz);

        // Past the direct note's fade-in both read the same phases, or not.
        const std::vector<double> jumpedTail (afterJump.begin() + 100, afterJump.end());
        const std::vector<double> directTail (fromStart.begin() + 100, fromStart.end());

        if (c.phaseStandsStill)
            EXPECT_EQ (jumpedTail, directTail);
        else
            EXPECT_NE (jumpedTail, directTail);
    }
}

TEST (VCO, PulseIsHighForItsWidthAtTwoMinusTwiceTheWidth)
{
    // 90 Hz is a cycle of exactly 490 samples at 44.1 kHz, starting at phase 0.
    constexpr double frequencyHz = 90.0;
    constexpr int cycle = 490, cycleStart = 10 * cycle;

    for (auto width : { 0.5f, 0.25f, 0.1f })
    {
        SCOPED_TRACE (testing::Message() << "width " << width);
        Oscillator oscillator;
        oscillator.set (allGainsZero);
        oscillator.set ({ { "LFODepth", 0.0f }, { "PWMRate", width }, { "PWMGain", 1.0f } });
        oscillator.vco.startNote (40);

        const auto out = oscillator.render (cycleStart + cycle, frequencyHz);
        const auto at = [&] (double cyclePhase) { return out[(size_t) (cycleStart + (int) std::lround (cyclePhase * cycle))]; };

        // The rising saw and one a width later part in the half-cycle before
        // the rising saw jumps, so the pulse is high there. The tolerance
        // covers the ripple of 200 band-limited partials mid-plateau.
        EXPECT_NEAR (at (0.5 - 0.5 * width), 2.0 - 2.0 * width, 0.03);
        EXPECT_NEAR (at (1.0 - 0.5 * width), -2.0 * width, 0.03);

        auto sum = 0.0;

        for (int n = cycleStart; n < cycleStart + cycle; ++n)
            sum += out[(size_t) n];

        EXPECT_NEAR (sum / cycle, 0.0, 1.0e-3);
    }
}

TEST (VCO, StartPhaseChangeResetsThePhasesTwentyMillisecondsLaterOnlyWhenHeard)
{
    struct Case
    {
        const char* name;
        const char* changed;
        float newValue;
        const char* gain;
        float gainValue;
        double sampleRate;
        int expectedDelay;            // samples until the reset; 0 = no reset
        int secondChangeAt = -1;      // a further change restarts the wait
    };

    // ceil (0.02 N): 882 samples at 44.1 kHz, 960 at 48 kHz.
    const Case cases[] {
        { "saw phase, saw heard",        "SawPhase",  0.5f,  "SawGain", 1.0f, 44100.0, 882 },
        { "saw phase, saw muted",        "SawPhase",  0.5f,  "SawGain", 0.0f, 44100.0, 0 },
        { "sub phase, sub heard",        "SubPhase",  0.25f, "SubGain", 1.0f, 44100.0, 882 },
        { "pulse phase, pulse heard",    "PWMPhase",  0.75f, "PWMGain", 1.0f, 44100.0, 882 },
        { "pulse phase, pulse muted",    "PWMPhase",  0.75f, "PWMGain", 0.0f, 44100.0, 0 },
        { "saw octave, saw heard",       "OctaveSaw", 0.0f,  "SawGain", 1.0f, 44100.0, 882 },
        { "saw octave, saw muted",       "OctaveSaw", 0.0f,  "SawGain", 0.0f, 44100.0, 0 },
        { "saw phase at 48 kHz",         "SawPhase",  0.5f,  "SawGain", 1.0f, 48000.0, 960 },
        { "saw phase changed twice",     "SawPhase",  0.5f,  "SawGain", 1.0f, 44100.0, 500 + 882, 500 },
    };

    constexpr double frequencyHz = 440.0;
    constexpr int before = 1000, after = 2500;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);

        // changed receives the change; unchanged is its twin without it.
        Oscillator changed (c.sampleRate), unchanged (c.sampleRate);

        for (auto* oscillator : { &changed, &unchanged })
        {
            oscillator->set (allGainsZero);
            oscillator->set ({ { "SineGain", 1.0f }, { c.gain, c.gainValue } });
            oscillator->vco.startNote (69);
            oscillator->render (before, frequencyHz);
        }

        changed.set ({ { c.changed, c.newValue } });
        std::vector<double> out;

        for (int n = 0; n < after; ++n)
        {
            if (n == c.secondChangeAt)
                changed.set ({ { c.changed, 0.5f * c.newValue } });

            out.push_back (changed.vco.render (frequencyHz));
        }

        if (c.expectedDelay == 0)
        {
            EXPECT_EQ (out, unchanged.render (after, frequencyHz));
            continue;
        }

        // From the reset on, the oscillator plays as a note started at that
        // sample with the final settings would, once its fade-in is over.
        Oscillator fresh (c.sampleRate, 1);
        fresh.set (allGainsZero);
        fresh.set ({ { c.changed, c.secondChangeAt < 0 ? c.newValue : 0.5f * c.newValue },
                     { "SineGain", 1.0f }, { c.gain, c.gainValue } });
        fresh.vco.startNote (69);
        const auto restarted = fresh.render (after - c.expectedDelay + 1, frequencyHz);

        for (int j = 100; j < (int) restarted.size(); ++j)
            ASSERT_EQ (out[(size_t) (c.expectedDelay - 1 + j)], restarted[(size_t) j]) << "sample " << j << " after the reset";
    }
}

TEST (VCO, NoteStartedWhileAResetIsPendingPlaysWithoutALaterJump)
{
    // A start phase changed between notes (as loading a sound does) starts
    // the 20 ms wait; the next note resets the phases itself, so it must play
    // exactly like a note of an oscillator that never had a reset pending.
    struct Case { const char* changed; float newValue; const char* gain; double sampleRate; };

    for (const auto& c : { Case { "SawPhase", 0.5f, "SawGain", 48000.0 }, Case { "SubPhase", 0.25f, "SubGain", 44100.0 },
                           Case { "OctaveSaw", 0.0f, "SawGain", 44100.0 } })
    {
        SCOPED_TRACE (c.changed);
        Oscillator pending (c.sampleRate), settled (c.sampleRate);

        pending.set (allGainsZero);
        pending.set ({ { "SineGain", 1.0f }, { c.gain, 1.0f }, { c.changed, c.newValue } });
        settled.set (allGainsZero);
        settled.set ({ { c.changed, c.newValue }, { "SineGain", 1.0f }, { c.gain, 1.0f } });

        pending.vco.startNote (69);
        settled.vco.startNote (69);

        const auto samples = (int) (0.05 * c.sampleRate);
        const auto heard = pending.render (samples, 440.0), expected = settled.render (samples, 440.0);
        const auto firstDifference = std::mismatch (heard.begin(), heard.end(), expected.begin()).first - heard.begin();
        EXPECT_EQ (firstDifference, samples);
    }
}

TEST (VCO, NegativeFrequenciesAliasNoMoreThanPositiveOnes)
{
    // Deep FM can push a layer's frequency below 0, which reads the tables
    // backwards: the same partials, so the same band limit. At these
    // frequencies the output repeats every 49 samples, so over 900 periods
    // all its energy lies on multiples of 900 Hz; what is not on a harmonic
    // of the note is aliasing.
    struct Case { const char* gain; double frequencyHz; int harmonicEvery; };

    for (const auto& c : { Case { "SawGain", 9000.0, 10 }, Case { "SawGain", 2700.0, 3 }, Case { "OddGain", 2700.0, 3 },
                           Case { "PWMGain", 1800.0, 2 } })
    {
        SCOPED_TRACE (testing::Message() << c.gain << " at " << c.frequencyHz << " Hz");
        std::array<double, 2> aliasDb {};

        for (const auto sign : { 1, -1 })
        {
            Oscillator oscillator;
            oscillator.set ({ { "OctaveSaw", 0.0f } });
            oscillator.set (allGainsZero);
            oscillator.set ({ { c.gain, 1.0f } });
            oscillator.vco.startNote (69);
            oscillator.render (4410, sign * c.frequencyHz);   // past the fade-in
            const auto out = oscillator.render (44100, sign * c.frequencyHz);

            auto onHarmonics = 0.0, offHarmonics = 0.0;

            for (int line = 1; line <= 24; ++line)
            {
                double re = 0.0, im = 0.0;

                for (size_t n = 0; n < out.size(); ++n)
                {
                    const auto phase = juce::MathConstants<double>::twoPi * 900.0 * line * (double) n / 44100.0;
                    re += out[n] * std::cos (phase);
                    im += out[n] * std::sin (phase);
                }

                (line % c.harmonicEvery == 0 ? onHarmonics : offHarmonics) += re * re + im * im;
            }

            aliasDb[sign > 0 ? 0 : 1] = 10.0 * std::log10 (offHarmonics / onHarmonics + 1.0e-30);
        }

        EXPECT_LT (aliasDb[0], -40.0);
        EXPECT_NEAR (aliasDb[1], aliasDb[0], 1.0);
    }
}

TEST (VCO, PhaseJitterDetunesOnlyWhenTurnedOn)
{
    constexpr double frequencyHz = 440.0;

    for (auto jitter : { 0.0f, 1.0f })
    {
        SCOPED_TRACE (testing::Message() << "jitter " << jitter);
        Oscillator oscillator;
        oscillator.set (allGainsZero);
        oscillator.set ({ { "SineGain", 1.0f }, { "PhaseJitter", jitter } });
        oscillator.vco.startNote (69);

        const auto out = oscillator.render (44100, frequencyHz);
        auto deviation = 0.0;
        auto upwardCrossings = 0;

        for (int n = 100; n < (int) out.size(); ++n)
        {
            deviation = std::max (deviation, std::abs (out[(size_t) n] - pureSine (frequencyHz, n, 44100.0)));

            if (out[(size_t) n - 1] < 0.0 && out[(size_t) n] >= 0.0)
                ++upwardCrossings;
        }

        if (jitter == 0.0f)
        {
            EXPECT_LT (deviation, interpolationTolerance);
        }
        else
        {
            // At most (0.001 + 0.005 * 0.5) * 440 = 1.54 Hz off, but audibly so.
            EXPECT_GT (deviation, 1.0e-3);
            EXPECT_NEAR (upwardCrossings, 439, 2);   // 440 Hz over 44000 samples
        }
    }
}

TEST (VCO, ExtremeAndRandomSettingsGiveFiniteOutput)
{
    Oscillator oscillator;
    juce::Array<juce::AudioProcessorParameter*> parameters;

    for (auto* parameter : oscillator.processor.getParameters())
    {
        const auto id = dynamic_cast<juce::AudioProcessorParameterWithID*> (parameter)->paramID;

        if (id.startsWith ("VCO0") && id != "VCO0LinkGroup")
            parameters.add (parameter);
    }

    ASSERT_GT (parameters.size(), 30);
    juce::Random random (7);

    for (int round = 0; round < 40; ++round)
    {
        for (auto* parameter : parameters)
        {
            // Every third round pins each parameter to an end of its range.
            const auto normalised = round % 3 == 0 ? (float) random.nextInt (2) : random.nextFloat();
            parameter->setValueNotifyingHost (normalised);
        }

        oscillator.vco.update (0);

        if (round % 4 == 0)
            oscillator.vco.startNote (random.nextInt (128));

        for (int n = 0; n < 500; ++n)
        {
            // Negative (frequency modulation can pull a pitch through zero)
            // up to just below half the rate.
            const auto frequencyHz = -30000.0 + 52049.0 * random.nextDouble();
            const auto out = oscillator.vco.render (frequencyHz);
            ASSERT_TRUE (std::isfinite (out)) << "round " << round << ", sample " << n;
            ASSERT_LT (std::abs (out), 10.0) << "round " << round << ", sample " << n;
        }
    }
}

// The voice renders runs of samples in three steps (phases, reads, mix) and
// relies on them giving render()'s bits, for any settings, frequencies out
// of range, silent samples, phase resets and runs of any length.
TEST (VCO, RunsInStepsGiveTheBitsOfRenderingSampleBySample)
{
    Oscillator oscillator (48000.0);
    juce::Array<juce::AudioProcessorParameter*> parameters;

    for (auto* parameter : oscillator.processor.getParameters())
    {
        const auto id = dynamic_cast<juce::AudioProcessorParameterWithID*> (parameter)->paramID;

        if (id.startsWith ("VCO0") && id != "VCO0LinkGroup")
            parameters.add (parameter);
    }

    juce::Random random (11);
    VCO::Chunk chunk;
    std::array<double, VCO::maxChunkSamples> frequencies {}, expected {}, actual {};
    std::array<bool, VCO::maxChunkSamples> silent {};

    for (int round = 0; round < 24; ++round)
    {
        // Random settings, every third round at the ends of the ranges; a
        // new start phase then resets the phases in the middle of some run.
        for (auto* parameter : parameters)
            parameter->setValueNotifyingHost (round % 3 == 0 ? (float) random.nextInt (2) : random.nextFloat());

        oscillator.vco.update (0);

        if (round % 4 == 0)
            oscillator.vco.startNote (random.nextInt (128));

        // The twin has the same phases, LFO, noise and jitter state.
        auto& steps = oscillator.vco;
        VCO reference (steps);

        for (int run = 0; run < 40; ++run)
        {
            const auto count = 1 + random.nextInt (VCO::maxChunkSamples);

            for (int k = 0; k < count; ++k)
            {
                const auto n = (size_t) k;

                // Mostly audible pitches; some negative (FM through zero), some
                // far out, some at or above half the rate, as the voice may pass.
                const auto kind = random.nextInt (10);
                frequencies[n] = kind < 7 ? 20.0 + 4000.0 * random.nextDouble()
                               : kind < 9 ? -30000.0 + 80000.0 * random.nextDouble()
                                          : 23990.0 + 20.0 * random.nextDouble();
                silent[n] = random.nextInt (8) == 0;

                if (silent[n])
                    reference.advanceLfo (1.0);
                else
                    expected[n] = reference.render (frequencies[n]);
            }

            for (int k = 0; k < count; ++k)
            {
                if (silent[(size_t) k])
                    steps.skipSample (chunk, k);
                else
                    steps.prepareSample (chunk, k, frequencies[(size_t) k]);
            }

            steps.readChunk (chunk, count);

            for (int k = 0; k < count; ++k)
            {
                const auto n = (size_t) k;

                if (silent[n])
                    continue;

                actual[n] = steps.mixSample (chunk, k);
                ASSERT_EQ (std::bit_cast<std::uint64_t> (actual[n]), std::bit_cast<std::uint64_t> (expected[n]))
                    << "round " << round << ", run " << run << ", sample " << k << ": " << actual[n] << " against " << expected[n];
            }
        }
    }
}

// A muted component keeps moving as if it stepped on every sample (at f, the
// saw at 2 f, each wrapped with N - 1), and sounds again from there, through
// pitch changes, backward FM and long rests alike.
TEST (VCO, MutedComponentSoundsAgainWhereItsStepsWouldHaveTakenIt)
{
    struct Case
    {
        const char* name;
        const char* gain;
        VCO::Chunk::Component component;
        double rate;   // of f
    };

    const Case cases[] {
        { "odd",   "OddGain",  VCO::Chunk::odd,    1.0 },
        { "even",  "EvenGain", VCO::Chunk::even,   1.0 },
        { "saw",   "SawGain",  VCO::Chunk::saw,    2.0 },
        { "sub",   "SubGain",  VCO::Chunk::sub,    1.0 },
        { "pulse", "PWMGain",  VCO::Chunk::rising, 1.0 },
    };

    constexpr double sampleRate = 48000.0, wrapLength = sampleRate - 1.0;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Oscillator oscillator (sampleRate);
        oscillator.set (allGainsZero);
        oscillator.set ({ { "SineGain", 1.0f }, { "SawPhase", 0.3f }, { "SubPhase", 0.6f }, { "PWMPhase", 0.9f } });
        oscillator.vco.startNote (60);

        auto expected = oscillator.vco.phaseOf (c.component);

        for (int round = 0; round < 3; ++round)
        {
            // A sweep through deep, partly negative FM and back.
            for (int n = 0; n < 20000; ++n)
            {
                const auto f = 300.0 + 2500.0 * std::sin (0.001 * n + round);
                oscillator.vco.render (f);
                expected = MultiTableGenerator::advancedWrapped (expected, c.rate * f, wrapLength);
            }

            ASSERT_NEAR (oscillator.vco.phaseOf (c.component), expected, 1.0e-6);
        }

        // Sounding, it goes on from there.
        oscillator.set ({ { c.gain, 0.5f } });
        EXPECT_NEAR (oscillator.vco.phaseOf (c.component), expected, 1.0e-6);

        // A new note starts every component at its start phase.
        oscillator.set ({ { c.gain, 0.0f } });
        oscillator.render (1000, 440.0);
        oscillator.vco.startNote (62);
        Oscillator fresh (sampleRate);
        fresh.set (allGainsZero);
        fresh.set ({ { "SineGain", 1.0f }, { "SawPhase", 0.3f }, { "SubPhase", 0.6f }, { "PWMPhase", 0.9f } });
        fresh.vco.startNote (62);
        EXPECT_EQ (oscillator.vco.phaseOf (c.component), fresh.vco.phaseOf (c.component));
    }
}
