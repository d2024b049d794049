#include "dsp/VoiceModuleTestHelpers.h"
#include "dsp/TVA.h"
#include "parameters/TVAParameters.h"

#include <algorithm>
#include <cmath>

using voice_module_testing::ModuleFixture;

namespace
{
    struct Amplifier : public ModuleFixture<TVA>
    {
        Amplifier() : ModuleFixture (&TrivakII::tvaGroups, "TVA0", 1.0) {}

        // A quick envelope that settles at sustain 0.5 well within 0.1 s.
        void playToSustain (int note = 60)
        {
            set ("Attack", 0.01f);
            set ("Decay", 0.05f);
            set ("Sustain", 0.5f);
            play (note, 0.0);

            for (int n = 0; n < 4410; ++n)
                module.processSample (1.0);
        }
    };
}

TEST (TVA, LevelFollowsKeyAndVelocityWithinLimits)
{
    struct Case { const char* name; float level, keyFollow, velocityAmount; int note; double velocity, expected; };

    for (const auto& c : { Case { "plain level", 0.5f, 0.0f, 0.0f, 60, 1.0, 0.5 },
                           Case { "key follow: 40 keys above 69", 0.5f, 0.01f, 0.0f, 109, 0.0, 0.9 },
                           Case { "key follow clamps at 1", 0.8f, 0.01f, 0.0f, 109, 0.0, 1.0 },
                           Case { "level 0 still plays at 0.01", 0.0f, 0.0f, 0.0f, 60, 0.0, 0.01 },
                           Case { "velocity adds its amount", 0.2f, 0.0f, 0.5f, 60, 1.0, 0.7 } })
    {
        SCOPED_TRACE (c.name);
        Amplifier f;
        f.set ("Level", c.level);
        f.set ("LevelKeyFollow", c.keyFollow);
        f.set ("LevelVelocity", c.velocityAmount);
        f.play (c.note, c.velocity);

        EXPECT_NEAR (f.module.level, c.expected, 1.0e-6);   // the settings are floats
    }
}

TEST (TVA, GainSettlesAtSustainTimesLevelPlusTheWheelOffset)
{
    // Depth 1, sustain 0.5. The wheel offset is added to the level unclamped,
    // so a wheel fully down can turn the layer upside down.
    struct Case { const char* name; double wheel, offset; };

    for (const auto& c : { Case { "wheel centred", 0.0, 0.0 }, Case { "wheel fully down", -1.0, -1.0 } })
    {
        SCOPED_TRACE (c.name);
        Amplifier f;
        f.set ("Level", 0.8f);
        f.set ("LevelPitchWheel", 1.0f);
        f.playToSustain();
        f.module.pitchWheel = c.wheel;
        f.module.update (ControllerResponsive::updatePitchWheel);

        const auto level = f.module.level;
        EXPECT_EQ (f.module.offset, c.offset);
        EXPECT_EQ (f.module.processSample (1.0), 0.5 * (level + c.offset));
        EXPECT_EQ (f.module.processSample (-0.5), -0.5 * (0.5 * (level + c.offset)));
    }
}

TEST (TVA, ModWheelReachesTheTremoloButNotTheLevel)
{
    Amplifier f;
    f.set ("LFOModWheelDepth", 0.5f);
    f.set ("LevelController", 0.5f);   // selected controller: "7-Volume"
    f.play (60);
    ASSERT_NEAR (f.module.level, 0.5, 1.0e-6);

    f.setQuietly ("Level", 0.3f);   // only an update that recomputes the level will see it

    f.module.modWheel = 1.0;
    f.module.update (ControllerResponsive::updateModWheel);
    EXPECT_NEAR (f.module.level, 0.5, 1.0e-6);
    EXPECT_FALSE (f.module.lfoOff);
    EXPECT_EQ (f.module.lfoDepth.getTargetValue(), 0.5);

    f.module.controllerValues[11] = 1.0;
    f.module.update (11);
    EXPECT_NEAR (f.module.level, 0.5, 1.0e-6);
    EXPECT_EQ (f.module.offset, 0.0);

    f.module.controllerValues[7] = 1.0;
    f.module.update (7);
    EXPECT_NEAR (f.module.level, 0.3, 1.0e-6);
    EXPECT_EQ (f.module.offset, 0.5);
}

TEST (TVA, ControllerOffsetFollowsTheEnvelope)
{
    // Level 0.3 plus a controller offset of 0.5 must sound like level 0.8
    // through the attack, the sustain and the release: the offset neither
    // starts the note before its envelope nor stops it dead at the end.
    Amplifier withOffset, plain;

    for (auto* f : { &withOffset, &plain })
    {
        f->set ("Attack", 0.05f);
        f->set ("Decay", 0.05f);
        f->set ("Sustain", 0.5f);
        f->set ("Release", 0.1f);
    }

    withOffset.set ("Level", 0.3f);
    withOffset.set ("LevelController", 0.5f);   // selected controller: "7-Volume"
    withOffset.module.controllerValues[7] = 1.0;
    plain.set ("Level", 0.8f);

    for (auto* f : { &withOffset, &plain })
        f->play (60, 0.0);

    ASSERT_EQ (withOffset.module.offset, 0.5);
    auto largestDifference = 0.0, heldGain = 0.0;

    for (int n = 0; n < 2 * 44100; ++n)
    {
        if (n == 44100)
        {
            withOffset.module.stopNote (0.0);
            plain.module.stopNote (0.0);
        }

        const auto a = withOffset.module.processSample (1.0), b = plain.module.processSample (1.0);
        largestDifference = std::max (largestDifference, std::abs (a - b));

        if (n == 44099)
            heldGain = a;
    }

    EXPECT_LT (largestDifference, 1.0e-12);   // 0.3f + 0.5 is 0.8f exactly; only the products may round
    EXPECT_NEAR (heldGain, 0.4, 1.0e-6);
    EXPECT_FALSE (withOffset.module.isActive());
}

TEST (TVA, LayerEndsWhenTheReleaseHasFinished)
{
    Amplifier f;
    f.set ("Release", 0.1f);
    f.playToSustain();
    ASSERT_TRUE (f.module.isActive());

    f.module.stopNote (0.0);
    int activeSamples = 0;

    while (f.module.isActive() && activeSamples < 100000)
    {
        f.module.processSample (1.0);
        ++activeSamples;
    }

    // 0.1 s, give or take the float steps of the release.
    EXPECT_NEAR (activeSamples, 4410, 3);

    int silent = 0;

    for (int n = 0; n < 100; ++n)
        silent += f.module.processSample (1.0) == 0.0 ? 1 : 0;

    EXPECT_EQ (silent, 100);
}
