#include "TimeVariant.h"
#include "parameters/TimeVariantParameters.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
    // Level change per sample that covers the distance in the given time; -1
    // marks a stage without time. Divided in double, stored as float.
    float rateFor (float distance, float seconds, double sampleRate) noexcept
    {
        return seconds > 0.0f ? (float) (distance / (seconds * sampleRate)) : -1.0f;
    }

    // A stage time shortened by velocity and key speed: never below the
    // shortest stage, unless it was set shorter.
    float spedUp (float seconds, float speed) noexcept
    {
        return std::max (std::min (seconds, TimeVariant::shortestStageSeconds), seconds * speed);
    }

    // The ramps have always been the float 1 ms, widened.
    int oneMillisecondInSamples (double sampleRate) noexcept
    {
        return (int) std::floor (static_cast<double> (0.001f) * sampleRate);
    }
}

//==============================================================================
EnvelopeGenerator::EnvelopeGenerator() noexcept
{
    recalculate();
    settle();
}

void EnvelopeGenerator::setParameters (const Parameters& newParameters) noexcept
{
    parameters = newParameters;
    sustainLevel = newParameters.sustainLevel;
    recalculate();
}

void EnvelopeGenerator::recalculate() noexcept
{
    delaySamples = (float) ((double) parameters.delaySeconds * sampleRate);
    peak = parameters.decaySeconds > 0.0f ? 1.0f : sustainLevel;
    attackRate = rateFor (peak, parameters.attackSeconds, sampleRate);
    decayRate = rateFor (1.0f - sustainLevel, parameters.decaySeconds, sampleRate);

    // Until the release begins it starts from the sustain level, so a sustain
    // changed while a note is held releases from where the note now is (and a
    // held note whose sustain was 0 is not cut at note-off).
    if (state != State::release)
        releaseStart = sustainLevel;

    releaseRate = rateFor (releaseStart, parameters.releaseSeconds, sampleRate);
}

void EnvelopeGenerator::settle() noexcept
{
    if (state == State::delay && delaySamples <= 0.0f)
        state = State::attack;

    if (state == State::attack && attackRate <= 0.0f)
        state = decayRate > 0.0f ? State::decay : State::sustain;
    else if (state == State::decay && decayRate <= 0.0f)
        state = State::sustain;
    else if (state == State::release && releaseRate <= 0.0f)
        reset();
}

void EnvelopeGenerator::reset() noexcept
{
    value = 0.0f;
    delayCounter = 0.0f;
    state = State::idle;
    recalculate();
}

void EnvelopeGenerator::noteOn() noexcept
{
    releaseStart = sustainLevel;

    if (delaySamples > 0.0f)
    {
        delayCounter = 0.0f;
        state = State::delay;
    }
    else
    {
        enterFirstStage();
    }
}

void EnvelopeGenerator::noteOff() noexcept
{
    if (state == State::idle)
        return;

    // In sustain the rate from recalculate() stands; elsewhere the release
    // falls from the level reached. Without a release time it falls in one
    // sample (from a level of 0 there is nothing to fall).
    if (state != State::sustain)
    {
        releaseStart = value;
        releaseRate = parameters.releaseSeconds > 0.0f ? rateFor (value, parameters.releaseSeconds, sampleRate)
                    : (value > 0.0f ? std::numeric_limits<float>::infinity() : 0.0f);
    }

    if (releaseRate > 0.0f)
        state = State::release;
    else
        reset();
}

//==============================================================================
TimeVariant::TimeVariant (TimeVariantParameters& group, double limit)
    : LFOModulated (group, limit), timeVariantGroup (&group)
{
}

TimeVariant::~TimeVariant() = default;

void TimeVariant::startNote (int newNoteNumber)
{
    envelope.reset();
    envelope.noteOn();
    gate.reset();
    gate.noteOn();

    LFOModulated::startNote (newNoteNumber);

    restartRamp (0.0, 1.0);
}

void TimeVariant::stopNote (double newReleaseVelocity)
{
    LFOModulated::stopNote (newReleaseVelocity);
    envelope.noteOff();
    gate.noteOff();
}

void TimeVariant::update (int code)
{
    LFOModulated::update (code);

    if (code != updateAll && code != updateSustainPedal)
        return;

    const auto& g = *timeVariantGroup;

    // Velocity widens the depth in the direction of its sign.
    const auto depthParameter = (double) g.envelopeDepth->get();
    const auto velocityDepth = (double) g.envelopeVeloDepth->get() * velocity;
    const auto depth = depthParameter >= 0.0 ? depthParameter + velocityDepth : depthParameter - velocityDepth;
    const auto limit = (double) g.envelopeDepth->getNormalisableRange().end;
    envelopeDepth = depth > limit ? limit : (depth < -limit ? -limit : depth);

    // Velocity and keys above 56 shorten attack, decay and release, down to
    // the shortest stage: a stage without time would step from one level to
    // the next, and at a note-off on a crest of the wave that is a loud
    // click. A decay of 0 stays 0, which means no decay stage at all.
    const auto keyFactor = noteNumber > 56.0 ? (float) (noteNumber - 56.0) * g.kfSpeed->get() : 0.0f;
    const auto speed = std::max (0.0f, 1.0f - (float) velocity * g.veloSpeed->get() - keyFactor);
    const auto pedal = controllerValues[(size_t) updateSustainPedal];

    EnvelopeGenerator::Parameters p;
    p.delaySeconds = g.envelopeDelay->get();
    p.attackSeconds = spedUp (g.attack->get(), speed);
    p.decaySeconds = spedUp (g.decay->get(), speed);
    p.sustainLevel = g.sustain->get();
    p.releaseSeconds = (float) std::max ((double) spedUp (g.release->get(), speed), pedal * (double) g.holdRelease->get() + (double) (g.release->get() * speed));

    envelope.setParameters (p);
    envelope.settle();

    noEnvelope = envelopeDepth == 0.0;
}

void TimeVariant::setSampleRate (double newRate)
{
    LFOModulated::setSampleRate (newRate);

    sampleRate = newRate;
    envelope.sampleRate = newRate;
    gate.sampleRate = newRate;

    // The envelope stays silent until the first update() loads its parameters;
    // the gate keeps these for good.
    envelope.setParameters ({ 0.0f, 0.001f, 0.0f, 0.0f, 0.001f });
    envelope.settle();
    gate.setParameters ({ 0.0f, 0.001f, 0.0f, 1.0f, 0.001f });
    gate.settle();

    rampSamples = oneMillisecondInSamples (newRate);
    startRamp.reset (rampSamples);
}
