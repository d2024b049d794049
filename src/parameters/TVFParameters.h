#pragma once

#include "TimeVariantParameters.h"

// The filter group of one layer: LFO set, envelope set and its own nineteen.
// The three frequencies are decade exponents: 10 * 10^v Hz for the low cut,
// 20 * 10^v Hz for the mid band, a thousandth of the maximum cutoff times
// 10^v for the low-pass.
class TVFParameters : public TimeVariantParameters
{
public:
    TVFParameters (const juce::String& prefix, TrivakII& owner);
    ~TVFParameters() override;

    void parameterValueChanged (int parameterIndex, float newValue) override;

    AudioParameterFloatFreq* cutoffExponent;
    AudioParameterFloatScaled* resonance;
    AudioParameterFloatScaled* keyFollowCutoff;
    AudioParameterFloatScaled* keyFollowResonance;
    AudioParameterFloatScaled* velocityCutoff;
    AudioParameterFloatScaled* velocityResonance;
    AudioParameterFloatScaled* aftertouchCutoff;
    AudioParameterFloatScaled* aftertouchResonance;
    AudioParameterFloatScaled* pitchWheelCutoff;
    AudioParameterFloatScaled* pitchWheelResonance;
    AudioParameterControllerChoice* filterControlNumber;
    AudioParameterFloatScaled* controllerCutoff;
    AudioParameterFloatScaled* controllerResonance;
    AudioParameterFloatFreq* lowCutExponent;
    AudioParameterFloatFreq* midExponent;
    AudioParameterFloatScaled* midGainDb;
    AudioParameterFloatScaled* midQ;
    juce::AudioParameterChoice* linkGroup;
    juce::AudioParameterChoice* modLinkGroup;

    const int filterIndex;
};
