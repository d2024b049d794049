#pragma once

#include "TimeVariantParameters.h"

// The pitch group of one layer: LFO set, envelope set and its own seven.
class PitchParameters : public TimeVariantParameters
{
public:
    PitchParameters (const juce::String& prefix, TrivakII& owner);
    ~PitchParameters() override;

    void parameterValueChanged (int parameterIndex, float newValue) override;

    AudioParameterFloatUnit* coarse;                  // semitones
    AudioParameterFloatUnit* fine;                    // semitones, shown in cents
    AudioParameterFloatUnit* keyFollow;               // semitones per note
    AudioParameterFloatUnit* afterTouchPitchDepth;    // semitones at full pressure
    juce::AudioParameterFloat* pitchWheelPitchDepth;  // semitones at full wheel
    juce::AudioParameterChoice* linkGroup;
    juce::AudioParameterChoice* modLinkGroup;

    const int pitchIndex;
};
