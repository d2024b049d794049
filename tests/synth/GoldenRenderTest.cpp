#include "RenderHelpers.h"

// A rich, fully deterministic patch (no random detune, no noise) rendered
// for half a second: its loudness per 1500-sample segment is compared with
// the figures recorded when the sound was last approved. Any change to the
// engine's sound shows up here; if it was meant, record the new figures.
using namespace testing_support;

namespace
{
    void richPatch (TrivakII& processor)
    {
        const std::vector<std::pair<const char*, float>> settings {
            { "VCO0PhaseJitter", 0.0f }, { "VCO1PhaseJitter", 0.0f }, { "VCO2PhaseJitter", 0.0f },
            { "VCO0SawGain", 0.6f }, { "VCO0OctaveSaw", 0.0f }, { "VCO0PWMGain", 0.4f }, { "VCO0PWMRate", 0.3f },
            { "VCO0LFODepth", 0.3f }, { "VCO0LFOFrequency", 3.0f },
            { "TVF0Frequency", 2.2f }, { "TVF0Resonance", 4.0f }, { "TVF0Depth", 0.8f }, { "TVF0Decay", 0.3f },
            { "TVF0Sustain", 0.3f }, { "TVF0MidGain", 6.0f }, { "TVF0MidFrequency", 1.7f },
            { "PITCH0LFODepth", 0.2f }, { "PITCH0LFOFrequency", 5.0f },
            { "SynthVoice1Depth", 0.7f }, { "VCO1SineGain", 0.5f }, { "VCO1OddGain", 0.4f }, { "VCO1EvenGain", 0.3f },
            { "PITCH1Coarse", 7.0f }, { "SynthVoice0FMDepth", 300.0f },
            { "SynthVoice2Depth", 0.5f }, { "VCO2SubGain", 0.6f }, { "SynthVoice1RingDepth", 0.5f },
            { "TVA2Decay", 0.2f }, { "TVA2Sustain", 0.4f }, { "SynthVoice2Balance", 0.5f },
            { "SynthVoice0BalLFODepth", 0.5f }, { "SynthPANLFOFrequency", 2.0f },
            { "SynthChorusMix", 0.3f }, { "SynthChorusDepth", 0.02f }, { "SynthChorusFreq", 1.0f },
            { "SynthDelayMix", 0.3f }, { "SynthDelayLeftTime", 0.05f }, { "SynthDelayRightTime", 0.07f },
            { "SynthDelayFeed", 0.5f }, { "SynthReverbMix", 0.2f }, { "SynthPortamento", 0.05f },
        };

        for (const auto& [id, value] : settings)
            setParameter (processor, id, value);
    }
}

TEST (GoldenRender, RichPatchSoundsAsApproved)
{
    TrivakII processor;
    processor.prepareToPlay (48000.0, 256);
    richPatch (processor);

    const auto out = render (processor, 24000, { { 0, on (57, 100) }, { 2400, on (64, 80) }, { 9600, off (57) },
                                                 { 12000, on (69, 120) }, { 18000, off (64) } });

    // Left and right RMS per 1500-sample segment, recorded 2026-12-12.
    const std::vector<std::pair<double, double>> approved {
#include "GoldenRenderFigures.inc"
    };

    ASSERT_EQ (approved.size(), 16u);

    for (size_t segment = 0; segment < approved.size(); ++segment)
    {
        SCOPED_TRACE (segment);
        auto left = 0.0, right = 0.0;

        for (size_t i = segment * 1500; i < (segment + 1) * 1500; ++i)
        {
            left += (double) out.left[i] * out.left[i];
            right += (double) out.right[i] * out.right[i];
        }

        left = std::sqrt (left / 1500.0);
        right = std::sqrt (right / 1500.0);

        if (std::getenv ("TRIVAK_PRINT_GOLDEN") != nullptr)
            std::printf ("        { %.9g, %.9g },\n", left, right);

        // Float output and the libm functions: a relative 1e-5 is far below
        // any audible change and far above rounding differences.
        EXPECT_NEAR (left, approved[segment].first, 1.0e-5 * approved[segment].first + 1.0e-9);
        EXPECT_NEAR (right, approved[segment].second, 1.0e-5 * approved[segment].second + 1.0e-9);
    }
}
