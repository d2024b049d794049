#pragma once

#include "LFOModulated.h"

class TimeVariantParameters;

// A five-stage envelope (delay, attack, decay, sustain, release), built like
// juce::ADSR with a delay stage in front. Levels and per-sample rates are
// floats: the stage lengths depend on that rounding, so it stays. Rates are
// recomputed whenever the parameters change, and a running stage carries on
// from its level at the new speed.
struct EnvelopeGenerator
{
    enum class State
    {
        idle,
        delay,
        attack,
        decay,
        sustain,
        release
    };

    struct Parameters
    {
        float delaySeconds = 0.0f;
        float attackSeconds = 0.005f;
        float decaySeconds = 0.0f;
        float sustainLevel = 1.0f;   // 0..1
        float releaseSeconds = 0.005f;
    };

    EnvelopeGenerator() noexcept;

    // Stores the parameters and recomputes the rates; the stage is kept, so
    // follow with settle() to leave a stage that has lost its length.
    void setParameters (const Parameters& newParameters) noexcept;

    // Delay length, peak and rates from the stored parameters.
    void recalculate() noexcept;

    // Moves on from a stage whose time has become 0.
    void settle() noexcept;

    // Idle at level 0, rates from the stored parameters.
    void reset() noexcept;

    // The level is not reset, so a retriggered envelope continues from it.
    void noteOn() noexcept;
    void noteOff() noexcept;

    float nextSample() noexcept
    {
        switch (state)
        {
            case State::idle:
                return 0.0f;

            case State::delay:
            {
                // The delay holds its level to the end; the next stage starts with the next sample.
                const auto heldValue = value;
                delayCounter += 1.0f;

                if (delayCounter >= delaySamples)
                    enterFirstStage();

                return heldValue;
            }

            case State::attack:
                value += attackRate;

                if (value >= peak)
                {
                    value = peak;
                    state = decayRate > 0.0f ? State::decay : State::sustain;
                }
                break;

            case State::decay:
                value -= decayRate;

                if (value <= sustainLevel)
                {
                    value = sustainLevel;
                    state = State::sustain;
                }
                break;

            case State::sustain:
                value = sustainLevel;
                break;

            case State::release:
                value -= releaseRate;

                if (value <= 0.0f)
                    reset();
                break;
        }

        return value;
    }

    bool isIdle() const noexcept { return state == State::idle; }

    State state = State::idle;
    Parameters parameters;
    double sampleRate = 44100.0;
    float value = 0.0f;
    float delaySamples = 0.0f;
    float delayCounter = 0.0f;    // samples spent in the delay stage
    float sustainLevel = 1.0f;    // copy of the sustain parameter
    float attackRate = -1.0f;     // per sample; -1 when there is no attack
    float decayRate = -1.0f;      // per sample; -1 when there is no decay
    float releaseRate = -1.0f;    // per sample; -1 when there is no release
    float releaseStart = 1.0f;    // level the release falls from
    float peak = 1.0f;            // 1, or the sustain level when there is no decay

private:
    // The first stage after note-on or after the delay: a stage without time is skipped.
    void enterFirstStage() noexcept
    {
        if (attackRate > 0.0f)
        {
            state = State::attack;
        }
        else if (decayRate > 0.0f)
        {
            value = 1.0f;
            state = State::decay;
        }
        else
        {
            state = State::sustain;
        }
    }
};

// Base of the envelope-driven modules of a layer (pitch, filter, amplifier):
// an LFOModulated module with a parameter-driven envelope whose times shorten
// with velocity and key and whose release lengthens with the sustain pedal,
// a fixed 1 ms gate, and a 1 ms start ramp against clicks. Each module
// applies the envelope in its own way; the amplifier's form (envelopeGain)
// lives here because it also decides when the note has ended.
class TimeVariant : public LFOModulated
{
public:
    // The controller whose value lengthens the release by "Hold Release".
    static constexpr int updateSustainPedal = 64;

    // The shortest attack, decay or release that velocity and key speed can
    // leave: the shortest the "Attack" and "Release" settings allow, a ramp
    // short enough to sound instant and long enough not to click.
    static constexpr float shortestStageSeconds = 0.001f;

    TimeVariant (TimeVariantParameters& group, double depthLimit);

    void startNote (int newNoteNumber) override;
    void stopNote (double newReleaseVelocity) override;
    void update (int code) override;
    void setSampleRate (double newRate) override;

    ~TimeVariant() override;

    // Asked by the voice every sample: has the layer still something to play?
    virtual bool isActive() const { return envelopeRunning(); }

    // The amplifier's envelope output for the next sample. Advances the gate,
    // the envelope and the start ramp.
    double envelopeGain() noexcept
    {
        const auto gateLevel = (double) gate.nextSample();

        if (noEnvelope)
            return gateLevel;

        const auto ramp = startRamp.getNextValue();

        // Between 1 - depth and 1 while the gate is open; depth * envelope after it has closed.
        if (envelopeDepth > 0.0)
            return ((1.0 - envelopeDepth) * gateLevel + envelopeDepth * (double) envelope.nextSample()) * ramp;

        // A negative depth inverts the envelope: 1 + depth * envelope while the
        // gate is open, |depth| * (1 - envelope) after it has closed, which
        // ends at |depth| rather than 0. So once the envelope has finished,
        // the ramp fades out what is left (or fades in if it never started).
        if (envelope.isIdle())
            return ramp;

        const auto level = (double) envelope.nextSample();
        const auto gain = ((envelopeDepth + 1.0) * gateLevel - (1.0 - level) * envelopeDepth) * ramp;

        if (envelope.isIdle())
            restartRamp (gain, 0.0);

        return gain;
    }

    // Whether envelopeGain() gives the same value on every sample until the
    // next update or note event: the gate and the envelope hold their sustain
    // and the start ramp has ended. A sustain stage only sets its level again,
    // so the first sample's gain is every later one's, and skipping the later
    // calls leaves every state as the calls would have left it.
    bool envelopeGainHolds() const noexcept
    {
        if (gate.state != EnvelopeGenerator::State::sustain)
            return false;

        if (noEnvelope)
            return true;

        return envelope.state == EnvelopeGenerator::State::sustain && ! startRamp.isSmoothing();
    }

    // envelopeGain() over one render call: asked on every sample, or only on
    // the first while it holds (see envelopeGainHolds).
    struct CallGain
    {
        bool holds = false, known = false;
        double value = 0.0;
    };

    double envelopeGain (CallGain& gain) noexcept
    {
        if (! gain.known)
        {
            gain.value = envelopeGain();
            gain.known = gain.holds;
        }

        return gain.value;
    }

    TimeVariantParameters& envelopeGroup() const noexcept { return *timeVariantGroup; }

    double sampleRate = 44100.0;

protected:
    TimeVariantParameters* timeVariantGroup;

public:
    EnvelopeGenerator envelope;                       // driven by the parameters
    bool noEnvelope = true;                           // the depth is 0: only the gate counts
    double envelopeDepth = 1.0;                       // signed, within the "Depth" range
    EnvelopeGenerator gate;                           // opens and closes in 1 ms; never changed by parameters
    juce::SmoothedValue<double> startRamp { 1.0 };   // 0 -> 1 over 1 ms from each note start

protected:
    // isActive() without the virtual call, for the per-sample paths.
    bool envelopeRunning() const noexcept
    {
        if (noEnvelope)
            return ! gate.isIdle();

        return ! envelope.isIdle() || startRamp.isSmoothing();
    }

    // Sends the start ramp from one value to another over 1 ms.
    void restartRamp (double from, double to) noexcept
    {
        startRamp.setCurrentAndTargetValue (from);
        startRamp.reset (rampSamples);
        startRamp.setTargetValue (to);
    }

    int rampSamples = 44;   // floor (1 ms * sample rate)
};
