/*
 * Shows a float as a number with a unit word, scaled, rounded and stepped in float before
 * formatting. The text function reads the unit, scale and step members that are set in the same
 * constructor. The second constructor builds a linear range and clamps the default into it.
 */
#include "AudioParameterFloatUnit.h"
#include "ParameterTexts.h"

#include <cmath>

AudioParameterFloatUnit::AudioParameterFloatUnit (const juce::String& id, const juce::String& name,
                                                  juce::NormalisableRange<float> range, float defaultValue,
                                                  const juce::String& unitWord, float scale, float step)
    : juce::AudioParameterFloat (juce::ParameterID { id, 0 }, name, range, defaultValue,
                                 juce::AudioParameterFloatAttributes().withStringFromValueFunction (
                                     [this] (float value, int)
                                     {
                                         // Rounded in float, then widened: the texts must match to the last digit.
                                         const auto rounded = std::rint (value * textScale) * textStep;
                                         return ParameterTexts::number ((double) rounded) + " " + unit;
                                     })),
      unit (unitWord),
      textScale (scale),
      textStep (step)
{
}

AudioParameterFloatUnit::AudioParameterFloatUnit (const juce::String& id, const juce::String& name,
                                                  float min, float max, float defaultValue,
                                                  const juce::String& unitWord, float scale, float step)
    : AudioParameterFloatUnit (id, name, juce::NormalisableRange<float> (min, max),
                               min > defaultValue ? min : std::min (max, defaultValue),
                               unitWord, scale, step)
{
}

AudioParameterFloatUnit::~AudioParameterFloatUnit() = default;
