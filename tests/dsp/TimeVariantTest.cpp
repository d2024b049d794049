/*
 * Checks the envelope generator on its own and the envelope side shared by the pitch, filter and
 * amplifier modules. The Envelope fixture plays a TimeVariant from the amplifier group "TVA0" and
 * steps its generator directly, while envelopeParameters fills a raw parameter set for the tests
 * that use an EnvelopeGenerator without any parameter group. Tests that drive the module's gain
 * call envelopeGain per sample, so the 1 ms start and end ramps show up there and not in
 * envelope.nextSample. The last test wires all three modules together and feeds random settings
 * through every parameter.
 */
#include "dsp/VoiceModuleTestHelpers.h"
#include "dsp/Pitch.h"
#include "dsp/TVA.h"
#include "dsp/TVF.h"
#include "dsp/TimeVariant.h"
#include "parameters/PitchParameters.h"
#include "parameters/TVAParameters.h"
#include "parameters/TVFParameters.h"

#include <cmath>

using voice_module_testing::ModuleFixture;

namespace
{
    // The envelope set of the amplifier group: depth 1 by default.
    struct Envelope : public ModuleFixture<TimeVariant>
    {
        // Takes the rate so the start-ramp test can check that the ramp length scales with it: 44
        // samples at 44100 Hz, 48 at 48000 Hz.
        explicit Envelope (double sampleRate = 44100.0)
            : ModuleFixture (&TrivakII::tvaGroups, "TVA0", 1.0, sampleRate) {}

        // Samples from note-off until the envelope is idle.
        int releaseSamples (int limit = 1000000)
        {
            // Steps the generator alone, bypassing the module's gain and its end ramp. A result
            // equal to the limit means the envelope never went idle; the limit keeps a stuck
            // envelope from hanging the test.
            int n = 0;

            while (! module.envelope.isIdle() && n < limit)
            {
                module.envelope.nextSample();
                ++n;
            }

            return n;
        }
    };

    // Only the five timing and level fields are set; every other field keeps the struct's
    // defaults.
    EnvelopeGenerator::Parameters envelopeParameters (float delay, float attack, float decay, float sustain, float release)
    {
        EnvelopeGenerator::Parameters p;
        p.delaySeconds = delay;
        p.attackSeconds = attack;
        p.decaySeconds = decay;
        p.sustainLevel = sustain;
        p.releaseSeconds = release;
        return p;
    }
}

TEST (EnvelopeGenerator, AttackClimbsInFloatStepsToTheSustainPeak)
{
    EnvelopeGenerator envelope;
    // The expected count of 4410 for 0.1 s implies the generator runs at 44100 Hz here. With decay
    // 0 the test expects the attack to stop at the sustain level of 0.5 and hold there.
    envelope.setParameters (envelopeParameters (0.0f, 0.1f, 0.0f, 0.5f, 0.1f));
    envelope.noteOn();

    int samplesToPeak = 0, notRising = 0;
    auto previous = 0.0f;

    // Bounded so that a generator that never reaches 0.5 fails on the count instead of looping
    // forever.
    while (samplesToPeak < 10000)
    {
        const auto value = envelope.nextSample();
        ++samplesToPeak;

        // The break comes before the rising check, so the sample that reaches the peak is counted
        // but not compared.
        if (value >= 0.5f)
            break;

        notRising += value > previous ? 0 : 1;
        previous = value;
    }

    // Float accumulation of the per-sample rate lands on the 4411th sample;
    // summing the same rate in double would land on the 4410th.
    EXPECT_EQ (samplesToPeak, 4411);
    EXPECT_EQ (notRising, 0);

    int notHeld = 0;

    // With no decay the level must sit on 0.5 exactly, not drift around it in float steps.
    for (int n = 0; n < 1000; ++n)
        notHeld += envelope.nextSample() == 0.5f ? 0 : 1;

    EXPECT_EQ (notHeld, 0);
}

TEST (EnvelopeGenerator, DelayHandsOverToTheFirstStageThatHasTime)
{
    struct Case { const char* name; EnvelopeGenerator::Parameters parameters; float lowest, highest; };

    // After 22050 silent samples: the first attack step, the first decay step
    // down from 1, or the sustain level at once.
    for (const auto& c : { Case { "attack", envelopeParameters (0.5f, 0.01f, 0.0f, 1.0f, 0.1f), 0.001f, 0.01f },
                           Case { "no attack: decay from 1", envelopeParameters (0.5f, 0.0f, 0.2f, 0.5f, 0.1f), 0.999f, 0.99999f },
                           Case { "no attack, no decay: sustain", envelopeParameters (0.5f, 0.0f, 0.0f, 0.7f, 0.1f), 0.7f, 0.7f } })
    {
        SCOPED_TRACE (c.name);
        EnvelopeGenerator envelope;
        envelope.setParameters (c.parameters);
        envelope.noteOn();

        int silent = 0;

        // A 0.5 s delay is 22050 samples, each of them exactly zero.
        for (int n = 0; n < 22050; ++n)
            silent += envelope.nextSample() == 0.0f ? 1 : 0;

        EXPECT_EQ (silent, 22050);

        const auto first = envelope.nextSample();
        EXPECT_GE (first, c.lowest);
        EXPECT_LE (first, c.highest);
    }
}

// Velocity and key speed shorten the stages down to 1 ms, not to nothing:
// a stage without time would step, and a note-off at a crest would click.
TEST (TimeVariant, FullSpeedShortensAttackDecayAndReleaseToOneMillisecond)
{
    struct Case { const char* name; float veloSpeed, kfSpeed; int note; double velocity; bool fullSpeed; };

    // KF speed counts keys above 56: (106 - 56) * 0.02 = 1, the same full speed as velocity 1 at
    // velo speed 1.
    for (const auto& c : { Case { "velocity 1 at velo speed 1", 1.0f, 0.0f, 60, 1.0, true },
                           Case { "velocity 0 at velo speed 1", 1.0f, 0.0f, 60, 0.0, false },
                           Case { "50 keys above 56 at KF speed 0.02", 0.0f, 0.02f, 106, 0.0, true },
                           Case { "keys below 56 are not sped up", 0.0f, 0.02f, 40, 0.0, false } })
    {
        SCOPED_TRACE (c.name);
        Envelope f;
        f.set ("Attack", 0.5f);
        f.set ("Decay", 0.5f);
        f.set ("Sustain", 0.6f);
        f.set ("Release", 1.0f);
        f.set ("VeloSpeed", c.veloSpeed);
        f.set ("KFSpeed", c.kfSpeed);
        f.play (c.note, c.velocity);

        int toSustain = 0;
        auto largestStep = 0.0f, previous = 0.0f;

        // Counts attack plus decay, the samples until the state switches to sustain; the cap of
        // 100000 ends a stage that never finishes.
        while (f.module.envelope.state != EnvelopeGenerator::State::sustain && toSustain < 100000)
        {
            const auto value = f.module.envelope.nextSample();
            largestStep = std::max (largestStep, std::abs (value - previous));
            previous = value;
            ++toSustain;
        }

        f.module.stopNote (0.0);
        const auto toIdle = f.releaseSamples();

        if (c.fullSpeed)
        {
            // 1 ms up to the peak of 1, 1 ms down to 0.6, 1 ms down to 0 (44.1 samples each).
            EXPECT_NEAR (toSustain, 90, 2);
            // 1 ms is 44.1 samples, so the release ends on the 45th.
            EXPECT_NEAR (toIdle, 45, 1);
            // A step below 1/44 shows each shortened stage still spans about 44 samples instead of
            // jumping in one step.
            EXPECT_LT (largestStep, 1.0f / 44.0f);
        }
        else
        {
            // A second each, within the float steps' rounding.
            EXPECT_NEAR (toSustain, 44100, 100);
            EXPECT_NEAR (toIdle, 44100, 100);
        }
    }
}

TEST (TimeVariant, ReleaseFallsFromTheLevelReachedAndFollowsThePedal)
{
    // Release 0.5 s, "Hold Release" 2 s, sustain level 1.
    struct Case { const char* name; float attackSeconds; int samplesBeforeOff; bool pedalBeforeOff; int pedalAfterSamples; int expected; };

    // Release 0.5 s is 22050 samples, and with the pedal down 0.5 + 2 s is 110250. Off during a 1
    // s attack at 11025 samples the level is near 0.25, yet the release still takes 22050 samples.
    // In the last case the pedal comes 4410 samples in, and the rest then takes 2 s, 88200
    // samples.
    for (const auto& c : { Case { "from sustain", 0.01f, 10000, false, -1, 22050 },
                           Case { "during the attack, from where it got to", 1.0f, 11025, false, -1, 22050 },
                           Case { "pedal down: release + hold release", 0.01f, 10000, true, -1, 110250 },
                           Case { "pedal pressed during the release: the rest slows down", 0.01f, 10000, false, 4410, 4410 + 88200 } })
    {
        SCOPED_TRACE (c.name);
        Envelope f;
        f.set ("Attack", c.attackSeconds);
        f.set ("Sustain", 1.0f);
        f.set ("Release", 0.5f);
        f.set ("HoldRelease", 2.0f);
        f.play (60, 0.0);

        for (int n = 0; n < c.samplesBeforeOff; ++n)
            f.module.envelope.nextSample();

        // Captured so the first release sample can be checked to fall from this level rather than
        // from the peak or the sustain setting.
        const auto levelAtNoteOff = f.module.envelope.value;

        if (c.pedalBeforeOff)
        {
            // The pedal value must be in controllerValues before update reads it.
            f.module.controllerValues[64] = 1.0;
            f.module.update (TimeVariant::updateSustainPedal);
        }

        f.module.stopNote (0.0);
        EXPECT_LT (f.module.envelope.nextSample(), levelAtNoteOff);
        // Starts at 1 because the EXPECT_LT above already took the first release sample.
        auto samples = 1;

        if (c.pedalAfterSamples > 0)
        {
            // Runs up to samples == 4410, so the pedal goes down exactly 0.1 s into the release.
            for (; samples < c.pedalAfterSamples; ++samples)
                f.module.envelope.nextSample();

            f.module.controllerValues[64] = 1.0;
            f.module.update (TimeVariant::updateSustainPedal);
        }

        samples += f.releaseSamples();

        // Each float step rounds the level to the float grid, which stretches
        // or shrinks a long stage by up to a few tenths of a percent.
        EXPECT_NEAR (samples, c.expected, 0.005 * c.expected);
    }
}

TEST (TimeVariant, SustainChangedDuringANoteReleasesFromTheNewLevel)
{
    Envelope f;
    f.set ("Attack", 0.001f);
    f.set ("Sustain", 0.0f);
    f.set ("Release", 0.5f);
    f.play (60, 0.0);
    // Set after play: a playing note must pick up the new sustain level, not keep the 0 it started
    // with.
    f.set ("Sustain", 0.8f);

    // 4410 samples is 0.1 s, far past the 1 ms attack.
    for (int n = 0; n < 4410; ++n)
        f.module.envelope.nextSample();

    ASSERT_FLOAT_EQ (f.module.envelope.value, 0.8f);
    f.module.stopNote (0.0);

    // Half a second from 0.8 down to 0, not cut at once.
    int samples = 0;
    // Counts until the level reaches 0: 0.5 s is 22050 samples, bounded at 100000.
    while (f.module.envelope.nextSample() > 0.0f && samples < 100000)
        ++samples;

    EXPECT_NEAR (samples, 22050, 10);   // float steps
}

TEST (TimeVariant, StartRampOpensTheAmplifierOverOneMillisecond)
{
    struct Case { double sampleRate; int rampSamples; };

    for (const auto& c : { Case { 44100.0, 44 }, Case { 48000.0, 48 } })
    {
        SCOPED_TRACE (testing::Message() << c.sampleRate);
        Envelope f (c.sampleRate);
        // Depth -1 with sustain 0 keeps the envelope term at zero, so only the start ramp shapes
        // the gain.
        f.set ("Depth", -1.0f);
        f.set ("Sustain", 0.0f);
        f.play (60, 1.0);

        // An inverted envelope held at 0 leaves the ramp alone: the gate
        // has no weight at depth -1, and 1 - depth * 0 is 1.
        std::vector<double> gains;

        for (int n = 0; n < c.rampSamples + 10; ++n)
            gains.push_back (f.module.envelopeGain());

        // The ramp rises in equal steps of 1/44 at 44100 Hz and reaches exactly 1 on its 44th
        // sample, index 43.
        EXPECT_NEAR (gains.front(), 1.0 / c.rampSamples, 1.0e-12);
        EXPECT_LT (gains[(size_t) c.rampSamples - 2], 1.0);
        EXPECT_EQ (gains[(size_t) c.rampSamples - 1], 1.0);
        EXPECT_EQ (gains.back(), 1.0);
    }
}

TEST (TimeVariant, DepthZeroLeavesTheGateAlone)
{
    Envelope f;
    f.set ("Depth", 0.0f);
    f.set ("Attack", 2.0f);
    f.set ("Sustain", 0.2f);
    f.set ("Release", 5.0f);
    f.play (60, 1.0);

    // The first gain is one ramp step, about 0.0227, and it ignores the 2 s attack.
    const auto first = f.module.envelopeGain();
    EXPECT_GT (first, 0.0);
    EXPECT_LT (first, 0.05);

    for (int n = 0; n < 100; ++n)
        f.module.envelopeGain();

    // After 102 calls the ramp is long done and the gain holds at 1 despite the 0.2 sustain.
    EXPECT_EQ (f.module.envelopeGain(), 1.0);

    f.module.stopNote (0.0);
    int activeSamples = 0;

    while (f.module.isActive() && activeSamples < 1000)
    {
        f.module.envelopeGain();
        ++activeSamples;
    }

    // The gate closes in 1 ms although the envelope would release for 5 s.
    EXPECT_NEAR (activeSamples, 45, 1);
    EXPECT_EQ (f.module.envelopeGain(), 0.0);
}

TEST (TimeVariant, NegativeDepthFadesOutWithoutAJumpOnceTheEnvelopeEnds)
{
    Envelope f;
    f.set ("Depth", -0.5f);
    f.set ("Attack", 0.01f);
    f.set ("Decay", 0.01f);
    f.set ("Sustain", 0.5f);
    f.set ("Release", 0.01f);
    f.play (60, 0.0);

    for (int n = 0; n < 4410; ++n)
        f.module.envelopeGain();

    // Sustained: 1 + depth * 0.5.
    auto previous = f.module.envelopeGain();
    // 1 + (-0.5) * 0.5 is 0.75 exactly in double.
    EXPECT_EQ (previous, 0.75);

    f.module.stopNote (0.0);
    auto largestStep = 0.0;
    int activeSamples = 0;

    while (f.module.isActive() && activeSamples < 10000)
    {
        const auto gain = f.module.envelopeGain();
        largestStep = std::max (largestStep, std::abs (gain - previous));
        previous = gain;
        ++activeSamples;
    }

    // A 10 ms release, then the 1 ms ramp down from what is left.
    EXPECT_NEAR (activeSamples, 441 + 44, 3);
    // Every step through the release and the end ramp stays under 0.02, so there is no jump when
    // the envelope ends. The gain lands on exactly 0 and stays there.
    EXPECT_LT (largestStep, 0.02);
    EXPECT_EQ (previous, 0.0);
    EXPECT_EQ (f.module.envelopeGain(), 0.0);
}

TEST (EnvelopeModules, StayFiniteUnderRandomSettings)
{
    // One layer of each kind, built on group 0 of each and driven by the same processor's
    // parameters.
    TrivakII processor;
    Pitch pitch (*processor.pitchGroups[0], 5.0);
    TVF filter (*processor.tvfGroups[0], 1.0);
    TVA amplifier (*processor.tvaGroups[0], 1.0);
    const std::vector<TimeVariant*> modules { &pitch, &filter, &amplifier };

    std::vector<juce::RangedAudioParameter*> parameters;

    for (Trivak1Parameters* group : { (Trivak1Parameters*) processor.pitchGroups[0].get(),
                                      (Trivak1Parameters*) processor.tvfGroups[0].get(),
                                      (Trivak1Parameters*) processor.tvaGroups[0].get() })
        for (const auto& [key, parameter] : group->parametersByKey)
            if (! key.startsWith ("Link Group"))   // link selectors would tie in the other layers
                parameters.push_back (parameter);

    for (auto* module : modules)
        module->setSampleRate (44100.0);

    juce::Random random (42);
    int nonFinite = 0;

    // Extremes of every range as well as values in between.
    auto randomValue = [&random]
    {
        // Picks 0 and 1 each a quarter of the time, so half the draws are range ends;
        // setValueNotifyingHost takes normalised values, so these are each parameter's extremes.
        const auto pick = random.nextInt (4);
        return pick == 0 ? 0.0f : (pick == 1 ? 1.0f : random.nextFloat());
    };

    for (int round = 0; round < 40; ++round)
    {
        for (auto* parameter : parameters)
            parameter->setValueNotifyingHost (randomValue());

        // Glide times from 0 to 2 s.
        pitch.glideSeconds = random.nextDouble() * 2.0;
        const auto note = random.nextInt (128);
        const auto velocity = (double) randomValue();

        for (auto* module : modules)
        {
            // Maps the draw to the wheel's range of -1 to 1.
            module->pitchWheel = randomValue() * 2.0 - 1.0;
            module->aftertouch = randomValue();
            module->modWheel = randomValue();

            for (auto& value : module->controllerValues)
                value = randomValue();

            // The first update applies the controllers before the note starts. Velocity is written
            // only after startNote, so the second update lets settings that read velocity see the
            // new value.
            module->update (ControllerResponsive::updateAll);
            module->startNote (note);
            module->velocity = velocity;
            module->update (ControllerResponsive::updateAll);
        }

        for (int n = 0; n < 4096; ++n)
        {
            // Note-off halfway through, so each round runs the releases and end ramps too.
            if (n == 2048)
                for (auto* module : modules)
                    module->stopNote (0.0);

            const auto semitones = pitch.nextSemitones();
            // The filter's output feeds the amplifier, as in a layer, so a bad filter value also
            // shows up in the amplifier's output.
            const auto y = filter.processSample (random.nextDouble() * 2.0 - 1.0);
            const auto a = amplifier.processSample (y);
            nonFinite += std::isfinite (semitones) && std::isfinite (y) && std::isfinite (a) ? 0 : 1;
        }
    }

    EXPECT_EQ (nonFinite, 0);
}
