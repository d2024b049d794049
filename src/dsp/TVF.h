#pragma once

#include "TimeVariant.h"

#include <juce_dsp/juce_dsp.h>

#include <algorithm>

class TVFParameters;

// The filter of one layer: a fixed-slope low cut, the resonant low-pass
// whose cutoff follows the envelope, the LFO and the performance
// controllers, and a peaking mid band, in that order. The voice runs every
// oscillator sample through processSample().
class TVF : public TimeVariant
{
public:
    TVF (TVFParameters& group, double depthLimit);

    void update (int code) override;
    void setSampleRate (double newRate) override;

    // The layer's filtered sample. A cutoff pushed below 10 Hz silences the
    // layer for that sample instead of filtering it.
    double processSample (double x) noexcept
    {
        // A low cut of exactly 10 Hz is the bypass setting.
        if (lowCutHz > 10.0)
            x = lowCutFilter.processSample (x);

        auto y = 0.0;

        if (! envelopeRunning() && lfoOff && cutoffOffsetHz == 0.0f)
        {
            // Nothing moves the cutoff: keep the coefficients as they are.
            advanceLfo (1.0);
            y = mainFilter.processSample (x);
        }
        else
        {
            auto envelopeFactor = 1.0;

            if (! noEnvelope)
            {
                // A positive depth opens from (1 - depth) of the base cutoff up
                // to it; a negative one closes from it down to (1 + depth).
                const auto ramp = startRamp.getNextValue();
                const auto level = (double) envelope.nextSample();
                envelopeFactor = envelopeDepth > 0.0 ? (envelopeDepth * level + (1.0 - envelopeDepth)) * ramp
                                                     : ((1.0 + envelopeDepth) - (1.0 - level) * envelopeDepth) * ramp;
            }

            const auto cutoffHz = lfoFactor() * (envelopeFactor * baseCutoffHz + (double) cutoffOffsetHz);

            if (cutoffHz < 10.0)
                return 0.0;

            // Only a moving cutoff costs a tan().
            const auto limitedHz = std::min (maximumCutoffHz, cutoffHz);

            if (limitedHz != lastCutoffHz)
                setMainCutoff (limitedHz);

            y = mainFilter.processSample (x);
        }

        if (midGainDb != 0.0f)
            y = midFilter.processSample (y);

        return y;
    }

    TVFParameters& moduleGroup() const noexcept { return *ownGroup; }

    // 1/sqrt(2) as the float it has always been. Scaled by "Resonance" it is
    // the Q, so "Resonance" 1 is the Butterworth Q; the low cut uses it as is.
    static constexpr float inverseSqrt2 = 0.70710677f;
    static constexpr double butterworthQ = static_cast<double> (inverseSqrt2);

private:
    // The sections run on doubles. The state-variable filters are the JUCE
    // class whose coefficient formulas set the sound of the layer.
    juce::dsp::StateVariableFilter::Filter<double> mainFilter;    // low-pass
    juce::dsp::StateVariableFilter::Filter<double> lowCutFilter;  // high-pass
    juce::dsp::IIR::Filter<double> midFilter;                     // peaking equaliser

    TVFParameters* ownGroup;

    void setMainCutoff (double cutoffHz) noexcept
    {
        lastCutoffHz = cutoffHz;
        mainFilter.parameters->setCutOffFrequency (sampleRate, cutoffHz, q);
    }

    // The controller that this group's own "Control Number" selects.
    int selectedFilterController() const noexcept;

public:
    double lowCutHz = 0.0;              // 10 is the bypass setting
    double baseCutoffHz = 20000.0;      // before envelope, LFO and offset
    double maximumCutoffHz = 20000.0;   // 0.41 * sample rate, at most 20 kHz
    double q = butterworthQ;            // resonance as filter Q, 0.707..10
    double lastCutoffHz = -1.0;         // cutoff of the current low-pass coefficients
    float midExponent = 0.0f;           // the mid settings last used, to notice a change
    float midGainDb = 0.0f;
    float midQ = 0.0f;
    float cutoffOffsetHz = 0.0f;        // from aftertouch, pitch wheel and controller
};
