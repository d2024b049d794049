#pragma once

#include "SidePage.h"

class GuiMain;
class SynthParameters;

// The effects side page: FM and ring modulation between neighbouring voices,
// chorus, stereo delay and reverb. An invisible button over the "Settings"
// tab of the artwork switches the side area to the settings page.
class GuiEffects : public SidePage,
                   public juce::Button::Listener
{
public:
    GuiEffects();
    ~GuiEffects() override;

    void attachParameters (SynthParameters& globalGroup, GuiMain& main);

    void paint (juce::Graphics& g) override;
    void resized() override;
    void buttonClicked (juce::Button* button) override;

private:
    SynthParameters* globalParameters = nullptr;
    GuiMain* mainPanel = nullptr;
    DensityImage background;
    DensityImage tabRow;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GuiEffects)
};
