#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <vector>

class TrivakII;

// Undo and redo of the edits made in the editor. Each step holds the
// normalised values of the parameters it changed, before and after, and
// lives in the processor's undo manager, so it outlives the editor.
//
// One gesture is one step: a knob or slider from press to release, a click
// of a toggle, a choice in a list, one arrow-key change. The recorder sees
// the gestures the editor's attachments announce; hosts announce none, so
// automation and program changes are never recorded. Commands that change
// many settings at once (paste, init, a sound load) run through perform()
// and make one step each. Undo puts back the link selectors first (joining
// a link group copies the group's values), then every other value, so the
// values and the link groups are exactly as they were.
//
// Message thread only.
class EditHistory : private juce::AudioProcessorParameter::Listener
{
public:
    // Records gestures on every parameter while it lives.
    explicit EditHistory (TrivakII& processor);
    ~EditHistory() override;

    // Runs a command as one step; a command that changes nothing adds none.
    static void perform (TrivakII& processor, const std::function<void()>& command);

    static bool undo (TrivakII& processor);
    static bool redo (TrivakII& processor);
    static bool canUndo (TrivakII& processor);
    static bool canRedo (TrivakII& processor);

private:
    void parameterValueChanged (int, float) override {}
    void parameterGestureChanged (int parameterIndex, bool gestureIsStarting) override;

    TrivakII& processor;
    std::vector<float> valuesBeforeGesture;
    int openGestures = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditHistory)
};
