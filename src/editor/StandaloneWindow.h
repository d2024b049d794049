#pragma once

#include "KeyboardStrip.h"

#include <juce_audio_utils/juce_audio_utils.h>

#include <memory>

namespace juce
{
    class StandalonePluginHolder;
}

// The desktop app's main window: JUCE's plug-in holder (devices, settings
// file, saved state) with the editor and, under it, the keyboard strip, which
// plays into the processor's MIDI input next to any MIDI device. The Options
// menu of the title bar offers JUCE's device and state commands and shows or
// hides the strip; the choice is kept in the settings file. The editor is the
// plug-in's own, at the size it has in a DAW.
class StandaloneWindow : public juce::DocumentWindow,
                         private juce::Button::Listener
{
public:
    StandaloneWindow (const juce::String& title, juce::PropertySet* settings);
    ~StandaloneWindow() override;

    juce::AudioProcessor* getAudioProcessor() const noexcept;
    KeyboardStrip* getKeyboardStrip() const noexcept;

    void setKeyboardShown (bool shouldShow);

    void closeButtonPressed() override;
    void activeWindowStatusChanged() override;
    void resized() override;

    // The holder's state, for the app's quit request.
    void savePluginState();

    static constexpr const char* keyboardShownKey = "showKeyboard";

private:
    class Content;
    class Constrainer;

    void buttonClicked (juce::Button*) override;
    void handleMenuResult (int result);
    void resetToDefaultState();
    void updateContent();

    std::unique_ptr<juce::StandalonePluginHolder> pluginHolder;
    juce::TextButton optionsButton { "Options" };
    std::unique_ptr<Constrainer> constrainer;
    bool keyboardShown = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StandaloneWindow)
};
