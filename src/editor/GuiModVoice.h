#pragma once

#include "VoicePage.h"

class GuiMain;
class PitchParameters;
class VCOParameters;
class TVFParameters;
class TVAParameters;
class SynthParameters;

// The modulation page of one layer: how bender, mod wheel, aftertouch, a
// chosen controller and the hold pedal act on its four LFOs, its pitch,
// filter and level, plus the global balance LFO; the voice tabs, the tab
// back to the voice page and the voice commands.
class GuiModVoice : public VoicePage
{
public:
    GuiModVoice();
    ~GuiModVoice() override;

    void attachParameters (PitchParameters& pitch, VCOParameters& oscillator, TVFParameters& filter,
                           TVAParameters& amplifier, SynthParameters& global, GuiMain* main);

    void paint (juce::Graphics& g) override;
    void buttonClicked (juce::Button* button) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GuiModVoice)
};
