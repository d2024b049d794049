/*
 * Declares the amplifier group: six level amounts, a controller choice, two link selectors, and
 * the index of the TVA module it drives in each voice.
 */
#pragma once

#include "TimeVariantParameters.h"

// The amplifier group of one layer: LFO set, envelope set and its own nine.
class TVAParameters : public TimeVariantParameters
{
public:
    TVAParameters (const juce::String& prefix, TrivakII& owner);
    ~TVAParameters() override;

    void parameterValueChanged (int parameterIndex, float newValue) override;

    AudioParameterFloatScaled* level;
    AudioParameterFloatScaled* levelKeyFollow;
    AudioParameterFloatScaled* levelPitchWheel;
    AudioParameterFloatScaled* levelVelocity;
    AudioParameterFloatScaled* levelAftertouch;
    AudioParameterFloatScaled* levelController;
    AudioParameterControllerChoice* amplifierControlNumber;
    juce::AudioParameterChoice* linkGroup;
    juce::AudioParameterChoice* modLinkGroup;

    // Fixed at construction. It selects which TVA module of each voice this group's edits refresh.
    const int amplifierIndex;
};
