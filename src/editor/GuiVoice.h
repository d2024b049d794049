#pragma once

#include "TrivakLookNFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

class TrivakII;
class GuiMain;
class ModulePanel;
class GuiVCO;
class GuiPitch;
class PitchParameters;
class VCOParameters;
class TVFParameters;
class TVAParameters;

// The voice page of one layer: its eleven module panels (oscillator, pitch,
// filter, amplifier, three envelopes, four LFOs), the voice tabs, the tab to
// the layer's modulation page and the voice copy, paste and init commands.
class GuiVoice : public juce::Component,
                 public juce::Button::Listener
{
public:
    GuiVoice();
    ~GuiVoice() override;

    void attachParameters (PitchParameters& pitch, VCOParameters& oscillator, TVFParameters& filter,
                           TVAParameters& amplifier, GuiMain* main);

    int getVoiceIndex() const noexcept { return voiceIndex; }
    ModulePanel* findPanel (const juce::String& name) const;
    juce::Component* findButton (const juce::String& name) const;

    void paint (juce::Graphics& g) override;
    void resized() override {}
    void buttonClicked (juce::Button* button) override;

private:
    int voiceIndex = -1;
    std::unique_ptr<TrivakLookNFeel> tabLook;
    juce::Image tabStrip;
    GuiMain* mainPanel = nullptr;
    PitchParameters* pitchGroup = nullptr;
    VCOParameters* oscillatorGroup = nullptr;
    TVFParameters* filterGroup = nullptr;
    TVAParameters* amplifierGroup = nullptr;

    std::vector<std::unique_ptr<ModulePanel>> panels;     // in the order of the layout table
    std::vector<std::unique_ptr<juce::Component>> buttons;
    juce::Image background;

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
