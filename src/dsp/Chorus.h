#pragma once

#include "DelayLine.h"

#include <juce_dsp/juce_dsp.h>

class SynthParameters;

// Stereo chorus: each channel is delayed by a line whose read speed a
// triangle LFO moves, the two LFOs a quarter cycle apart; the difference of
// the two delayed signals, high-passed at 80 Hz, enters the channels with
// opposite signs. The synthesiser holds two instances and crossfades them.
class Chorus
{
public:
    explicit Chorus (SynthParameters& synthGroup);

    void prepare (double sampleRate);

    // Applies "Chorus Mix" at once; returns whether it changed.
    bool updateMix();

    // Applies every setting; returns whether depth or rates changed (which
    // moves the delay lines).
    bool update();

    // Whether depth or rates differ from those of the other unit.
    bool differsFrom (const Chorus& other) const noexcept;

    // Places both lines' read points afresh at their delays, as update does
    // when depth or rates change.
    void restart() noexcept;

    void process (double& left, double& right) noexcept;

    struct Lfo
    {
        double phase = 0.0, period = 44100.0, lastValue = 0.0;

        // -1 at phase 0, +1 half-way through the cycle.
        double step (double increment) noexcept
        {
            const auto half = 0.5 * period;
            const auto value = phase < half ? 4.0 * phase / period - 1.0 : 1.0 - 4.0 * (phase - half) / period;
            lastValue = value;
            phase += increment;

            if (phase >= period)
                phase -= period;

            return value;
        }
    };

    Lfo lfoA, lfoB;
    DelayLine lineA, lineB;     // left and right input
    double depth = 0.0;         // relative read-speed deviation
    double rateA = 0.0, rateB = 0.0;   // Hz
    double wetGain = 1.0, dryGain = 0.0;
    juce::dsp::IIR::Filter<double> highPass;
    SynthParameters* synthGroup;
    juce::CriticalSection lock;
};
