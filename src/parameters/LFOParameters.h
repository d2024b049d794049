#pragma once

#include "Trivak1Parameters.h"

#include <atomic>

// The LFO set that every group carries (21 parameters), and the forwarding
// of its changes into LFO module lfoIndex of every voice.
class LFOParameters : public Trivak1Parameters
{
public:
    // prefix: the LFO prefix ("PITCH0 LFO"); moduleName enters the depth key.
    // depthLimit, defaultDepth and depthSkew shape the depth ranges.
    LFOParameters (const juce::String& prefix, const juce::String& moduleName, TrivakII& owner,
                   float depthLimit, float defaultDepth, float depthSkew);
    ~LFOParameters() override;

    void parameterValueChanged (int parameterIndex, float newValue) override;

    AudioParameterFloatScaled* depth;
    AudioParameterFloatUnit* delay;
    AudioParameterFloatSync* frequency;
    AudioParameterFloatScaled* afterTouchDepth;
    AudioParameterFloatScaled* afterTouchFreq;
    AudioParameterFloatUnit* pitchWheelDelay;
    AudioParameterFloatScaled* pitchWheelDepth;
    AudioParameterFloatScaled* pitchWheelFreq;
    AudioParameterFloatUnit* modWheelDelay;
    AudioParameterFloatScaled* modWheelDepth;
    AudioParameterFloatScaled* modWheelFreq;
    AudioParameterFloatUnit* veloDelay;
    AudioParameterFloatScaled* veloDepth;
    AudioParameterFloatScaled* veloFreq;
    AudioParameterControllerChoice* controlNumber;
    AudioParameterFloatUnit* controlDelay;
    AudioParameterFloatScaled* controlDepth;
    AudioParameterFloatScaled* controlFreq;
    juce::AudioParameterBool* sync;
    juce::AudioParameterChoice* lfoLinkGroup;
    juce::AudioParameterChoice* modLfoLinkGroup;

    // Beats per minute. Written by the processor's setTempo (whichever thread
    // changes the tempo), read by the LFO modules when they recompute.
    std::atomic<float> tempo { 120.0f };

    const int lfoIndex;
    const juce::String moduleName;
};
