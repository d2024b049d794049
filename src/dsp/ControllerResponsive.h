#pragma once

#include <array>

// The performance state of the note a voice module plays, and the interface
// through which the voice drives every module. The voice writes the members
// directly and then calls update() with a code saying what changed.
class ControllerResponsive
{
public:
    // Codes handed to update(); any other number n means "controller n moved".
    static constexpr int updateAll = 0;
    static constexpr int updateModWheel = 1;
    static constexpr int updateAftertouch = 254;
    static constexpr int updatePitchWheel = 255;

    virtual ~ControllerResponsive() = default;

    virtual void startNote (int newNoteNumber)
    {
        noteOn = true;
        noteNumber = (double) (float) newNoteNumber;
    }

    virtual void stopNote (double newReleaseVelocity)
    {
        releaseVelocity = newReleaseVelocity;
        noteOn = false;
    }

    // Recompute from the parameters; called under the owning voice's lock.
    virtual void update (int code) = 0;

    virtual void setSampleRate (double) {}

    double noteNumber = 69.0;
    double velocity = 0.0;          // 0..1
    double releaseVelocity = 0.0;   // 0..1
    double modWheel = 0.0;          // controller 1 / 127
    double pitchWheel = 0.0;        // (wheel - 8192) / 8192
    double aftertouch = 0.0;        // pressure / 127
    std::array<double, 128> controllerValues {};   // value / 127; controller 1 only sets modWheel
    bool noteOn = false;
};
