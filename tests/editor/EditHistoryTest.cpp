#include "EditorTestHelpers.h"

#include "editor/EditHistory.h"
#include "editor/GuiVoice.h"
#include "editor/ModulePanel.h"

#include <thread>

namespace
{
    using namespace EditorTest;

    std::vector<float> allValues (TrivakII& processor)
    {
        std::vector<float> values;

        for (auto* parameter : processor.getParameters())
            values.push_back (parameter->getValue());

        return values;
    }

    // The parameter IDs whose values differ, for a readable failure.
    std::string differences (TrivakII& processor, const std::vector<float>& expected)
    {
        juce::StringArray ids;
        const auto& parameters = processor.getParameters();

        // The activity flags are not settings: they follow the voice levels.
        for (int i = 0; i < parameters.size(); ++i)
            if (parameters[i]->getValue() != expected[(size_t) i]
                && ! dynamic_cast<juce::RangedAudioParameter*> (parameters[i])->getParameterID().endsWith ("Activity"))
                ids.add (dynamic_cast<juce::RangedAudioParameter*> (parameters[i])->getParameterID()
                         + " " + juce::String (parameters[i]->getValue()) + " not " + juce::String (expected[(size_t) i]));

        return ids.joinIntoString (", ").toStdString();
    }

    int stepsToUndo (TrivakII& processor)
    {
        int steps = 0;

        while (EditHistory::undo (processor))
            ++steps;

        return steps;
    }

    // The filter page's knob of a row, by the parameter the row names.
    juce::Slider& filterKnob (OpenEditor& open, int voice, const char* parameter)
    {
        auto* panel = open.main().getVoicePage (voice).findPanel ("VCF");
        const auto table = panel->getTable();

        for (size_t row = 0; row < table.size(); ++row)
            if (juce::String (table[row].parameter) == parameter)
                return *dynamic_cast<juce::Slider*> (panel->getControl (row));

        ADD_FAILURE() << "no filter knob for " << parameter;
        return *dynamic_cast<juce::Slider*> (panel->getControl (0));
    }

    // A mouse drag as the slider reports it: press, several moves, release.
    void drag (juce::Slider& slider, std::initializer_list<double> proportions)
    {
        const juce::Slider::ScopedDragNotification pressed (slider);

        for (auto p : proportions)
            slider.setValue (slider.proportionOfLengthToValue (p), juce::sendNotificationSync);
    }
}

TEST (EditHistory, OneDragIsOneStepAndUndoRedoRestoreExactValues)
{
    OpenEditor open;
    auto& cutoff = filterKnob (open, 1, "Frequency");
    const auto before = allValues (open.processor);

    drag (cutoff, { 0.2, 0.45, 0.7, 0.81 });
    const auto after = allValues (open.processor);
    ASSERT_NE (open.value ("TVF1Frequency"), before[(size_t) open.parameter ("TVF1Frequency").getParameterIndex()]);

    ASSERT_TRUE (EditHistory::undo (open.processor));
    EXPECT_EQ (differences (open.processor, before), "");
    EXPECT_FALSE (EditHistory::canUndo (open.processor));   // the whole drag was one step
    const auto& parameter = open.parameter ("TVF1Frequency");
    EXPECT_FLOAT_EQ ((float) cutoff.getValue(), parameter.convertFrom0to1 (parameter.getValue()));   // the knob follows

    ASSERT_TRUE (EditHistory::redo (open.processor));
    EXPECT_EQ (differences (open.processor, after), "");
    EXPECT_FALSE (EditHistory::canRedo (open.processor));
}

TEST (EditHistory, PasteAndInitAreOneStepEachAndLinkGroupsComeBack)
{
    OpenEditor open;

    // Layers 0 and 1 share filter link group 1; layer 2 has its own sound.
    open.set ("TVF0LinkGroup", 1.0f / 8.0f);
    open.set ("TVF1LinkGroup", 1.0f / 8.0f);
    open.set ("TVF0Resonance", 0.7f);
    open.set ("VCO2SineGain", 0.3f);
    open.set ("VCO0SineGain", 0.9f);
    open.set ("TVF2Frequency", 0.2f);
    ASSERT_EQ (open.value ("TVF1Resonance"), 0.7f);
    ASSERT_FALSE (EditHistory::canUndo (open.processor));   // set without gestures: not the editor's

    const auto start = allValues (open.processor);

    click (open.main().getVoicePage (0).findButton ("copyVoice"));
    ASSERT_FALSE (EditHistory::canUndo (open.processor));   // copying changes nothing
    click (open.main().getVoicePage (1).findButton ("pasteVoice"));
    const auto pasted = allValues (open.processor);
    ASSERT_EQ (open.value ("VCO1SineGain"), open.value ("VCO0SineGain"));

    InitVoice (open.processor, 0).modalStateFinished (1);   // "Ok": leaves the link group too
    ASSERT_EQ (open.value ("TVF0LinkGroup"), 0.0f);
    const auto initialised = allValues (open.processor);

    InitSoundCbk (open.main(), open.processor).modalStateFinished (1);

    struct Step
    {
        const char* undone;
        const std::vector<float>& expected;
    };

    for (const auto& step : { Step { "init sound", initialised }, Step { "init voice", pasted }, Step { "paste", start } })
    {
        SCOPED_TRACE (step.undone);
        ASSERT_TRUE (EditHistory::undo (open.processor));
        EXPECT_EQ (differences (open.processor, step.expected), "");
    }

    EXPECT_FALSE (EditHistory::canUndo (open.processor));

    // The link group works again: a change on one layer moves the other.
    open.set ("TVF1Resonance", 0.25f);
    EXPECT_EQ (open.value ("TVF0Resonance"), 0.25f);
    EXPECT_NE (open.value ("TVF2Resonance"), 0.25f);

    // And forward again, step by step.
    open.set ("TVF1Resonance", 0.7f);

    for (const auto& expected : { std::cref (pasted), std::cref (initialised) })
    {
        ASSERT_TRUE (EditHistory::redo (open.processor));
        EXPECT_EQ (differences (open.processor, expected.get()), "");
    }
}

TEST (EditHistory, OnlyTheEditorsGesturesAreRecordedAndAHundredStepsKept)
{
    OpenEditor open;
    auto& parameter = open.parameter ("TVF2Resonance");

    // Host automation: values without a gesture, or from another thread.
    parameter.setValueNotifyingHost (0.4f);
    std::thread host ([&parameter]
    {
        parameter.beginChangeGesture();
        parameter.setValueNotifyingHost (0.6f);
        parameter.endChangeGesture();
    });
    host.join();
    EXPECT_FALSE (EditHistory::canUndo (open.processor));

    // A gesture that ends where it began is no step either.
    parameter.beginChangeGesture();
    parameter.endChangeGesture();
    EXPECT_FALSE (EditHistory::canUndo (open.processor));

    // 120 clicks of a toggle: the last hundred at least can be undone.
    auto* toggle = dynamic_cast<juce::Button*> (open.main().findHeaderControl ("activateVoice3"));
    ASSERT_NE (toggle, nullptr);
    const auto before = allValues (open.processor);

    for (int i = 0; i < 120; ++i)
        toggle->triggerClick();

    OpenEditor::runMessageLoop();
    EXPECT_EQ (open.value ("SynthVoice2Activate"), before[(size_t) open.parameter ("SynthVoice2Activate").getParameterIndex()]);
    EXPECT_GE (stepsToUndo (open.processor), 100);
}

TEST (EditHistory, CtrlZUndoesCtrlShiftZAndCtrlYRedo)
{
    OpenEditor open;
    auto& resonance = filterKnob (open, 0, "Resonance");
    const auto before = open.value ("TVF0Resonance");
    drag (resonance, { 0.9 });
    const auto after = open.value ("TVF0Resonance");

    struct Case
    {
        juce::KeyPress key;
        float expected;
    };

    const auto command = juce::ModifierKeys::commandModifier;
    const auto shift = juce::ModifierKeys::shiftModifier;

    const Case cases[] = {
        { juce::KeyPress ('z', command, 0), before },
        { juce::KeyPress ('Z', command | shift, 0), after },
        { juce::KeyPress ('Z', command, 0), before },
        { juce::KeyPress ('y', command, 0), after },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.key.getTextDescription());
        EXPECT_TRUE (open.editor->keyPressed (c.key));
        EXPECT_EQ (open.value ("TVF0Resonance"), c.expected);
    }

    // Plain letters are not commands: they play the standalone's keyboard.
    EXPECT_FALSE (open.editor->keyPressed (juce::KeyPress ('z', {}, 'z')));
}
