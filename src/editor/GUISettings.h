#pragma once

#include "SidePage.h"

class GuiMain;
class SynthParameters;

// The settings side page, shown when the editor opens: play mode and
// portamento, volume autoset, voice balances and the balance LFO, the note
// span of each voice with its note names, the metronome and tempo, and the
// button that opens the info panel.
class GUISettings : public SidePage,
                    public juce::ComboBox::Listener,
                    public juce::Slider::Listener,
                    public juce::Button::Listener
{
public:
    GUISettings();
    ~GUISettings() override;

    void attachParameters (SynthParameters& globalGroup, GuiMain& main);

    // From now on the tempo follows the host and cannot be set here.
    void lockTempoToHost();

    void paint (juce::Graphics& g) override;
    void resized() override;
    void buttonClicked (juce::Button* button) override;
    void sliderValueChanged (juce::Slider* slider) override;
    void comboBoxChanged (juce::ComboBox*) override {}

    static constexpr int numVoices = 4;

private:
    juce::Label* spanLabel (const char* side, int voice) const;

    SynthParameters* globalParameters = nullptr;
    GuiMain* mainPanel = nullptr;
    DensityImage background;
    DensityImage tabRow;
    DensityImage portamentoCaption;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GUISettings)
};
