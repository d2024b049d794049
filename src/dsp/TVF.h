#pragma once

#include "FilterCoefficients.h"
#include "TimeVariant.h"

#include <juce_dsp/juce_dsp.h>

#include <algorithm>
#include <array>
#include <cmath>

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
        {
            lowCutFilter.processSample (x);
            x = lowCutFilter.highPass;
        }

        auto y = 0.0;

        if (! envelopeRunning() && lfoOff && cutoffOffsetHz == 0.0f)
        {
            // Nothing moves the cutoff: keep the coefficients as they are.
            advanceLfo (1.0);
            y = mainFilter.processSample (x);
        }
        else
        {
            const auto cutoffHz = movedCutoffHz();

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

    // processSample() for a run of samples, in steps that give its bits:
    // after startChunk, prepareSample moves the envelope, the LFO and the
    // cutoff of every sample (skipSample stands for a silent one, whose LFO
    // only moves on) and notes the coefficient argument each sample is to be
    // filtered with; finishChunk computes the coefficients of all of them at
    // once, four at a time where it can; filterSample then filters. The
    // coefficients of a moving cutoff are so out of the signal's way.
    static constexpr int maxChunkSamples = 64;

    struct Chunk
    {
        std::array<double, maxChunkSamples> arguments, g, h;
        std::array<bool, maxChunkSamples> closed;   // a cutoff below 10 Hz: silent
        bool cutoffMoved = false;
    };

    void startChunk (Chunk& chunk) const noexcept { chunk.cutoffMoved = false; }

    void prepareSample (Chunk& chunk, int sampleIndex) noexcept
    {
        prepareSample (chunk, sampleIndex, [this] { return lfoFactor(); });
    }

    // prepareSample with this sample's lfoFactor() given by lfoFactorNow(),
    // which is asked only where lfoFactor() would be.
    template <typename LfoFactor>
    void prepareSample (Chunk& chunk, int sampleIndex, LfoFactor&& lfoFactorNow) noexcept
    {
        const auto n = (size_t) sampleIndex;
        chunk.closed[n] = false;

        if (! envelopeRunning() && lfoOff && cutoffOffsetHz == 0.0f)
        {
            advanceLfo (1.0);
        }
        else
        {
            const auto cutoffHz = movedCutoffHz (lfoFactorNow);

            if (cutoffHz < 10.0)
            {
                chunk.closed[n] = true;
            }
            else
            {
                const auto limitedHz = std::min (maximumCutoffHz, cutoffHz);

                if (limitedHz != lastCutoffHz)
                {
                    // As setMainCutoff, with g and h left to finishChunk. The
                    // resonance cannot change within a run: r2 stands.
                    jassert (mainFilter.lastResonance == q);
                    lastCutoffHz = limitedHz;
                    mainFilter.argument = StateVariableSection::argumentFor (sampleRate, limitedHz);
                    chunk.cutoffMoved = true;
                }
            }
        }

        chunk.arguments[n] = mainFilter.argument;
    }

    // With lfoElsewhere, the LFO's step is taken care of by the caller.
    void skipSample (Chunk& chunk, int sampleIndex, bool lfoElsewhere = false) noexcept
    {
        if (! lfoElsewhere)
            advanceLfo (1.0);

        chunk.closed[(size_t) sampleIndex] = true;
        chunk.arguments[(size_t) sampleIndex] = mainFilter.argument;
    }

    void finishChunk (Chunk& chunk, int numSamples) noexcept;

    double filterSample (const Chunk& chunk, int sampleIndex, double x) noexcept
    {
        const auto n = (size_t) sampleIndex;

        if (lowCutHz > 10.0)
        {
            lowCutFilter.processSample (x);
            x = lowCutFilter.highPass;
        }

        if (chunk.closed[n])
            return 0.0;

        auto y = mainFilter.processSample (x, chunk.g[n], mainFilter.r2, chunk.h[n]);

        if (midGainDb != 0.0f)
            y = midFilter.processSample (y);

        return y;
    }

    TVFParameters& moduleGroup() const noexcept { return *ownGroup; }

    // The hertz of each section at a frequency exponent of 0: the low-pass's
    // is a thousandth of its maximum cutoff, 0.41 of the rate up to 20 kHz.
    static constexpr double lowCutHzAtExponentZero = 10.0;
    static constexpr double midHzAtExponentZero = 20.0;
    static double maximumCutoffHzAt (double rate) noexcept { return std::min (0.41 * rate, 20000.0); }
    static double cutoffHzAtExponentZero (double rate) noexcept { return maximumCutoffHzAt (rate) * 0.001; }

    // Starts all three sections again from rest if any of them has left the
    // finite numbers, so that an unstable moment cannot silence (or fill with
    // NaN) every later note of the voice. Cheap enough for once a block.
    void resetIfNonFinite() noexcept
    {
        if (! std::isfinite (mainFilter.s1 + mainFilter.s2 + lowCutFilter.s1 + lowCutFilter.s2 + midFilter.s0 + midFilter.s1))
        {
            mainFilter.reset();
            lowCutFilter.reset();
            midFilter.reset();
        }
    }

    // 1/sqrt(2) as the float it has always been. Scaled by "Resonance" it is
    // the Q, so "Resonance" 1 is the Butterworth Q; the low cut uses it as is.
    static constexpr float inverseSqrt2 = 0.70710677f;
    static constexpr double butterworthQ = static_cast<double> (inverseSqrt2);

    // A state-variable section with the formulas, and the order of every
    // operation, of JUCE's StateVariableFilter, which set the sound of the
    // layer; written out so that a sample costs no indirection, no switch on
    // the type and, while the resonance stands, no division for 1 / Q.
    struct StateVariableSection
    {
        void setCutoff (double rate, double cutoffHz, double resonance) noexcept
        {
            argument = argumentFor (rate, cutoffHz);
            g = FilterCoefficients::tan (argument);

            if (resonance != lastResonance)
            {
                lastResonance = resonance;
                r2 = 1.0 / resonance;
            }

            h = FilterCoefficients::h (g, r2);
        }

        // What g is the tan of.
        static double argumentFor (double rate, double cutoffHz) noexcept
        {
            return juce::MathConstants<double>::pi * cutoffHz / rate;
        }

        void reset() noexcept { s1 = s2 = 0.0; }

        // Returns the low-pass output; the high-pass one is left in highPass.
        double processSample (double x) noexcept { return processSample (x, g, r2, h); }

        // The same with the coefficients g, r2 and h of an earlier setCutoff.
        double processSample (double x, double gKept, double r2Kept, double hKept) noexcept
        {
            return step (x, gKept, r2Kept, hKept, s1, s2, highPass);
        }

        // A sample's arithmetic on the given state, for one section (double)
        // or for lanes of them.
        template <typename Sample>
        [[gnu::always_inline]] static Sample step (Sample x, Sample g, Sample r2, Sample h, Sample& s1, Sample& s2, Sample& highPass) noexcept
        {
            highPass = (x - s1 * r2 - s1 * g - s2) * h;
            const Sample bandPass = highPass * g + s1;
            s1 = highPass * g + bandPass;
            const Sample lowPass = bandPass * g + s2;
            s2 = bandPass * g + lowPass;
            return lowPass;
        }

        // JUCE's defaults until the first setCutoff: 200 Hz at 44.1 kHz, Q 1 / sqrt 2.
        double argument = argumentFor (44100.0, 200.0);
        double g = FilterCoefficients::tan (argument);
        double r2 = juce::MathConstants<double>::sqrt2;
        double h = FilterCoefficients::h (g, r2);
        double lastResonance = -1.0;   // none yet: the first setCutoff computes r2
        double s1 = 0.0, s2 = 0.0, highPass = 0.0;
    };

    // A second-order section computed as JUCE's IIR::Filter computes one, on
    // the normalised coefficients b0, b1, b2, a1, a2.
    struct Biquad
    {
        void reset() noexcept { s0 = s1 = 0.0; }

        double processSample (double x) noexcept { return step (x, c, s0, s1); }

        // A sample's arithmetic on the given state, for one section (double)
        // or for lanes of them with the same coefficients.
        template <typename Sample>
        [[gnu::always_inline]] static Sample step (Sample x, const std::array<double, 5>& c, Sample& s0, Sample& s1) noexcept
        {
            const Sample output = (c[0] * x) + s0;
            s0 = (c[1] * x) - (c[3] * output) + s1;
            s1 = (c[2] * x) - (c[4] * output);
            return output;
        }

        std::array<double, 5> c {};
        double s0 = 0.0, s1 = 0.0;
    };

private:
    // This sample's cutoff from the envelope, the LFO and the offset; moves them on.
    double movedCutoffHz() noexcept
    {
        return movedCutoffHz ([this] { return lfoFactor(); });
    }

    template <typename LfoFactor>
    double movedCutoffHz (LfoFactor&& lfoFactorNow) noexcept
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

        return lfoFactorNow() * (envelopeFactor * baseCutoffHz + (double) cutoffOffsetHz);
    }

    StateVariableSection mainFilter;    // low-pass
    StateVariableSection lowCutFilter;  // high-pass
    Biquad midFilter;                   // peaking equaliser

    TVFParameters* ownGroup;

    void setMainCutoff (double cutoffHz) noexcept
    {
        lastCutoffHz = cutoffHz;
        mainFilter.setCutoff (sampleRate, cutoffHz, q);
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
