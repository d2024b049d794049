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
        glideCountdown = 0;
        glideStarted = true;
    }

    if (glideSeconds > 0.0)
    {
        // The glide restarts only when it has somewhere new to go: a new note
        // or a bend moves the target and glides there from where the pitch is,
        // while a stream of unchanged wheel or aftertouch values must not keep
        // pushing the arrival back. A pitch copied from another voice still
        // glides to this target even if the target itself is unchanged.
        const auto targetMoved = glideStarted && semitones != targetSemitones;

        if (targetMoved)
            targetSemitones = semitones;

        if (targetMoved || (glideCountdown == 0 && currentSemitones != targetSemitones))
        {
            const auto glideSamples = glideSeconds * sampleRate;
            glideCountdown = glideSamples < (double) std::numeric_limits<int>::max() ? (int) glideSamples
                                                                                     : std::numeric_limits<int>::max();

            if (glideCountdown > 0)
                glideStep = (targetSemitones - currentSemitones) / glideCountdown;
            else
                currentSemitones = targetSemitones;
        }
        else if (glideCountdown > 0)
        {
            // Same arrival time, even if the current pitch was moved from outside.
            glideStep = (targetSemitones - currentSemitones) / glideCountdown;
        }
    }
    else
    {
        currentSemitones = targetSemitones = semitones;
        glideCountdown = 0;
    }
}
