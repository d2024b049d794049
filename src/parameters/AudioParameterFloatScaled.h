#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// A float shown as a percentage of its range. A range symmetric about zero
// shows -100 % .. 100 % with 0 % in the middle; any other range 0 % at its
// start and 100 % at its end. percentScale 1000 gives one decimal.
class AudioParameterFloatScaled : public juce::AudioParameterFloat
{
public:
    AudioParameterFloatScaled (const juce::String& id, const juce::String& name,
                               juce::NormalisableRange<float> range, float defaultValue, float percentScale);

    // Linear range min..max; the default is clamped into it.
    AudioParameterFloatScaled (const juce::String& id, const juce::String& name,
                               float min, float max, float defaultValue, float percentScale);

    ~AudioParameterFloatScaled() override;

    float percentScale;
};
