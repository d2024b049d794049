#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// A frequency held as a decade exponent: the value v stands for
// 22.04 * 10^v hertz (0 is 22.04 Hz, 3 is 22040 Hz). Shown in whole hertz.
class AudioParameterFloatFreq : public juce::AudioParameterFloat
{
public:
    AudioParameterFloatFreq (const juce::String& id, const juce::String& name,
                             juce::NormalisableRange<float> range, float defaultValue);

    ~AudioParameterFloatFreq() override;

    static constexpr double lowestHz = 22.04;

    static double exponentToHz (double exponent) noexcept;
};
