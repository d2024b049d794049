#pragma once

#include "TrivakLookNFeel.h"
#include "VoicePage.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class TrivakII;
class GuiMain;
class PitchParameters;
class VCOParameters;
class TVFParameters;
class TVAParameters;

// The voice page of one layer: its eleven module panels (oscillator, pitch,
// filter, amplifier, three envelopes, four LFOs), the voice tabs, the tab to
// the layer's modulation page and the voice copy, paste and init commands.
class GuiVoice : public VoicePage
{
public:
    GuiVoice();
    ~GuiVoice() override;

    void attachParameters (PitchParameters& pitch, VCOParameters& oscillator, TVFParameters& filter,
                           TVAParameters& amplifier, GuiMain* main);

    void paint (juce::Graphics& g) override;
    void buttonClicked (juce::Button* button) override;

private:
    std::unique_ptr<TrivakLookNFeel> tabLook;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GuiVoice)
};

// Answers the "Init voice" question: "Ok" (result 1) resets that layer.
class InitVoice : public juce::ModalComponentManager::Callback
{
public:
    InitVoice (TrivakII& processor, int voiceIndex);
    void modalStateFinished (int result) override;

private:
    TrivakII& processor;
    const int voiceIndex;
};

// Shared by the voice and modulation pages.
namespace VoicePageCommands
{
    // Copies all four module groups of the layer, each under its prefix.
    void copyVoice (PitchParameters&, VCOParameters&, TVFParameters&, TVAParameters&);
    // Pastes every key whose name begins with filter (empty: all).
    void pasteVoice (PitchParameters&, VCOParameters&, TVFParameters&, TVAParameters&, const juce::String& filter);
    void askInitVoice (juce::Component& page, TrivakII& processor, int voiceIndex);
    const char* tabStripOf (int voiceIndex);
}
