#pragma once

#include "LFOModulated.h"
#include "MultiTableGenerator.h"
#include "NoiseSource.h"
#include "SineGenerator.h"

#include <array>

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

    // Restarts the phases and the fade-in; a pending delayed reset is dropped.
    void startNote (int newNoteNumber) override;

    // Code 0 re-reads every parameter; a change of a start phase or of the
    // saw octave resets the phases 20 ms later if that component sounds.
    void update (int code) override;

    // Prepares the tables (built on two worker threads the first time at a
    // rate) and draws a new jitter rate. Off the audio path.
    void setSampleRate (double newRate) override;

    // One output sample at frequencyHz, which the voice keeps below half the
    // sample rate.
    // Inlined into the voice's per-sample loop: a call per sample and layer
    // costs more than the body of a one-component oscillator.
    [[gnu::always_inline]] double render (double frequencyHz) noexcept
    {
        const auto f = startSample (frequencyHz);

        // A muted component only keeps its place: the muted ones share one
        // running sum of the steps, which they take up when they sound again.
        auto out = 0.0;

        if (anyMuted)
            mutedTravel = MultiTableGenerator::advancedWrapped (mutedTravel, f, oddHarmonics.wrapLength);

        if (sineGain == 0.0)
            sine.advancePhase (f);
        else
            out += sineGain * sine.read (f);

        // The sine alone (the default sound) skips the other tests.
        if (! sineOnly)
        {
            // All band-limited sets index the same 8 Hz buckets, so the
            // components that play f share one lookup.
            const auto bucket = oddHarmonics.bucketFor (f);

            if (oddGain != 0.0)
                out += oddGain * oddHarmonics.readBucket (bucket, f);

            if (evenGain != 0.0)
                out += evenGain * evenHarmonics.readBucket (bucket, f);

            if (sawGain != 0.0)
            {
                // An octave-up saw at or above half the rate would alias: it rests,
                // phase and all, until the pitch comes down.
                const auto sawHz = f * sawOctaveFactor;

                if (saw.halfLength > sawHz)
                    out += sawGain * saw.read (sawHz);
            }

            if (subGain != 0.0)
                out += subGain * sub.read (f * 0.5);

            if (pulseGain != 0.0)
                out += pulseGain * renderPulse (bucket, f, pulseWidth * lfoFactor());

            if (noiseGain != 0.0)
                out += noiseGain * noise.next();
        }

        if (fadeInGain < 1.0)
        {
            fadeInGain += 0.01;
            out *= fadeInGain;
        }

        return out * normalisation;
    }

    // Saw minus a saw width cycles later: a zero-mean pulse of height 2, high
    // (at 2 - 2 width) for the fraction width of each cycle.
    double renderPulse (int bucket, double frequencyHz, double width) noexcept
    {
        setFallingPhase (width);
        const auto falling = pulseReverseSaw.readBucket (bucket, frequencyHz);
        const auto rising = pulseSaw.readBucket (bucket, frequencyHz);
        return rising + falling + 0.5;
    }

    // The falling saw's offset is imposed afresh every sample, so a moving
    // width never lets the saws drift.
    void setFallingPhase (double width) noexcept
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
    }

    // render() for a run of samples, in three steps that give its bits: every
    // sample's phases are moved, and its table lines asked for, by
    // prepareSample (or skipSample for a silent one, whose LFO only moves on,
    // as advanceLfo (1.0) does); then readChunk reads all the tables, by
    // when the lines have arrived; then mixSample gives each sample's output.
    static constexpr int maxChunkSamples = 64;

    struct Chunk
    {
        enum Component { sine, odd, even, saw, sub, falling, rising, componentCount };

        // Per component and sample: the table read and the phase it is read at.
        std::array<std::array<const double*, maxChunkSamples>, componentCount> samples;
        std::array<std::array<double, maxChunkSamples>, componentCount> phases;
        std::array<std::array<double, maxChunkSamples>, componentCount> values;
        std::array<double, maxChunkSamples> noiseValues, fadeGains;
    };

    void prepareSample (Chunk& chunk, int sampleIndex, double frequencyHz) noexcept
    {
        prepareSample (chunk, sampleIndex, frequencyHz, [this] { return lfoFactor(); });
    }

    // prepareSample with the LFO's factor for the pulse width given by
    // pulseLfoFactor(), which is asked only when the pulse sounds, as
    // lfoFactor() would be.
    template <typename PulseLfoFactor>
    void prepareSample (Chunk& chunk, int sampleIndex, double frequencyHz, PulseLfoFactor&& pulseLfoFactor) noexcept
    {
        const auto n = (size_t) sampleIndex;
        const auto f = startSample (frequencyHz);

        // A sound with every table component (the rich sounds that cost the
        // most) at a rising pitch, which is nearly every sample of one, needs
        // no test per component, and its phases can only leave the table at
        // its end. The steps are the same either way.
        if (allTablesSound && f >= 0.0)
            prepareComponents<true> (chunk, n, f, pulseLfoFactor);
        else
            prepareComponents<false> (chunk, n, f, pulseLfoFactor);

        chunk.noiseValues[n] = noiseGain != 0.0 ? noise.next() : 0.0;

        // While the fade-in runs, render() scales by its new value; a factor
        // of 1 afterwards changes nothing.
        if (fadeInGain < 1.0)
        {
            fadeInGain += 0.01;
            chunk.fadeGains[n] = fadeInGain;
        }
        else
        {
            chunk.fadeGains[n] = 1.0;
        }
    }

    // prepareSample's table components. With richAndForward, every table
    // component sounds and f is not negative.
    template <bool richAndForward, typename PulseLfoFactor>
    void prepareComponents (Chunk& chunk, size_t n, double f, PulseLfoFactor& pulseLfoFactor) noexcept
    {
        const auto bucket = (size_t) oddHarmonics.bucketFor (f);
        const auto tableLength = (double) sine.length;

        // Records a read at a phase and asks for the lines of both entries it
        // interpolates; record then moves the phase on as readInterpolated does.
        const auto recordAt = [&chunk, n] (Chunk::Component c, const double* samples, double phase) noexcept
        {
            chunk.samples[(size_t) c][n] = samples;
            chunk.phases[(size_t) c][n] = phase;
            __builtin_prefetch (samples + (int) phase);
            __builtin_prefetch (samples + (int) phase + 1);
        };

        const auto record = [&recordAt, tableLength] (Chunk::Component c, const double* samples, double& phase, double increment) noexcept
        {
            recordAt (c, samples, phase);

            if constexpr (richAndForward)
                phase = wrapPhaseForward (phase + increment, tableLength);
            else
                phase = wrapPhase (phase + increment, tableLength);
        };

        if (! richAndForward && anyMuted)
            mutedTravel = MultiTableGenerator::advancedWrapped (mutedTravel, f, oddHarmonics.wrapLength);

        if (richAndForward && oddHarmonics.phase == sine.phase && evenHarmonics.phase == sine.phase)
        {
            // The sine and both overtone series start together and take the
            // same steps, so they stand at the same phase until one is muted:
            // one step serves all three.
            const auto phase = sine.phase;
            recordAt (Chunk::sine, sine.samples, phase);
            recordAt (Chunk::odd, oddHarmonics.bucketSamples[bucket], phase);
            recordAt (Chunk::even, evenHarmonics.bucketSamples[bucket], phase);
            sine.phase = oddHarmonics.phase = evenHarmonics.phase = wrapPhaseForward (phase + f, tableLength);
        }
        else
        {
            if (! richAndForward && sineGain == 0.0)
                sine.advancePhase (f);
            else
                record (Chunk::sine, sine.samples, sine.phase, f);

            if (richAndForward || oddGain != 0.0)
                record (Chunk::odd, oddHarmonics.bucketSamples[bucket], oddHarmonics.phase, f);

            if (richAndForward || evenGain != 0.0)
                record (Chunk::even, evenHarmonics.bucketSamples[bucket], evenHarmonics.phase, f);
        }

        if (richAndForward || sawGain != 0.0)
        {
            const auto sawHz = f * sawOctaveFactor;

            if (saw.halfLength > sawHz)
                record (Chunk::saw, saw.bucketSamples[(size_t) saw.bucketFor (sawHz)], saw.phase, sawHz);
            else
                readNothing (chunk, Chunk::saw, n);
        }

        if (richAndForward || subGain != 0.0)
            record (Chunk::sub, sub.bucketSamples[(size_t) sub.bucketFor (f * 0.5)], sub.phase, f * 0.5);

        if (richAndForward || pulseGain != 0.0)
        {
            setFallingPhase (pulseWidth * pulseLfoFactor());
            record (Chunk::falling, pulseReverseSaw.bucketSamples[bucket], pulseReverseSaw.phase, f);
            record (Chunk::rising, pulseSaw.bucketSamples[bucket], pulseSaw.phase, f);
        }
    }

    // With lfoElsewhere, the LFO's step is taken care of by the caller.
    void skipSample (Chunk& chunk, int sampleIndex, bool lfoElsewhere = false) noexcept
    {
        if (! lfoElsewhere)
            advanceLfo (1.0);

        for (size_t c = 0; c < (size_t) Chunk::componentCount; ++c)
            readNothing (chunk, (Chunk::Component) c, (size_t) sampleIndex);
    }

    void readChunk (Chunk& chunk, int numSamples) const noexcept;

    double mixSample (const Chunk& chunk, int sampleIndex) const noexcept
    {
        const auto n = (size_t) sampleIndex;
        const auto& v = chunk.values;
        auto out = 0.0;

        if (sineGain != 0.0)
            out += sineGain * v[Chunk::sine][n];

        if (oddGain != 0.0)
            out += oddGain * v[Chunk::odd][n];

        if (evenGain != 0.0)
            out += evenGain * v[Chunk::even][n];

        // A resting saw was read as 0: adding its product leaves the sum as it is.
        if (sawGain != 0.0)
            out += sawGain * v[Chunk::saw][n];

        if (subGain != 0.0)
            out += subGain * v[Chunk::sub][n];

        if (pulseGain != 0.0)
            out += pulseGain * (v[Chunk::rising][n] + v[Chunk::falling][n] + 0.5);

        if (noiseGain != 0.0)
            out += noiseGain * chunk.noiseValues[n];

        return out * chunk.fadeGains[n] * normalisation;
    }

    // Sets every component to its start phase; the reverse saw follows its
    // partner, and the noise and the jitter run on.
    void resetPhases() noexcept;

    VCOParameters& moduleGroup() const noexcept { return *ownGroup; }

    // Where a component stands now, in table entries, the travel of a muted
    // one included. The falling saw's phase is the one it was last read at.
    double phaseOf (Chunk::Component component) const noexcept;

    // How many tables a sample reads: one per sounding component, two for the pulse.
    int tableReadsPerSample() const noexcept
    {
        return (sineGain != 0.0 ? 1 : 0) + (oddGain != 0.0 ? 1 : 0) + (evenGain != 0.0 ? 1 : 0) + (sawGain != 0.0 ? 1 : 0)
             + (subGain != 0.0 ? 1 : 0) + (pulseGain != 0.0 ? 2 : 0);
    }

    // Sum of the seven component gains; the output is scaled down to a sum of 1.
    double componentGainSum() const noexcept
    {
        return sineGain + noiseGain + oddGain + evenGain + sawGain + subGain + pulseGain;
    }

    // Levels, as set by the parameters; the voice reads them for its mix.
    double sineGain = 1.0, noiseGain = 0.0, sawGain = 0.0, subGain = 0.0, pulseGain = 0.0;
    double oddGain = 0.0, evenGain = 0.0;

private:
    // What every sample does first: a pending phase reset, and the frequency
    // deviation of a 1/30 .. 1/13 Hz sine and white noise ("Phase Jitter").
    double startSample (double frequencyHz) noexcept
    {
        if (phaseResetCountdown > 0 && --phaseResetCountdown == 0)
            resetPhases();

        auto f = frequencyHz;

        if (jitterAmount > 0.0)
        {
            const auto slow = jitterSine.read (jitterRateHz);
            const auto fast = jitterNoise.next();
            f += (slow * 0.001 + fast * 0.005) * 440.0 * jitterAmount;
        }

        return f;
    }

    // A sample that reads nothing of a component (a silent sample, a resting
    // saw) reads entry 0 of the sine, which is 0, so that neither readChunk
    // nor mixSample needs a test.
    void readNothing (Chunk& chunk, Chunk::Component c, size_t n) const noexcept
    {
        chunk.samples[(size_t) c][n] = sine.samples;
        chunk.phases[(size_t) c][n] = 0.0;
    }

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
    std::int64_t randomSeed = RandomSeeds::next();   // the jitter's rate and start at the next prepare

    // The muted band-limited components' phases stand still while they are
    // muted; mutedTravel is how far they have moved since (at f, wrapped with
    // N - 1 as each of them wraps), and catchUpMutedPhases hands it on. The
    // muted saw takes twice the travel and the muted sub the travel itself,
    // as they always moved at 2 f and at f. The pulse's falling saw has no
    // travel of its own: its phase is imposed from its partner's on every
    // sample it sounds.
    double mutedTravel = 0.0;
    bool anyMuted = true;
    bool sineOnly = true;             // no other component sounds
    bool allTablesSound = false;      // the sine and all five band-limited components sound
    void catchUpMutedPhases() noexcept;
};
