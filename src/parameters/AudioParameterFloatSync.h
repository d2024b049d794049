#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

// An LFO rate or a delay time that can follow the tempo. While its group's
// sync switch is on, the text is the tempo division the value selects
// instead of the number: a rate shows the fastest division at the top of its
// range, a time the longest.
class AudioParameterFloatSync : public juce::AudioParameterFloat
{
public:
    AudioParameterFloatSync (const juce::String& id, const juce::String& name,
                             juce::NormalisableRange<float> range, float defaultValue, bool isFrequency);

    // A rate (hertz) over the linear range min..max; the default is clamped into it.
    AudioParameterFloatSync (const juce::String& id, const juce::String& name,
                             float min, float max, float defaultValue);

    ~AudioParameterFloatSync() override;

    // Written by the owning group whenever its sync switch changes, on the
    // thread that changed it; read by whoever asks for a text.
    std::atomic<bool> synced { false };

    // true: a rate in hertz (a higher value is a shorter division);
    // false: a time in seconds (a higher value is a longer division).
    const bool isFrequency;

    // The division index 0..14 a value selects within this parameter's range.
    int divisionIndexOf (float value) const noexcept;
};
