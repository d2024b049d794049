/*
 * Checks every factory sound file and the demo MIDI piece. Each `.xsnd` file is loaded into a
 * fresh `TrivakII`, prepared before its state is read, and a chord is rendered through the
 * `render` helper. The output must stay finite, peak no higher than full scale but above 0.01, and
 * show almost no DC offset once settled. The demo test reads `demo.mid` and checks that each
 * program change selects an existing sound.
 */
#include "RenderHelpers.h"

using namespace testing_support;

namespace
{
    juce::Array<juce::File> factorySounds()
    {
        // With `false` the search does not descend into subfolders, so only `.xsnd` files directly
        // in the directory count.
        return juce::File (FACTORY_SOUNDS_DIR).findChildFiles (juce::File::findFiles, false, "*.xsnd");
    }
}

TEST (FactorySounds, EveryOneLoadsAndPlaysCleanly)
{
    const auto sounds = factorySounds();
    // A floor on the count keeps an empty or wrong directory from passing the loop below with
    // nothing checked.
    ASSERT_GE (sounds.size(), 24);

    for (const auto& file : sounds)
    {
        SCOPED_TRACE (file.getFileName());
        // A new processor per file, so no voice or state from the previous sound carries into this
        // one.
        TrivakII processor;
        processor.prepareToPlay (48000.0, 256);

        juce::MemoryBlock content;
        ASSERT_TRUE (file.loadFileAsData (content));
        // Null when the data is not the binary-wrapped XML form that `getXmlFromBinary` expects.
        auto xml = juce::AudioProcessor::getXmlFromBinary (content.getData(), (int) content.getSize());
        ASSERT_NE (xml, nullptr);
        EXPECT_TRUE (xml->hasTagName ("Trivak"));
        EXPECT_EQ (xml->getChildByName ("LastFile"), nullptr);   // sounds never carry a path

        processor.readState (content.getData(), content.getSize(), false);

        // A loud chord, held, then released.
        const auto out = render (processor, 3 * 48000, { { 0, on (48, 127) }, { 0, on (55, 127) }, { 0, on (64, 127) },
                                                         { 0, on (36, 127) }, { 96000, off (48) }, { 96000, off (55) },
                                                         { 96000, off (64) }, { 96000, off (36) } });

        const auto finite = [] (const std::vector<float>& x) { return std::all_of (x.begin(), x.end(), [] (float v) { return std::isfinite (v); }); };
        EXPECT_TRUE (finite (out.left) && finite (out.right));
        EXPECT_LE (std::max (peak (out.left), peak (out.right)), 1.0f);
        // A floor of 0.01 (-40 dBFS) fails a sound that loads but stays near silent.
        EXPECT_GT (std::max (peak (out.left), peak (out.right)), 0.01f);
    }
}

// A held chord and a held low note: the offset of the output, once the
// notes have settled, stays below -60 dBFS on both sides.
TEST (FactorySounds, NoneCarriesADcOffset)
{
    constexpr double rate = 48000.0;

    for (const auto& file : factorySounds())
    {
        juce::MemoryBlock content;
        ASSERT_TRUE (file.loadFileAsData (content));

        for (const auto& notes : { std::vector<int> { 48, 52, 55, 60, 64 }, std::vector<int> { 36 } })
        {
            SCOPED_TRACE (testing::Message() << file.getFileName() << ", " << notes.size() << " notes");
            TrivakII processor;
            processor.prepareToPlay (rate, 256);
            processor.readState (content.getData(), content.getSize(), false);

            std::vector<MidiEvent> events;
            for (auto note : notes)
                events.push_back ({ 0, on (note) });

            const auto out = render (processor, (int) (2.5 * rate), events);

            // The first 0.5 s (24000 samples) is skipped so attacks have settled, and only the
            // last 2 s are measured.
            for (const auto* side : { &out.left, &out.right })
                EXPECT_LT (decibels (std::abs (dcOffset (*side, (size_t) (0.5 * rate), side->size()))), -60.0);
        }
    }
}

TEST (FactorySounds, TheDemoPieceIsAValidMidiFileThatChangesPrograms)
{
    juce::FileInputStream stream (juce::File (FACTORY_SOUNDS_DIR).getChildFile ("demo.mid"));
    ASSERT_TRUE (stream.openedOk());

    juce::MidiFile midi;
    ASSERT_TRUE (midi.readFrom (stream));

    int programChanges = 0, notes = 0;
    for (int t = 0; t < midi.getNumTracks(); ++t)
        for (const auto* event : *midi.getTrack (t))
        {
            programChanges += event->message.isProgramChange() ? 1 : 0;
            notes += event->message.isNoteOn() ? 1 : 0;
            // Non-program events compare 0, which passes whenever at least one sound exists.
            EXPECT_LT (event->message.isProgramChange() ? event->message.getProgramChangeNumber() : 0, factorySounds().size());
        }

    EXPECT_GE (programChanges, 6);
    EXPECT_GE (notes, 50);
}
