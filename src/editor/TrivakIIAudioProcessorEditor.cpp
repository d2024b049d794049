/*
 * Builds the plug-in editor around one main panel laid out at the base design size, attaches each
 * voice's pages to that voice's parameter groups, and scales the panel with a transform so the
 * window can take any size within the limits. The window size and the size factor parameter feed
 * each other: resized writes the factor, and setScaleFactor turns a factor back into a size,
 * stopping once the width already matches. Command-key shortcuts and right-clicks on the
 * background go to EditHistory, and the focus ring records whether the keyboard or the mouse was
 * used last. The request overrides at the end pass straight to the main panel.
 */
#include "TrivakIIAudioProcessorEditor.h"

#include "EditorLayout.h"
#include "GuiModVoice.h"
#include "GuiVoice.h"
#include "parameters/PitchParameters.h"
#include "parameters/SynthParameters.h"
#include "parameters/TVAParameters.h"
#include "parameters/TVFParameters.h"
#include "parameters/VCOParameters.h"
#include "processor/TrivakII.h"

#include <cmath>

namespace
{
    // The int casts drop any fraction, so a factor of 0.5 gives half of each base dimension
    // rounded down, and both sides stay within a pixel of the base aspect ratio.
    juce::Point<int> sizeOfFactor (double factor)
    {
        return { (int) (factor * EditorLayout::BASE_WIDTH), (int) (factor * EditorLayout::BASE_HEIGHT) };
    }
}

TrivakIIAudioProcessorEditor::TrivakIIAudioProcessorEditor (TrivakII& p)
    : juce::AudioProcessorEditor (p), EditorRequests (p.editorLink), trivak (p)
{
    // Made the process default so that components finding no look through their parents use it
    // too; the destructor clears this only if it still points here.
    juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
    setLookAndFeel (&lookAndFeel);

    mainPanel = std::make_unique<GuiMain>();
    // The panel keeps this base size for good; resized scales it with a transform instead of
    // laying it out again.
    mainPanel->setBounds (0, 0, EditorLayout::BASE_WIDTH, EditorLayout::BASE_HEIGHT);

    // Voice index v takes the matching entry of each of the processor's four per-voice group
    // arrays; the modulation page also gets the shared synth group.
    for (size_t v = 0; v < GuiMain::numVoices; ++v)
    {
        auto& pitch = *trivak.pitchGroups[v];
        auto& oscillator = *trivak.vcoGroups[v];
        auto& filter = *trivak.tvfGroups[v];
        auto& amplifier = *trivak.tvaGroups[v];
        mainPanel->getVoicePage ((int) v).attachParameters (pitch, oscillator, filter, amplifier, mainPanel.get());
        mainPanel->getModulationPage ((int) v).attachParameters (pitch, oscillator, filter, amplifier, *trivak.synthGroup, mainPanel.get());
    }

    mainPanel->attachParameters (*trivak.synthGroup);

    // With the ratio fixed, width alone determines the factor, which resized relies on.
    getConstrainer()->setFixedAspectRatio ((double) EditorLayout::BASE_WIDTH / EditorLayout::BASE_HEIGHT);

    // Opening at the stored factor lets a reopened editor come back at its last size.
    const auto size = sizeOfFactor ((double) trivak.synthGroup->guiSizeFactor->get());
    setSize (size.x, size.y);

    setResizable (true, true);
    setResizeLimits (EditorLayout::minimumWidth, EditorLayout::minimumHeight, EditorLayout::maximumWidth, EditorLayout::maximumHeight);

    addAndMakeVisible (*mainPanel);

    // The undo keys reach the editor from whichever control has focus, and
    // a right-click anywhere on it opens the undo menu. Tab walks the
    // controls of what is shown, and never leaves the editor.
    setWantsKeyboardFocus (true);
    setFocusContainerType (juce::Component::FocusContainerType::keyboardFocusContainer);
    // Nested listening makes mouseDown run for clicks on any child, not just on the editor itself.
    addMouseListener (this, true);
    addAndMakeVisible (focusRing);
}

TrivakIIAudioProcessorEditor::~TrivakIIAudioProcessorEditor()
{
    withdraw();
    removeMouseListener (this);
    setLookAndFeel (nullptr);

    // The panels use the default look while they go; it must still exist.
    mainPanel.reset();

    // If another look has become the default since, it is left in place.
    if (&juce::LookAndFeel::getDefaultLookAndFeel() == &lookAndFeel)
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
}

void TrivakIIAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId));
}

void TrivakIIAudioProcessorEditor::resized()
{
    // Resize calls that arrive while no panel exists are ignored.
    if (mainPanel == nullptr)
        return;

    // A width twice the base width gives factor 2.0; the height follows from the fixed aspect
    // ratio.
    const auto factor = (float) getWidth() / (float) EditorLayout::BASE_WIDTH;
    mainPanel->setTransform (juce::AffineTransform::scale (factor));
    focusRing.setBounds (getLocalBounds());

    auto* sizeFactor = trivak.synthGroup->guiSizeFactor;

    // Writing only on a change avoids notifying the parameter again with the value it already
    // holds.
    if (sizeFactor->get() != factor)
        *sizeFactor = factor;
}

bool TrivakIIAudioProcessorEditor::keyPressed (const juce::KeyPress& key)
{
    // Every key not taken by a control passes here first, Tab included.
    focusRing.setKeyboardInUse (true);
    const auto modifiers = key.getModifiers();

    // Only Command combinations without Alt are handled; returning false passes every other key
    // on.
    if (! modifiers.isCommandDown() || modifiers.isAltDown())
        return false;

    // Letters arrive in either case, depending on the platform and shift.
    const auto letter = juce::CharacterFunctions::toLowerCase ((juce::juce_wchar) key.getKeyCode());

    if (letter == 'z')
        return modifiers.isShiftDown() ? EditHistory::redo (trivak) : EditHistory::undo (trivak);

    if (letter == 'y' && ! modifiers.isShiftDown())
        return EditHistory::redo (trivak);

    return false;
}

void TrivakIIAudioProcessorEditor::mouseDown (const juce::MouseEvent& event)
{
    // Called as the listener of every child; the editor's own area is
    // covered by the main panel.
    if (event.eventComponent == this)
        return;

    focusRing.setKeyboardInUse (false);

    // Controls keep their own clicks. A click on the background takes the
    // focus back from a control reached by Tab; a right-click there offers
    // undo and redo.
    for (auto* c = event.eventComponent; c != nullptr && c != this; c = c->getParentComponent())
        if (dynamic_cast<juce::Slider*> (c) != nullptr || dynamic_cast<juce::Button*> (c) != nullptr
            || dynamic_cast<juce::ComboBox*> (c) != nullptr)
            return;

    // Reached only when nothing between the clicked component and the editor is a slider, button
    // or combo box.
    grabKeyboardFocus();

    if (! event.mods.isPopupMenu())
        return;

    // IDs start at 1 because the menu reports 0 when dismissed without a choice.
    enum { undoItem = 1, redoItem };
    juce::PopupMenu menu;

    juce::PopupMenu::Item undo ("Undo");
    undo.itemID = undoItem;
    undo.isEnabled = EditHistory::canUndo (trivak);
    // The shortcut texts are labels only; keyPressed carries out the keys.
    undo.shortcutKeyDescription = "Ctrl+Z";
    menu.addItem (undo);

    juce::PopupMenu::Item redo ("Redo");
    redo.itemID = redoItem;
    redo.isEnabled = EditHistory::canRedo (trivak);
    redo.shortcutKeyDescription = "Ctrl+Shift+Z";
    menu.addItem (redo);

    // The editor can be deleted while the menu is still open; the SafePointer then reads null and
    // the choice is dropped.
    menu.showMenuAsync (juce::PopupMenu::Options().withMousePosition(),
                        [safeThis = juce::Component::SafePointer<TrivakIIAudioProcessorEditor> (this)] (int result)
                        {
                            auto* editor = safeThis.getComponent();

                            if (editor == nullptr)
                                return;

                            if (result == undoItem)
                                EditHistory::undo (editor->trivak);
                            else if (result == redoItem)
                                EditHistory::redo (editor->trivak);
                        });
}

std::unique_ptr<juce::ComponentTraverser> TrivakIIAudioProcessorEditor::createKeyboardFocusTraverser()
{
    return std::make_unique<ReadingOrderTraverser>();
}

void TrivakIIAudioProcessorEditor::setScaleFactor (float newScale)
{
    // Clamping first means an out-of-range factor still yields a size within the resize limits.
    const auto factor = juce::jlimit ((double) EditorLayout::minimumSizeFactor, (double) EditorLayout::maximumSizeFactor, (double) newScale);
    const auto size = sizeOfFactor (factor);

    // The one-pixel tolerance absorbs rounding: width 1000 gives factor 1000/B, and that factor
    // times B can come out as 999.99, truncated to 999, which without it would resize again and
    // write the factor back.
    if (std::abs (size.x - getWidth()) <= 1)
        return;

    setSize (size.x, size.y);
}

// These requests assume the panel exists, which holds from construction until the destructor
// resets it.
void TrivakIIAudioProcessorEditor::updateFileName()      { mainPanel->updateFileName(); }
void TrivakIIAudioProcessorEditor::refreshFileList()     { mainPanel->refreshFileList(); }
void TrivakIIAudioProcessorEditor::lockTempoToHost()     { mainPanel->lockTempoToHost(); }
void TrivakIIAudioProcessorEditor::updateVolumeControl() { mainPanel->updateVolumeControl(); }
// Takes the same clamped path as a change of the size factor parameter.
void TrivakIIAudioProcessorEditor::applySizeFactor (float factor) { setScaleFactor (factor); }
