#include "RenderHelpers.h"
#include "dsp/Pitch.h"
#include "dsp/TVA.h"
#include "parameters/SynthParameters.h"
#include "synth/Synth.h"
#include "synth/SynthVoice.h"

using namespace testing_support;

namespace
{
    struct PreparedSynth : public ::testing::Test
    {
        PreparedSynth() { processor.prepareToPlay (44100.0, 256); }

        void play (const std::vector<MidiEvent>& events, int samples = 256) { render (processor, samples, events); }

        std::vector<SynthVoice*> sounding()
        {
            std::vector<SynthVoice*> list;
            for (auto* voice : processor.voices)
                if (voice->isVoiceActive())
                    list.push_back (voice);
            return list;
        }

        SynthVoice* voicePlaying (int note)
        {
            for (auto* voice : processor.voices)
                if (voice->getCurrentlyPlayingNote() == note)
                    return voice;
            return nullptr;
        }

        TrivakII processor;
    };
}

TEST_F (PreparedSynth, PolyCutsTheSameNoteAndPolyRingingLetsItRing)
{
    play ({ { 0, on (60) } });
    auto* first = voicePlaying (60);
    ASSERT_NE (first, nullptr);

    // The note-on comes at the block's start, the fade runs out within it.
    juce::AudioBuffer<float> buffer (2, 32);
    juce::MidiBuffer midi;
    midi.addEvent (on (60), 0);
    processor.processBlock (buffer, midi);
    EXPECT_GT (first->fadeStep, 0.0);
    EXPECT_EQ (sounding().size(), 2u);

    play ({}, 256);
    EXPECT_FALSE (first->isVoiceActive());
    EXPECT_EQ (sounding().size(), 1u);

    setParameter (processor, "SynthPolyMode", 3.0f);   // "Poly ringing"
    play ({ { 0, on (64) } });
    play ({ { 0, on (64) } });
    EXPECT_EQ (sounding().size(), 2u);

    for (auto* voice : sounding())
        EXPECT_EQ (voice->fadeStep, 0.0);
}

TEST_F (PreparedSynth, MonoStartsEachNoteOnAFreshVoiceAndCutsTheOld)
{
    setParameter (processor, "SynthPolyMode", 1.0f);
    play ({ { 0, on (60) } });
    auto* c = voicePlaying (60);
    ASSERT_NE (c, nullptr);

    play ({ { 0, on (64) } }, 32);
    auto* e = voicePlaying (64);
    ASSERT_NE (e, nullptr);
    EXPECT_NE (c, e);
    EXPECT_GT (c->fadeStep, 0.0);
    EXPECT_EQ (processor.synth->monoVoice, e);

    play ({}, 256);
    EXPECT_EQ (sounding().size(), 1u);
}

TEST_F (PreparedSynth, MonoLegatoRekeysTheHeldVoiceAndReturnsToTheHeldNote)
{
    setParameter (processor, "SynthPolyMode", 2.0f);
    setParameter (processor, "TVA0LFODepth", 0.1f);   // a running LFO counts samples since the note began
    play ({ { 0, on (60) } });
    auto* voice = voicePlaying (60);
    ASSERT_NE (voice, nullptr);
    const auto lfoCounter = voice->tvaModules[0]->lfo.counter;

    play ({ { 0, on (64) } });
    EXPECT_EQ (sounding().size(), 1u);
    EXPECT_EQ (voice->getCurrentlyPlayingNote(), 64);
    EXPECT_DOUBLE_EQ (voice->pitchModules[0]->noteNumber, 64.0);
    EXPECT_GT (voice->tvaModules[0]->lfo.counter, lfoCounter);   // nothing restarted
    EXPECT_EQ (voice->fadeStep, 0.0);

    play ({ { 0, off (64) } });
    EXPECT_EQ (voice->getCurrentlyPlayingNote(), 60);
    EXPECT_TRUE (voice->noteHeld);

    play ({ { 0, off (60) } });
    EXPECT_FALSE (voice->noteHeld);
}

TEST_F (PreparedSynth, MonoLegatoAfterReleaseStartsAFreshVoiceWithoutGlide)
{
    setParameter (processor, "SynthPolyMode", 2.0f);
    setParameter (processor, "SynthPortamento", 0.1f);
    setParameter (processor, "TVA0Release", 2.0f);
    play ({ { 0, on (60) } });
    play ({ { 0, off (60) } });
    auto* released = voicePlaying (60);
    ASSERT_NE (released, nullptr);

    play ({ { 0, on (64) } }, 32);
    auto* fresh = voicePlaying (64);
    ASSERT_NE (fresh, nullptr);
    EXPECT_NE (fresh, released);
    EXPECT_GT (released->fadeStep, 0.0);
    EXPECT_DOUBLE_EQ (fresh->pitchModules[0]->currentSemitones, 64.0 - 69.0);
}

TEST_F (PreparedSynth, NewNotesGlideFromHeldNotes)
{
    setParameter (processor, "SynthPortamento", 0.1f);
    play ({ { 0, on (60) } }, 32);
    // The first note never glides.
    EXPECT_DOUBLE_EQ (voicePlaying (60)->pitchModules[0]->currentSemitones, -9.0);

    play ({ { 0, on (72) } }, 1);
    auto* second = voicePlaying (72);
    ASSERT_NE (second, nullptr);
    EXPECT_NEAR (second->pitchModules[0]->currentSemitones, -9.0, 0.01);
    EXPECT_DOUBLE_EQ (second->pitchModules[0]->targetSemitones, 3.0);

    // Once every key is up, nothing glides.
    play ({ { 0, off (60) }, { 0, off (72) } }, 44100);
    play ({ { 0, on (65) } }, 1);
    EXPECT_DOUBLE_EQ (voicePlaying (65)->pitchModules[0]->currentSemitones, -4.0);
}

TEST_F (PreparedSynth, SustainControllerHoldsNothingAndPlayModeChangeReleasesAll)
{
    play ({ { 0, juce::MidiMessage::controllerEvent (1, 64, 127) }, { 1, on (60) } });
    play ({ { 0, off (60) } });
    EXPECT_FALSE (voicePlaying (60) != nullptr && voicePlaying (60)->noteHeld);

    play ({ { 0, on (62) }, { 0, on (65) } });
    setParameter (processor, "SynthPolyMode", 3.0f);
    play ({}, 32);   // the notes end with the next block

    for (auto* voice : processor.voices)
        EXPECT_FALSE (voice->noteHeld);

    EXPECT_TRUE (processor.synth->heldNotes.empty());
}

TEST_F (PreparedSynth, AutosetLowersTheGainWhenTheOutputClips)
{
    for (const auto* id : { "SynthVoice1Depth", "SynthVoice2Depth", "SynthVoice3Depth" })
        setParameter (processor, id, 1.0f);

    for (const auto* id : { "TVA0Level", "TVA1Level", "TVA2Level", "TVA3Level" })
        setParameter (processor, id, 1.0f);

    processor.modified = false;
    setParameter (processor, "SynthAutosetGain", 1.0f);
    EXPECT_DOUBLE_EQ (processor.synth->outputGain, 1.5);

    // Three notes at full level sum well above 1.
    const auto out = render (processor, 4410, { { 0, on (60) }, { 0, on (64) }, { 0, on (67) } }, 32);
    const auto gain = processor.synthGroup->gain->get();
    EXPECT_LT (gain, 1.5f);
    EXPECT_NEAR (processor.synth->outputGain, (double) gain, 1.0e-6);
    EXPECT_TRUE (processor.modified);
    EXPECT_LT (peak (out.left, 2205), 1.0f);
}

// 24 held sine notes on 16 voices: from the 17th on, every note-on steals
// the oldest voice, which must fade out over 2 ms rather than stop in one
// sample, while the new note starts on time.
TEST (SynthClicks, StolenVoicesFadeOutWithoutAClick)
{
    constexpr double rate = 44100.0;
    TrivakII processor;
    processor.prepareToPlay (rate, 256);
    setParameter (processor, "VCO0PhaseJitter", 0.0f);

    std::vector<MidiEvent> events;
    std::vector<int> starts;

    for (int i = 0; i < 24; ++i)
    {
        starts.push_back ((int) std::lround ((0.2 + 0.1 * i) * rate));
        events.push_back ({ starts.back(), on (36 + 2 * i) });
    }

    const auto out = render (processor, starts.back() + (int) (0.1 * rate), events);
    const ClickMeter clicks (out, rate);

    // Each against the same note starting on a free voice.
    for (size_t i = 16; i < starts.size(); ++i)
    {
        SCOPED_TRACE (testing::Message() << "note " << i + 1);
        const auto clean = cleanNoteStartClick (rate, 36 + 2 * (int) i);
        EXPECT_LE (decibels (clicks.peakAround (starts[i]) / clean), 6.0);
    }

    // Stealing still takes a voice for every new note.
    int sounding = 0;
    for (auto* voice : processor.voices)
        sounding += voice->isVoiceActive() ? 1 : 0;

    EXPECT_EQ (sounding, 16);
    EXPECT_NE (std::find_if (processor.voices.begin(), processor.voices.end(),
                             [] (SynthVoice* v) { return v->getCurrentlyPlayingNote() == 36 + 2 * 23; }),
               processor.voices.end());
}

// All-sound-off silences the chord within a few milliseconds, by a fade.
TEST (SynthClicks, AllSoundOffFadesTheNotesOut)
{
    constexpr double rate = 44100.0;
    TrivakII processor;
    processor.prepareToPlay (rate, 256);
    setParameter (processor, "VCO0PhaseJitter", 0.0f);
    setParameter (processor, "TVA0Release", 2.0f);   // a release that would ring on for seconds

    const auto event = 9000;
    const auto out = render (processor, event + 4410, { { 0, on (48) }, { 0, on (55) }, { 0, on (64) },
                                                        { event, juce::MidiMessage::allSoundOff (1) } });

    EXPECT_GT (peak (out.left, (size_t) event - 441, (size_t) event), 0.2f);
    EXPECT_LE (decibels (ClickMeter (out, rate).peakAround (event) / cleanNoteStartClick (rate)), 6.0);
    EXPECT_EQ (peak (out.left, (size_t) event + 100), 0.0f);
    EXPECT_EQ (peak (out.right, (size_t) event + 100), 0.0f);
}

TEST_F (PreparedSynth, ReverbMixSetsTheDryLevelAndFadesItsTailInAndOut)
{
    // The reverb's shortest comb delays its output by 1116 samples at
    // 44.1 kHz: until then a note's output is the dry signal alone.
    const auto dryPeak = [] (float mix)
    {
        TrivakII fresh;
        fresh.prepareToPlay (44100.0, 256);
        setParameter (fresh, "VCO0PhaseJitter", 0.0f);
        setParameter (fresh, "SynthReverbMix", mix);
        render (fresh, 1024, {});   // the reverb's gains ramp over 10 ms
        return (double) peak (render (fresh, 1000, { { 0, on (69) } }).left, 200);
    };

    const auto bypassed = dryPeak (0.0f);
    ASSERT_GT (bypassed, 0.1);

    for (const auto mix : { 0.001f, 0.25f, 0.5f, 0.75f, 1.0f })
    {
        SCOPED_TRACE (testing::Message() << "mix " << mix);
        EXPECT_NEAR (dryPeak (mix) / bypassed, 1.0 - mix, 1.0e-4);
    }

    // A sounding tail fades out over the gains' 10 ms ramp when the mix
    // returns to 0, and a later mix does not bring the old tail back.
    setParameter (processor, "SynthReverbMix", 0.5f);
    play ({ { 0, on (69) }, { 4410, off (69) } }, 13230);
    const auto tail = render (processor, 441, {}).left;
    setParameter (processor, "SynthReverbMix", 0.0f);
    const auto fading = render (processor, 2048, {}).left;

    const auto rms = [] (const std::vector<float>& x, size_t from, size_t to)
    {
        auto sum = 0.0;
        for (auto i = from; i < to; ++i)
            sum += (double) x[i] * x[i];
        return std::sqrt (sum / (double) (to - from));
    };

    ASSERT_GT (rms (tail, 0, 441), 1.0e-3);
    EXPECT_GT (rms (fading, 0, 44), 0.5 * rms (tail, 0, 441));
    EXPECT_EQ (peak (fading, 442), 0.0f);

    setParameter (processor, "SynthReverbMix", 0.5f);
    EXPECT_EQ (peak (render (processor, 2048, {}).left), 0.0f);
}

TEST_F (PreparedSynth, AllNotesOffAndAllSoundOffForgetTheChannelsHeldNotes)
{
    // In "Mono legato" a note-off returns to the newest note still held; a
    // note ended by all notes off or all sound off must not come back.
    setParameter (processor, "SynthPolyMode", 2.0f);

    for (const auto controller : { 123, 120 })
    {
        SCOPED_TRACE (testing::Message() << "controller " << controller);
        play ({ { 0, on (60) }, { 0, on (62, 100, 2) } });
        play ({ { 0, juce::MidiMessage::controllerEvent (1, controller, 0) } }, 44100);
        play ({ { 0, on (64) }, { 2205, off (64) } }, 44100);

        EXPECT_TRUE (sounding().empty());
        EXPECT_TRUE (peak (render (processor, 256, {}).left) == 0.0f);

        // Only that channel's notes are forgotten.
        ASSERT_EQ (processor.synth->heldNotes.size(), 1u);
        EXPECT_EQ (processor.synth->heldNotes.front().channel, 2);
        play ({ { 0, off (62, 2) } }, 44100);
        EXPECT_TRUE (processor.synth->heldNotes.empty());
    }
}
