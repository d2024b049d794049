#include "RenderHelpers.h"
#include "parameters/SynthParameters.h"
#include "synth/SynthVoice.h"

#include <atomic>
#include <thread>

using namespace testing_support;

namespace
{
    // Records the warnings instead of opening boxes.
    class QuietProcessor : public TrivakII
    {
    public:
        void showWarning (const juce::String& title, const juce::String& message) override
        {
            warnings.add (title + " / " + message);
        }

        juce::StringArray warnings;
    };

    // Every parameter moved to a random value; link selectors too, unless
    // asked not to (linked parameters share normalised values, which a trip
    // through the stored plain values only keeps to float precision).
    void randomise (TrivakII& processor, int seed, bool alsoLinks = true)
    {
        juce::Random random (seed);

        for (auto* p : processor.getParameters())
        {
            const auto value = random.nextFloat();

            if (alsoLinks || ! p->getName (100).contains ("Link Group"))
                p->setValueNotifyingHost (value);
        }
    }

    // Values in each parameter's own range (a switch's raw 0.3 is "off").
    std::vector<float> valuesOf (TrivakII& processor)
    {
        std::vector<float> values;
        for (auto* p : processor.getParameters())
        {
            auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p);
            values.push_back (ranged->convertFrom0to1 (ranged->getValue()));
        }
        return values;
    }

    juce::MemoryBlock blob (const juce::String& text)
    {
        juce::MemoryBlock block;
        juce::AudioProcessor::copyXmlToBinary (*juce::parseXML (text), block);
        return block;
    }

    // A folder of its own for each test, removed afterwards.
    struct Folder
    {
        Folder() { dir.createDirectory(); }
        ~Folder() { dir.deleteRecursively(); }

        juce::File file (const juce::String& name) const { return dir.getChildFile (name); }

        juce::File dir = juce::File::getSpecialLocation (juce::File::tempDirectory)
                             .getNonexistentChildFile ("trivak-sounds", "", false);
    };

    bool isResetByReading (TrivakII& processor, int index)
    {
        auto& g = *processor.synthGroup;
        for (auto* p : { (juce::AudioProcessorParameter*) g.autosetGain, (juce::AudioProcessorParameter*) g.depth,
                         (juce::AudioProcessorParameter*) g.tempoBpm, (juce::AudioProcessorParameter*) g.metronomOn })
            if (p->getParameterIndex() == index)
                return true;

        return false;
    }
}

TEST (SoundFiles, HostStateRoundTripsEveryParameter)
{
    TrivakII source;
    randomise (source, 11);
    source.currentFile = "/nonexistent/folder/lead.xsnd";
    juce::MemoryBlock state;
    source.getStateInformation (state);

    TrivakII restored;
    restored.setStateInformation (state.getData(), (int) state.getSize());

    const auto expected = valuesOf (source);
    const auto actual = valuesOf (restored);
    const auto& g = *restored.synthGroup;

    for (size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE (restored.getParameters()[(int) i]->getName (100));

        if ((int) i == g.autosetGain->getParameterIndex())
            EXPECT_EQ (actual[i], 0.0f);   // never restored switched on
        else if ((int) i == g.depth->getParameterIndex())
            EXPECT_FLOAT_EQ (g.depth->get(), 1.0f);   // the balance LFO depth is reset on every load
        else
            EXPECT_FLOAT_EQ (actual[i], expected[i]);
    }

    EXPECT_EQ (restored.currentFile, "/nonexistent/folder/lead.xsnd");
    EXPECT_FALSE (restored.modified);
}

TEST (SoundFiles, SavedSoundReloadsExactlyButKeepsTempoSizeAndAutoset)
{
    Folder folder;
    QuietProcessor source;
    randomise (source, 5, false);
    setParameter (source, "SynthGUISizeFactor", 1.5f);
    setParameter (source, "SynthAutosetGain", 1.0f);
    const auto file = folder.file ("pad.xsnd");
    source.saveSoundAs (file);

    ASSERT_TRUE (file.existsAsFile());
    EXPECT_TRUE (source.warnings.isEmpty());
    EXPECT_FALSE (source.modified);
    EXPECT_FLOAT_EQ (source.synthGroup->guiSizeFactor->get(), 1.5f);   // the editor keeps its size
    EXPECT_FALSE (source.synthGroup->autosetGain->get());               // and autoset stays off

    QuietProcessor loaded;
    setParameter (loaded, "SynthTempo", 77.0f);
    setParameter (loaded, "SynthMetronomOn", 1.0f);
    loaded.loadSound (file);

    const auto expected = valuesOf (source);
    const auto actual = valuesOf (loaded);
    auto& g = *loaded.synthGroup;

    for (size_t i = 0; i < expected.size(); ++i)
    {
        const auto index = (int) i;
        SCOPED_TRACE (loaded.getParameters()[index]->getName (100));

        if (index == g.guiSizeFactor->getParameterIndex())
            EXPECT_FLOAT_EQ (g.guiSizeFactor->get(), 1.0f);   // files store 1.0
        else if (! isResetByReading (loaded, index))
            EXPECT_FLOAT_EQ (actual[i], expected[i]);
    }

    EXPECT_FLOAT_EQ (g.tempoBpm->get(), 77.0f);   // loading a sound keeps tempo and metronome
    EXPECT_TRUE (g.metronomOn->get());
    EXPECT_EQ (loaded.currentFile, file.getFullPathName());
    EXPECT_EQ (loaded.getProgramName (0), "pad");
}

TEST (SoundFiles, AFileWithoutASoundChangesNothing)
{
    Folder folder;
    const auto valid = blob ("<Trivak><PARAM id=\"TVF0Resonance\" value=\"4\"/></Trivak>");
    const auto validBytes = juce::String::fromUTF8 ((const char*) valid.getData() + 8, (int) valid.getSize() - 9);

    juce::MemoryBlock wrongMagic (valid), zeroLength (valid), hugeLength (valid), negativeLength (valid),
                      truncated (valid.getData(), valid.getSize() / 2);
    wrongMagic[0] = 'X';
    std::fill ((char*) zeroLength.getData() + 4, (char*) zeroLength.getData() + 8, 0);
    std::fill ((char*) hugeLength.getData() + 4, (char*) hugeLength.getData() + 8, (char) 0xff);
    hugeLength[7] = 0x7f;
    std::fill ((char*) negativeLength.getData() + 4, (char*) negativeLength.getData() + 8, (char) 0xff);

    struct Case { const char* name; juce::MemoryBlock bytes; float resonance; bool holdsASound; };

    const std::vector<Case> cases {
        { "empty", {}, 2.0f, false },
        { "truncated", truncated, 2.0f, false },
        { "garbage", juce::MemoryBlock ("\x01\x02\x03\x04\xff\xfe\x00\x10garbage", 16), 2.0f, false },
        { "text", juce::MemoryBlock (validBytes.toRawUTF8(), validBytes.getNumBytesAsUTF8()), 2.0f, false },
        { "wrong magic", wrongMagic, 2.0f, false },
        { "zero length", zeroLength, 2.0f, false },
        { "enormous length", hugeLength, 4.0f, true },   // read up to the blob's end: still a valid sound
        { "length above 2^31", negativeLength, 2.0f, false },
        { "wrong root", blob ("<Other><PARAM id=\"TVF0Resonance\" value=\"4\"/></Other>"), 2.0f, false },
        { "unknown ids", blob ("<Trivak><PARAM id=\"NoSuchThing\" value=\"4\"/><Junk/></Trivak>"), 2.0f, true },
        { "not a number", blob ("<Trivak><PARAM id=\"TVF0Resonance\" value=\"nan\"/></Trivak>"), 2.0f, true },
        { "infinite", blob ("<Trivak><PARAM id=\"TVF0Resonance\" value=\"inf\"/></Trivak>"), 2.0f, true },
        { "words", blob ("<Trivak><PARAM id=\"TVF0Resonance\" value=\"loud\"/></Trivak>"), 2.0f, true },
        { "valid", valid, 4.0f, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        QuietProcessor processor;
        processor.prepareToPlay (44100.0, 256);
        setParameter (processor, "TVF0Resonance", 2.0f);
        const auto previous = folder.file ("previous.xsnd");
        processor.saveSoundAs (previous);
        setParameter (processor, "SynthAutosetGain", 1.0f);
        setParameter (processor, "SynthPANLFODepth", 0.2f);
        render (processor, 256, { { 0, on (60) } });

        const auto file = folder.file (juce::String (c.name).replaceCharacter (' ', '_') + ".xsnd");
        file.deleteFile();
        ASSERT_TRUE (file.create());
        file.appendData (c.bytes.getData(), c.bytes.getSize());
        processor.loadSound (file);

        EXPECT_FLOAT_EQ (parameterValue (processor, "TVF0Resonance"), c.resonance);
        EXPECT_TRUE (std::isfinite (parameterValue (processor, "TVF0Resonance")));

        // A sound is loaded with the usual resets; a file that holds none is
        // refused with the reading warning, and nothing changes, the current
        // file included: a later save cannot write over it.
        const auto holdsASound = c.holdsASound;
        EXPECT_EQ (processor.synthGroup->autosetGain->get(), ! holdsASound);
        EXPECT_FLOAT_EQ (processor.synthGroup->depth->get(), holdsASound ? 1.0f : 0.2f);
        EXPECT_EQ (processor.currentFile, holdsASound ? file.getFullPathName() : previous.getFullPathName());
        EXPECT_EQ (processor.voices.back()->isVoiceActive(), ! holdsASound);   // notes stop only for a sound
        EXPECT_EQ (processor.warnings.size(), holdsASound ? 0 : 1);

        if (! holdsASound)
        {
            // Save still goes to the sound that plays; the damaged file
            // keeps its bytes.
            juce::MemoryBlock before;
            file.loadFileAsData (before);
            processor.saveSound();
            juce::MemoryBlock after;
            file.loadFileAsData (after);
            EXPECT_EQ (before.getSize(), after.getSize());
            EXPECT_TRUE (before.isEmpty() || before == after);   // JUCE compares empty blocks through a null pointer
        }

        const auto out = render (processor, 512, { { 0, on (64) } });
        EXPECT_TRUE (std::all_of (out.left.begin(), out.left.end(), [] (float x) { return std::isfinite (x); }));
    }
}

TEST (SoundFiles, UnreadableOrUnwritableFilesWarnAndLoseNothing)
{
    Folder folder;
    QuietProcessor processor;
    setParameter (processor, "TVA0Level", 0.8f);

    processor.loadSound (folder.file ("missing.xsnd"));
    EXPECT_EQ (processor.warnings.size(), 1);
    EXPECT_EQ (processor.warnings[0], "Error whilst loading / Couldn't read from the specified file!");
    EXPECT_TRUE (processor.currentFile.isEmpty());
    EXPECT_FLOAT_EQ (parameterValue (processor, "TVA0Level"), 0.8f);

    // A folder in the way of the file: the save fails, the warning comes and
    // the sound still counts as unsaved.
    const auto blocked = folder.file ("blocked.xsnd");
    blocked.createDirectory();
    processor.saveSoundAs (blocked);
    EXPECT_EQ (processor.warnings.size(), 2);
    EXPECT_EQ (processor.warnings[1], "Error whilst saving / Couldn't write to the specified file!");
    EXPECT_TRUE (processor.modified);
    EXPECT_TRUE (blocked.isDirectory());

    // A save over an existing file replaces it whole and leaves no temporary behind.
    const auto existing = folder.file ("keep.xsnd");
    existing.replaceWithText ("old");
    processor.saveSoundAs (existing);
    EXPECT_EQ (processor.warnings.size(), 2);
    EXPECT_NE (existing.loadFileAsString(), "old");
    EXPECT_EQ (folder.dir.getNumberOfChildFiles (juce::File::findFiles, "*"), 1);
}

TEST (SoundFiles, FolderListingIsCaseInsensitiveAndProgramChangesLoadFromIt)
{
    Folder folder;
    QuietProcessor processor;
    processor.prepareToPlay (44100.0, 256);

    const std::vector<std::pair<juce::String, float>> sounds { { "b.xsnd", 0.2f }, { "A.xsnd", 0.1f }, { "c.XSND", 0.3f },
                                                                { "e.xsnd", 0.5f }, { "f.xsnd", 0.6f } };

    for (const auto& [name, level] : sounds)
    {
        setParameter (processor, "TVA0Level", level);
        processor.saveSoundAs (folder.file (name));
    }

    folder.file ("d.txt").replaceWithText ("not a sound");
    folder.file ("sub.xsnd").createDirectory();
    processor.scanSoundFolder();

    EXPECT_EQ (processor.getFileNames(), juce::StringArray ({ "A", "b", "c", "e", "f" }));
    EXPECT_EQ (processor.getCurrentProgram(), 4);   // f was saved last
    EXPECT_EQ (processor.getNumPrograms(), 72);
    EXPECT_EQ (processor.getProgramName (2), "c");
    EXPECT_EQ (processor.getProgramName (5), "");

    // Program change 3 through MIDI loads the fourth file.
    render (processor, 64, { { 0, juce::MidiMessage::programChange (1, 3) } });
    EXPECT_EQ (processor.getCurrentProgram(), 3);
    EXPECT_FLOAT_EQ (parameterValue (processor, "TVA0Level"), 0.5f);

    // A file that vanished, or a program beyond the list, changes nothing.
    folder.file ("A.xsnd").deleteFile();
    processor.setCurrentProgram (0);
    processor.setCurrentProgram (40);
    EXPECT_EQ (processor.getCurrentProgram(), 3);
    EXPECT_TRUE (processor.warnings.isEmpty());
}

TEST (SoundFiles, InitSoundAndInitVoice)
{
    TrivakII processor;
    randomise (processor, 9);
    processor.currentFile = "/somewhere/x.xsnd";
    const auto layer0Before = parameterValue (processor, "TVF0Frequency");
    const auto levelBefore = parameterValue (processor, "SynthVoice1Depth");

    processor.initVoice (1);
    EXPECT_FLOAT_EQ (parameterValue (processor, "TVF1Frequency"), 3.0f);
    EXPECT_FLOAT_EQ (parameterValue (processor, "PITCH1LFODepth"), 0.0f);
    EXPECT_FLOAT_EQ (parameterValue (processor, "VCO1SineGain"), 1.0f);
    EXPECT_FLOAT_EQ (parameterValue (processor, "TVF0Frequency"), layer0Before);
    EXPECT_FLOAT_EQ (parameterValue (processor, "SynthVoice1Depth"), levelBefore);
    EXPECT_TRUE (processor.modified);

    processor.initSound();
    EXPECT_TRUE (processor.currentFile.isEmpty());
    EXPECT_FALSE (processor.modified);
    EXPECT_EQ (processor.getCurrentProgram(), 0);

    // Everything at its default, but for the indicator the program derives.
    for (auto* p : processor.getParameters())
        if (! p->getName (100).endsWith ("Activity"))
            EXPECT_EQ (p->getValue(), p->getDefaultValue()) << p->getName (100);

    EXPECT_TRUE (processor.synthGroup->activity[0]->get());
}

// A sound that changes under a held chord, from MIDI, the host, a file or
// "Init": the chord fades out over 2 ms instead of stopping in one sample,
// and the new sound plays the notes that come after it.
TEST (SoundFiles, SoundChangesUnderAChordFadeTheNotesOut)
{
    constexpr double rate = 44100.0;
    const auto clean = cleanNoteStartClick (rate);
    Folder folder;

    {
        QuietProcessor maker;
        setParameter (maker, "VCO0PhaseJitter", 0.0f);
        setParameter (maker, "TVA0Release", 2.0f);   // the chord would otherwise ring on
        maker.saveSoundAs (folder.file ("a.xsnd"));
        setParameter (maker, "TVA0Level", 1.0f);
        maker.saveSoundAs (folder.file ("b.xsnd"));
    }

    juce::MemoryBlock hostState;

    {
        QuietProcessor host;
        host.loadSound (folder.file ("b.xsnd"));
        host.getStateInformation (hostState);
    }

    enum class Change { programChange, loadSound, hostState, initSound };
    struct Case { const char* name; Change change; float newLevel; };

    for (const auto& c : { Case { "MIDI program change", Change::programChange, 1.0f }, Case { "sound loaded", Change::loadSound, 1.0f },
                           Case { "host state", Change::hostState, 1.0f }, Case { "init", Change::initSound, 0.5f } })
    {
        SCOPED_TRACE (c.name);
        QuietProcessor processor;
        processor.prepareToPlay (rate, 256);
        processor.loadSound (folder.file ("a.xsnd"));

        // Other changes come between blocks, a program change within one.
        constexpr int before = 36 * 256, newNote = 2205;
        auto out = render (processor, before, { { 0, on (48) }, { 0, on (55) }, { 0, on (64) } });
        std::vector<MidiEvent> events { { newNote, on (69) } };
        auto event = before;

        switch (c.change)
        {
            case Change::programChange: events.push_back ({ 40, juce::MidiMessage::programChange (1, 1) }); event += 40; break;
            case Change::loadSound:     processor.loadSound (folder.file ("b.xsnd")); break;
            case Change::hostState:     processor.setStateInformation (hostState.getData(), (int) hostState.getSize()); break;
            case Change::initSound:     processor.initSound(); break;
        }

        const auto rest = render (processor, 4410, events);
        out.left.insert (out.left.end(), rest.left.begin(), rest.left.end());
        out.right.insert (out.right.end(), rest.right.begin(), rest.right.end());

        EXPECT_GT (peak (out.left, (size_t) event - 441, (size_t) event), 0.2f);
        EXPECT_LE (decibels (ClickMeter (out, rate).peakAround (event) / clean), 6.0);

        // The chord is gone 2 ms on; the next note plays the new sound (output gain 0.5).
        EXPECT_EQ (peak (out.left, (size_t) event + 100, (size_t) (before + newNote)), 0.0f);
        EXPECT_NEAR (peak (out.left, (size_t) (before + newNote + 441)), 0.5f * c.newLevel, 0.01f);
    }
}

TEST (SoundFiles, ASavedNameGainsTheSoundExtension)
{
    // Only ".xsnd" files are listed and loaded: a name typed without the
    // extension must not make the sound invisible.
    Folder folder;
    QuietProcessor processor;
    setParameter (processor, "TVF0Resonance", 5.0f);
    processor.saveSoundAs (folder.file ("lead"));

    EXPECT_TRUE (folder.file ("lead.xsnd").existsAsFile());
    EXPECT_FALSE (folder.file ("lead").exists());
    EXPECT_EQ (processor.currentFile, folder.file ("lead.xsnd").getFullPathName());
    EXPECT_EQ (processor.getFileNames(), juce::StringArray ({ "lead" }));

    // Any spelling of the extension counts as given.
    processor.saveSoundAs (folder.file ("pad.XSND"));
    EXPECT_TRUE (folder.file ("pad.XSND").existsAsFile());

    QuietProcessor loaded;
    loaded.loadSound (folder.file ("lead.xsnd"));
    EXPECT_FLOAT_EQ (parameterValue (loaded, "TVF0Resonance"), 5.0f);
    EXPECT_TRUE (loaded.warnings.isEmpty());
}

TEST (SoundFiles, RestoresAndLoadsWhileAudioRunsReachTheEngineBetweenBlocks)
{
    // With a device running, the values are handed to the audio thread and
    // applied there at the start of a block; the caller returns once they
    // are in, with the tree, the host and the links following as always.
    Folder folder;
    TrivakII processor;
    processor.prepareToPlay (48000.0, 64);

    setParameter (processor, "TVF0Resonance", 6.0f);
    setParameter (processor, "SynthTempo", 100.0f);
    juce::MemoryBlock session;
    processor.getStateInformation (session);

    setParameter (processor, "TVF0Resonance", 3.0f);
    processor.saveSoundAs (folder.file ("other.xsnd"));

    std::atomic<bool> running { true };
    std::atomic<int> blocks { 0 };
    std::thread audio ([&]
    {
        juce::AudioBuffer<float> buffer (2, 64);
        juce::MidiBuffer midi;

        while (running)
        {
            midi.clear();
            midi.addEvent (on (60), 0);
            processor.processBlock (buffer, midi);
            ++blocks;
            std::this_thread::sleep_for (std::chrono::microseconds (300));
        }
    });

    while (blocks < 10)
        std::this_thread::yield();

    setParameter (processor, "SynthTempo", 140.0f);
    processor.setStateInformation (session.getData(), (int) session.getSize());
    EXPECT_FLOAT_EQ (parameterValue (processor, "TVF0Resonance"), 6.0f);
    EXPECT_FLOAT_EQ (parameterValue (processor, "SynthTempo"), 100.0f);   // a host state brings its tempo

    processor.loadSound (folder.file ("other.xsnd"));
    EXPECT_FLOAT_EQ (parameterValue (processor, "TVF0Resonance"), 3.0f);
    EXPECT_FLOAT_EQ (parameterValue (processor, "SynthTempo"), 100.0f);   // a sound keeps it

    EXPECT_EQ (processor.statesAppliedBetweenBlocks.load(), 2);

    running = false;
    audio.join();

    // Saved again, the state holds what was loaded.
    juce::MemoryBlock saved;
    processor.getStateInformation (saved);
    TrivakII reopened;
    reopened.setStateInformation (saved.getData(), (int) saved.getSize());
    EXPECT_FLOAT_EQ (parameterValue (reopened, "TVF0Resonance"), 3.0f);
}

// Programs are read when the folder is listed; saving the current sound
// again must reach a later program change back to it.
TEST (SoundFiles, AProgramChangeBackBringsTheSoundAsLastSaved)
{
    Folder folder;
    QuietProcessor processor;
    processor.prepareToPlay (44100.0, 256);

    for (const auto& [name, level] : { std::pair { "a.xsnd", 0.1f }, std::pair { "b.xsnd", 0.2f } })
    {
        setParameter (processor, "TVA0Level", level);
        processor.saveSoundAs (folder.file (name));
    }

    processor.setCurrentProgram (0);
    ASSERT_FLOAT_EQ (parameterValue (processor, "TVA0Level"), 0.1f);

    setParameter (processor, "TVA0Level", 0.7f);
    processor.saveSound();

    render (processor, 64, { { 0, juce::MidiMessage::programChange (1, 1) } });
    EXPECT_FLOAT_EQ (parameterValue (processor, "TVA0Level"), 0.2f);
    render (processor, 64, { { 0, juce::MidiMessage::programChange (1, 0) } });
    EXPECT_FLOAT_EQ (parameterValue (processor, "TVA0Level"), 0.7f);
    EXPECT_TRUE (processor.warnings.isEmpty());
}
