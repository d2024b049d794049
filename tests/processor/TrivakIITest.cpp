/*
 * Checks the processor from a host's side: its fixed answers about name, buses and programs, how
 * it takes the tempo from a play head, what a second preparation rebuilds, and that output starts
 * silent. Each test builds its own processor. Tests that need a tempo attach a FakePlayHead before
 * prepareToPlay and detach it before the head goes out of scope. ParameterChangeCounter counts
 * host notifications, so a test can tell how often the processor itself wrote a parameter.
 * renderBlocks feeds empty MIDI, so only the play head or settings made beforehand drive any
 * change.
 */
#include "FakePlayHead.h"
#include "RenderHelpers.h"
#include "dsp/Metronome.h"
#include "dsp/VCO.h"
#include "parameters/PitchParameters.h"
#include "parameters/SynthParameters.h"
#include "synth/Synth.h"
#include "synth/SynthVoice.h"

using namespace testing_support;

namespace
{
    // Counts host notifications of one parameter.
    class ParameterChangeCounter : public juce::AudioProcessorListener
    {
    public:
        // The index is fixed at construction, and notifications for every other parameter are
        // ignored.
        explicit ParameterChangeCounter (int watchedIndex) : index (watchedIndex) {}

        // Called on each notifying write to any parameter. The count grows only for the watched
        // index.
        void audioProcessorParameterChanged (juce::AudioProcessor*, int parameterIndex, float) override
        {
            if (parameterIndex == index)
                ++changes;
        }

        // Required by the listener interface. Structural changes are not counted.
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

        const int index;
        // Starts at zero, and tests compare it with the exact number of tempo writes they expect.
        int changes = 0;
    };

    // Renders with no MIDI at all. The buffer is neither cleared nor checked between blocks.
    void renderBlocks (TrivakII& processor, int blocks, int channels = 2, int samples = 256)
    {
        juce::AudioBuffer<float> buffer (channels, samples);
        juce::MidiBuffer midi;

        for (int b = 0; b < blocks; ++b)
            processor.processBlock (buffer, midi);
    }
}

// These are the fixed answers a host queries before use: an instrument with no input channels, one
// output bus named Output, MIDI in but not out, and a state tree typed Trivak.
TEST (TrivakII, AnswersTheHostsQuestions)
{
    TrivakII processor;
    EXPECT_EQ (processor.getName(), "TRIVAK II");
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_TRUE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_FALSE (processor.isMidiEffect());
    EXPECT_TRUE (processor.hasEditor());
    EXPECT_EQ (processor.getTotalNumInputChannels(), 0);
    EXPECT_EQ (processor.getTotalNumOutputChannels(), 2);
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (processor.valueTreeState->state.getType().toString(), "Trivak");

    // No files at all: still 72 programs, all nameless, and selecting one does nothing.
    EXPECT_EQ (processor.getNumPrograms(), 72);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getProgramName (0), "");
    EXPECT_EQ (processor.getProgramName (71), "");
    processor.setCurrentProgram (0);
    processor.setCurrentProgram (5);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    // currentFile stays empty, so neither selection loaded anything.
    EXPECT_TRUE (processor.currentFile.isEmpty());
}

TEST (TrivakII, AcceptsMonoOrStereoOutputOnly)
{
    TrivakII processor;
    using Set = juce::AudioChannelSet;

    struct Case { Set output; bool supported; };

    // Each case offers a single output bus. Mono and stereo pass, while 5.1, quad and a disabled
    // bus are refused.
    for (const auto& c : { Case { Set::mono(), true }, Case { Set::stereo(), true }, Case { Set::create5point1(), false },
                           Case { Set::quadraphonic(), false }, Case { Set::disabled(), false } })
    {
        // Names the failing layout in the test output.
        SCOPED_TRACE (c.output.getDescription());
        juce::AudioProcessor::BusesLayout layout;
        layout.outputBuses.add (c.output);
        EXPECT_EQ (processor.checkBusesLayoutSupported (layout), c.supported);
    }
}

TEST (TrivakII, TakesTheHostTempoOnceAndIgnoresMissingOrNonsenseTempo)
{
    TrivakII processor;
    FakePlayHead head;
    processor.setPlayHead (&head);
    processor.prepareToPlay (44100.0, 256);

    // Watches only the Tempo parameter. It is registered after preparation, so only writes made
    // while rendering are counted.
    ParameterChangeCounter counter (processor.synthGroup->tempoBpm->getParameterIndex());
    processor.addListener (&counter);

    constexpr auto infinity = std::numeric_limits<double>::infinity();

    // Each of these must count as no tempo: a missing value, zero, a negative value, both
    // infinities, NaN and a huge finite value. The parameter stays at 120 and tempoFromHost stays
    // false.
    for (const auto& absent : { std::optional<double>(), std::optional<double> (0.0), std::optional<double> (-10.0),
                                std::optional<double> (infinity), std::optional<double> (-infinity),
                                std::optional<double> (std::numeric_limits<double>::quiet_NaN()), std::optional<double> (1.0e252) })
    {
        head.bpm = absent;
        renderBlocks (processor, 3);
        EXPECT_FALSE (processor.tempoFromHost);
        EXPECT_FLOAT_EQ (processor.synthGroup->tempoBpm->get(), 120.0f);
    }

    // None of the rejected tempos wrote the parameter even once.
    EXPECT_EQ (counter.changes, 0);

    head.bpm = 133.3;
    // Five blocks at one tempo give a single notification, so Tempo is written when the host value
    // changes, not on every block.
    renderBlocks (processor, 5);
    EXPECT_TRUE (processor.tempoFromHost);
    EXPECT_EQ (counter.changes, 1);
    EXPECT_FLOAT_EQ (processor.synthGroup->tempoBpm->get(), 133.0f);   // the parameter snaps
    EXPECT_FLOAT_EQ (processor.pitchGroups[2]->tempo.load(), 133.3f);   // the groups keep the exact tempo

    // Returning to 120 counts as a second write, even though 120 was the parameter's starting
    // value.
    head.bpm = 120.0;
    renderBlocks (processor, 4);
    EXPECT_EQ (counter.changes, 2);
    EXPECT_FLOAT_EQ (processor.synthGroup->tempoBpm->get(), 120.0f);

    // The counter and the head are declared after the processor, so they are destroyed before it
    // and must be detached here.
    processor.removeListener (&counter);
    processor.setPlayHead (nullptr);
}

// Found by fuzzing: a host reporting an infinite tempo gave synced LFOs
// infinite rates and every voice NaN output.
TEST (TrivakII, InfiniteHostTempoLeavesSyncedLfosAndOutputFinite)
{
    TrivakII processor;
    FakePlayHead head;
    processor.setPlayHead (&head);
    processor.prepareToPlay (48000.0, 256);
    setParameter (processor, "PITCH0LFOSync", 1.0f);
    setParameter (processor, "PITCH0LFODepth", 0.5f);
    setParameter (processor, "TVF0LFOSync", 1.0f);
    setParameter (processor, "TVF0LFODepth", 0.5f);

    // An infinite tempo arrives both ways, directly through setTempo and from the play head while
    // rendering. The groups must fall back to 120.
    processor.setTempo (std::numeric_limits<double>::infinity());
    head.bpm = std::numeric_limits<double>::infinity();
    const auto out = render (processor, 4800, { { 0, on (69) } });

    EXPECT_TRUE (std::all_of (out.left.begin(), out.left.end(), [] (float x) { return std::isfinite (x); }));
    EXPECT_GT (*std::max_element (out.left.begin(), out.left.end()), 0.1f);   // and it still plays
    EXPECT_FLOAT_EQ (processor.pitchGroups[0]->tempo.load(), 120.0f);
    processor.setPlayHead (nullptr);
}

TEST (TrivakII, PrepareToPlayTwiceRebuildsVoicesAndResendsEverySetting)
{
    ProcessorWithRecordingEditor processor;
    processor.prepareToPlay (44100.0, 256);
    // Copies the pointers of the first voice set, so the test can check that one of them took the
    // note.
    const auto firstVoices = processor.voices;

    // A note sounds on the first set of voices.
    juce::AudioBuffer<float> buffer (2, 256);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
    processor.processBlock (buffer, midi);
    EXPECT_TRUE (std::any_of (firstVoices.begin(), firstVoices.end(),
                              [] (auto* v) { return v->getCurrentlyPlayingNote() == 60; }));

    setParameter (processor, "VCO3SubGain", 0.75f);
    // The editor is opened before the second preparation, so the test can see that re-preparing
    // sends it a file name update.
    processor.editor();
    processor.prepareToPlay (48000.0, 512);

    // Sixteen voices are rebuilt. The synth's voice list and the processor's vector must match
    // index for index, and the mono voice is the first one.
    ASSERT_EQ (processor.voices.size(), 16u);
    ASSERT_EQ (processor.synth->getNumVoices(), 16);
    EXPECT_FALSE (processor.modified);
    EXPECT_EQ (processor.synth->monoVoice, processor.voices.front());

    for (int i = 0; i < 16; ++i)
    {
        auto* voice = processor.voices[(size_t) i];
        EXPECT_EQ (processor.synth->getVoice (i), voice);
        // No voice still carries the note from before. The values checked next must be re-sent
        // into every new voice: the changed sub gain, and layer 0 being active with unit left gain
        // and a top note of 108.
        EXPECT_EQ (voice->getCurrentlyPlayingNote(), -1);
        EXPECT_DOUBLE_EQ (voice->vcoModules[3]->subGain, 0.75);   // re-sent into the new voices
        EXPECT_TRUE (voice->layerActive[0]);
        EXPECT_DOUBLE_EQ (voice->leftGain[0], 1.0);
        EXPECT_EQ (voice->maxNote[0], 108);
    }

    // The editor's update arrives as a message, so it shows only after the queue is pumped.
    pumpMessages();
    EXPECT_GE (processor.editor().fileNameUpdates, 1);
}

// Noise left in the host buffer must be overwritten with silence when no note plays, for both a
// stereo and a mono buffer.
TEST (TrivakII, OutputStartsSilentWhateverTheHostHandsOver)
{
    TrivakII processor;
    processor.prepareToPlay (48000.0, 128);
    juce::Random random (7);

    for (const int channels : { 2, 1 })
    {
        SCOPED_TRACE (channels);
        // Longer than the prepared block, to exercise a host that sends more.
        juce::AudioBuffer<float> buffer (channels, 300);

        for (int c = 0; c < channels; ++c)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                buffer.setSample (c, i, random.nextFloat() * 2.0f - 1.0f);

        juce::MidiBuffer midi;
        processor.processBlock (buffer, midi);
        // A magnitude of exactly zero means every sample was cleared, including those past the
        // prepared 128.
        EXPECT_EQ (buffer.getMagnitude (0, buffer.getNumSamples()), 0.0f);
    }
}

// While the host supplies the tempo, neither Init nor a sound nor a restored
// state may put another one into "Tempo": the tempo-synced effects and the
// metronome, which follow the parameter, would drift from the host's beat.
TEST (TrivakII, HostTempoStaysAfterInitLoadAndRestore)
{
    // A temp folder with a unique name keeps runs apart. It is deleted at the end.
    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("trivak-tempo", "", false);
    folder.createDirectory();

    juce::MemoryBlock slowSession;

    {
        // A second processor, in its own scope, writes a 90 BPM tempo into both a saved state and
        // a sound file.
        TrivakII other;
        setParameter (other, "SynthTempo", 90.0f);
        other.getStateInformation (slowSession);
        other.saveSoundAs (folder.getChildFile ("slow.xsnd"));
    }

    TrivakII processor;
    FakePlayHead head;
    head.bpm = 128.0;
    processor.setPlayHead (&head);
    processor.prepareToPlay (48000.0, 256);
    // Two blocks let the processor read 128 from the play head before the checks start.
    renderBlocks (processor, 2);
    ASSERT_TRUE (processor.tempoFromHost);

    const auto expectHostTempo = [&processor] (const char* after)
    {
        SCOPED_TRACE (after);
        EXPECT_FLOAT_EQ (processor.synthGroup->tempoBpm->get(), 128.0f);
        // The metronome counts the beat in samples: 48000 * 60 / 128 gives 22500 samples per beat.
        EXPECT_EQ (processor.synth->metronome->beatInterval, (std::uint32_t) (48000.0 * 60.0 / 128.0));
    };

    expectHostTempo ("start");
    // Each path that could bring in another tempo (Init, a 90 BPM sound and a 90 BPM state) is
    // followed by the same check, with no rendering in between.
    processor.initSound();
    expectHostTempo ("Init");
    processor.loadSound (folder.getChildFile ("slow.xsnd"));
    expectHostTempo ("loading a sound");
    processor.setStateInformation (slowSession.getData(), (int) slowSession.getSize());
    expectHostTempo ("restoring a state");

    processor.setPlayHead (nullptr);
    folder.deleteRecursively();
}
