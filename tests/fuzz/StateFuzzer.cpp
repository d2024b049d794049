// Fuzzes the readers of the processor's binary state. Every input is read
// twice, the way the two callers read it: first as host state
// (setStateInformation, which also takes the stored file path and scans its
// folder), then, written to a file, as a sound file (loadSound). After each
// read a short phrase is played; the output must stay finite and every
// parameter must report a normalised value.
//
// Seeds: TRIVAK_FUZZ_WRITE_SEEDS=<folder> makes the binary write host-state
// blobs of the initial sound, of every factory sound and of a few random
// sounds with link groups, and exit; TRIVAK_FUZZ_WRITE_DICT=<file> writes a
// libFuzzer dictionary of the parameter IDs and the format's keywords.

#include "FuzzSupport.h"

namespace
{
    fuzzing::Harness& harness()
    {
        static fuzzing::Harness h;
        return h;
    }

    // Sound files are loaded from a folder of this process's own, so the
    // program list the load scans holds just the one file.
    struct SoundFolder
    {
        SoundFolder() { folder.createDirectory(); }
        ~SoundFolder() { folder.deleteRecursively(); }

        juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                .getNonexistentChildFile ("trivak-fuzz-state", "", false);
        juce::File file = folder.getChildFile ("input.xsnd");
    };

    SoundFolder& soundFolder()
    {
        static SoundFolder s;
        return s;
    }

    // Four notes across the keyboard, one released in the second block.
    void play (fuzzing::Harness& h, const char* where)
    {
        juce::AudioBuffer<float> buffer (2, fuzzing::preparedBlockSize);
        juce::MidiBuffer midi;

        for (const auto note : { 36, 60, 67, 96 })
            midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), 0);

        h.processor.processBlock (buffer, midi);
        fuzzing::checkOutput (buffer, h.peak, where);

        midi.clear();
        midi.addEvent (juce::MidiMessage::noteOff (1, 60), 100);
        h.processor.processBlock (buffer, midi);
        fuzzing::checkOutput (buffer, h.peak, where);
    }

    void writeState (fuzzing::Processor& processor, const juce::String& name)
    {
        juce::MemoryBlock state;
        processor.getStateInformation (state);
        fuzzing::writeSeed (name, state.getData(), state.getSize());
    }

    void writeSeeds (fuzzing::Harness& h)
    {
        auto& p = h.processor;

        h.reset();
        writeState (p, "initial.state");

        for (const auto& file : fuzzing::factorySounds())
        {
            h.reset();
            p.loadSound (file);
            writeState (p, file.getFileNameWithoutExtension() + ".state");
        }

        // Random sounds, link selectors included, so that the seeds hold
        // link groups too (no factory sound uses them all).
        for (int seed = 1; seed <= 4; ++seed)
        {
            h.reset();
            juce::Random random (seed);

            for (auto* parameter : p.getParameters())
                parameter->setValueNotifyingHost (random.nextFloat());

            writeState (p, "random-" + juce::String (seed) + ".state");
        }
    }

    void writeDictionary (fuzzing::Harness& h, const juce::File& file)
    {
        juce::StringArray lines;
        const auto quoted = [] (const juce::String& s) { return "\"" + s.replace ("\\", "\\\\").replace ("\"", "\\\"") + "\""; };

        for (const auto* token : { "<Trivak>", "</Trivak>", "<PARAM", "/>", "id=", "value=", "<LastFile", "path=",
                                   "\"", "1e308", "-1e308", "1e-320", "0x1p9", "nan", "inf", "-0", "../", "/" })
            lines.add (quoted (token));

        lines.add ("\"\\x56\\x43\\x32\\x21\"");   // the binary header's magic number

        for (auto* parameter : h.processor.getParameters())
            if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
                lines.add (quoted (ranged->getParameterID()));

        if (! file.replaceWithText (lines.joinIntoString ("\n") + "\n"))
            fuzzing::fail ("could not write the dictionary " + file.getFullPathName());
    }
}

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    auto& h = harness();

    if (const auto* dictionary = std::getenv ("TRIVAK_FUZZ_WRITE_DICT"))
        writeDictionary (h, juce::File (dictionary));

    if (fuzzing::seedFolderRequested() != nullptr)
        writeSeeds (h);

    if (std::getenv ("TRIVAK_FUZZ_WRITE_DICT") != nullptr || fuzzing::seedFolderRequested() != nullptr)
        std::exit (0);

    soundFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    if (size > (size_t) std::numeric_limits<int>::max())
        return -1;

    auto& h = harness();
    auto& p = h.processor;
    h.reset();

    p.setStateInformation (data, (int) size);
    fuzzing::checkParameters (p, "after reading host state");
    play (h, "after reading host state");

    // Read on top of the host state, so parameters the file leaves out keep
    // the values the host state gave them.
    auto& sounds = soundFolder();

    // (replaceWithData deletes the file for an empty input.)
    if (! sounds.file.replaceWithData (data, size) || ! sounds.file.create())
        fuzzing::fail ("could not write " + sounds.file.getFullPathName());

    p.loadSound (sounds.file);

    if (p.warnings != 0)
        fuzzing::fail ("loading an existing sound file warned");

    if (p.currentFile != sounds.file.getFullPathName())
        fuzzing::fail ("the loaded file did not become the current file");

    fuzzing::checkParameters (p, "after loading a sound file");
    play (h, "after loading a sound file");
    return 0;
}
