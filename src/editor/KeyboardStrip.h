#pragma once

#include <juce_audio_utils/juce_audio_utils.h>

#include <functional>
#include <map>

// The standalone app's play strip: a five-octave on-screen keyboard (velocity
// from how far down a key is clicked), octave buttons, and the computer
// keyboard as a second keyboard. The home row plays the white keys and the
// row above it the black keys, as music programs usually lay them out:
//
//      W E   T Y U   O P
//     A S D F G H J K L ; '      = C D E F G A B C D E F
//
// Z and X shift both keyboards down and up an octave, and the space bar holds
// the sustain pedal (controller 64). Everything played leaves through onMidi,
// on the message thread, as a hardware keyboard's messages would.
class KeyboardStrip : public juce::Component,
                      private juce::MidiKeyboardState::Listener
{
public:
    KeyboardStrip();
    ~KeyboardStrip() override;

    // Receives every note and pedal message, with channel 1.
    std::function<void (const juce::MidiMessage&)> onMidi;

    // The keys of the computer keyboard, from whichever component has focus.
    // Keys held with Ctrl, Alt or Cmd are left for the commands they name.
    bool handleKeyPress (const juce::KeyPress& key);
    // A key went up or down: notes whose key is no longer held stop.
    bool handleKeyStateChange();

    // Stops every note held by the computer keyboard or the mouse and lifts
    // the pedal, e.g. when the window loses focus or the strip is hidden.
    void releaseAll();

    // Octave shift, 0 .. maximumOctaveShift: the on-screen keyboard starts at
    // C of octave (shift - 1) in the middle-C-is-C4 naming, and the computer
    // keyboard's A plays the C two octaves above that.
    int getOctaveShift() const noexcept { return octaveShift; }
    void setOctaveShift (int shift);

    int getLowestVisibleNote() const noexcept { return 12 * octaveShift; }
    int getComputerKeyboardBaseNote() const noexcept { return getLowestVisibleNote() + 24; }

    // The note a character plays at the current octave, or -1 for none.
    int noteForKey (juce::juce_wchar character) const noexcept;

    // Which keys count as held down; the real keyboard's state unless a test
    // replaces it.
    std::function<bool (int keyCode)> isKeyDown = [] (int keyCode) { return juce::KeyPress::isKeyCurrentlyDown (keyCode); };

    juce::MidiKeyboardComponent& getKeyboardComponent() noexcept { return keyboard; }

    void paint (juce::Graphics& g) override;
    void resized() override;

    static constexpr int preferredHeight = 100;
    static constexpr int octavesShown = 5;
    static constexpr int maximumOctaveShift = 5;       // lowest visible note 60, highest 120
    static constexpr int defaultOctaveShift = 3;       // C2 .. C7, computer keys from C4
    static constexpr float computerKeyVelocity = 100.0f / 127.0f;
    static constexpr int midiChannel = 1;
    static constexpr int sustainController = 64;

private:
    void handleNoteOn (juce::MidiKeyboardState*, int channel, int note, float velocity) override;
    void handleNoteOff (juce::MidiKeyboardState*, int channel, int note, float velocity) override;
    void send (const juce::MidiMessage& message);
    void setSustain (bool down);

    juce::MidiKeyboardState keyboardState;
    juce::MidiKeyboardComponent keyboard { keyboardState, juce::MidiKeyboardComponent::horizontalKeyboard };
    juce::TextButton octaveDown { "-" };
    juce::TextButton octaveUp { "+" };
    juce::Label octaveLabel;
    juce::Label hint;

    int octaveShift = defaultOctaveShift;
    std::map<int, int> heldKeys;    // key code -> note it started
    bool sustainDown = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KeyboardStrip)
};
