/*
 * Tests how parameter groups number themselves and pass changes on to the voices, the editor and
 * the processor's state. The fixture prepares a ProcessorWithRecordingEditor at 44.1 kHz with
 * 512-sample blocks; its editor counts the updates it receives and keeps the last scale, and
 * pumpMessages runs work posted to the message thread. Each test sets plain values with
 * setParameter and then reads the fields of voices, groups or editor.
 */
#include "TestHelpers.h"
#include "dsp/LFOModulated.h"
#include "dsp/VCO.h"
#include "parameters/PitchParameters.h"
#include "parameters/SynthParameters.h"
#include "parameters/TVAParameters.h"
#include "parameters/TVFParameters.h"
#include "parameters/VCOParameters.h"
#include "synth/SynthVoice.h"

#include <thread>

using namespace testing_support;

namespace
{
    struct PreparedProcessor : public ::testing::Test
    {
        PreparedProcessor() { processor.prepareToPlay (44100.0, 512); }

        ProcessorWithRecordingEditor processor;
    };
}

// 17 groups are the synth group plus four per layer, and 12 of them are the time-variant pitch,
// filter and amplifier groups. Layer i's LFOs follow the balance LFO at 1 + 4i to 4 + 4i, and its
// envelopes are 3i to 3i + 2. Layer 3's amplifier therefore has LFO 16 and envelope 11, which a
// second processor must reproduce.
TEST (ParameterGroups, NumberThemselvesInCreationOrder)
{
    TrivakII processor;
    ASSERT_EQ (processor.allGroups.size(), 17u);
    ASSERT_EQ (processor.timeVariantGroups.size(), 12u);
    EXPECT_EQ (processor.synthGroup->lfoIndex, 0);

    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE (testing::Message() << "layer " << i);
        const auto l = (size_t) i;
        EXPECT_EQ (processor.pitchGroups[l]->lfoIndex, 1 + 4 * i);
        EXPECT_EQ (processor.vcoGroups[l]->lfoIndex, 2 + 4 * i);
        EXPECT_EQ (processor.tvfGroups[l]->lfoIndex, 3 + 4 * i);
        EXPECT_EQ (processor.tvaGroups[l]->lfoIndex, 4 + 4 * i);
        EXPECT_EQ (processor.pitchGroups[l]->envelopeIndex, 3 * i);
        EXPECT_EQ (processor.tvfGroups[l]->envelopeIndex, 3 * i + 1);
        EXPECT_EQ (processor.tvaGroups[l]->envelopeIndex, 3 * i + 2);
        EXPECT_EQ (processor.pitchGroups[l]->pitchIndex, i);
        EXPECT_EQ (processor.vcoGroups[l]->vcoIndex, i);
        EXPECT_EQ (processor.tvfGroups[l]->filterIndex, i);
        EXPECT_EQ (processor.tvaGroups[l]->amplifierIndex, i);
        EXPECT_EQ (processor.allGroups[(size_t) (1 + 4 * i)], processor.pitchGroups[l].get());
        EXPECT_EQ (processor.allGroups[(size_t) (4 + 4 * i)], processor.tvaGroups[l].get());
    }

    // A second processor numbers its groups from 0 again.
    TrivakII second;
    EXPECT_EQ (second.tvaGroups[3]->lfoIndex, 16);
    EXPECT_EQ (second.tvaGroups[3]->envelopeIndex, 11);
}

TEST_F (PreparedProcessor, LfoChangeReachesItsModuleInEveryVoiceAndNoOther)
{
    ASSERT_EQ (processor.voices.size(), 16u);
    // PITCH1's LFO is module 1 + 4 × 1 = 5.
    setParameter (processor, "PITCH1LFODepth", 2.5f);   // group 5

    for (auto* voice : processor.voices)
        for (size_t n = 0; n < voice->lfoModules.size(); ++n)
        {
            const auto expected = n == 5 ? 2.5 : (n == 0 ? 1.0 : 0.0);   // the balance LFO's depth defaults to 1
            EXPECT_DOUBLE_EQ (voice->lfoModules[n]->lfoDepth.getTargetValue(), expected) << "module " << n;
        }
}

// Layer 0 counts depth 1 × sine 0.5 = 0.5 and layer 1 counts depth 1 × its default sine of 1,
// while layer 2 stays at depth 0. The total is 1.5, so the normalisation is 1 / 1.5. The extra saw
// of 0.5 brings layer 0 to 1, the total to 2 and the normalisation to 0.5.
TEST_F (PreparedProcessor, OscillatorChangeReachesItsLayerAndTheMix)
{
    setParameter (processor, "VCO2SawGain", 0.5f);
    setParameter (processor, "SynthVoice0Depth", 1.0f);
    setParameter (processor, "SynthVoice1Depth", 1.0f);   // its sine alone sums to 1
    setParameter (processor, "VCO0SineGain", 0.5f);

    for (auto* voice : processor.voices)
        EXPECT_DOUBLE_EQ (voice->mixNormalisation, 1.0 / 1.5);

    // Layer 0 now sums to 1: the mix counts it in full. (Gains beyond 1 the
    // oscillator scales down itself, so they count as 1.)
    setParameter (processor, "VCO0SawGain", 0.5f);

    for (auto* voice : processor.voices)
    {
        // The saw gain set on VCO2 reaches only oscillator module 2 in each voice.
        EXPECT_DOUBLE_EQ (voice->vcoModules[2]->sawGain, 0.5);
        EXPECT_DOUBLE_EQ (voice->vcoModules[1]->sawGain, 0.0);
        EXPECT_DOUBLE_EQ (voice->vcoModules[3]->sawGain, 0.0);
        EXPECT_DOUBLE_EQ (voice->mixNormalisation, 0.5);
    }
}

TEST_F (PreparedProcessor, ChangesMarkTheSoundModifiedAndRefreshTheTitle)
{
    auto& editor = processor.editor();
    pumpMessages();
    editor.fileNameUpdates = 0;
    processor.modified = false;

    setParameter (processor, "TVF1Resonance", 5.0f);
    EXPECT_TRUE (processor.modified);
    pumpMessages();
    EXPECT_EQ (editor.fileNameUpdates, 1);

    // Metronome, GUI size and link selector changes leave the sound unmodified; reverb, envelope
    // and LFO sync changes mark it.
    struct Case { const char* id; float value; bool marksModified; };

    for (const auto& c : { Case { "SynthMetronomOn", 1.0f, false }, Case { "SynthGUISizeFactor", 1.5f, false },
                           Case { "SynthReverbMix", 0.3f, true }, Case { "TVA3ADSRLinkGroup", 0.0f, false },
                           Case { "PITCH2Attack", 1.0f, true }, Case { "VCO1LFOSync", 1.0f, true } })
    {
        SCOPED_TRACE (c.id);
        processor.modified = false;
        setParameter (processor, c.id, c.value);
        EXPECT_EQ (processor.modified.load(), c.marksModified);
    }

    EXPECT_FLOAT_EQ (editor.lastScale, 1.5f);   // rescaled at once, on the calling thread

    // The automatic gain switch is expected to produce exactly one volume update once the posted
    // messages run.
    setParameter (processor, "SynthAutosetGain", 1.0f);
    pumpMessages();
    EXPECT_EQ (editor.volumeUpdates, 1);
}

TEST_F (PreparedProcessor, SizeFactorFromAHostThreadIsPostedToTheEditor)
{
    auto& editor = processor.editor();
    // Setting the value from another thread must post the rescale rather than run it there.
    std::thread host ([this] { setParameter (processor, "SynthGUISizeFactor", 1.2f); });
    host.join();

    EXPECT_FLOAT_EQ (editor.lastScale, 0.0f);   // a window is never resized off the message thread
    pumpMessages();
    EXPECT_FLOAT_EQ (editor.lastScale, 1.2f);
}

TEST_F (PreparedProcessor, TempoParameterDrivesTheGroupsUntilTheHostDoes)
{
    // With tempoFromHost false, the tempo parameter sets both the processor's tempo and every
    // group's tempo.
    setParameter (processor, "PITCH0LFOSync", 1.0f);
    setParameter (processor, "SynthTempo", 90.0f);
    EXPECT_DOUBLE_EQ (processor.hostTempo, 90.0);

    for (auto* group : processor.allGroups)
        EXPECT_FLOAT_EQ (group->tempo.load(), 90.0f);

    processor.tempoFromHost = true;
    processor.modified = false;
    setParameter (processor, "SynthTempo", 100.0f);
    // allGroups[3] is layer 0's filter group; once the host supplies the tempo, the parameter
    // leaves the groups at 90 but still marks the sound modified.
    EXPECT_FLOAT_EQ (processor.allGroups[3]->tempo.load(), 90.0f);
    EXPECT_TRUE (processor.modified);
}

// Layer 0 is active at its default depth of 1 and layer 1 is not at 0. Layer 2 stays active at
// depth 0 because it has an FM depth, and layer 3 goes inactive when Activate is off, even at
// depth 0.5.
TEST_F (PreparedProcessor, ActivityFollowsLevelsAndModulation)
{
    auto& g = *processor.synthGroup;
    EXPECT_TRUE (g.activity[0]->get());
    EXPECT_FALSE (g.activity[1]->get());

    setParameter (processor, "SynthVoice2FMDepth", 1000.0f);
    setParameter (processor, "SynthVoice2Depth", 0.0f);
    EXPECT_TRUE (g.activity[2]->get());   // still modulates layer 3

    setParameter (processor, "SynthVoice3Depth", 0.5f);
    EXPECT_TRUE (g.activity[3]->get());
    setParameter (processor, "SynthVoice3Activate", 0.0f);
    EXPECT_FALSE (g.activity[3]->get());

    for (auto* voice : processor.voices)
    {
        EXPECT_TRUE (voice->layerActive[2]);
        EXPECT_FALSE (voice->layerActive[3]);
        EXPECT_DOUBLE_EQ (voice->fmDepth[2], 1000.0);
    }
}

TEST_F (PreparedProcessor, LayerSettingsGainsAndRanges)
{
    setParameter (processor, "SynthVoice0Balance", 0.5f);
    setParameter (processor, "SynthVoice1Depth", 0.8f);
    setParameter (processor, "SynthVoice1Balance", -1.0f);
    setParameter (processor, "SynthVoice1MaxNote", 60.0f);
    setParameter (processor, "SynthPortamento", 0.1f);

    auto* voice = processor.voices[7];
    EXPECT_DOUBLE_EQ (voice->leftGain[0], 0.5);
    EXPECT_DOUBLE_EQ (voice->rightGain[0], 1.0);
    EXPECT_NEAR (voice->leftGain[1], 0.8, 1.0e-7);
    EXPECT_DOUBLE_EQ (voice->rightGain[1], 0.0);
    EXPECT_EQ (voice->maxNote[1], 60);
    EXPECT_EQ (voice->minNote[1], 21);
    EXPECT_NEAR (voice->mixNormalisation, 1.0 / 1.8, 1.0e-7);
}

TEST_F (PreparedProcessor, LinkSelectorsJoinAndLeave)
{
    auto& tvf0 = *processor.tvfGroups[0];
    // Value 3 is stored as group index 2, and 0 as -1 for no group.
    setParameter (processor, "TVF0LinkGroup", 3.0f);   // shows "3"
    EXPECT_EQ (tvf0.linkGroupOfCategory["TVF"], 2);

    setParameter (processor, "TVF0LinkGroup", 0.0f);   // "-"
    EXPECT_EQ (tvf0.linkGroupOfCategory["TVF"], -1);
}

TEST_F (PreparedProcessor, CopyAndPasteModulationOnly)
{
    setParameter (processor, "TVF0Frequency", 1.0f);
    setParameter (processor, "TVF0AftertouchCutoff", -1.5f);
    // The clipboard files each value under the category and its key, hence "TVF MOD TVF Aftertouch
    // Cutoff".
    processor.tvfGroups[0]->copyToClipboard ("TVF");
    EXPECT_EQ (processor.clipboard.count ("TVF MOD TVF Aftertouch Cutoff"), 1u);

    // Pasting with the "MOD" filter copies only keys that contain it, so TVF2's Frequency keeps
    // its default of 3; an empty filter copies every value.
    processor.tvfGroups[2]->pasteFromClipboard ("TVF", "MOD");
    EXPECT_FLOAT_EQ (parameterValue (processor, "TVF2AftertouchCutoff"), -1.5f);
    EXPECT_FLOAT_EQ (parameterValue (processor, "TVF2Frequency"), 3.0f);

    processor.tvfGroups[2]->pasteFromClipboard ("TVF", "");
    EXPECT_FLOAT_EQ (parameterValue (processor, "TVF2Frequency"), 1.0f);

    // Another prefix finds nothing and changes nothing.
    processor.tvaGroups[1]->pasteFromClipboard ("TVA", "");
    EXPECT_FLOAT_EQ (parameterValue (processor, "TVA1Level"), 0.5f);
}
