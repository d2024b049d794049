/*
 * Shows a float as a percentage of its range, in tenths of a percent when the scale is 1000. The
 * text function reads the range back from the parameter each time. The second constructor builds a
 * linear range and clamps the default into it before passing both to the first.
 */
#include "AudioParameterFloatScaled.h"
#include "ParameterTexts.h"

#include <cmath>

AudioParameterFloatScaled::AudioParameterFloatScaled (const juce::String& id, const juce::String& name,
                                                      juce::NormalisableRange<float> range, float defaultValue,
                                                      float scale)
    : juce::AudioParameterFloat (juce::ParameterID { id, 0 }, name, range, defaultValue,
                                 juce::AudioParameterFloatAttributes().withStringFromValueFunction (
                                     [this] (float value, int)
                                     {
                                         const auto& r = getNormalisableRange();
                                         const auto start = r.start, end = r.end;

                                         // All in float, as the texts have always been computed.
                                         const auto tenths = start == -end
                                                               ? std::rint (value * percentScale / end)
                                                               : std::rint ((value - start) * percentScale / (end - start));

                                         return ParameterTexts::number ((double) tenths / 10.0) + " %";
                                     })),
      percentScale (scale)
{
}

AudioParameterFloatScaled::AudioParameterFloatScaled (const juce::String& id, const juce::String& name,
                                                      float min, float max, float defaultValue, float scale)
    : AudioParameterFloatScaled (id, name, juce::NormalisableRange<float> (min, max),
                                 min > defaultValue ? min : std::min (max, defaultValue), scale)
{
}

AudioParameterFloatScaled::~AudioParameterFloatScaled() = default;
