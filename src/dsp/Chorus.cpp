/*
 * Reads the chorus settings from the synth group and runs the stereo chorus one sample at a time.
 * prepare resets the LFOs and lines, builds an 80 Hz high-pass and calls update. update derives
 * depth and the two rates, tempo-synced when set, and moves both delay lines only when one of them
 * changed. process writes each channel into its line, reads both at LFO-moved speeds and mixes the
 * high-passed difference back in. Every method except differsFrom takes the lock.
 */
#include "Chorus.h"
#include "parameters/ParameterTexts.h"
#include "parameters/SynthParameters.h"

Chorus::Chorus (SynthParameters& group) : synthGroup (&group) {}

void Chorus::prepare (double sampleRate)
{
    const juce::ScopedLock sl (lock);

    // The LFO period is one second in samples, so a step of rateA per sample gives rateA cycles
    // per second.
    lfoA.period = lfoB.period = sampleRate;
    lfoA.phase = 0.0;
    lfoB.phase = sampleRate * 0.25;   // a quarter cycle apart
    lineA.prepare (sampleRate);
    lineB.prepare (sampleRate);
    // update's slowest rate is at least 0.1 Hz, so zeroing the rates here makes it always see a
    // change and give the lines their delays.
    depth = rateA = rateB = 0.0;
    wetGain = 1.0;
    dryGain = 0.0;
    *highPass.coefficients = *juce::dsp::IIR::Coefficients<double>::makeHighPass (sampleRate, 80.0);
    highPass.reset();
    update();
}

bool Chorus::updateMix()
{
    const juce::ScopedLock sl (lock);
    const auto wet = (double) synthGroup->chorusMix->get();
    const auto changed = wet != wetGain;
    wetGain = wet;
    dryGain = 1.0 - wet;
    return changed;
}

bool Chorus::update()
{
    const juce::ScopedLock sl (lock);
    const auto& g = *synthGroup;

    updateMix();

    const auto newDepth = (double) g.chorusDepth->get();
    auto frequency = (double) g.chorusFreq->get();

    if (g.chorusSync->get())
    {
        const auto& range = g.chorusFreq->getNormalisableRange();
        const auto position = range.convertTo0to1 (range.snapToLegalValue ((float) frequency));
        // The reversed knob position picks a tempo division, and the rate becomes beats per second
        // times that division's repetitions per beat: 120 BPM with 0.5 repetitions gives 1 Hz.
        const auto zone = ParameterTexts::syncDivisionIndex (1.0f - position);
        frequency = (double) (g.tempoBpm->get() / 60.0f * ParameterTexts::syncDivisions[(size_t) zone].repetitionsPerBeat);
    }

    // Deeper settings raise the slowest rate from 0.1 Hz to 0.3 Hz.
    const auto depthPosition = (double) g.chorusDepth->getNormalisableRange().convertTo0to1 ((float) newDepth);
    // A depth position of 0.5 sets the floor at 0.2 Hz, and a slower set or synced rate is raised
    // to it.
    const auto newRateA = std::max (static_cast<double> (0.1f) + 0.2 * depthPosition, frequency);
    // B runs 0.1 percent faster, so the two LFOs drift slowly against each other.
    const auto newRateB = newRateA * static_cast<double> (1.001f);

    if (newDepth == depth && newRateB == rateB && newRateA == rateA)
        return false;

    depth = newDepth;
    rateA = newRateA;
    rateB = newRateB;

    // Depth 0.02 at rateB 0.5 Hz gives 0.02 s on the right line, and the left line sits 10 ms
    // further back.
    const auto baseSeconds = depth * 0.5 / rateB;
    lineB.setDelay (baseSeconds, false);
    lineA.setDelay (baseSeconds + static_cast<double> (0.01f), false);
    return true;
}

bool Chorus::differsFrom (const Chorus& other) const noexcept
{
    return depth != other.depth || rateA != other.rateA || rateB != other.rateB;
}

void Chorus::restart() noexcept
{
    const juce::ScopedLock sl (lock);
    lineA.restart (false);
    lineB.restart (false);
}

void Chorus::process (double& left, double& right) noexcept
{
    const juce::ScopedLock sl (lock);

    lineA.write (left);
    lineB.write (right);

    const auto a = lfoA.step (rateA);
    const auto b = lfoB.step (rateB);

    // Reading faster or slower than writing detunes the delayed signal.
    const auto wetB = lineB.read (1.0 + depth * b);
    const auto wetA = lineA.read (1.0 + depth * a);
    const auto chorusSignal = highPass.processSample ((wetA - wetB) * 0.5);

    // The wet signal enters the two channels with opposite signs, so a mono sum of left and right
    // holds only the dry part.
    left = chorusSignal * wetGain + dryGain * left;
    right = dryGain * right - chorusSignal * wetGain;
}
