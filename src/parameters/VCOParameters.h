#pragma once

#include "LFOParameters.h"

// The oscillator group of one layer: LFO set and its own fourteen. It has
// no modulation link selector.
class VCOParameters : public LFOParameters
{
public:
    VCOParameters (const juce::String& prefix, TrivakII& owner);
    ~VCOParameters() override;

    void parameterValueChanged (int parameterIndex, float newValue) override;

    AudioParameterFloatScaled* sineGain;
    AudioParameterFloatScaled* oddGain;
    AudioParameterFloatScaled* evenGain;
    AudioParameterFloatScaled* sawGain;
    AudioParameterFloatScaled* subGain;
    AudioParameterFloatScaled* pwmGain;
    AudioParameterFloatUnit* pwmRate;
    AudioParameterFloatUnit* sawPhase;
    AudioParameterFloatUnit* subPhase;
    AudioParameterFloatUnit* pwmPhase;
    AudioParameterFloatScaled* noiseGain;
    AudioParameterFloatUnit* phaseJitter;
    juce::AudioParameterBool* octaveSaw;
    juce::AudioParameterChoice* linkGroup;

    const int vcoIndex;
};
