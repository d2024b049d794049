#include "EditorTestHelpers.h"

#include "editor/EditHistory.h"
#include "editor/FocusNavigation.h"
#include "editor/GuiVoice.h"
#include "editor/ModulePanel.h"

#include <set>

namespace
{
    using namespace EditorTest;

    std::vector<juce::Component*> tabOrder (OpenEditor& open)
    {
        return open.editor->createKeyboardFocusTraverser()->getAllComponents (open.editor.get());
    }

    juce::StringArray titlesOf (const std::vector<juce::Component*>& components)
    {
        juce::StringArray titles;

        for (auto* c : components)
            titles.add (c->getTitle());

        return titles;
    }

    juce::Component& controlOf (OpenEditor& open, int voice, const char* panel, const char* parameter)
    {
        auto* modulePanel = open.main().getVoicePage (voice).findPanel (panel);
        const auto table = modulePanel->getTable();

        for (size_t row = 0; row < table.size(); ++row)
            if (juce::String (table[row].parameter) == parameter)
                return *modulePanel->getControl (row);

        ADD_FAILURE() << "no control for " << parameter;
        return *modulePanel->getControl (0);
    }

    // A window for the editor, so that focus can move as it does on screen
    // and the controls have accessibility handlers (JUCE makes them only for
    // components in a window).
    struct ShownEditor
    {
        explicit ShownEditor (OpenEditor& o) : open (o)
        {
            putOnScreen (*open.editor);
        }

        ~ShownEditor() { open.editor->removeFromDesktop(); }

        OpenEditor& open;
    };
}

TEST (EditorAccessibility, EveryControlOfAPageHasItsOwnTitleInReadingOrder)
{
    OpenEditor open;
    ShownEditor shown (open);   // handlers exist for components in a window
    open.main().showPage (1, false);
    const auto order = tabOrder (open);
    const auto titles = titlesOf (order);
    SCOPED_TRACE (titles.joinIntoString (" | "));

    // Every control is reachable and named, and no two share a name.
    ASSERT_GT (order.size(), 100u);
    std::set<juce::String> unique;

    for (auto* c : order)
    {
        SCOPED_TRACE (c->getName() + " in " + (c->getParentComponent() != nullptr ? c->getParentComponent()->getName() : juce::String())
                      + ", " + typeid (*c).name());
        EXPECT_TRUE (c->getTitle().isNotEmpty());
        EXPECT_TRUE (unique.insert (c->getTitle()).second) << c->getTitle();
        EXPECT_NE (c->getAccessibilityHandler(), nullptr);
    }

    // The header in its own order, then the page panel by panel (row by
    // row, left to right), then the side page.
    // ("Save sound" is disabled while there is no file, and skipped.)
    const char* expectedStart[] = { "Init Sound", "Load sound", "Save sound to", "List of loaded files",
                                    "Voice 1 level in ouput mix", "Activate / mute voice 1", "Voice 2 level in ouput mix" };

    for (size_t i = 0; i < std::size (expectedStart); ++i)
        EXPECT_EQ (titles[(int) i], juce::String (expectedStart[i]));

    const auto firstOf = [&] (const juce::String& prefix)
    {
        for (int i = 0; i < titles.size(); ++i)
            if (titles[i].startsWith (prefix))
                return i;

        ADD_FAILURE() << "nothing titled " << prefix;
        return -1;
    };

    const char* panelsInOrder[] = { "Voice 2 pitch ", "Voice 2 oscillator ", "Voice 2 filter ", "Voice 2 amplifier ",
                                    "Voice 2 pitch envelope ", "Voice 2 filter envelope ", "Voice 2 amp envelope ",
                                    "Voice 2 pitch LFO ", "Voice 2 wave LFO ", "Voice 2 filter LFO ", "Voice 2 amp LFO " };

    for (size_t i = 1; i < std::size (panelsInOrder); ++i)
        EXPECT_LT (firstOf (panelsInOrder[i - 1]), firstOf (panelsInOrder[i])) << panelsInOrder[i];

    EXPECT_LT (firstOf ("Output volume"), firstOf ("Voice 2 pitch "));
    EXPECT_LT (firstOf ("Voice 2 amp LFO "), firstOf ("Polyphony mode"));     // the settings page comes last
    EXPECT_TRUE (titles.contains ("Voice 2 filter cutoff"));
    EXPECT_FALSE (titles.contains ("Voice 1 filter cutoff"));                 // pages not shown are not reached

    // Tab and Shift+Tab step through that order and wrap at the ends.
    ReadingOrderTraverser traverser;
    EXPECT_EQ (traverser.getNextComponent (order[5]), order[6]);
    EXPECT_EQ (traverser.getPreviousComponent (order[6]), order[5]);
    EXPECT_EQ (traverser.getNextComponent (order.back()), order.front());
    EXPECT_NE (dynamic_cast<ReadingOrderTraverser*> (order[40]->createKeyboardFocusTraverser().get()), nullptr);

    // In the app the editor shares its window with the keyboard strip: Tab
    // from the editor itself goes into it, to its first control.
    juce::Component window;
    juce::TextButton outside;
    window.addAndMakeVisible (outside);
    window.addAndMakeVisible (*open.editor);
    EXPECT_EQ (traverser.getNextComponent (open.editor.get()), order.front());
    EXPECT_EQ (traverser.getPreviousComponent (open.editor.get()), order.back());
}

TEST (EditorAccessibility, HandlersReportValuesAndActOnTheParameters)
{
    OpenEditor open;
    open.main().showPage (1, false);
    ShownEditor shown (open);
    auto& cutoff = controlOf (open, 1, "VCF", "Frequency");
    auto& parameter = open.parameter ("TVF1Frequency");
    auto* handler = cutoff.getAccessibilityHandler();
    ASSERT_NE (handler, nullptr);
    EXPECT_EQ (handler->getRole(), juce::AccessibilityRole::slider);
    EXPECT_EQ (handler->getTitle(), "Voice 2 filter cutoff");
    EXPECT_EQ (handler->getHelp(), "Filter cutoff frequency");

    auto* value = handler->getValueInterface();
    ASSERT_NE (value, nullptr);
    EXPECT_EQ (value->getCurrentValueAsString(), parameter.getCurrentValueAsText());

    // A screen reader sets the value; the parameter follows, as one undo step.
    value->setValue (parameter.convertFrom0to1 (0.25f));
    EXPECT_EQ (parameter.getCurrentValueAsText(), parameter.getText (0.25f, 100));
    EXPECT_EQ (value->getCurrentValueAsString(), parameter.getCurrentValueAsText());
    EXPECT_TRUE (EditHistory::undo (open.processor));
    EXPECT_FALSE (EditHistory::canUndo (open.processor));

    // A toggle's press action flips its parameter and reports the state.
    auto* mute = open.main().findHeaderControl ("activateVoice2");
    auto* toggleHandler = mute->getAccessibilityHandler();
    ASSERT_NE (toggleHandler, nullptr);
    EXPECT_EQ (toggleHandler->getTitle(), "Activate / mute voice 2");
    EXPECT_TRUE (toggleHandler->getCurrentState().isChecked());
    EXPECT_TRUE (toggleHandler->getActions().invoke (juce::AccessibilityActionType::press));
    OpenEditor::runMessageLoop();
    EXPECT_EQ (open.value ("SynthVoice1Activate"), 0.0f);
    EXPECT_FALSE (toggleHandler->getCurrentState().isChecked());

    // A list reports its choice, a command button can be pressed.
    auto& link = controlOf (open, 1, "VCF", "LinkGroup");
    EXPECT_EQ (link.getTitle(), "Voice 2 filter group to which the TVF of this voice is linked");
    ASSERT_NE (link.getAccessibilityHandler()->getValueInterface(), nullptr);
    EXPECT_EQ (link.getAccessibilityHandler()->getValueInterface()->getCurrentValueAsString(), "-");

    auto* paste = open.main().getVoicePage (1).findButton ("pasteVoice");
    EXPECT_EQ (paste->getTitle(), "Paste voice");
    EXPECT_TRUE (paste->getAccessibilityHandler()->getActions().contains (juce::AccessibilityActionType::press));
}

TEST (EditorAccessibility, KeysMoveTheFocusedControlAndTheRingFollows)
{
    OpenEditor open;
    ShownEditor shown (open);
    auto& cutoff = dynamic_cast<juce::Slider&> (controlOf (open, 0, "VCF", "Frequency"));
    auto& parameter = open.parameter ("TVF0Frequency");
    parameter.setValueNotifyingHost (0.5f);   // mid-travel, without a gesture: no step

    cutoff.grabKeyboardFocus();
    OpenEditor::runMessageLoop();
    ASSERT_TRUE (cutoff.hasKeyboardFocus (false));
    EXPECT_EQ (open.editor->getFocusRing().getTarget(), &cutoff);

    // The ring shows once the keyboard is in use (any key reaching the
    // editor, Tab among them), not for focus a click moved.
    EXPECT_FALSE (open.editor->getFocusRing().isRingShown());
    open.editor->keyPressed (juce::KeyPress (juce::KeyPress::tabKey));
    EXPECT_TRUE (open.editor->getFocusRing().isRingShown());

    struct Case
    {
        int keyCode;
        juce::ModifierKeys modifiers;
        double proportionStep;
    };

    const Case cases[] = {
        { juce::KeyPress::upKey, {}, 0.01 },
        { juce::KeyPress::rightKey, {}, 0.01 },
        { juce::KeyPress::downKey, {}, -0.01 },
        { juce::KeyPress::upKey, juce::ModifierKeys::shiftModifier, 0.001 },
        { juce::KeyPress::leftKey, juce::ModifierKeys::shiftModifier, -0.001 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::KeyPress (c.keyCode, c.modifiers, 0).getTextDescription());
        const auto before = cutoff.valueToProportionOfLength (cutoff.getValue());
        EXPECT_TRUE (cutoff.keyPressed (juce::KeyPress (c.keyCode, c.modifiers, 0)));
        EXPECT_NEAR (cutoff.valueToProportionOfLength (cutoff.getValue()) - before, c.proportionStep, 1.0e-4);
        EXPECT_NEAR (parameter.convertTo0to1 ((float) cutoff.getValue()), parameter.getValue(), 1.0e-6f);
    }

    // Each key press is one step to undo.
    int steps = 0;

    while (EditHistory::undo (open.processor))
        ++steps;

    EXPECT_EQ (steps, (int) std::size (cases));
    EXPECT_EQ (parameter.getValue(), 0.5f);

    // Tab moves on to the next control in reading order, Shift+Tab back.
    const auto order = tabOrder (open);
    const auto at = std::find (order.begin(), order.end(), &cutoff);
    ASSERT_NE (at, order.end());
    cutoff.moveKeyboardFocusToSibling (true);
    OpenEditor::runMessageLoop();
    EXPECT_TRUE ((*(at + 1))->hasKeyboardFocus (false));
    EXPECT_EQ (open.editor->getFocusRing().getTarget(), *(at + 1));
    (*(at + 1))->moveKeyboardFocusToSibling (false);
    EXPECT_TRUE (cutoff.hasKeyboardFocus (false));

    // Enter presses the focused button.
    auto* mute = open.main().findHeaderControl ("activateVoice1");
    mute->grabKeyboardFocus();
    EXPECT_TRUE (mute->keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
    OpenEditor::runMessageLoop();
    EXPECT_EQ (open.value ("SynthVoice0Activate"), 0.0f);
}
