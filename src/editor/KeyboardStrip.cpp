#include "KeyboardStrip.h"

namespace
{
    // Characters of the two letter rows and the semitone each plays above
    // the computer keyboard's base note.
    struct KeyNote
    {
        juce::juce_wchar character;
        int semitones;
    };

    constexpr KeyNote keyNotes[] = {
        { 'a', 0 }, { 'w', 1 }, { 's', 2 }, { 'e', 3 }, { 'd', 4 }, { 'f', 5 }, { 't', 6 }, { 'g', 7 },
        { 'y', 8 }, { 'h', 9 }, { 'u', 10 }, { 'j', 11 }, { 'k', 12 }, { 'o', 13 }, { 'l', 14 }, { 'p', 15 },
        { ';', 16 }, { '\'', 17 },
    };

    constexpr juce::juce_wchar octaveDownKey = 'z';
    constexpr juce::juce_wchar octaveUpKey = 'x';

    // Letters arrive as upper or lower case depending on the platform and
    // the shift key; both play the same note.
    juce::juce_wchar characterOf (int keyCode)
    {
        return juce::CharacterFunctions::toLowerCase ((juce::juce_wchar) keyCode);
    }

    constexpr int middleCOctave = 4;    // note 60 is C4
    constexpr int buttonColumnWidth = 92;
}

KeyboardStrip::KeyboardStrip()
{
    setName ("keyboardStrip");
    setTitle ("On-screen keyboard");

    keyboardState.addListener (this);

    // The strip reads the computer keyboard itself, whichever control has
    // focus; the component's own key mapping would only work while it holds
    // the focus, and clicking a key must not take the focus from the editor.
    keyboard.clearKeyMappings();
    keyboard.setWantsKeyboardFocus (false);
    keyboard.setVelocity (1.0f, true);
    keyboard.setOctaveForMiddleC (middleCOctave);
    keyboard.setScrollButtonsVisible (false);
    keyboard.setTitle ("Keyboard");
    addAndMakeVisible (keyboard);

    octaveDown.setTooltip ("Octave down (Z)");
    octaveUp.setTooltip ("Octave up (X)");
    octaveDown.setTitle ("Octave down");
    octaveUp.setTitle ("Octave up");
    // Clicking them leaves the focus where it is, or the space bar (the
    // pedal) would press them.
    octaveDown.setWantsKeyboardFocus (false);
    octaveUp.setWantsKeyboardFocus (false);
    octaveDown.onClick = [this] { setOctaveShift (octaveShift - 1); };
    octaveUp.onClick = [this] { setOctaveShift (octaveShift + 1); };
    addAndMakeVisible (octaveDown);
    addAndMakeVisible (octaveUp);

    octaveLabel.setJustificationType (juce::Justification::centred);
    octaveLabel.setFont (juce::Font (13.0f, juce::Font::bold));
    addAndMakeVisible (octaveLabel);

    hint.setText ("A - ' white keys\nW - P black keys\nZ X octave, space pedal", juce::dontSendNotification);
    hint.setJustificationType (juce::Justification::centredTop);
    hint.setFont (juce::Font (10.0f));
    hint.setColour (juce::Label::textColourId, juce::Colours::white.withAlpha (0.6f));
    hint.setMinimumHorizontalScale (0.5f);
    addAndMakeVisible (hint);

    setOctaveShift (defaultOctaveShift);
}

KeyboardStrip::~KeyboardStrip()
{
    keyboardState.removeListener (this);
}

//==============================================================================
int KeyboardStrip::noteForKey (juce::juce_wchar character) const noexcept
{
    const auto lower = juce::CharacterFunctions::toLowerCase (character);

    for (const auto& k : keyNotes)
        if (k.character == lower)
            return juce::jlimit (0, 127, getComputerKeyboardBaseNote() + k.semitones);

    return -1;
}

void KeyboardStrip::setOctaveShift (int shift)
{
    const auto newShift = juce::jlimit (0, maximumOctaveShift, shift);
    octaveShift = newShift;

    const auto lowest = getLowestVisibleNote();
    const auto highest = juce::jmin (127, lowest + 12 * octavesShown);
    keyboard.setAvailableRange (lowest, highest);
    octaveDown.setEnabled (octaveShift > 0);
    octaveUp.setEnabled (octaveShift < maximumOctaveShift);

    const auto text = juce::MidiMessage::getMidiNoteName (lowest, true, true, middleCOctave) + " - "
                    + juce::MidiMessage::getMidiNoteName (highest, true, true, middleCOctave);
    octaveLabel.setText (text, juce::dontSendNotification);
    octaveLabel.setTitle ("Keyboard range " + text);
}

//==============================================================================
bool KeyboardStrip::handleKeyPress (const juce::KeyPress& key)
{
    const auto modifiers = key.getModifiers();

    if (modifiers.isCommandDown() || modifiers.isCtrlDown() || modifiers.isAltDown())
        return false;

    const auto keyCode = key.getKeyCode();

    if (keyCode == juce::KeyPress::spaceKey)
    {
        setSustain (true);
        return true;
    }

    const auto character = characterOf (keyCode);

    if (character == octaveDownKey || character == octaveUpKey)
    {
        setOctaveShift (octaveShift + (character == octaveDownKey ? -1 : 1));
        return true;
    }

    const auto note = noteForKey (character);

    if (note < 0)
        return false;

    // Auto-repeat sends the key again while it is held: the note keeps
    // sounding rather than starting anew.
    if (heldKeys.find (keyCode) == heldKeys.end())
    {
        heldKeys[keyCode] = note;
        keyboardState.noteOn (midiChannel, note, computerKeyVelocity);
    }

    return true;
}

bool KeyboardStrip::handleKeyStateChange()
{
    auto changed = false;

    // A note stops with its key even if the octave moved meanwhile: it
    // remembers the note it started.
    for (auto it = heldKeys.begin(); it != heldKeys.end();)
    {
        if (isKeyDown (it->first))
        {
            ++it;
            continue;
        }

        keyboardState.noteOff (midiChannel, it->second, 0.0f);
        it = heldKeys.erase (it);
        changed = true;
    }

    if (sustainDown && ! isKeyDown (juce::KeyPress::spaceKey))
    {
        setSustain (false);
        changed = true;
    }

    return changed;
}

void KeyboardStrip::releaseAll()
{
    heldKeys.clear();
    keyboardState.allNotesOff (midiChannel);
    setSustain (false);
}

void KeyboardStrip::setSustain (bool down)
{
    if (down == sustainDown)
        return;

    sustainDown = down;
    send (juce::MidiMessage::controllerEvent (midiChannel, sustainController, down ? 127 : 0));
}

//==============================================================================
void KeyboardStrip::handleNoteOn (juce::MidiKeyboardState*, int channel, int note, float velocity)
{
    send (juce::MidiMessage::noteOn (channel, note, velocity));
}

void KeyboardStrip::handleNoteOff (juce::MidiKeyboardState*, int channel, int note, float velocity)
{
    send (juce::MidiMessage::noteOff (channel, note, velocity));
}

void KeyboardStrip::send (const juce::MidiMessage& message)
{
    if (onMidi)
        onMidi (message);
}

//==============================================================================
void KeyboardStrip::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff232c30));
    g.setColour (juce::Colour (0xff151b1e));
    g.fillRect (getLocalBounds().removeFromTop (2));
}

void KeyboardStrip::resized()
{
    auto area = getLocalBounds().withTrimmedTop (2).reduced (4);
    auto column = area.removeFromLeft (buttonColumnWidth);
    area.removeFromLeft (4);
    keyboard.setBounds (area);

    // Keys as wide as fit the five octaves exactly.
    const auto whiteKeys = 7 * octavesShown + 1;
    keyboard.setKeyWidth ((float) area.getWidth() / (float) whiteKeys);

    auto buttons = column.removeFromTop (24);
    octaveDown.setBounds (buttons.removeFromLeft (28));
    octaveUp.setBounds (buttons.removeFromRight (28));
    octaveLabel.setBounds (column.removeFromTop (20));
    hint.setBounds (column);
}
