/*
 * Shows a rate or a time either as a number with two decimals or, while the synced flag is set, as
 * the tempo division that the value's place in its range selects. divisionIndexOf converts the
 * value to a 0..1 position, reversed for rates, and hands it to the division table. The float
 * constructor always builds a rate over a linear range.
 */
#include "AudioParameterFloatSync.h"
#include "ParameterTexts.h"

#include <cmath>

AudioParameterFloatSync::AudioParameterFloatSync (const juce::String& id, const juce::String& name,
                                                  juce::NormalisableRange<float> range, float defaultValue,
                                                  bool frequency)
    : juce::AudioParameterFloat (juce::ParameterID { id, 0 }, name, range, defaultValue,
                                 juce::AudioParameterFloatAttributes().withStringFromValueFunction (
                                     [this] (float value, int) -> juce::String
                                     {
                                         // While synced, the text comes from the division table at
                                         // the row divisionIndexOf picks, and the number is not
                                         // shown.
                                         if (synced.load())
                                             return ParameterTexts::syncDivisions[(size_t) divisionIndexOf (value)].text;

                                         // value * 100 in double, narrowed for rintf, widened again for the step.
                                         const auto hundredths = std::rint ((float) ((double) value * 100.0));
                                         return ParameterTexts::number ((double) hundredths * 0.01)
                                                + (isFrequency ? " Hz" : " s");
                                     })),
      isFrequency (frequency)
{
}

AudioParameterFloatSync::AudioParameterFloatSync (const juce::String& id, const juce::String& name,
                                                  float min, float max, float defaultValue)
    : AudioParameterFloatSync (id, name, juce::NormalisableRange<float> (min, max),
                               min > defaultValue ? min : std::min (max, defaultValue), true)
{
}

AudioParameterFloatSync::~AudioParameterFloatSync() = default;

int AudioParameterFloatSync::divisionIndexOf (float value) const noexcept
{
    const auto& range = getNormalisableRange();
    // Snapping first keeps a value outside the range inside 0..1.
    auto position = range.convertTo0to1 (range.snapToLegalValue (value));

    if (isFrequency)
        position = 1.0f - position;

    return ParameterTexts::syncDivisionIndex (position);
}
