#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

// A frequency held as a decade exponent: the value v stands for
// hzAtExponentZero * 10^v hertz, the frequency that the filter section it
// drives really uses at v = 0. Shown in whole hertz.
class AudioParameterFloatFreq : public juce::AudioParameterFloat
{
public:
    AudioParameterFloatFreq (const juce::String& id, const juce::String& name,
                             juce::NormalisableRange<float> range, float defaultValue, double hzAtExponentZero);

    ~AudioParameterFloatFreq() override;

    // For a section whose frequencies depend on the sample rate: written when
    // the voices take a new rate, read by whichever thread asks for a text.
    void setHzAtExponentZero (double hz) noexcept { hzAtZero = hz; }

    double exponentToHz (double exponent) const noexcept;

private:
    std::atomic<double> hzAtZero;
};
