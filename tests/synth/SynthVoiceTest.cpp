#include "RenderHelpers.h"
#include "dsp/Pitch.h"
#include "parameters/SynthParameters.h"
#include "synth/Synth.h"
#include "synth/SynthVoice.h"

using namespace testing_support;

namespace
{
    int busyVoices (TrivakII& processor)
    {
        int busy = 0;

        for (auto* voice : processor.voices)
            busy += voice->isVoiceActive() ? 1 : 0;

        return busy;
    }
}

TEST (SynthVoice, DefaultSoundIsASineAtThePitchOfTheNote)
{
    struct Case { double sampleRate; int note; double hz; };

    for (const auto& c : { Case { 48000.0, 69, 440.0 }, Case { 44100.0, 81, 880.0 }, Case { 96000.0, 57, 220.0 } })
    {
        SCOPED_TRACE (testing::Message() << "note " << c.note << " at " << c.sampleRate);
        TrivakII processor;
        processor.prepareToPlay (c.sampleRate, 256);
        setParameter (processor, "VCO0PhaseJitter", 0.0f);   // the default detunes at random

        const auto n = (int) c.sampleRate;
        const auto out = render (processor, n, { { 0, on (c.note) } });

        EXPECT_NEAR (frequencyOf (out.left, c.sampleRate, (size_t) n / 10, (size_t) n), c.hz, 1.0e-3);
        // Level 0.5 times output gain 0.5, both channels alike.
        EXPECT_NEAR (peak (out.left, (size_t) n / 10), 0.25f, 0.005f);
        EXPECT_EQ (out.left, out.right);
    }
}

TEST (SynthVoice, CutFadeEndsOnTheNinetySeventhSampleAndFreesTheVoice)
{
    TrivakII processor;
    processor.prepareToPlay (48000.0, 256);
    render (processor, 512, { { 0, on (69) } });

    auto* voice = processor.voices.back();   // a new note takes the last free voice
    ASSERT_EQ (voice->getCurrentlyPlayingNote(), 69);

    voice->startFade();
    EXPECT_DOUBLE_EQ (voice->fadeStep, 1.0 / 96.00000455975533);
    voice->startFade();   // a running fade is not restarted
    EXPECT_DOUBLE_EQ (voice->fadeLevel, 1.0);

    juce::AudioBuffer<float> buffer (2, 128);
    buffer.clear();
    voice->renderNextBlock (buffer, 0, 128);

    for (int i = 0; i < 96; ++i)
        EXPECT_NE (buffer.getSample (0, i), 0.0f) << i;

    for (int i = 96; i < 128; ++i)
        EXPECT_EQ (buffer.getSample (0, i), 0.0f) << i;

    EXPECT_FALSE (voice->isVoiceActive());
    EXPECT_EQ (voice->fadeStep, 0.0);
}

TEST (SynthVoice, LayersThatCannotSoundNeitherPlayNorHoldTheVoice)
{
    struct Case { const char* id; float value; int note; };

    for (const auto& c : { Case { "SynthVoice0MaxNote", 60.0f, 72 }, Case { "SynthVoice0MinNote", 80.0f, 72 },
                           Case { "SynthVoice0Depth", 0.0f, 60 }, Case { "SynthVoice0Activate", 0.0f, 60 } })
    {
        SCOPED_TRACE (c.id);
        TrivakII processor;
        processor.prepareToPlay (44100.0, 256);
        setParameter (processor, c.id, c.value);

        const auto out = render (processor, 256, { { 0, on (c.note) } });
        EXPECT_EQ (peak (out.left), 0.0f);
        EXPECT_EQ (busyVoices (processor), 0);   // freed after its first block
    }
}

TEST (SynthVoice, MutedLayerStillFrequencyModulatesTheNext)
{
    const auto renderWith = [] (float fmDepth, float layer2Level)
    {
        TrivakII processor;
        processor.prepareToPlay (44100.0, 256);

        for (const auto* id : { "VCO0PhaseJitter", "VCO1PhaseJitter", "VCO2PhaseJitter" })
            setParameter (processor, id, 0.0f);

        setParameter (processor, "SynthVoice0Depth", 0.0f);
        setParameter (processor, "SynthVoice1Depth", 1.0f);
        setParameter (processor, "SynthVoice1Activate", 0.0f);
        setParameter (processor, "SynthVoice1FMDepth", fmDepth);
        setParameter (processor, "SynthVoice2Depth", layer2Level);
        return render (processor, 8820, { { 0, on (69) } }).left;
    };

    const auto plain = renderWith (0.0f, 1.0f);
    const auto modulated = renderWith (1000.0f, 1.0f);
    const auto mutedAlone = renderWith (1000.0f, 0.0f);

    EXPECT_NEAR (frequencyOf (plain, 44100.0, 4410, 8820), 440.0, 0.01);
    EXPECT_GT (peak (plain), 0.1f);

    auto difference = 0.0f;
    for (size_t i = 0; i < plain.size(); ++i)
        difference = std::max (difference, std::abs (plain[i] - modulated[i]));

    EXPECT_GT (difference, 0.05f);             // layer 1 is rendered and moves layer 2
    EXPECT_EQ (peak (mutedAlone), 0.0f);       // but is not heard itself
}
