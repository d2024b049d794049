/*
 * Shows a decade exponent as the hertz it stands for, rounded to whole hertz, using a base
 * frequency that can be replaced at run time.
 */
#include "AudioParameterFloatFreq.h"
#include "ParameterTexts.h"

#include <cmath>

AudioParameterFloatFreq::AudioParameterFloatFreq (const juce::String& id, const juce::String& name,
                                                  juce::NormalisableRange<float> range, float defaultValue,
                                                  double hzAtExponentZero)
    : juce::AudioParameterFloat (juce::ParameterID { id, 0 }, name, range, defaultValue,
                                 juce::AudioParameterFloatAttributes().withStringFromValueFunction (
                                     // Texts are asked for only once the parameter is built.
                                     [this] (float value, int)
                                     {
                                         // With a base of 1000 Hz, the value 0.5 gives 10^0.5 *
                                         // 1000 ≈ 3162.28, which is rounded to 3162 before it is
                                         // formatted.
                                         return ParameterTexts::number (std::rint (exponentToHz ((double) value))) + " Hz";
                                     })),
      hzAtZero (hzAtExponentZero)
{
}

AudioParameterFloatFreq::~AudioParameterFloatFreq() = default;

double AudioParameterFloatFreq::exponentToHz (double exponent) const noexcept
{
    // The base is read atomically because setHzAtExponentZero may write it on another thread while
    // a text is being built.
    return std::pow (10.0, exponent) * hzAtZero.load();
}
