#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

class GuiMain;
class ModulePanel;
class PitchParameters;
class VCOParameters;
class TVFParameters;
class TVAParameters;
class SynthParameters;

// The modulation page of one layer: how bender, mod wheel, aftertouch, a
// chosen controller and the hold pedal act on its four LFOs, its pitch,
// filter and level, plus the global balance LFO; the voice tabs, the tab
// back to the voice page and the voice commands.
class GuiModVoice : public juce::Component,
                    public juce::Button::Listener
{
public:
    GuiModVoice();
    ~GuiModVoice() override;

    void attachParameters (PitchParameters& pitch, VCOParameters& oscillator, TVFParameters& filter,
                           TVAParameters& amplifier, SynthParameters& global, GuiMain* main);

    int getVoiceIndex() const noexcept { return voiceIndex; }
    ModulePanel* findPanel (const juce::String& name) const;
    juce::Component* findButton (const juce::String& name) const;

    void paint (juce::Graphics& g) override;
    void resized() override {}
    void buttonClicked (juce::Button* button) override;

private:
    PitchParameters* pitchGroup = nullptr;
    VCOParameters* oscillatorGroup = nullptr;
    TVFParameters* filterGroup = nullptr;
    TVAParameters* amplifierGroup = nullptr;
    int voiceIndex = -1;
    juce::Image tabStrip;
    GuiMain* mainPanel = nullptr;

    std::vector<std::unique_ptr<ModulePanel>> panels;
    std::vector<std::unique_ptr<juce::Component>> buttons;
    juce::Image background;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GuiModVoice)
};
