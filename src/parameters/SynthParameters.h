#pragma once

#include "LFOParameters.h"

#include <array>

// The global group: the balance LFO ("Synth PAN LFO"), the per-layer mix
// settings, the effects, gain, play mode, tempo, portamento and the editor's
// size factor.
class SynthParameters : public LFOParameters
{
public:
    SynthParameters (const juce::String& prefix, TrivakII& owner);
    ~SynthParameters() override;

    void parameterValueChanged (int parameterIndex, float newValue) override;

    // Turns each layer's "Activity" indicator on when the layer is audible or
    // modulates the next one, and off otherwise; unchanged flags are left alone.
    void updateActivity();

    static constexpr int numLayers = 4;

    std::array<AudioParameterFloatScaled*, numLayers - 1> fmDepth;   // Hz per unit of signal
    std::array<AudioParameterFloatScaled*, numLayers - 1> ringDepth;
    std::array<AudioParameterFloatScaled*, numLayers> voiceDepth;    // the layer's output level
    std::array<AudioParameterFloatScaled*, numLayers> balance;
    std::array<AudioParameterFloatScaled*, numLayers> balLfoDepth;
    std::array<juce::AudioParameterBool*, numLayers> activity;
    std::array<juce::AudioParameterBool*, numLayers> activate;
    std::array<juce::AudioParameterInt*, numLayers> minNote;
    std::array<juce::AudioParameterInt*, numLayers> maxNote;

    AudioParameterFloatSync* chorusFreq;
    AudioParameterFloatScaled* chorusDepth;
    AudioParameterFloatScaled* chorusMix;
    juce::AudioParameterBool* chorusSync;
    AudioParameterFloatScaled* reverbSize;
    AudioParameterFloatScaled* reverbDamping;
    AudioParameterFloatScaled* reverbWidth;
    AudioParameterFloatScaled* reverbMix;
    AudioParameterFloatScaled* gain;
    juce::AudioParameterBool* autosetGain;
    juce::AudioParameterChoice* polyMode;
    juce::AudioParameterBool* metronomOn;
    juce::AudioParameterFloat* tempoBpm;     // whole numbers 20..240
    AudioParameterFloatSync* delayLeftTime;
    AudioParameterFloatSync* delayRightTime;
    AudioParameterFloatScaled* delayFeed;
    AudioParameterFloatScaled* delayMix;
    juce::AudioParameterBool* delaySync;
    juce::AudioParameterFloat* guiSizeFactor;
    AudioParameterFloatUnit* portamento;     // glide time in seconds
};
