/*
 * Tests the trivak-render command-line tool by running it as a child process on MIDI and sound
 * files generated into a fresh temporary folder, then reading back the WAV files it writes.
 * runRender hands each test the exit code and the merged console output, and Folder owns the
 * scratch directory and removes it when the test ends. The tests check the default output format
 * and length, and that repeated renders and equal seeds give identical bytes. They also cover the
 * clipping warning and normalization, and require each bad argument or file to give its own exit
 * code, a message and no output file.
 */
#include "TestHelpers.h"

#include <juce_audio_formats/juce_audio_formats.h>

using namespace testing_support;

namespace
{
    struct Result
    {
        int exitCode;
        juce::String output;
    };

    // Runs the tool built at TRIVAK_RENDER_PATH with the given arguments and returns its exit code
    // with stdout and stderr in one string, so a test can search either stream; a process that
    // cannot be started yields -1 and a short message.
    Result runRender (const juce::StringArray& arguments)
    {
        juce::ChildProcess process;
        juce::StringArray command { TRIVAK_RENDER_PATH };
        command.addArray (arguments);

        if (! process.start (command, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
            return { -1, "could not start" };

        // The output is read to its end before waiting, so the exit code is taken once the process
        // has closed its streams; the wait gives up after 60 s.
        const auto output = process.readAllProcessOutput();
        process.waitForProcessToFinish (60000);
        return { (int) process.getExitCode(), output };
    }

    // Scratch folder for one test: a new child of the system temp directory, created on
    // construction and deleted with all its contents on destruction, so each test starts empty and
    // its file counts are exact.
    struct Folder
    {
        Folder() { dir.createDirectory(); }
        ~Folder() { dir.deleteRecursively(); }

        juce::String path (const juce::String& name) const { return dir.getChildFile (name).getFullPathName(); }

        // Initialised before the constructor body runs, so dir already names an unused
        // 'trivak-render' path when createDirectory is called.
        juce::File dir = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("trivak-render", "", false);
    };

    // A format 1 file: a tempo track (120 BPM, then 60 BPM after one beat)
    // and a note track, note 69 from beat 0 to beat 2, which is at 1.5 s.
    void writeMidi (const juce::File& file)
    {
        juce::MidiMessageSequence tempo, notes;
        tempo.addEvent (juce::MidiMessage::tempoMetaEvent (500000), 0);
        // At 960 ticks per quarter, tick 960 ends beat 1: the first beat lasts 0.5 s at 500000 µs
        // per quarter, and from here each beat lasts 1 s.
        tempo.addEvent (juce::MidiMessage::tempoMetaEvent (1000000), 960);
        notes.addEvent (juce::MidiMessage::noteOn (1, 69, (juce::uint8) 100), 0);
        // The note off at tick 1920, beat 2, thus falls at 0.5 + 1.0 = 1.5 s, which is 72000
        // samples at 48 kHz.
        notes.addEvent (juce::MidiMessage::noteOff (1, 69), 1920);

        juce::MidiFile midi;
        midi.setTicksPerQuarterNote (960);
        midi.addTrack (tempo);
        midi.addTrack (notes);
        juce::FileOutputStream out (file);
        // Type 1 keeps tempo and notes in separate tracks, so the tool must apply a tempo map
        // taken from another track.
        midi.writeTo (out, 1);
    }

    // Eight notes of the initial sound held for a second: their sum peaks
    // well above full scale.
    void writeChord (const juce::File& file)
    {
        juce::MidiMessageSequence notes;

        for (const auto key : { 48, 52, 55, 60, 64, 67, 72, 76 })
        {
            notes.addEvent (juce::MidiMessage::noteOn (1, key, (juce::uint8) 100), 0);
            // 960 ticks at 480 per quarter is two beats; this type 0 file has no tempo event, so
            // the standard default of 120 BPM makes that one second.
            notes.addEvent (juce::MidiMessage::noteOff (1, key), 960);
        }

        juce::MidiFile midi;
        midi.setTicksPerQuarterNote (480);
        midi.addTrack (notes);
        juce::FileOutputStream out (file);
        midi.writeTo (out, 0);
    }

    // A plain sine without the random detune, so renders repeat exactly.
    void writeSteadySound (const juce::File& file)
    {
        TrivakII processor;
        // Zero jitter removes the random detune, so two renders of this sound are identical
        // without any seed.
        setParameter (processor, "VCO0PhaseJitter", 0.0f);
        setParameter (processor, "TVA0Release", 0.05f);
        processor.saveSoundAs (file);
    }

    std::unique_ptr<juce::AudioFormatReader> readWav (const juce::String& path)
    {
        juce::WavAudioFormat wav;
        // The reader takes ownership of the stream and, with the last argument true, deletes it
        // when the file is not a readable WAV; the result is then null.
        return std::unique_ptr<juce::AudioFormatReader> (wav.createReaderFor (new juce::FileInputStream (juce::File (path)), true));
    }
}

TEST (TrivakRender, RendersAMidiFileCompletelyAndRepeatably)
{
    Folder folder;
    writeMidi (folder.dir.getChildFile ("tune.mid"));
    writeSteadySound (folder.dir.getChildFile ("steady.xsnd"));

    // Rendering twice lets the bytes of a.wav and b.wav be compared further down.
    for (const auto* name : { "a.wav", "b.wav" })
    {
        const auto result = runRender ({ "-s", folder.path ("steady.xsnd"), folder.path ("tune.mid"), folder.path (name) });
        ASSERT_EQ (result.exitCode, 0) << result.output;
        EXPECT_TRUE (result.output.contains ("peak")) << result.output;
        EXPECT_TRUE (result.output.contains ("real time")) << result.output;
    }

    auto reader = readWav (folder.path ("a.wav"));
    ASSERT_NE (reader, nullptr);
    // With no format options the tool writes 48 kHz, stereo, 24-bit.
    EXPECT_EQ (reader->sampleRate, 48000.0);
    EXPECT_EQ (reader->numChannels, 2u);
    EXPECT_EQ (reader->bitsPerSample, 24u);

    // The note ends at 1.5 s (the tempo change honoured); its 50 ms release
    // follows, and the file ends where the sound falls below -90 dBFS.
    EXPECT_GE (reader->lengthInSamples, 72000);
    // 72000 is 1.5 s at 48 kHz; the upper bound allows 48000 / 5 = 9600 more samples, 200 ms, for
    // the release and its tail.
    EXPECT_LE (reader->lengthInSamples, 72000 + 48000 / 5);

    juce::AudioBuffer<float> audio (2, (int) reader->lengthInSamples);
    reader->read (&audio, 0, audio.getNumSamples(), 0, true, true);
    // Samples 48000 to 52800 cover 1.0 s to 1.1 s, inside the held note, where the level should be
    // steady near 0.25.
    EXPECT_NEAR (audio.getMagnitude (0, 48000, 4800), 0.25f, 0.01f);

    // Comparing the whole files byte for byte checks that rendering is deterministic, headers
    // included.
    EXPECT_EQ (juce::File (folder.path ("a.wav")).loadFileAsString(), juce::File (folder.path ("b.wav")).loadFileAsString());
    // Four files: tune.mid, steady.xsnd, a.wav and b.wav.
    EXPECT_EQ (folder.dir.getNumberOfChildFiles (juce::File::findFiles, "*"), 4);   // nothing left over

    // -q must silence all console output; the length floor 66150 is 1.5 s at 44.1 kHz, so the note
    // end must still follow the tempo map at another rate and block size.
    const auto floats = runRender ({ "-q", "-f", "float32", "-r", "44100", "-b", "64", "-s", folder.path ("steady.xsnd"),
                                     folder.path ("tune.mid"), folder.path ("f.wav") });
    ASSERT_EQ (floats.exitCode, 0) << floats.output;
    EXPECT_TRUE (floats.output.isEmpty());
    auto floatReader = readWav (folder.path ("f.wav"));
    ASSERT_NE (floatReader, nullptr);
    EXPECT_TRUE (floatReader->usesFloatingPointData);
    EXPECT_EQ (floatReader->sampleRate, 44100.0);
    EXPECT_GE (floatReader->lengthInSamples, 66150);
}

// Noise and the random detune follow from a seed: the same seed renders the
// same samples, another seed other ones.
TEST (TrivakRender, ASeedMakesNoiseAndJitterRepeat)
{
    Folder folder;
    writeMidi (folder.dir.getChildFile ("tune.mid"));

    {
        TrivakII processor;
        // Full jitter and added noise make the output depend on the random source, so only the
        // seed can make two renders match.
        setParameter (processor, "VCO0PhaseJitter", 1.0f);
        setParameter (processor, "VCO0NoiseGain", 0.5f);
        processor.saveSoundAs (folder.dir.getChildFile ("noisy.xsnd"));
    }

    const auto renderWith = [&folder] (const juce::String& seed, const juce::String& name)
    {
        const auto result = runRender ({ "-q", "-f", "float32", "--seed", seed, "-s", folder.path ("noisy.xsnd"),
                                         folder.path ("tune.mid"), folder.path (name) });
        EXPECT_EQ (result.exitCode, 0) << result.output;
        juce::MemoryBlock bytes;
        juce::File (folder.path (name)).loadFileAsData (bytes);
        return bytes;
    };

    const auto first = renderWith ("42", "a.wav"), again = renderWith ("42", "b.wav"), other = renderWith ("43", "c.wav");
    // The size floor keeps two empty or header-only files from passing as equal.
    EXPECT_GT (first.getSize(), 100000u);
    EXPECT_TRUE (first == again);
    EXPECT_FALSE (first == other);
}

TEST (TrivakRender, SaysWhenTheIntegerOutputClipsAndNormalizesOnRequest)
{
    Folder folder;
    writeChord (folder.dir.getChildFile ("chord.mid"));

    // Peak over both channels of a rendered file; 0 when the file cannot be read, which fails
    // every peak check below.
    const auto peakOf = [&] (const char* name)
    {
        auto reader = readWav (folder.path (name));

        if (reader == nullptr)
            return 0.0f;

        juce::AudioBuffer<float> audio (2, (int) reader->lengthInSamples);
        reader->read (&audio, 0, audio.getNumSamples(), 0, true, true);
        return audio.getMagnitude (0, audio.getNumSamples());
    };

    // peak is the expected absolute peak, or -1 for a float file whose peak need only exceed 1.2.
    struct Case { const char* name; juce::StringArray options; bool warns; float peak; };

    // The chord goes above full scale: 24-bit output clips at 1.0 and warns, float output keeps
    // the overs, normalizing to -1 dBFS gives 10^(-1/20) ≈ 0.8913 in either format, and a +3 dB
    // target clips again.
    for (const auto& c : { Case { "int24.wav", {}, true, 1.0f },
                           Case { "float32.wav", { "-f", "float32" }, false, -1.0f },
                           Case { "normalized.wav", { "--normalize", "-1" }, false, 0.8913f },
                           Case { "normalized-float.wav", { "-n", "-1", "-f", "float32" }, false, 0.8913f },
                           Case { "normalized-loud.wav", { "-n", "3" }, true, 1.0f } })
    {
        SCOPED_TRACE (c.name);
        auto arguments = c.options;
        arguments.addArray ({ "-q", folder.path ("chord.mid"), folder.path (c.name) });
        const auto result = runRender (arguments);

        EXPECT_EQ (result.exitCode, 0) << result.output;
        EXPECT_EQ (result.output.contains ("samples clipped"), c.warns) << result.output;
        // The hint to use -f float32 must appear exactly when samples clipped.
        EXPECT_EQ (result.output.contains ("-f float32"), c.warns) << result.output;

        if (c.peak > 0.0f)
            EXPECT_NEAR (peakOf (c.name), c.peak, 1.0e-3f);
        else
            EXPECT_GT (peakOf (c.name), 1.2f);   // a float file keeps what lies above full scale
    }
}

TEST (TrivakRender, BadInputGivesAnErrorAndNoOutput)
{
    Folder folder;
    writeMidi (folder.dir.getChildFile ("tune.mid"));
    folder.dir.getChildFile ("noise.mid").replaceWithText ("MThd but not really a MIDI file at all");
    folder.dir.getChildFile ("bad.xsnd").replaceWithText ("<Trivak/>");

    const auto out = folder.path ("out.wav");

    // Exit codes as the cases expect them: 2 for bad arguments, 3 for an unreadable or invalid
    // input, 4 for an output that cannot be written.
    struct Case { const char* name; juce::StringArray arguments; int exitCode; const char* says; };

    for (const auto& c : {
             // In 'missing value' the option -t comes last with nothing after it; 'one file only'
             // gives no output path.
             Case { "missing MIDI", { folder.path ("none.mid"), out }, 3, "no such file" },
             Case { "invalid MIDI", { folder.path ("noise.mid"), out }, 3, "not a valid Standard MIDI File" },
             Case { "missing sound", { "-s", folder.path ("none.xsnd"), folder.path ("tune.mid"), out }, 3, "cannot read sound file" },
             Case { "invalid sound", { "-s", folder.path ("bad.xsnd"), folder.path ("tune.mid"), out }, 3, "not a TRIVAK II sound file" },
             Case { "output folder missing", { folder.path ("tune.mid"), folder.path ("nowhere/out.wav") }, 4, "no such folder" },
             Case { "output is a folder", { folder.path ("tune.mid"), folder.dir.getFullPathName() }, 4, "cannot write" },
             Case { "rate", { "-r", "0", folder.path ("tune.mid"), out }, 2, "sample rate" },
             Case { "block", { "--block", "abc", folder.path ("tune.mid"), out }, 2, "block size" },
             Case { "format", { "-f", "mp3", folder.path ("tune.mid"), out }, 2, "unknown format" },
             Case { "normalize", { "-n", "loud", folder.path ("tune.mid"), out }, 2, "normalize level" },
             Case { "seed", { "--seed", "1.5", folder.path ("tune.mid"), out }, 2, "seed must be" },
             Case { "unknown option", { "--loud", folder.path ("tune.mid"), out }, 2, "unknown option" },
             Case { "missing value", { folder.path ("tune.mid"), out, "-t" }, 2, "needs a value" },
             Case { "one file only", { folder.path ("tune.mid") }, 2, "expected an input" } })
    {
        SCOPED_TRACE (c.name);
        const auto result = runRender (c.arguments);
        EXPECT_EQ (result.exitCode, c.exitCode) << result.output;
        EXPECT_TRUE (result.output.contains (c.says)) << result.output;
        // No case may leave an output file, and the missing-folder case must not create that
        // folder.
        EXPECT_FALSE (juce::File (out).exists());
        EXPECT_FALSE (juce::File (folder.path ("nowhere")).exists());
    }

    // Nothing but the inputs remains: no temporary output either.
    EXPECT_EQ (folder.dir.getNumberOfChildFiles (juce::File::findFiles | juce::File::ignoreHiddenFiles, "*"), 3);
    // The count above is tune.mid, noise.mid and bad.xsnd; this one matches names starting with a
    // dot, so it finds the hidden files the first count skips.
    EXPECT_EQ (folder.dir.getNumberOfChildFiles (juce::File::findFiles, ".*"), 0);

    // --help alone is a success and prints the usage line.
    const auto help = runRender ({ "--help" });
    EXPECT_EQ (help.exitCode, 0);
    EXPECT_TRUE (help.output.contains ("usage: trivak-render"));
}
