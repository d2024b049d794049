#pragma once

#include "TwoValueSliderAttachment.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

class TrivakII;

// The attachments of one panel: each binds a control to a parameter of the
// processor's value-tree state by that parameter's ID. A parameter the state
// does not hold leaves its control unconnected. Destroying the holder (or
// clear()) detaches everything.
class ParameterAttachments
{
public:
    explicit ParameterAttachments (TrivakII& processor);
    ~ParameterAttachments();

    // Fills the box with the choice texts (item IDs from 1), then attaches it.
    void addComboBox (juce::AudioParameterChoice* parameter, juce::ComboBox& box);
    // Takes the parameter's range (step 0: the attachment snaps), then attaches.
    void addSlider (juce::RangedAudioParameter* parameter, juce::Slider& slider);
    void addTwoValueSlider (juce::RangedAudioParameter* minimum, juce::RangedAudioParameter* maximum, juce::Slider& slider);
    void addButton (juce::RangedAudioParameter* parameter, juce::Button& button);

    void clear();

    juce::AudioProcessorValueTreeState& getState() noexcept { return state; }

private:
    bool isInState (const juce::RangedAudioParameter* parameter) const;

    juce::AudioProcessorValueTreeState& state;
    std::vector<std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment>> comboBoxAttachments;
    std::vector<std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment>> sliderAttachments;
    std::vector<std::unique_ptr<TwoValueSliderAttachment>> twoValueSliderAttachments;
    std::vector<std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment>> buttonAttachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParameterAttachments)
};
