#pragma once

#include "LFOModulated.h"
#include "MultiTableGenerator.h"
#include "NoiseSource.h"
#include "SineGenerator.h"

class VCOParameters;

// The sound source of one layer: a sine, two overtone series, a saw (one
// octave up if chosen), a square one octave down, a pulse made of two saws
// and noise, read from the shared band-limited tables, mixed, normalised so
// that the gains never add up to more than 1, and faded in over 100 samples.
// A very slow sine plus noise can detune it ("Phase Jitter"). Its LFO moves
// the pulse width. All calls run under the owning voice's lock.
class VCO : public LFOModulated
{
public:
    VCO (VCOParameters& group, double depthLimit);

    // Restarts the phases and the fade-in.
    void startNote (int newNoteNumber) override;

    // Code 0 re-reads every parameter; a change of a start phase or of the
    // saw octave resets the phases 20 ms later if that component sounds.
    void update (int code) override;

    // Prepares the tables (built on two worker threads the first time at a
    // rate) and draws a new jitter rate. Off the audio path.
    void setSampleRate (double newRate) override;

    // One output sample at frequencyHz, which the voice keeps below half the
    // sample rate.
    double render (double frequencyHz) noexcept
    {
        if (phaseResetCountdown > 0 && --phaseResetCountdown == 0)
            resetPhases();

        auto f = frequencyHz;

        // A frequency deviation of a 1/30 .. 1/13 Hz sine and white noise.
        if (jitterAmount > 0.0)
        {
            const auto slow = jitterSine.read (jitterRateHz);
            const auto fast = jitterNoise.next();
            f += (slow * 0.001 + fast * 0.005) * 440.0 * jitterAmount;
        }

        // A muted component costs only its phase update. The muted saw moves
        // at 2 f and the muted sub at f whatever their playing rates are.
        auto out = 0.0;

        // All band-limited sets index the same 8 Hz buckets, so the components
        // that play f share one lookup.
        const auto bucket = oddHarmonics.bucketFor (f);

        if (sineGain == 0.0)
            sine.advancePhase (f);
        else
            out += sineGain * sine.read (f);

        if (oddGain == 0.0)
            oddHarmonics.advanceWrapped (f);
        else
            out += oddGain * oddHarmonics.readBucket (bucket, f);

        if (evenGain == 0.0)
            evenHarmonics.advanceWrapped (f);
        else
            out += evenGain * evenHarmonics.readBucket (bucket, f);

        if (sawGain == 0.0)
        {
            saw.advanceWrapped (2.0 * f);
        }
        else
        {
            // An octave-up saw at or above half the rate would alias: it rests,
            // phase and all, until the pitch comes down.
            const auto sawHz = f * sawOctaveFactor;

            if (saw.length * 0.5 > sawHz)
                out += sawGain * saw.read (sawHz);
        }

        if (subGain == 0.0)
            sub.advanceWrapped (f);
        else
            out += subGain * sub.read (f * 0.5);

        if (pulseGain == 0.0)
        {
            pulseSaw.advanceWrapped (f);
            pulseReverseSaw.advanceWrapped (f);
        }
        else
        {
            out += pulseGain * renderPulse (bucket, f, pulseWidth * lfoFactor());
        }

        if (noiseGain != 0.0)
            out += noiseGain * noise.next();

        if (fadeInGain < 1.0)
        {
            fadeInGain += 0.01;
            out *= fadeInGain;
        }

        return out * normalisation;
    }

    // Saw minus a saw width cycles later: a zero-mean pulse of height 2, high
    // (at 2 - 2 width) for the fraction width of each cycle. The offset is
    // imposed afresh every sample, so a moving width never lets the saws drift.
    double renderPulse (int bucket, double frequencyHz, double width) noexcept
    {
        // The LFO factor lies in [0, 2] and "PWM Rate" in [0.1, 0.5]; the
        // limits only guard against values that cannot arise.
        width = width > 1.0 ? 1.0 : (width < 0.0 ? 0.0 : width);

        auto offsetPhase = pulseSaw.phase / pulseSaw.wrapLength + width;

        if (offsetPhase > 1.0)
            offsetPhase -= 1.0;

        pulseReverseSaw.phase = offsetPhase * pulseReverseSaw.wrapLength;

        // Rounding may land on N itself, one entry past the table.
        if (pulseReverseSaw.phase >= pulseReverseSaw.length)
            pulseReverseSaw.phase = 0.0;

        const auto falling = pulseReverseSaw.readBucket (bucket, frequencyHz);
        const auto rising = pulseSaw.readBucket (bucket, frequencyHz);
        return rising + falling + 0.5;
    }

    // Sets every component to its start phase; the reverse saw follows its
    // partner, and the noise and the jitter run on.
    void resetPhases() noexcept;

    VCOParameters& moduleGroup() const noexcept { return *ownGroup; }

    // Sum of the seven component gains, as the voice's mix normalisation needs it.
    double componentGainSum() const noexcept
    {
        return sineGain + noiseGain + oddGain + evenGain + sawGain + subGain + pulseGain;
    }

    // Levels, as set by the parameters; the voice reads them for its mix.
    double sineGain = 1.0, noiseGain = 0.0, sawGain = 0.0, subGain = 0.0, pulseGain = 0.0;
    double oddGain = 0.0, evenGain = 0.0;

private:
    VCOParameters* ownGroup;

    SineGenerator sine;
    OddHarmonicsGenerator oddHarmonics;      // partials 2, 4, 6, ...
    EvenHarmonicsGenerator evenHarmonics;    // partials 3, 5, 7, ...
    SawToothGenerator saw;
    SquareGenerator sub;
    SawToothGenerator pulseSaw;              // the pulse's rising saw
    RevertSawToothGenerator pulseReverseSaw; // the pulse's falling saw, a width ahead
    NoiseSource noise;                       // heard
    NoiseSource jitterNoise;                 // detunes
    SineGenerator jitterSine;                // detunes slowly

    double pulseWidth = 0.5;          // fraction of a cycle, before the LFO
    double normalisation = 1.0;       // 1 / gain sum once that reaches 1
    double sawStartPhase = 0.0;       // fractions of a cycle
    double subStartPhase = 0.0;
    double pulseStartPhase = 0.0;
    double jitterAmount = 0.0;        // 0..1
    double fadeInGain = 0.0;          // rises by 0.01 per sample after a note starts
    double jitterRateHz = 0.01;
    double sawOctaveFactor = 2.0;     // 2 for "Octave Saw", else 1
    int phaseResetCountdown = 0;      // samples until resetPhases; 0 = none pending
};
