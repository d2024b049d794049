#pragma once

#include "EditHistory.h"
#include "FocusNavigation.h"
#include "GuiMain.h"
#include "TrivakLookNFeel.h"
#include "processor/EditorRequests.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

class TrivakII;

// The plug-in window: scales the 1275 x 800 main panel to whatever size it
// gets (factor 0.5 to 2.0, fixed aspect ratio) and keeps the size factor
// parameter in step with the window. Carries out the requests the engine
// posts to the message thread. Ctrl+Z undoes the last edit made here,
// Ctrl+Shift+Z and Ctrl+Y redo; a right-click on the background offers both.
class TrivakIIAudioProcessorEditor : public juce::AudioProcessorEditor,
                                     public EditorRequests
{
public:
    explicit TrivakIIAudioProcessorEditor (TrivakII& processor);
    ~TrivakIIAudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    bool keyPressed (const juce::KeyPress& key) override;
    void mouseDown (const juce::MouseEvent& event) override;
    std::unique_ptr<juce::ComponentTraverser> createKeyboardFocusTraverser() override;

    FocusRing& getFocusRing() noexcept { return focusRing; }

    // The size factor parameter changed (host automation, a loaded sound, or
    // our own resized): the window takes the size it names. A factor the
    // current width already stands for changes nothing, which ends the loop
    // through resized.
    void setScaleFactor (float newScale) override;

    void updateFileName() override;
    void refreshFileList() override;
    void lockTempoToHost() override;
    void updateVolumeControl() override;
    void applySizeFactor (float factor) override;

    GuiMain& getMainPanel() noexcept { return *mainPanel; }

private:
    TrivakII& trivak;
    std::unique_ptr<GuiMain> mainPanel;
    juce::TooltipWindow tooltipWindow { this, 700 };
    TrivakLookNFeel lookAndFeel { 0 };
    EditHistory editHistory { trivak };
    FocusRing focusRing;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TrivakIIAudioProcessorEditor)
};
