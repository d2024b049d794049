#include "Pitch.h"
#include "parameters/PitchParameters.h"

#include <cmath>
#include <limits>

Pitch::Pitch (PitchParameters& group, double limit)
    : TimeVariant (group, limit), ownGroup (&group)
{
}

void Pitch::startNote (int newNoteNumber)
{
    noteStarted = true;
    TimeVariant::startNote (newNoteNumber);
    update (updateAll);
}

void Pitch::update (int code)
{
    TimeVariant::update (code);

    // The mod wheel and the controllers reach the pitch only through the LFO.
    if (code != updateAll && code != updateAftertouch && code != updatePitchWheel)
        return;

    const auto& g = *ownGroup;

    // Dead zones: within a cent of 0 is in tune, within 0.01 of 1 is exact key follow.
    auto fine = (double) g.fine->get();

    if (std::abs (fine) < 0.01)
        fine = 0.0;

    auto keyFollow = (double) g.keyFollow->get();

    if (std::abs (keyFollow - 1.0) < 0.01)
        keyFollow = 1.0;

    const auto coarse = (int) g.coarse->get();

    const auto semitones = (noteNumber - 69.0) * keyFollow + coarse + fine
                         + (double) g.afterTouchPitchDepth->get() * aftertouch
                         + (double) g.pitchWheelPitchDepth->get() * pitchWheel;

    // The first note of a module, or of a voice whose glide was cleared, starts at its own pitch.
    if (noteStarted && ! glideStarted)
    {
        currentSemitones = targetSemitones = semitones;
        glideStarted = true;
    }

    if (glideSeconds > 0.0)
    {
        if (glideStarted && semitones != targetSemitones)
            targetSemitones = semitones;

        // Every update restarts the glide from where it is, so a bend glides too.
        const auto glideSamples = glideSeconds * sampleRate;
        glideCountdown = glideSamples < (double) std::numeric_limits<int>::max() ? (int) glideSamples
                                                                                 : std::numeric_limits<int>::max();

        if (glideCountdown > 0)
            glideStep = (targetSemitones - currentSemitones) / glideCountdown;
        else
            currentSemitones = targetSemitones;
    }
    else
    {
        currentSemitones = targetSemitones = semitones;
        glideCountdown = 0;
    }
}
