/*
 * A stereo feedback delay. Each input passes a low-pass filter before it enters its line together
 * with the delayed signal scaled by feedback, and the output adds the delayed tap at wet gain to
 * the dry input. Delay times come from parameters, either in seconds or as tempo-synced divisions.
 * A line whose time changed reads silence until its countdown ends. prepare, update, updateMix,
 * restart and process all take the same lock, so a parameter update never interleaves with a
 * sample.
 */
#include "StereoDelay.h"
#include "parameters/ParameterTexts.h"
#include "parameters/SynthParameters.h"

#include <algorithm>

StereoDelay::StereoDelay (SynthParameters& group) : synthGroup (&group) {}

void StereoDelay::prepare (double newSampleRate)
{
    const juce::ScopedLock sl (lock);

    sampleRate = newSampleRate;
    leftLine.prepare (sampleRate);
    rightLine.prepare (sampleRate);
    // Zeroing the stored times makes the update() at the end see both times as changed, so both
    // lines get their delay.
    leftSeconds = rightSeconds = 0.0;

    // 6 kHz, but below half the rate, where the low-pass would turn unstable
    // (only rates under 13.3 kHz move it).
    const auto cutoffHz = std::min (6000.0, 0.45 * sampleRate);

    // Below about 13.3 kHz, 0.45 times the rate is less than 6 kHz, so only there does the cutoff
    // follow the rate.
    for (auto* filter : { &leftFilter, &rightFilter })
    {
        *filter->coefficients = *juce::dsp::IIR::Coefficients<double>::makeLowPass (sampleRate, cutoffHz);
        filter->reset();
    }

    update();
}

bool StereoDelay::updateMix()
{
    const juce::ScopedLock sl (lock);
    const auto wet = (double) synthGroup->delayMix->get();
    const auto feed = (double) synthGroup->delayFeed->get();
    const auto changed = wet != wetGain || feed != feedback;
    wetGain = wet;
    feedback = feed;
    return changed;
}

double StereoDelay::syncedSeconds (const AudioParameterFloatSync& time) const
{
    const auto& range = time.getNormalisableRange();
    const auto position = range.convertTo0to1 (range.snapToLegalValue (time.get()));

    // Here the top of the range is the longest division.
    const auto zone = ParameterTexts::syncDivisionIndex (position);
    // The result is seconds per repetition: at 120 BPM, a division of 2 repetitions per beat gives
    // 60 / (120 * 2) = 0.25 s.
    return 60.0 / ((double) synthGroup->tempoBpm->get() * (double) ParameterTexts::syncDivisions[(size_t) zone].repetitionsPerBeat);
}

bool StereoDelay::update()
{
    const juce::ScopedLock sl (lock);
    const auto& g = *synthGroup;

    updateMix();

    auto left = (double) g.delayLeftTime->get();
    auto right = (double) g.delayRightTime->get();

    if (g.delaySync->get())
    {
        left = syncedSeconds (*g.delayLeftTime);
        right = syncedSeconds (*g.delayRightTime);
    }

    // No delay goes below 0.01 s, and a shorter parameter value is raised to it.
    const auto shortest = static_cast<double> (0.01f);
    auto changed = false;

    for (auto [seconds, stored, line] : { std::tuple { std::max (shortest, left), &leftSeconds, &leftLine },
                                          std::tuple { std::max (shortest, right), &rightSeconds, &rightLine } })
    {
        // Only a changed time reaches its line, so repeated updates with equal values leave the
        // running delay alone.
        if (seconds != *stored)
        {
            *stored = seconds;
            line->setDelay (seconds, true);
            changed = true;
        }
    }

    return changed;
}

bool StereoDelay::differsFrom (const StereoDelay& other) const noexcept
{
    return leftSeconds != other.leftSeconds || rightSeconds != other.rightSeconds;
}

void StereoDelay::restart() noexcept
{
    const juce::ScopedLock sl (lock);
    leftLine.restart (true);
    rightLine.restart (true);
}

void StereoDelay::process (double& left, double& right) noexcept
{
    const juce::ScopedLock sl (lock);

    const auto a = leftFilter.processSample (left);
    const auto b = rightFilter.processSample (right);

    // A line still refilling after a time change reads silence.
    const auto tap = [] (DelayLine& line)
    {
        // The countdown is in samples. The read phase still advances, so reading resumes in step
        // with the writes.
        if (line.startCountdown > 0.0)
        {
            line.startCountdown -= 1.0;
            line.advanceReadPhase (1.0);
            return 0.0;
        }

        return line.read (1.0);
    };

    const auto delayedLeft = tap (leftLine);
    const auto delayedRight = tap (rightLine);

    // The line takes the filtered input plus the feedback share of its own tap, while the dry
    // signal leaves unfiltered.
    leftLine.write (delayedLeft * feedback + a);
    rightLine.write (delayedRight * feedback + b);

    left = delayedLeft * wetGain + left;
    right = delayedRight * wetGain + right;
}
