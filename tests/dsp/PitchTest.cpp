#include "dsp/VoiceModuleTestHelpers.h"
#include "dsp/Pitch.h"
#include "parameters/PitchParameters.h"

#include <algorithm>
#include <cmath>

using voice_module_testing::ModuleFixture;

namespace
{
    struct PitchModule : public ModuleFixture<Pitch>
    {
        PitchModule() : ModuleFixture (&TrivakII::pitchGroups, "PITCH0", 5.0) {}
    };
}

TEST (Pitch, FollowsKeyTuningAndWheel)
{
    struct Case { const char* name; int note; float coarse, fine, keyFollow, wheelDepth; double wheel, expected, tolerance; };

    // Values read back from parameters with a continuous range carry float rounding.
    for (const auto& c : { Case { "note 69 is 440 Hz", 69, 0.0f, 0.0f, 1.0f, 0.0f, 0.0, 0.0, 0.0 },
                           Case { "fine tuning within a cent is ignored", 69, 0.0f, 0.005f, 1.0f, 0.0f, 0.0, 0.0, 0.0 },
                           Case { "fine tuning of half a semitone", 69, 0.0f, 0.5f, 1.0f, 0.0f, 0.0, 0.5, 1.0e-6 },
                           Case { "coarse whole semitones", 60, 7.0f, 0.0f, 1.0f, 0.0f, 0.0, -2.0, 0.0 },
                           Case { "coarse downwards", 69, -12.0f, 0.0f, 1.0f, 0.0f, 0.0, -12.0, 0.0 },
                           Case { "key follow 0: every note is note 69", 81, 0.0f, 0.0f, 0.0f, 0.0f, 0.0, 0.0, 0.0 },
                           Case { "key follow 0.5: half steps", 81, 0.0f, 0.0f, 0.5f, 0.0f, 0.0, 6.0, 1.0e-6 },
                           Case { "wheel fully up", 69, 0.0f, 0.0f, 1.0f, 2.0f, 8191.0 / 8192.0, 2.0 * 8191.0 / 8192.0, 0.0 },
                           Case { "wheel fully down", 69, 0.0f, 0.0f, 1.0f, 2.0f, -1.0, -2.0, 0.0 } })
    {
        SCOPED_TRACE (c.name);
        PitchModule f;
        f.set ("Coarse", c.coarse);
        f.set ("Fine", c.fine);
        f.set ("KeyFollow", c.keyFollow);
        f.set ("PitchWheelDepth", c.wheelDepth);
        f.module.pitchWheel = c.wheel;
        f.play (c.note);

        const auto semitones = f.module.nextSemitones();
        EXPECT_NEAR (semitones, c.expected, c.tolerance);

        if (c.tolerance == 0.0)
        {
            EXPECT_EQ (semitones, c.expected);
        }
    }
}

TEST (Pitch, OnlyWheelAndAftertouchRecomputeThePitch)
{
    PitchModule f;
    f.set ("PitchWheelDepth", 2.0f);
    f.play (69);
    f.setQuietly ("Coarse", 5.0f);

    // The mod wheel and other controllers leave the pitch to the LFO.
    f.module.modWheel = 1.0;
    f.module.update (ControllerResponsive::updateModWheel);
    f.module.controllerValues[7] = 1.0;
    f.module.update (7);
    EXPECT_EQ (f.module.nextSemitones(), 0.0);

    f.module.pitchWheel = 0.5;
    f.module.update (ControllerResponsive::updatePitchWheel);
    EXPECT_EQ (f.module.nextSemitones(), 6.0);
}

TEST (Pitch, PortamentoGlidesInEqualStepsAndLandsExactly)
{
    PitchModule f;
    f.module.glideSeconds = 0.1;

    // The first note of a module starts at its own pitch, glide or not.
    f.play (60);
    int notAtNote60 = 0;

    for (int n = 0; n < 100; ++n)
        notAtNote60 += f.module.nextSemitones() == -9.0 ? 0 : 1;

    EXPECT_EQ (notAtNote60, 0);

    f.play (72);
    ASSERT_EQ (f.module.glideCountdown, 4410);

    std::vector<double> glide;

    for (int n = 0; n < 4420; ++n)
        glide.push_back (f.module.nextSemitones());

    auto largestStepError = 0.0;

    for (size_t n = 1; n <= 4410; ++n)
        largestStepError = std::max (largestStepError, std::abs (glide[n] - glide[n - 1] - 12.0 / 4410.0));

    EXPECT_EQ (glide.front(), -9.0);
    EXPECT_LT (largestStepError, 1.0e-9);
    EXPECT_LT (glide[4409], 3.0);
    EXPECT_EQ (glide[4410], 3.0);
    EXPECT_EQ (glide.back(), 3.0);
    EXPECT_EQ (f.module.glideCountdown, 0);
}

TEST (Pitch, GlideArrivesInItsTimeWhileWheelAndAftertouchMessagesFlow)
{
    // A 0.5 s glide from note 57 to 69 with a message every 10 ms. Messages
    // that leave the pitch where it is must not push the arrival back; a bend
    // halfway through moves the target and glides there in the glide time.
    struct Case { const char* name; int code; float wheelDepth; double firstValue, laterValue; int bendAt; double arrival; };

    for (const auto& c : { Case { "channel pressure, depth 0", ControllerResponsive::updateAftertouch, 0.0f, 0.2, 0.9, 0, 0.0 },
                           Case { "centred wheel, depth 0", ControllerResponsive::updatePitchWheel, 0.0f, 0.0, 0.0, 0, 0.0 },
                           Case { "wheel bent up halfway, depth 2", ControllerResponsive::updatePitchWheel, 2.0f, 0.0, 0.5, 11025, 1.0 } })
    {
        SCOPED_TRACE (c.name);
        PitchModule f;
        f.set ("PitchWheelDepth", c.wheelDepth);
        f.module.glideSeconds = 0.5;
        f.play (57);
        f.play (69);

        const auto glideSamples = 22050;
        std::vector<double> semitones;

        for (int n = 0; n < glideSamples + c.bendAt + 4410; ++n)
        {
            if (n % 441 == 0)
            {
                const auto value = n < std::max (c.bendAt, 1) ? c.firstValue : c.laterValue;
                (c.code == ControllerResponsive::updateAftertouch ? f.module.aftertouch : f.module.pitchWheel) = value;
                f.module.update (c.code);
            }

            semitones.push_back (f.module.nextSemitones());
        }

        const auto arrivalSample = (size_t) (glideSamples + c.bendAt);
        EXPECT_LT (semitones[arrivalSample - 1], c.arrival);
        EXPECT_NEAR (semitones[arrivalSample], c.arrival, 1.0e-12);
        EXPECT_NEAR (semitones.back(), c.arrival, 1.0e-12);

        // Halfway through the first glide the pitch is halfway there.
        EXPECT_NEAR (semitones[11025], -6.0, 1.0e-9);
    }
}

TEST (Pitch, EnvelopeBendsFromTheSustainLevelBackToThePlayedPitch)
{
    // Depth 12 semitones: the pitch is the played one at the sustain level,
    // an octave times (1 - sustain) above it at the peak, and after the
    // release it rests at -sustain octaves.
    struct Case { float sustain; double start, peak, end; };

    for (const auto& c : { Case { 0.0f, 0.0, 12.0, 0.0 }, Case { 0.5f, -6.0, 6.0, -6.0 } })
    {
        SCOPED_TRACE (testing::Message() << "sustain " << c.sustain);
        PitchModule f;
        f.set ("Depth", 12.0f);
        f.set ("Sustain", c.sustain);
        f.set ("Attack", 0.01f);
        f.set ("Decay", 0.05f);
        f.set ("Release", 0.05f);
        f.play (69, 0.0);

        const auto start = f.module.nextSemitones();
        auto peak = start;

        for (int n = 0; n < 22050; ++n)
            peak = std::max (peak, f.module.nextSemitones());

        const auto held = f.module.nextSemitones();
        f.module.stopNote (0.0);

        for (int n = 0; n < 22050; ++n)
            f.module.nextSemitones();

        EXPECT_NEAR (start, c.start, 0.05);   // one attack step is 12/441
        EXPECT_EQ (peak, c.peak);
        EXPECT_EQ (held, 0.0);
        EXPECT_EQ (f.module.nextSemitones(), c.end);
    }
}

TEST (Pitch, VibratoAddsTheLfoInSemitones)
{
    PitchModule f;
    f.set ("LFODepth", 1.0f);
    f.set ("LFOFrequency", 5.0f);
    f.play (69);

    auto lowest = 0.0, highest = 0.0;

    for (int n = 0; n < 44100; ++n)
    {
        const auto semitones = f.module.nextSemitones();
        lowest = std::min (lowest, semitones);
        highest = std::max (highest, semitones);
    }

    // The triangle's turning points fall between samples: 5 Hz misses them by at most 4 * 5 / 44100.
    EXPECT_NEAR (lowest, -1.0, 1.0e-3);
    EXPECT_NEAR (highest, 1.0, 1.0e-3);
}
