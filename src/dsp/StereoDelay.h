#pragma once

#include "DelayLine.h"

#include <juce_dsp/juce_dsp.h>

class SynthParameters;
class AudioParameterFloatSync;

// Stereo delay with feedback within each channel, free or tempo-synced.
// The input is low-passed at 6 kHz before it enters the lines, so every
// repeat is darker than the last. The synthesiser holds two instances and
// crossfades them when a time changes.
class StereoDelay
{
public:
    explicit StereoDelay (SynthParameters& synthGroup);

    void prepare (double sampleRate);

    // Applies "Delay Mix" and "Delay Feed" at once; returns whether either changed.
    bool updateMix();

    // Applies every setting; returns whether a delay time changed.
    bool update();

    // Whether the delay times differ from those of the other unit.
    bool differsFrom (const StereoDelay& other) const noexcept;

    // Both lines refill with silence at their times, as after a time change:
    // for a unit about to be faded in whose lines have not run meanwhile.
    void restart() noexcept;

    void process (double& left, double& right) noexcept;

    SynthParameters* synthGroup;
    juce::dsp::IIR::Filter<double> leftFilter, rightFilter;
    double sampleRate = 44100.0;
    double feedback = 0.2;
    double wetGain = 0.0;
    double leftSeconds = 0.0, rightSeconds = 0.0;   // as last applied
    DelayLine leftLine, rightLine;
    juce::CriticalSection lock;

private:
    double syncedSeconds (const AudioParameterFloatSync& time) const;
};
