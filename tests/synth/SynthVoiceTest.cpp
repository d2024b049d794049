#include "RenderHelpers.h"
#include "dsp/ProcessorFeatures.h"
#include "dsp/Pitch.h"
#include "dsp/TVF.h"
#include "parameters/SynthParameters.h"
#include "synth/Synth.h"
#include "synth/SynthVoice.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

using namespace testing_support;

namespace
{
    // Both channels, to the bit; stops at the first sample that differs.
    void expectSameBits (const Rendered& actual, const Rendered& expected)
    {
        ASSERT_EQ (actual.left.size(), expected.left.size());

        for (size_t i = 0; i < expected.left.size(); ++i)
        {
            ASSERT_EQ (std::bit_cast<std::uint32_t> (actual.left[i]), std::bit_cast<std::uint32_t> (expected.left[i])) << "left, sample " << i;
            ASSERT_EQ (std::bit_cast<std::uint32_t> (actual.right[i]), std::bit_cast<std::uint32_t> (expected.right[i])) << "right, sample " << i;
        }
    }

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

TEST (SynthVoice, EachLayerIsNormalisedOnceByWhatItsOscillatorOutputs)
{
    // The oscillator already scales its components down to a gain sum of 1;
    // the voice must count that layer as 1, not as the raw sum, or a layer
    // with several components (or noise above 100 %) is quietened twice.
    // Measured over one second at 44.1 kHz from 0.1 s on: 440 whole cycles of
    // note 69, and one pass through the 44100-entry noise table.
    struct Measured { double fundamental, rms; };

    const auto measure = [] (std::initializer_list<std::pair<const char*, float>> gains)
    {
        TrivakII processor;
        processor.prepareToPlay (44100.0, 256);
        setParameter (processor, "VCO0PhaseJitter", 0.0f);
        setParameter (processor, "VCO0SineGain", 0.0f);

        for (const auto& [id, gain] : gains)
            setParameter (processor, id, gain);

        const auto out = render (processor, 48510, { { 0, on (69) } }).left;
        double re = 0.0, im = 0.0, squares = 0.0;

        for (size_t i = 4410; i < out.size(); ++i)
        {
            const auto phase = juce::MathConstants<double>::twoPi * 440.0 * (double) i / 44100.0;
            re += out[i] * std::cos (phase);
            im += out[i] * std::sin (phase);
            squares += (double) out[i] * out[i];
        }

        return Measured { 2.0 * std::hypot (re, im) / 44100.0, std::sqrt (squares / 44100.0) };
    };

    const auto sine = measure ({ { "VCO0SineGain", 1.0f } });
    const auto sineAndOddClass = measure ({ { "VCO0SineGain", 1.0f }, { "VCO0OddGain", 1.0f } });
    const auto noise = measure ({ { "VCO0NoiseGain", 1.0f } });
    const auto loudNoise = measure ({ { "VCO0NoiseGain", 3.0f } });

    EXPECT_NEAR (sine.fundamental, 0.25, 0.005);   // level 1 at the default output gain 0.5
    EXPECT_NEAR (sineAndOddClass.fundamental / sine.fundamental, 0.5, 0.005);   // the odd class has no fundamental
    EXPECT_NEAR (juce::Decibels::gainToDecibels (loudNoise.rms / noise.rms), 0.0, 0.05);
}

TEST (SynthVoice, FilterStateLeftNonFiniteIsResetAfterTheBlock)
{
    // Whatever drove a filter out of the finite numbers, the voice must not
    // carry it on into the rest of the note and its later notes.
    for (const auto sampleBySample : { true, false })
    {
        SCOPED_TRACE (sampleBySample ? "sample by sample" : "module by module");
        TrivakII processor;
        processor.prepareToPlay (44100.0, 256);
        setParameter (processor, "VCO0SawGain", 1.0f);   // three table reads: module by module when allowed
        setParameter (processor, "VCO0SubGain", 1.0f);
        render (processor, 256, { { 0, on (69) } });

        auto* voice = processor.voices.back();
        ASSERT_EQ (voice->getCurrentlyPlayingNote(), 69);
        voice->renderSampleBySample = sampleBySample;
        voice->tvfModules[0]->processSample (std::numeric_limits<double>::quiet_NaN());

        juce::AudioBuffer<float> buffer (2, 256);

        for (int block = 0; block < 3; ++block)
        {
            buffer.clear();
            voice->renderNextBlock (buffer, 0, 256);
        }

        const auto* left = buffer.getReadPointer (0);
        EXPECT_TRUE (std::all_of (left, left + 256, [] (float x) { return std::isfinite (x); }));
        EXPECT_GT (buffer.getMagnitude (0, 0, 256), 0.05f);
    }
}

// Voices render runs of samples module by module, and sample by sample while
// a layer glides; the two must sound the same to the bit. A rich patch:
// every component, moving filters, FM strong enough to push layers above
// half the rate, a layer out of its note range, cut fades of stolen voices,
// blocks that split the runs unevenly and a held controller.
TEST (SynthVoice, ModuleByModuleSoundsLikeSampleBySample)
{
    const auto renderWith = [] (bool sampleBySample)
    {
        TrivakII processor;
        processor.prepareToPlay (48000.0, 100);

        for (auto* voice : processor.voices)
            voice->renderSampleBySample = sampleBySample;

        for (int layer = 0; layer < 4; ++layer)
        {
            const auto n = juce::String (layer);
            setParameter (processor, "SynthVoice" + n + "Depth", 0.7f);
            setParameter (processor, "SynthVoice" + n + "BalLFODepth", 0.4f);
            setParameter (processor, "VCO" + n + "PhaseJitter", 0.0f);   // random per voice

            for (const auto* component : { "SineGain", "OddGain", "EvenGain", "SawGain", "SubGain", "PWMGain" })
                setParameter (processor, "VCO" + n + component, 0.2f + 0.1f * (float) layer);

            for (const auto* module : { "PITCH", "VCO", "TVF", "TVA" })
            {
                setParameter (processor, juce::String (module) + n + "LFODepth", 0.3f);
                setParameter (processor, juce::String (module) + n + "LFOFrequency", 3.0f + (float) layer);
            }

            setParameter (processor, "TVF" + n + "Resonance", 3.0f);
            setParameter (processor, "TVF" + n + "Depth", 0.7f);
            setParameter (processor, "TVF" + n + "Attack", 0.05f);
            setParameter (processor, "TVF" + n + "Decay", 0.1f);
            setParameter (processor, "TVF" + n + "MidGain", 6.0f);
            setParameter (processor, "TVF" + n + "LowCutFrequency", 0.5f);
        }

        for (int j = 0; j < 3; ++j)
        {
            setParameter (processor, "SynthVoice" + juce::String (j) + "FMDepth", 6000.0f * (float) (j + 1));
            setParameter (processor, "SynthVoice" + juce::String (j) + "RingDepth", 0.4f);
        }

        setParameter (processor, "SynthVoice3MinNote", 70.0f);
        setParameter (processor, "PITCH2Coarse", 40.0f);   // with FM, at times above half the rate
        setParameter (processor, "SynthPANLFOFrequency", 1.5f);

        std::vector<MidiEvent> events { { 0, juce::MidiMessage::controllerEvent (1, 1, 90) } };

        // Twenty notes on sixteen voices: the last four steal, with a cut fade.
        for (int i = 0; i < 20; ++i)
            events.push_back ({ 150 * i, on (40 + 3 * i, 60 + i) });

        for (int i = 0; i < 20; i += 3)
            events.push_back ({ 4000 + 97 * i, off (40 + 3 * i) });

        struct Result
        {
            Rendered out;
            std::vector<double> lfoStates;   // every LFO's phase and delay counter after every block
        } result;

        for (int start = 0; start < 9600; start += 100)
        {
            const auto block = render (processor, 100, eventsWithin (events, start, 100), 100);
            result.out.left.insert (result.out.left.end(), block.left.begin(), block.left.end());
            result.out.right.insert (result.out.right.end(), block.right.begin(), block.right.end());

            for (auto* voice : processor.voices)
            {
                for (const auto* module : voice->lfoModules)
                {
                    result.lfoStates.push_back (module->lfo.phase);
                    result.lfoStates.push_back (module->lfo.counter);
                }
            }
        }

        return result;
    };

    const auto [samples, samplesLfos] = renderWith (true);
    const auto [modules, modulesLfos] = renderWith (false);

    // The table reads and filter coefficients four at a time (where the
    // processor has AVX2) and their plain forms give the same bits too.
    const auto [plainModules, plainModulesLfos] = [&renderWith]
    {
        const ProcessorFeatures::ScopedAvx2Off plain;
        return renderWith (false);
    }();

    // The LFOs that stepped side by side end where they would have one by
    // one, silent samples (which move an LFO without counting the sample) included.
    EXPECT_EQ (modulesLfos, samplesLfos);
    EXPECT_EQ (plainModulesLfos, samplesLfos);

    EXPECT_GT (peak (modules.left), 0.05f);

    for (const auto* rendered : { &modules, &plainModules })
    {
        SCOPED_TRACE (rendered == &modules ? "module by module" : "module by module, plain forms");
        expectSameBits (*rendered, samples);
    }
}

// Velocity and key speed that bring the amplifier's times to 0 still leave
// each stage a short ramp: neither the start, the end of a delay, nor a
// note-off at a crest of the wave steps.
TEST (SynthVoice, EnvelopeTimesSpedUpToZeroStillRamp)
{
    constexpr double rate = 44100.0;
    struct Case { const char* name; int note; float veloSpeed, kfSpeed, delaySeconds, decaySeconds; };

    // The delay ends near a crest: 11.24 cycles of 220 Hz after the phases reset.
    for (const auto& c : { Case { "velocity", 57, 1.0f, 0.0f, 0.0f, 0.0f },
                           Case { "velocity, with a decay", 57, 1.0f, 0.0f, 0.0f, 0.3f },
                           Case { "velocity, after a delay", 57, 1.0f, 0.0f, 0.0511f, 0.0f },
                           Case { "key and velocity", 80, 0.6f, 0.02f, 0.0f, 0.0f } })
    {
        SCOPED_TRACE (c.name);
        const auto renderWith = [&] (std::vector<MidiEvent> events)
        {
            TrivakII processor;
            processor.prepareToPlay (rate, 256);
            setParameter (processor, "VCO0PhaseJitter", 0.0f);
            setParameter (processor, "TVA0VeloSpeed", c.veloSpeed);
            setParameter (processor, "TVA0KFSpeed", c.kfSpeed);
            setParameter (processor, "TVA0Delay", c.delaySeconds);
            setParameter (processor, "TVA0Decay", c.decaySeconds);
            setParameter (processor, "TVA0Sustain", 0.8f);
            setParameter (processor, "TVA0Release", 1.0f);
            return render (processor, 22050, events);
        };

        const auto start = 4410;
        const auto held = renderWith ({ { start, on (c.note, 127) } });

        // The note-off at the largest sample of one period, 0.15 s in.
        auto noteOff = start + 6615;
        for (int i = noteOff; i < noteOff + (int) (rate / 200.0); ++i)
            if (std::abs (held.left[(size_t) i]) > std::abs (held.left[(size_t) noteOff]))
                noteOff = i;

        const auto out = renderWith ({ { start, on (c.note, 127) }, { noteOff, off (c.note) } });
        const ClickMeter clicks (out, rate);
        const auto clean = cleanNoteStartClick (rate, c.note);
        ASSERT_GT (peak (out.left, (size_t) noteOff - 1, (size_t) noteOff), 0.19f);   // at a crest of 0.8 * 0.5 * 0.5

        for (const auto event : { start, start + (int) (c.delaySeconds * rate), noteOff })
        {
            SCOPED_TRACE (event);
            EXPECT_LE (decibels (clicks.peakAround (event) / clean), 6.0);
        }

        EXPECT_EQ (peak (out.left, (size_t) noteOff + 441), 0.0f);   // the release was still sped up to ~0
    }
}

// An amplifier that holds its sustain is asked for its gain once per render
// call. Rendering one sample per call (every sample asks afresh) must give
// the same bits, through a sustain level changed while the note holds, a
// release and a second note, on both render forms.
TEST (SynthVoice, HeldAmplifierGainSoundsAsAskedEverySample)
{
    const auto renderWith = [] (int blockSize, bool sampleBySample)
    {
        TrivakII processor;
        processor.prepareToPlay (48000.0, 256);

        for (auto* voice : processor.voices)
            voice->renderSampleBySample = sampleBySample;

        for (int layer = 0; layer < 2; ++layer)
        {
            const auto n = juce::String (layer);
            setParameter (processor, "SynthVoice" + n + "Depth", 0.7f);
            setParameter (processor, "VCO" + n + "PhaseJitter", 0.0f);

            for (const auto* component : { "OddGain", "SawGain", "PWMGain" })
                setParameter (processor, "VCO" + n + component, 0.3f);

            setParameter (processor, "TVA" + n + "Attack", 0.01f);
            setParameter (processor, "TVA" + n + "Decay", 0.02f);
            setParameter (processor, "TVA" + n + "Sustain", 0.8f);
            setParameter (processor, "TVA" + n + "Release", 0.05f);
            setParameter (processor, "TVA" + n + "LFODepth", 0.3f);
        }

        setParameter (processor, "TVA1Depth", -0.6f);   // the inverted envelope holds too

        constexpr int samples = 19200, sustainChange = 9728;   // a whole number of blocks of 256
        const std::vector<MidiEvent> events { { 0, on (60) }, { 100, on (67, 90) }, { 14000, off (60) }, { 16000, on (64) } };
        auto out = render (processor, sustainChange, eventsWithin (events, 0, sustainChange), blockSize);
        setParameter (processor, "TVA0Sustain", 0.4f);
        const auto rest = render (processor, samples - sustainChange, eventsWithin (events, sustainChange, samples - sustainChange), blockSize);
        out.left.insert (out.left.end(), rest.left.begin(), rest.left.end());
        out.right.insert (out.right.end(), rest.right.begin(), rest.right.end());

        // The change is heard: the held level drops.
        EXPECT_GT (peak (out.left, sustainChange - 2000, sustainChange), 1.3f * peak (out.left, sustainChange + 500, 14000));
        return out;
    };

    for (const auto sampleBySample : { false, true })
    {
        SCOPED_TRACE (sampleBySample ? "sample by sample" : "module by module");
        expectSameBits (renderWith (256, sampleBySample), renderWith (1, sampleBySample));
    }
}
