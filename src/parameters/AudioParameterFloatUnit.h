#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// A float shown as a rounded number with a unit word: seconds, semitones,
// cents, percent. textScale is applied before rounding and textStep after it,
// so (100, 0.01) gives two decimals and (100, 1) whole hundredths.
class AudioParameterFloatUnit : public juce::AudioParameterFloat
{
public:
    AudioParameterFloatUnit (const juce::String& id, const juce::String& name,
                             juce::NormalisableRange<float> range, float defaultValue,
                             const juce::String& unit, float textScale, float textStep);

    // Linear range min..max; the default is clamped into it.
    AudioParameterFloatUnit (const juce::String& id, const juce::String& name,
                             float min, float max, float defaultValue,
                             const juce::String& unit, float textScale, float textStep);

    ~AudioParameterFloatUnit() override;

    juce::String unit;
    float textScale;
    float textStep;
};
