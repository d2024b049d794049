/*
 * Keeps one panel's attachments in four vectors, one per control kind. Every add call appends
 * exactly one entry, an empty pointer when the parameter is absent, so the nth call of a kind
 * always matches the nth entry. isInState accepts a parameter only if the state returns that same
 * object for its ID. A parameter from another state with an equal ID is rejected. Clearing or
 * destroying the holder destroys the attachments and detaches their controls.
 */
#include "ParameterAttachments.h"

#include "processor/TrivakII.h"

ParameterAttachments::ParameterAttachments (TrivakII& processor)
    : state (*processor.valueTreeState)
{
}

ParameterAttachments::~ParameterAttachments()
{
    clear();
}

bool ParameterAttachments::isInState (const juce::RangedAudioParameter* parameter) const
{
    return parameter != nullptr && state.getParameter (parameter->paramID) == parameter;
}

void ParameterAttachments::addComboBox (juce::AudioParameterChoice* parameter, juce::ComboBox& box)
{
    if (! isInState (parameter))
    {
        comboBoxAttachments.emplace_back();
        return;
    }

    // The items are added before the attachment is made, so the box already holds them when the
    // attachment shows the current choice.
    box.addItemList (parameter->choices, 1);
    comboBoxAttachments.push_back (std::make_unique<juce::AudioProcessorValueTreeState::ComboBoxAttachment> (state, parameter->paramID, box));
}

void ParameterAttachments::addSlider (juce::RangedAudioParameter* parameter, juce::Slider& slider)
{
    if (! isInState (parameter))
    {
        sliderAttachments.emplace_back();
        return;
    }

    const auto& range = parameter->getNormalisableRange();
    // The slider spans the parameter's start to end with interval 0, set before attaching.
    slider.setRange (range.start, range.end, 0.0);
    sliderAttachments.push_back (std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (state, parameter->paramID, slider));
}

void ParameterAttachments::addTwoValueSlider (juce::RangedAudioParameter* minimum, juce::RangedAudioParameter* maximum, juce::Slider& slider)
{
    if (! isInState (minimum) || ! isInState (maximum))
    {
        twoValueSliderAttachments.emplace_back();
        return;
    }

    // Only the minimum parameter's range is read; both thumbs use it.
    const auto& range = minimum->getNormalisableRange();
    slider.setRange (range.start, range.end, 0.0);
    twoValueSliderAttachments.push_back (std::make_unique<TwoValueSliderAttachment> (state, minimum->paramID, maximum->paramID, slider));
}

void ParameterAttachments::addButton (juce::RangedAudioParameter* parameter, juce::Button& button)
{
    if (! isInState (parameter))
    {
        buttonAttachments.emplace_back();
        return;
    }

    buttonAttachments.push_back (std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (state, parameter->paramID, button));
}

// Each clear destroys that kind's attachments, which detaches their controls; the holder stays
// usable for new add calls.
void ParameterAttachments::clear()
{
    comboBoxAttachments.clear();
    sliderAttachments.clear();
    twoValueSliderAttachments.clear();
    buttonAttachments.clear();
}
