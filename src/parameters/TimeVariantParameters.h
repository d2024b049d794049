#pragma once

#include "LFOParameters.h"

// The LFO set plus the envelope set (11 parameters) of the pitch, filter and
// amplifier groups; envelope changes go to envelope module envelopeIndex of
// every voice.
class TimeVariantParameters : public LFOParameters
{
public:
    // prefix: the group's own prefix ("TVF1"); the LFO set gets prefix + " LFO".
    TimeVariantParameters (const juce::String& prefix, const juce::String& moduleName, TrivakII& owner,
                           float envelopeDepthLimit, float lfoDepthLimit, float defaultEnvelopeDepth,
                           float lfoDepthSkew);
    ~TimeVariantParameters() override;

    void parameterValueChanged (int parameterIndex, float newValue) override;

    AudioParameterFloatUnit* envelopeDelay;
    AudioParameterFloatUnit* attack;
    AudioParameterFloatUnit* decay;
    AudioParameterFloatScaled* sustain;
    AudioParameterFloatUnit* release;
    AudioParameterFloatScaled* envelopeDepth;
    AudioParameterFloatScaled* veloSpeed;
    AudioParameterFloatScaled* kfSpeed;
    AudioParameterFloatScaled* envelopeVeloDepth;
    AudioParameterFloatUnit* holdRelease;
    juce::AudioParameterChoice* adsrLinkGroup;

    const int envelopeIndex;
};
