/*
 * Tests of the LFOModulated voice module, driven through a fixture that binds it to the "TVA0LFO"
 * parameter set of a real processor. Each test sets parameters, starts a note, then steps lfoValue
 * or lfoFactor one sample at a time and checks the LFO's phase, counter and the depth and
 * frequency targets. The cases cover zero depth, controller-driven depth against the delay, the
 * delay's fade-in, controller selection, tempo sync and the frequency ramp.
 */
#include "dsp/VoiceModuleTestHelpers.h"
#include "dsp/LFOModulated.h"
#include "parameters/TVAParameters.h"

#include <cmath>

using voice_module_testing::ModuleFixture;

namespace
{
    // The amplifier's LFO set: depth limit 1, default depth 0, frequency 0.1 Hz.
    struct Lfo : public ModuleFixture<LFOModulated>
    {
        // The sample rate defaults to 44.1 kHz; the ramp test also passes 48 kHz to show the ramp
        // length scales with it.
        explicit Lfo (double sampleRate = 44100.0)
            : ModuleFixture (&TrivakII::tvaGroups, "TVA0LFO", 1.0, sampleRate) {}
    };
}

TEST (LFOModulated, DepthZeroGivesExactlyOneAndMovesNothing)
{
    Lfo f;
    f.set ("Frequency", 5.0f);
    f.play (60);

    // Snapshot taken after the note starts, so the loop below must leave phase, counter and
    // frequency exactly as they were: at depth zero the LFO is not advanced at all.
    const auto phase = f.module.lfo.phase;
    const auto counter = f.module.lfo.counter;
    const auto frequency = f.module.lfoFrequency.getCurrentValue();
    int notOne = 0, notZero = 0;

    for (int n = 0; n < 1000; ++n)
    {
        notOne += f.module.lfoFactor() != 1.0 ? 1 : 0;
        notZero += f.module.lfoValue() != 0.0 ? 1 : 0;
    }

    EXPECT_EQ (notOne, 0);
    EXPECT_EQ (notZero, 0);
    EXPECT_EQ (f.module.lfo.phase, phase);
    EXPECT_EQ (f.module.lfo.counter, counter);
    EXPECT_EQ (f.module.lfoFrequency.getCurrentValue(), frequency);
}

TEST (LFOModulated, ControllerDrivenDepthIgnoresTheDelayAndStaysWithinTheLimit)
{
    Lfo f;
    f.set ("Frequency", 5.0f);
    f.set ("Delay", 1.0f);
    f.set ("Depth", 0.5f);
    f.set ("ModWheelDepth", 0.5f);
    f.set ("VeloDepth", 1.0f);

    struct Case { const char* name; double modWheel, velocity; bool delayed; double depth; };

    // The base depth 0.5 plus the mod wheel's 0.5 reaches the limit of 1, and adding velocity on
    // top still reads 1. With the wheel down, the 1 s delay stays in force.
    for (const auto& c : { Case { "wheel down: delayed", 0.0, 0.0, true, 0.5 },
                           Case { "wheel up: at once, depth 1", 1.0, 0.0, false, 1.0 },
                           Case { "wheel up and velocity: still 1", 1.0, 1.0, false, 1.0 } })
    {
        SCOPED_TRACE (c.name);
        f.module.modWheel = c.modWheel;
        f.play (60, c.velocity);

        EXPECT_EQ (f.module.lfoDepth.getTargetValue(), c.depth);

        int nonZero = 0;

        for (int n = 0; n < 1000; ++n)
            nonZero += f.module.lfoValue() != 0.0 ? 1 : 0;

        // 1000 samples is about 23 ms, well inside the 1 s delay, so the delayed case must read
        // all zeros and the others no zeros.
        EXPECT_EQ (nonZero, c.delayed ? 0 : 1000);
    }
}

TEST (LFOModulated, DelayIsSilentThenFadesInOverTheLastFifthOfASecond)
{
    // The same LFO twice, one with a 1 s delay: their ratio is the fade.
    Lfo delayed;
    // The second layer's group feeds a bare module that has no delay. Both layers get the same
    // depth and frequency, so the delay is their only difference.
    TVAParameters& otherGroup = *delayed.processor.tvaGroups[1];
    LFOModulated undelayed (otherGroup, 1.0);
    undelayed.setSampleRate (44100.0);

    for (const auto* layer : { "TVA0LFO", "TVA1LFO" })
    {
        testing_support::setParameter (delayed.processor, juce::String (layer) + "Depth", 1.0f);
        testing_support::setParameter (delayed.processor, juce::String (layer) + "Frequency", 3.0f);
    }

    delayed.set ("Delay", 1.0f);
    delayed.play (60);
    undelayed.startNote (60);
    undelayed.update (ControllerResponsive::updateAll);

    int zeros = 0, wrongFade = 0, notFull = 0;

    for (int n = 0; n < 50000; ++n)
    {
        const auto value = delayed.module.lfoValue();
        const auto reference = undelayed.lfoValue();

        // 35280 = 0.8 × 44100 silent samples, then 8820 = 0.2 × 44100 samples of linear fade. For
        // example, at n = 39690 the value is half the reference. From 44100 on, the two must match
        // exactly.
        if (n < 35280)
            zeros += value == 0.0 ? 1 : 0;
        else if (n < 44100)
            wrongFade += std::abs (value - reference * (n - 35280) / 8820.0) > 1.0e-6 ? 1 : 0;
        else
            notFull += value != reference ? 1 : 0;
    }

    EXPECT_EQ (zeros, 35280);
    EXPECT_EQ (wrongFade, 0);
    EXPECT_EQ (notFull, 0);
}

TEST (LFOModulated, OnlyTheSelectedControllerReachesTheLfo)
{
    Lfo f;
    // Only controller 64 is selected, so the update for controller 2 below must change neither the
    // depth nor the LFO's off state.
    f.set ("ControlNumber", 6.0f);   // "64-Sustain"
    f.set ("ControlDepth", 0.5f);
    f.set ("Frequency", 5.0f);
    f.play (60);
    ASSERT_EQ (f.module.lfoDepth.getTargetValue(), 0.0);

    f.setQuietly ("Frequency", 2.0f);   // only an update that recomputes will see it
    f.module.controllerValues[2] = 1.0;
    f.module.update (2);
    EXPECT_EQ (f.module.lfoDepth.getTargetValue(), 0.0);
    // Still 5 Hz, which shows the controller-2 update did not recompute the settings.
    EXPECT_DOUBLE_EQ (f.module.lfoFrequency.getTargetValue(), 5.0);
    EXPECT_TRUE (f.module.lfoOff);

    f.module.controllerValues[64] = 1.0;
    f.module.update (64);
    EXPECT_EQ (f.module.lfoDepth.getTargetValue(), 0.5);
    EXPECT_DOUBLE_EQ (f.module.lfoFrequency.getTargetValue(), 2.0);
    EXPECT_FALSE (f.module.lfoOff);
}

TEST (LFOModulated, SyncTurnsTheFrequencyRangeIntoTempoDivisions)
{
    struct Case { const char* name; float frequency, tempo; double expectedHz; };

    // At 120 BPM a beat lasts 0.5 s. A 1/32 triplet is 2 × 8 × 1.5 = 24 Hz, and a dotted half is 2
    // / 3 Hz, computed in float to match the exact comparison. At 90 BPM an eighth is 1.5 × 2 = 3
    // Hz.
    for (const auto& c : { Case { "top of the range: 1/32T", 10.0f, 120.0f, 24.0 },
                           Case { "bottom of the range: 1/2D", 0.0f, 120.0f, (double) (2.0f / 3.0f) },
                           Case { "middle: 1/8 at 90 BPM", 5.0f, 90.0f, 3.0 } })
    {
        SCOPED_TRACE (c.name);
        Lfo f;
        f.module.lfoGroup().tempo = c.tempo;
        f.set ("Depth", 1.0f);
        f.set ("Sync", 1.0f);
        f.set ("Frequency", c.frequency);

        EXPECT_EQ (f.module.lfoFrequency.getTargetValue(), c.expectedHz);
    }
}

TEST (LFOModulated, FrequencyChangeRampsOverTenMilliseconds)
{
    struct Case { double sampleRate; int rampSamples; };

    for (const auto& c : { Case { 44100.0, 441 }, Case { 48000.0, 480 } })
    {
        SCOPED_TRACE (testing::Message() << c.sampleRate);
        Lfo f (c.sampleRate);
        f.set ("Depth", 1.0f);
        f.set ("Frequency", 1.0f);
        f.play (60);

        // Runs one ramp's length first, so the 1 Hz start has settled before the change.
        for (int n = 0; n < c.rampSamples; ++n)
            f.module.lfoValue();

        f.set ("Frequency", 5.0f);

        // Each sample moves the phase by that sample's frequency.
        std::vector<double> increments;

        for (int n = 0; n < c.rampSamples + 10; ++n)
        {
            const auto before = f.module.lfo.phase;
            f.module.lfoValue();
            increments.push_back (f.module.lfo.phase - before);
        }

        // The phase moves by the current frequency each sample, so the first step after the change
        // lies just above 1. The step reaches exactly 5 at index rampSamples - 1, i.e. after 10
        // ms.
        EXPECT_GT (increments.front(), 1.0);
        EXPECT_LT (increments.front(), 1.1);
        EXPECT_LT (increments[(size_t) c.rampSamples - 2], 5.0);
        EXPECT_DOUBLE_EQ (increments[(size_t) c.rampSamples - 1], 5.0);
        EXPECT_DOUBLE_EQ (increments.back(), 5.0);
    }
}
