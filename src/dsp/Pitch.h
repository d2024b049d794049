#pragma once

#include "TimeVariant.h"

class PitchParameters;

// The pitch of one layer in semitones relative to note 69 (440 Hz): coarse
// and fine tuning, key follow, wheel and aftertouch bends, a portamento glide
// between the notes of a voice, the pitch envelope and the vibrato LFO. The
// voice asks for the semitones every sample and turns them into hertz.
class Pitch : public TimeVariant
{
public:
    Pitch (PitchParameters& group, double depthLimit);

    void startNote (int newNoteNumber) override;
    void update (int code) override;

    // The semitones to play for this sample: envelope, vibrato and the
    // current glide value; then the glide moves one step.
    double nextSemitones() noexcept
    {
        return nextSemitones (lfoValue());
    }

    // nextSemitones() with this sample's LFO value, lfoValue(), already taken.
    double nextSemitones (double lfoSemitones) noexcept
    {
        // The envelope bends away from the played pitch and back to it at the
        // sustain level; once finished it rests at its end level, 0.
        auto envelopeSemitones = 0.0;

        if (! noEnvelope)
        {
            const auto sustain = (double) envelope.parameters.sustainLevel;

            if (! envelope.isIdle())
                envelopeSemitones = ((double) envelope.nextSample() - sustain) * envelopeDepth;
            else if (envelope.parameters.releaseSeconds > 0.0f)
                envelopeSemitones = -sustain * envelopeDepth;
        }

        const auto semitones = lfoSemitones + currentSemitones + envelopeSemitones;

        if (glideCountdown > 0)
        {
            currentSemitones += glideStep;

            // The last step lands exactly, whatever the steps summed to.
            if (--glideCountdown == 0)
                currentSemitones = targetSemitones;
        }

        return semitones;
    }

    PitchParameters& moduleGroup() const noexcept { return *ownGroup; }

private:
    PitchParameters* ownGroup;

public:
    double currentSemitones = 0.0;   // the gliding value actually played
    double targetSemitones = 0.0;    // the value of the current note
    double glideSeconds = 0.0;       // portamento time, set by the voice
    double glideStep = 0.0;          // semitones per sample while gliding
    bool glideStarted = false;       // false until the first note, and again after the voice clears it
    bool noteStarted = false;        // a note has started on this module
    int glideCountdown = 0;          // samples left in the glide
};
