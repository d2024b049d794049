#include "TestHelpers.h"
#include "dsp/Chorus.h"
#include "dsp/Metronome.h"
#include "dsp/StereoDelay.h"
#include "parameters/SynthParameters.h"
#include "synth/Synth.h"

using namespace testing_support;

namespace
{
    // Feeds an impulse (or silence) and collects the left output.
    template <typename Effect>
    std::vector<double> impulseResponse (Effect& effect, int samples, int impulseAt = 0)
    {
        std::vector<double> out;

        for (int i = 0; i < samples; ++i)
        {
            auto left = i == impulseAt ? 1.0 : 0.0, right = left;
            effect.process (left, right);
            out.push_back (left);
        }

        return out;
    }

    double sumOver (const std::vector<double>& x, size_t from, size_t to)
    {
        auto sum = 0.0;
        for (auto i = from; i < std::min (to, x.size()); ++i)
            sum += x[i];
        return sum;
    }
}

TEST (StereoDelay, RepeatsEveryDelayTimeAtTheFeedbackLevel)
{
    TrivakII processor;
    setParameter (processor, "SynthDelayLeftTime", 0.25f);
    setParameter (processor, "SynthDelayFeed", 0.5f);
    setParameter (processor, "SynthDelayMix", 1.0f);

    StereoDelay delay (*processor.synthGroup);
    delay.prepare (44100.0);
    // Let the line refill after its time was set, then send the impulse.
    const auto out = impulseResponse (delay, 4 * 11025 + 11025 + 200, 11025);

    // The 6 kHz input filter smears each repeat, but passes DC at unity: the
    // area of each echo halves, starting 11025 samples after the last.
    for (int echo = 1; echo <= 3; ++echo)
    {
        SCOPED_TRACE (echo);
        const auto at = (size_t) (11025 + echo * 11025);
        EXPECT_NEAR (sumOver (out, at - 2, at + 100), std::pow (0.5, echo - 1), 2.0e-3);
        EXPECT_NEAR (sumOver (out, at - 3000, at - 2), 0.0, 1.0e-9);
    }
}

TEST (StereoDelay, RepeatsStayFiniteAtRatesBelowTwiceItsLowPass)
{
    // The 6 kHz input filter lies above half of these rates.
    TrivakII processor;
    setParameter (processor, "SynthDelayLeftTime", 0.1f);
    setParameter (processor, "SynthDelayFeed", 0.9f);
    setParameter (processor, "SynthDelayMix", 1.0f);

    for (const auto rate : { 11025.0, 8000.0 })
    {
        SCOPED_TRACE (rate);
        StereoDelay delay (*processor.synthGroup);
        delay.prepare (rate);
        const auto out = impulseResponse (delay, (int) rate, (int) (0.1 * rate));

        EXPECT_TRUE (std::all_of (out.begin(), out.end(), [] (double x) { return std::isfinite (x) && std::abs (x) <= 1.0; }));
        EXPECT_GT (sumOver (out, (size_t) (0.2 * rate) - 2, (size_t) (0.2 * rate) + 100), 0.9);   // the first echo passes DC at unity
    }
}

TEST (StereoDelay, TimeChangesRefillWithSilenceAndLongTimesGrowTheLine)
{
    TrivakII processor;
    setParameter (processor, "SynthDelayLeftTime", 0.1f);
    setParameter (processor, "SynthDelayMix", 1.0f);
    setParameter (processor, "SynthDelayFeed", 0.0f);

    StereoDelay delay (*processor.synthGroup);
    delay.prepare (44100.0);

    // Fill the line with a constant, then move the time: the old content is
    // not heard; the line is silent for the new delay, then the input returns.
    for (int i = 0; i < 44100; ++i)
    {
        auto l = 1.0, r = 1.0;
        delay.process (l, r);
    }

    setParameter (processor, "SynthDelayLeftTime", 0.5f);
    ASSERT_TRUE (delay.update());

    std::vector<double> wet;
    for (int i = 0; i < 44100; ++i)
    {
        auto l = 1.0, r = 1.0;
        delay.process (l, r);
        wet.push_back (l - 1.0);
    }

    EXPECT_EQ (sumOver (wet, 0, 22049), 0.0);
    EXPECT_NEAR (wet[22100], 1.0, 1.0e-6);

    // Synced at 20 beats per minute the longest division is 9 s: beyond the
    // line's second, so it grows to twice that and starts empty.
    setParameter (processor, "SynthTempo", 20.0f);
    setParameter (processor, "SynthDelaySync", 1.0f);
    setParameter (processor, "SynthDelayLeftTime", 1.0f);
    ASSERT_TRUE (delay.update());
    EXPECT_NEAR (delay.leftSeconds, 9.0, 1.0e-6);   // a third of a beat per cycle, as a float
    EXPECT_DOUBLE_EQ (delay.leftLine.capacitySeconds, 2.0 * delay.leftSeconds);
    EXPECT_EQ (delay.leftLine.buffer.size(), (size_t) std::ceil (44100.0 * delay.leftLine.capacitySeconds));
    EXPECT_EQ (*std::max_element (delay.leftLine.buffer.begin(), delay.leftLine.buffer.end()), 0.0);
}

TEST (StereoDelay, SyncedTimesFollowTheTempo)
{
    TrivakII processor;
    setParameter (processor, "SynthDelaySync", 1.0f);
    StereoDelay delay (*processor.synthGroup);
    delay.prepare (48000.0);

    struct Case { float time; float tempo; double seconds; };

    for (const auto& c : { Case { 1.0f, 120.0f, 1.5 }, Case { 0.0f, 120.0f, 60.0 / (120.0 * 12.0) },
                           Case { 0.7f, 90.0f, 60.0 / (90.0 * 1.0) } })
    {
        SCOPED_TRACE (testing::Message() << c.time << " at " << c.tempo);
        setParameter (processor, "SynthTempo", c.tempo);
        setParameter (processor, "SynthDelayLeftTime", c.time);
        delay.update();
        EXPECT_NEAR (delay.leftSeconds, c.seconds, 1.0e-6);
    }
}

TEST (Chorus, MixZeroIsTransparentAndDepthSetsTheSlowestRate)
{
    TrivakII processor;
    Chorus chorus (*processor.synthGroup);
    chorus.prepare (44100.0);

    juce::Random random (3);
    for (int i = 0; i < 5000; ++i)
    {
        const auto inL = random.nextDouble() - 0.5, inR = random.nextDouble() - 0.5;
        auto l = inL, r = inR;
        chorus.process (l, r);
        ASSERT_EQ (l, inL);
        ASSERT_EQ (r, inR);
    }

    setParameter (processor, "SynthChorusDepth", 0.075f);
    setParameter (processor, "SynthChorusFreq", 0.1f);
    EXPECT_TRUE (chorus.update());
    EXPECT_NEAR (chorus.rateA, 0.3, 1.0e-8);
    EXPECT_NEAR (chorus.rateB, 0.3003, 1.0e-7);
    EXPECT_FALSE (chorus.update());   // nothing changed

    setParameter (processor, "SynthChorusMix", 0.5f);
    EXPECT_TRUE (chorus.updateMix());
    auto l = 0.25, r = 0.25;
    chorus.process (l, r);
    EXPECT_NE (l, r);   // the chorus enters the channels with opposite signs
}

TEST (Metronome, ClicksTenMillisecondsOnEveryBeat)
{
    Metronome metronome;
    metronome.prepare (44100.0);
    metronome.setTempo (120.0);

    juce::AudioBuffer<float> buffer (2, 3 * 22051);
    buffer.clear();
    metronome.process (buffer, 0, buffer.getNumSamples());

    for (int beat = 0; beat < 3; ++beat)
    {
        SCOPED_TRACE (beat);
        const auto start = beat * 22051;
        EXPECT_GT (buffer.getMagnitude (0, start, 441), 0.05f);
        EXPECT_EQ (buffer.getMagnitude (0, start + 441, 22051 - 441), 0.0f);
        EXPECT_LE (buffer.getMagnitude (0, start, 441), 0.15f);   // noise of +-0.5 at 0.3
    }

    for (int i = 0; i < buffer.getNumSamples(); ++i)
        ASSERT_EQ (buffer.getSample (0, i), buffer.getSample (1, i));
}

TEST (EffectsFrame, StructuralChangesWaitThenCrossfadeWhileMixChangesAreImmediate)
{
    TrivakII processor;
    processor.prepareToPlay (44100.0, 256);
    auto& pair = processor.synth->delay;

    const auto run = [&pair] (int samples)
    {
        const juce::ScopedLock sl (pair.lock);
        for (int i = 0; i < samples; ++i)
        {
            auto l = 0.0, r = 0.0;
            pair.process (l, r);
        }
    };

    // Preparing re-sends every setting, which leaves a deferred update; let it pass.
    run (2 * 4410 + 1);
    ASSERT_EQ (pair.pending, 0);
    ASSERT_EQ (pair.fadeCount, 0.0);

    setParameter (processor, "SynthDelayMix", 0.5f);
    EXPECT_EQ (pair.pending, 0);   // a mix change applies at once
    EXPECT_DOUBLE_EQ (pair.units[(size_t) pair.active]->wetGain, 0.5);

    setParameter (processor, "SynthDelayLeftTime", 0.3f);
    EXPECT_EQ (pair.pending, 4410);
    const auto before = pair.active;

    run (4409);
    EXPECT_EQ (pair.fadeCount, 0.0);
    run (1);   // the update lands on the idle unit and its fade-in starts with this sample
    EXPECT_DOUBLE_EQ (pair.fadeCount, 4409.0);
    EXPECT_NEAR (pair.units[(size_t) (1 - before)]->leftSeconds, 0.3, 1.0e-6);
    EXPECT_NEAR (pair.units[(size_t) before]->leftSeconds, 0.2, 1.0e-6);
    run (4408);
    EXPECT_EQ (pair.active, before);
    run (1);
    EXPECT_EQ (pair.active, 1 - before);
}

TEST (EffectsFrame, ReturningToThePreviousDelayTimeCrossfadesInsteadOfCuttingTheEchoes)
{
    TrivakII processor;
    processor.prepareToPlay (44100.0, 256);
    auto& pair = processor.synth->delay;
    setParameter (processor, "SynthDelayMix", 0.5f);
    setParameter (processor, "SynthDelayFeed", 0.0f);

    // A steady 110 Hz tone through the pair; the left output is kept.
    std::vector<double> out;
    const auto run = [&pair, &out] (int samples)
    {
        const juce::ScopedLock sl (pair.lock);

        for (int i = 0; i < samples; ++i)
        {
            auto l = 0.5 * std::sin (juce::MathConstants<double>::twoPi * 110.0 * (double) out.size() / 44100.0), r = l;
            pair.process (l, r);
            out.push_back (l);
        }
    };

    // Energy above the tone: the squared second difference, which a step
    // raises far above that of a smooth signal.
    const auto highBand = [&out] (size_t from, size_t to)
    {
        auto sum = 0.0;
        for (auto i = from; i < to; ++i)
            sum += std::pow (out[i] - 2.0 * out[i - 1] + out[i - 2], 2.0);
        return sum;
    };

    setParameter (processor, "SynthDelayLeftTime", 0.2f);
    run (44100);
    setParameter (processor, "SynthDelayLeftTime", 0.3f);
    run (44100);
    const auto steady = highBand (out.size() - 4410, out.size());

    // Back to 0.2 s, which the idle unit still has: after the 0.1 s wait the
    // echo fades out over 0.1 s while that unit refills. Cut in one sample,
    // it raised this band by 6.4 dB over the 0.1 s.
    setParameter (processor, "SynthDelayLeftTime", 0.2f);
    const auto returned = out.size() + 4410;
    run (44100);

    EXPECT_LT (juce::Decibels::gainToDecibels (highBand (returned - 10, returned + 4410) / steady) * 0.5, 1.0);
    EXPECT_NEAR (pair.units[(size_t) pair.active]->leftSeconds, 0.2, 1.0e-6);

    // Once refilled, the echo of the new time is back at its level.
    auto rms = 0.0;
    for (auto i = out.size() - 4410; i < out.size(); ++i)
        rms += out[i] * out[i];
    EXPECT_GT (std::sqrt (rms / 4410.0), 0.4);
}
