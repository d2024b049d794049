#include "AudioParameterFloatFreq.h"
#include "ParameterTexts.h"

#include <cmath>

AudioParameterFloatFreq::AudioParameterFloatFreq (const juce::String& id, const juce::String& name,
                                                  juce::NormalisableRange<float> range, float defaultValue)
    : juce::AudioParameterFloat (juce::ParameterID { id, 0 }, name, range, defaultValue,
                                 juce::AudioParameterFloatAttributes().withStringFromValueFunction (
                                     [] (float value, int)
                                     {
                                         return ParameterTexts::number (std::rint (exponentToHz ((double) value))) + " Hz";
                                     }))
{
}

AudioParameterFloatFreq::~AudioParameterFloatFreq() = default;

double AudioParameterFloatFreq::exponentToHz (double exponent) noexcept
{
    return std::pow (10.0, exponent) * lowestHz;
}
