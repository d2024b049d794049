/*
 * Sets up the module's LFO from its parameter group. setSampleRate derives the oscillator's
 * period, turning point and slope and the ramp lengths. startNote restarts the delay counter while
 * the phase runs on. update recomputes depth, rate and delay from the base parameters plus the
 * controller amounts, and sets lfoOff when depth or rate is zero. Each of the three clears
 * lfoSteady, so refreshLfoSteady must run again before the steady path is taken.
 */
#include "LFOModulated.h"
#include "parameters/LFOParameters.h"
#include "parameters/ParameterTexts.h"

#include <cmath>

LFOModulated::LFOModulated (LFOParameters& group, double limit)
    : depthLimit (limit), parameterGroup (&group)
{
}

void LFOModulated::startNote (int newNoteNumber)
{
    ControllerResponsive::startNote (newNoteNumber);
    lfo.counter = 0.0;   // the delay restarts, the phase runs on
    lfoSteady = false;
}

void LFOModulated::setSampleRate (double newRate)
{
    lfoSteady = false;
    lfo.period = newRate;
    lfo.half = 0.5 * newRate;
    lfo.slope = 4.0 / newRate;
    // At 44100 Hz, floor (441.0) gives ramps of 441 steps, 10 ms.
    const auto rampSteps = (int) std::floor (0.01 * newRate);
    lfoFrequency.reset (rampSteps);
    lfoDepth.reset (rampSteps);
}

int LFOModulated::selectedController() const noexcept
{
    return ParameterTexts::controllerNumberOfChoice ((float) parameterGroup->controlNumber->getIndex());
}

void LFOModulated::update (int code)
{
    lfoSteady = false;
    const auto controller = selectedController();

    // Any other code leaves depth, rate and delay as they were, though lfoSteady is already
    // cleared.
    if (code != updateAll && code != controller && code != updateAftertouch
        && code != updatePitchWheel && code != updateModWheel)
        return;

    const auto& g = *parameterGroup;
    const auto controllerValue = controllerValues[(size_t) controller];

    depthModulationSum = (double) g.modWheelDepth->get() * modWheel
                       + (double) g.pitchWheelDepth->get() * pitchWheel
                       + (double) g.afterTouchDepth->get() * aftertouch
                       + (double) g.controlDepth->get() * controllerValue;

    auto depth = (double) g.veloDepth->get() * velocity + (double) g.depth->get() + depthModulationSum;
    // Clamps into plus or minus depthLimit: with a limit of 1.0, a sum of 1.3 gives 1.0 and -1.3
    // gives -1.0.
    depth = depth > depthLimit ? depthLimit : std::max (depth, -depthLimit);
    lfoDepth.setTargetValue (depth);

    auto frequency = (double) g.modWheelFreq->get() * modWheel
                   + (double) g.frequency->get()
                   + (double) g.pitchWheelFreq->get() * pitchWheel
                   + (double) g.afterTouchFreq->get() * aftertouch
                   + (double) g.veloFreq->get() * velocity
                   + (double) g.controlFreq->get() * controllerValue;
    frequency = std::max (0.0, frequency);

    const auto tempo = g.tempo.load();

    if (g.sync->get() && tempo > 0.0f)
    {
        const auto& range = g.frequency->getNormalisableRange();
        // The free rate, snapped to the parameter's range and normalised, is inverted to pick a
        // sync division; 120 bpm with 2 repetitions per beat gives 4 Hz.
        const auto position = range.convertTo0to1 (range.snapToLegalValue ((float) frequency));
        const auto zone = ParameterTexts::syncDivisionIndex (1.0f - position);

        // In float, as the rate has always been computed.
        frequency = (double) (tempo / 60.0f * ParameterTexts::syncDivisions[(size_t) zone].repetitionsPerBeat);
    }

    lfoFrequency.setTargetValue (frequency);

    // A controller-driven depth plays at once, without the delay.
    auto delaySeconds = 0.0;

    // Any nonzero controller-driven depth leaves delaySeconds at zero.
    if (depthModulationSum == 0.0)
        delaySeconds = std::max (0.0, (double) g.pitchWheelDelay->get() * pitchWheel
                                        + (double) g.delay->get()
                                        + (double) g.modWheelDelay->get() * modWheel
                                        + (double) g.veloDelay->get() * velocity
                                        + (double) g.controlDelay->get() * controllerValue);

    // setSampleRate stores the sample rate in lfo.period.
    const auto sampleRate = lfo.period;
    lfo.delayEnd = sampleRate * delaySeconds;
    lfo.fadeLength = sampleRate * static_cast<double> (0.2f);   // the fade-in has always been the float 0.2 s
    // At 44100 Hz a 1 s delay puts delayEnd at 44100 and fadeStart near 35280; with no delay
    // fadeStart is negative and lfoSample skips both silence and fade.
    lfo.fadeStart = lfo.delayEnd - lfo.fadeLength;

    lfoOff = depth == 0.0 || frequency == 0.0;
}
