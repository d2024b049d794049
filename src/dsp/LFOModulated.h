#pragma once

#include "ControllerResponsive.h"
#include "Lanes.h"

#include <juce_audio_basics/juce_audio_basics.h>

class LFOParameters;

// A voice module with one triangle LFO. Depth, rate and start delay are each
// a base parameter plus amounts scaled by velocity, mod wheel, pitch wheel,
// aftertouch and one selectable controller. The module decides what the LFO
// moves: pulse width, pitch, cutoff, amplitude or the voice's balance.
// All calls run under the owning voice's lock.
class LFOModulated : public ControllerResponsive
{
public:
    LFOModulated (LFOParameters& group, double depthLimit);

    void startNote (int newNoteNumber) override;
    void update (int code) override;
    void setSampleRate (double newRate) override;

    // Next LFO value (-1..1) with the delay and fade-in applied; increment in Hz.
    double lfoSample (double increment) noexcept
    {
        if (lfo.fadeStart > lfo.counter)
        {
            lfo.counter += 1.0;
            triangleStep (increment);
            return 0.0;
        }

        if (lfo.delayEnd > lfo.counter)
        {
            const auto value = triangleStep (increment);
            const auto fade = (lfo.counter - lfo.fadeStart) / lfo.fadeLength;
            lfo.counter += 1.0;
            return value * fade;
        }

        lfo.counter += 1.0;
        return triangleStep (increment);
    }

    // For multiplicative modulation (pulse width, cutoff, amplitude).
    double lfoFactor() noexcept
    {
        if (lfoOff)
            return 1.0;

        if (lfoSteady)
            return 1.0 + lfoDepth.getTargetValue() * steadySample();

        const auto frequency = lfoFrequency.getNextValue();
        const auto depth = lfoDepth.getNextValue();
        return 1.0 + depth * lfoSample (frequency);
    }

    // For additive modulation (pitch in semitones, balance).
    double lfoValue() noexcept
    {
        if (lfoOff)
            return 0.0;

        if (lfoSteady)
            return lfoDepth.getTargetValue() * steadySample();

        const auto frequency = lfoFrequency.getNextValue();
        const auto depth = lfoDepth.getNextValue();
        return depth * lfoSample (frequency);
    }

    // Keeps the LFO running while the module is not rendered; the delay
    // counter stands still.
    void advanceLfo (double samples) noexcept
    {
        const auto frequency = lfoFrequency.getNextValue();
        lfo.phase += frequency * samples;

        if (lfo.phase >= lfo.period)
            lfo.phase = std::fmod (lfo.phase, lfo.period);

        lfoDepth.getNextValue();
    }

    // Settles, for the render call about to start, whether every sample of it
    // steps the triangle alone: the rate and depth ramps are over and the
    // delay and fade-in have passed, and none of that comes back before the
    // next update or note. The values are the same either way.
    void refreshLfoSteady() noexcept
    {
        lfoSteady = ! lfoOff && ! lfoFrequency.isSmoothing() && ! lfoDepth.isSmoothing() && lfo.counter >= lfo.delayEnd;
    }

    LFOParameters& lfoGroup() const noexcept { return *parameterGroup; }

    juce::SmoothedValue<double> lfoFrequency;   // Hz, ramped over 10 ms
    juce::SmoothedValue<double> lfoDepth;       // signed, ramped over 10 ms
    double depthModulationSum = 0.0;            // the controller-driven part of the depth
    const double depthLimit;                    // 1.0, or 5.0 for the pitch module

protected:
    LFOParameters* parameterGroup;

public:
    bool lfoOff = true;
    bool lfoSteady = false;   // see refreshLfoSteady; cleared by update, startNote and setSampleRate

    struct Oscillator
    {
        double phase = 0.0;          // samples of a 1 Hz cycle
        double period = 44100.0;     // the sample rate
        double slope = 4.0 / 44100.0; // 4 / period: the triangle's rise per sample of phase
        double half = 22050.0;       // period / 2, where the triangle turns
        double delayEnd = 0.0;       // samples
        double fadeStart = 0.0;      // samples
        double counter = 0.0;        // samples since the note started
        double fadeLength = 0.0;     // samples
    } lfo;

    // The controller number that the group's "Control Number" selects.
    int selectedController() const noexcept;

private:
    // lfoSample past the delay and fade-in: what the steady samples take.
    double steadySample() noexcept
    {
        lfo.counter += 1.0;
        return triangleStep (lfoFrequency.getTargetValue());
    }

    // The value at the phase as it is; then the phase moves on.
    double triangleStep (double increment) noexcept
    {
        const auto value = triangleAt (lfo.phase, lfo.half, lfo.slope);
        lfo.phase = phaseAfterStep (lfo.phase, increment, lfo.period);
        return value;
    }

public:
    // The arithmetic of a step, for one LFO (double) or for lanes of them.
    // The triangle starts at -1 at phase 0 and peaks at +1 half-way through
    // the cycle: 4 phase / period, with the division done once per rate,
    // since four LFOs per layer and the voice's balance LFO step on every
    // sample.
    template <typename Sample>
    [[gnu::always_inline]] static Sample triangleAt (Sample phase, Sample half, Sample slope) noexcept
    {
        return select (phase < half, phase * slope - 1.0, 1.0 - (phase - half) * slope);
    }

    // The rate stays below the sample rate, so one subtraction wraps.
    template <typename Sample>
    [[gnu::always_inline]] static Sample phaseAfterStep (Sample phase, Sample increment, Sample period) noexcept
    {
        const Sample next = phase + increment;
        return select (next >= period, next - period, next);
    }
};
