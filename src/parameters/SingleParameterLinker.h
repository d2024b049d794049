#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <list>

// Keeps the parameters filed under one key in one link group at the same
// normalised value: when one changes, the others are set to it.
class SingleParameterLinker : public juce::AudioProcessorParameter::Listener
{
public:
    SingleParameterLinker() = default;
    ~SingleParameterLinker() override;

    // A joining parameter takes the value of the first member.
    void addParameter (juce::RangedAudioParameter* parameter);
    void removeParameter (juce::RangedAudioParameter* parameter);

    void parameterValueChanged (int parameterIndex, float newValue) override;
    void parameterGestureChanged (int, bool) override {}

    std::list<juce::RangedAudioParameter*> linkedParameters;   // not owning, in joining order

    // True while this linker propagates a change, so the echo of its own
    // setValue calls is not propagated again. Changes of one link group are
    // expected from one thread at a time.
    bool busy = false;

private:
    JUCE_DECLARE_NON_COPYABLE (SingleParameterLinker)
};
