/*
 * Checks the settings page's two-thumb note-span slider and the attachment that ties its thumbs to
 * a voice's min-note and max-note parameters. Voice numbers on screen start at 1 while parameter
 * IDs start at 0, so spanV1 drives SynthVoice0MinNote and SynthVoice0MaxNote. The tests cover the
 * range and labels, writes from each thumb, parameter changes pushing the slider, changes from
 * another thread applied only through the message loop, right-button changes ignored, and one
 * shared gesture across both parameters during a drag.
 */
#include "EditorTestHelpers.h"

#include "editor/GUISettings.h"
#include "editor/TwoValueSliderAttachment.h"

#include <thread>

namespace
{
    using namespace EditorTest;

    // Holds references into the open editor's settings page, so it must not outlive the OpenEditor
    // it came from.
    struct Span
    {
        juce::Slider& slider;
        juce::Label& low;
        juce::Label& high;
    };

    Span spanOfVoice (OpenEditor& open, int voice)
    {
        auto& page = open.main().getSettingsPage();
        const auto n = juce::String (voice);
        return { *dynamic_cast<juce::Slider*> (page.findControl ("spanV" + n)),
                 *dynamic_cast<juce::Label*> (page.findControl ("lblMinV" + n)),
                 *dynamic_cast<juce::Label*> (page.findControl ("lblMaxV" + n)) };
    }

    // Reads the parameter's normalised value and converts it back into a MIDI note number.
    float note (OpenEditor& open, const juce::String& id)
    {
        auto& p = open.parameter (id);
        return p.convertFrom0to1 (p.getValue());
    }

    void setNote (OpenEditor& open, const juce::String& id, float midiNote)
    {
        auto& p = open.parameter (id);
        // Converts the note to 0..1 and notifies the host, so the parameter's listeners, the
        // attachment among them, hear the change.
        p.setValueNotifyingHost (p.convertTo0to1 (midiNote));
    }

    // Counts change gestures on a parameter.
    struct GestureCount : juce::AudioProcessorParameter::Listener
    {
        void parameterValueChanged (int, float) override {}
        // Only begin and end counts matter; value changes are ignored.
        void parameterGestureChanged (int, bool starting) override { (starting ? begun : ended)++; }
        int begun = 0, ended = 0;
    };
}

TEST (TwoValueSlider, SpansTheNoteRangeInWholeSteps)
{
    OpenEditor open;
    auto span = spanOfVoice (open, 1);

    // The slider spans notes 21 to 108 in whole steps, and both thumbs start at the parameters'
    // current notes.
    EXPECT_EQ (span.slider.getMinimum(), 21.0);
    EXPECT_EQ (span.slider.getMaximum(), 108.0);
    EXPECT_EQ (span.slider.getInterval(), 1.0);
    EXPECT_EQ (span.slider.getMinValue(), note (open, "SynthVoice0MinNote"));
    EXPECT_EQ (span.slider.getMaxValue(), note (open, "SynthVoice0MaxNote"));
    EXPECT_EQ (span.low.getText(), open.parameter ("SynthVoice0MinNote").getCurrentValueAsText());
    EXPECT_EQ (span.high.getText(), open.parameter ("SynthVoice0MaxNote").getCurrentValueAsText());
}

TEST (TwoValueSlider, MovingAThumbWritesItsParameterAndShowsTheNoteName)
{
    OpenEditor open;
    auto span = spanOfVoice (open, 2);
    const auto maxBefore = note (open, "SynthVoice1MaxNote");

    // A synchronous notification lets the attachment write the parameter before the checks below
    // run.
    span.slider.setMinValue (36.0, juce::sendNotificationSync);

    EXPECT_EQ (note (open, "SynthVoice1MinNote"), 36.0f);
    EXPECT_EQ (note (open, "SynthVoice1MaxNote"), maxBefore);
    EXPECT_EQ (span.low.getText(), open.parameter ("SynthVoice1MinNote").getCurrentValueAsText());
    // The label must have moved off the text for note 21, the bottom of the range.
    EXPECT_NE (span.low.getText(), "A0");
}

TEST (TwoValueSlider, ParameterPushingTheOtherThumbLeavesItsParameterAlone)
{
    OpenEditor open;
    auto span = spanOfVoice (open, 3);
    setNote (open, "SynthVoice2MaxNote", 60.0f);
    // The minimum is set above the maximum, at 72 against 60.
    setNote (open, "SynthVoice2MinNote", 72.0f);

    EXPECT_EQ (span.slider.getMinValue(), 72.0);
    // The slider keeps min ≤ max by pushing its max thumb up to 72, but it does not write that
    // back to the max parameter.
    EXPECT_EQ (span.slider.getMaxValue(), 72.0);          // pushed up on screen
    EXPECT_EQ (note (open, "SynthVoice2MaxNote"), 60.0f);  // but not rewritten
}

TEST (TwoValueSlider, ChangesFromOtherThreadsArriveOnTheMessageThreadLatestFirst)
{
    OpenEditor open;
    auto span = spanOfVoice (open, 4);
    const auto shownBefore = span.slider.getMaxValue();

    std::thread automation ([&open]
    {
        setNote (open, "SynthVoice3MaxNote", 90.0f);
        setNote (open, "SynthVoice3MaxNote", 95.0f);
    });
    automation.join();

    // Right after the thread joins, the slider still shows the old value; the updates wait for the
    // message thread.
    EXPECT_EQ (span.slider.getMaxValue(), shownBefore);   // nothing touched off the message thread
    OpenEditor::runMessageLoop();
    // Running the message loop applies the pending update, and the last value written, 95, is what
    // ends up shown.
    EXPECT_EQ (span.slider.getMaxValue(), 95.0);
}

TEST (TwoValueSlider, RightButtonDragChangesNoParameter)
{
    OpenEditor open;
    auto span = spanOfVoice (open, 1);
    const auto before = note (open, "SynthVoice0MinNote");

    // currentModifiers is global, so it is saved and restored to keep the faked right button from
    // leaking into later tests.
    const auto saved = juce::ModifierKeys::currentModifiers;
    juce::ModifierKeys::currentModifiers = juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier);
    span.slider.setMinValue (before + 5.0, juce::sendNotificationSync);
    juce::ModifierKeys::currentModifiers = saved;

    EXPECT_EQ (note (open, "SynthVoice0MinNote"), before);
}

TEST (TwoValueSlider, DragIsOneGestureOnBothParameters)
{
    OpenEditor open;
    auto span = spanOfVoice (open, 1);
    // Listeners go on both parameters, since the drag moves only the minimum thumb.
    GestureCount low, high;
    open.parameter ("SynthVoice0MinNote").addListener (&low);
    open.parameter ("SynthVoice0MaxNote").addListener (&high);
    const auto before = note (open, "SynthVoice0MinNote");

    // A left-button drag of the minimum thumb, 30 pixels to the right.
    const auto y = (float) span.slider.getHeight() / 2.0f;
    // The drag starts on the minimum thumb's pixel position, halfway down the slider.
    const juce::Point<float> start ((float) span.slider.getPositionOfValue (span.slider.getMinValue()), y);
    const auto now = juce::Time::getCurrentTime();
    // Every event uses the left button and the same start as its mouse-down position; dragged
    // marks the move and the release.
    const auto event = [&] (juce::Point<float> at, bool dragged)
    {
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at,
                                 juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                 &span.slider, &span.slider, now, start, now, 1, dragged);
    };

    span.slider.mouseDown (event (start, false));
    span.slider.mouseDrag (event (start.translated (30.0f, 0.0f), true));
    span.slider.mouseUp (event (start.translated (30.0f, 0.0f), true));
    OpenEditor::runMessageLoop();   // a dragged thumb announces its value asynchronously

    EXPECT_GT (note (open, "SynthVoice0MinNote"), before);
    // Each parameter gets exactly one begin and one end, even though only the minimum changed.
    EXPECT_EQ (low.begun, 1);
    EXPECT_EQ (low.ended, 1);
    EXPECT_EQ (high.begun, 1);
    EXPECT_EQ (high.ended, 1);

    // The counters are locals destroyed before open, so they must be removed while the parameters
    // still exist.
    open.parameter ("SynthVoice0MinNote").removeListener (&low);
    open.parameter ("SynthVoice0MaxNote").removeListener (&high);
}
