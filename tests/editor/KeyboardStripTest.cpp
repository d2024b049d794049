#include "EditorTestHelpers.h"
#include "editor/KeyboardStrip.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace
{
    // A strip whose outgoing MIDI is kept, with a fake set of held keys.
    struct PlayedStrip
    {
        PlayedStrip()
        {
            strip.setSize (1275, KeyboardStrip::preferredHeight);
            strip.onMidi = [this] (const juce::MidiMessage& m) { sent.push_back (m); };
            strip.isKeyDown = [this] (int keyCode) { return held.count (keyCode) != 0; };
        }

        void press (int keyCode, juce::ModifierKeys modifiers = {})
        {
            held.insert (keyCode);
            handled = strip.handleKeyPress (juce::KeyPress (keyCode, modifiers, (juce::juce_wchar) keyCode));
            strip.handleKeyStateChange();
        }

        void release (int keyCode)
        {
            held.erase (keyCode);
            strip.handleKeyStateChange();
        }

        juce::ScopedJuceInitialiser_GUI gui;
        KeyboardStrip strip;
        std::vector<juce::MidiMessage> sent;
        std::set<int> held;
        bool handled = false;
    };
}

TEST (KeyboardStrip, LetterRowsPlayWhiteAndBlackKeysFromTheOctaveShift)
{
    struct Case
    {
        juce::juce_wchar key;
        int octaveSteps;      // presses of X (up) or Z (down) first
        int expectedNote;     // -1: the key plays nothing
    };

    const Case cases[] = {
        { 'a', 0, 60 }, { 'w', 0, 61 }, { 's', 0, 62 }, { 'e', 0, 63 }, { 'd', 0, 64 }, { 'f', 0, 65 },
        { 't', 0, 66 }, { 'g', 0, 67 }, { 'y', 0, 68 }, { 'h', 0, 69 }, { 'u', 0, 70 }, { 'j', 0, 71 },
        { 'k', 0, 72 }, { 'o', 0, 73 }, { 'l', 0, 74 }, { 'p', 0, 75 }, { ';', 0, 76 }, { '\'', 0, 77 },
        { 'A', 0, 60 },                     // shift or caps lock plays the same key
        { 'q', 0, -1 }, { 'r', 0, -1 }, { 'i', 0, -1 }, { '1', 0, -1 },
        { 'a', 1, 72 }, { 'k', 2, 96 },
        { 'a', 9, 84 },                     // stops at the top: the keyboard shows C4 .. C9
        { 'a', -1, 48 }, { 'a', -3, 24 },
        { 'a', -9, 24 },                    // stops at the bottom: C-1 .. C4 on screen
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "key " << (char) c.key << ", octave steps " << c.octaveSteps);
        PlayedStrip played;

        for (int i = 0; i < std::abs (c.octaveSteps); ++i)
        {
            const auto key = c.octaveSteps > 0 ? 'x' : 'z';
            played.press (key);
            EXPECT_TRUE (played.handled);
            played.release (key);
        }

        EXPECT_TRUE (played.sent.empty());   // octave keys send nothing
        played.press (c.key);
        EXPECT_EQ (played.handled, c.expectedNote >= 0);

        if (c.expectedNote < 0)
        {
            EXPECT_TRUE (played.sent.empty());
            continue;
        }

        ASSERT_EQ (played.sent.size(), 1u);
        EXPECT_TRUE (played.sent[0].isNoteOn());
        EXPECT_EQ (played.sent[0].getNoteNumber(), c.expectedNote);
        EXPECT_EQ (played.sent[0].getChannel(), 1);
        EXPECT_EQ (played.sent[0].getVelocity(), 100);

        // The on-screen keyboard moves with the octave and shows five.
        const auto& keyboard = played.strip.getKeyboardComponent();
        const auto shift = juce::jlimit (0, KeyboardStrip::maximumOctaveShift, KeyboardStrip::defaultOctaveShift + c.octaveSteps);
        EXPECT_EQ (keyboard.getRangeStart(), 12 * shift);
        EXPECT_EQ (keyboard.getRangeEnd() - keyboard.getRangeStart(), 60);
    }
}

TEST (KeyboardStrip, NotesStopWithTheirKeysAndShortcutsPassThrough)
{
    PlayedStrip played;

    played.press ('a');
    played.press ('a');                       // auto-repeat: no second note-on
    played.press ('x');                       // octave up while the note is held
    played.release ('x');
    played.press ('a' + 0);                   // still held: nothing new
    played.release ('a');                     // stops the note it started, 60, not 72

    played.press (juce::KeyPress::spaceKey);
    played.release (juce::KeyPress::spaceKey);

    played.press ('z', juce::ModifierKeys::commandModifier);   // undo, not octave down
    EXPECT_FALSE (played.handled);
    played.press ('s', juce::ModifierKeys::ctrlModifier);
    EXPECT_FALSE (played.handled);

    ASSERT_EQ (played.sent.size(), 4u);
    EXPECT_TRUE (played.sent[0].isNoteOn());
    EXPECT_EQ (played.sent[0].getNoteNumber(), 60);
    EXPECT_TRUE (played.sent[1].isNoteOff());
    EXPECT_EQ (played.sent[1].getNoteNumber(), 60);
    EXPECT_TRUE (played.sent[2].isSustainPedalOn());
    EXPECT_TRUE (played.sent[3].isSustainPedalOff());
    EXPECT_EQ (played.strip.getOctaveShift(), KeyboardStrip::defaultOctaveShift + 1);

    // Losing focus stops whatever the keys still hold.
    played.sent.clear();
    played.press ('d');
    played.press (juce::KeyPress::spaceKey);
    played.strip.releaseAll();
    ASSERT_EQ (played.sent.size(), 4u);
    EXPECT_TRUE (played.sent[2].isNoteOff());
    EXPECT_EQ (played.sent[2].getNoteNumber(), 76);
    EXPECT_TRUE (played.sent[3].isSustainPedalOff());
}

TEST (KeyboardStrip, ClickedKeysPlayLouderFurtherDown)
{
    PlayedStrip played;
    EditorTest::putOnScreen (played.strip);
    auto& keyboard = played.strip.getKeyboardComponent();

    // The lowest white key, near its top and near its bottom edge.
    const auto x = keyboard.getKeyStartPosition (keyboard.getRangeStart()) + 4.0f;
    const auto top = keyboard.getNoteAndVelocityAtPosition ({ x, 4.0f });
    const auto bottom = keyboard.getNoteAndVelocityAtPosition ({ x, (float) keyboard.getHeight() - 4.0f });
    EXPECT_EQ (top.note, 36);
    EXPECT_EQ (bottom.note, 36);
    EXPECT_LT (top.velocity, 0.2f);
    EXPECT_GT (bottom.velocity, 0.8f);

    // A click sends its note with the velocity of where it landed.
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    const auto at = juce::Point<float> (x, (float) keyboard.getHeight() * 0.75f);
    const auto time = juce::Time::getCurrentTime();
    const juce::MouseEvent down (source, at, juce::ModifierKeys::leftButtonModifier, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                 &keyboard, &keyboard, time, at, time, 1, false);
    keyboard.mouseDown (down);
    keyboard.mouseUp (down.withNewPosition (at));

    ASSERT_GE (played.sent.size(), 2u);
    EXPECT_TRUE (played.sent[0].isNoteOn());
    EXPECT_EQ (played.sent[0].getNoteNumber(), 36);
    EXPECT_NEAR (played.sent[0].getFloatVelocity(), 0.75f, 0.1f);
    EXPECT_TRUE (played.sent.back().isNoteOff());
    played.strip.removeFromDesktop();
}
