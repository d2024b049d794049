#pragma once

#include "TimeVariant.h"

class TVAParameters;

// The amplifier of one layer: scales the filtered signal by the envelope, a
// level that follows key and velocity, an offset from wheel, aftertouch and
// a controller, and the tremolo LFO. Its envelope decides when the layer,
// and so the note, has finished.
class TVA : public TimeVariant
{
public:
    TVA (TVAParameters& group, double depthLimit);

    void update (int code) override;

    // The layer's output for a filtered sample. The offset moves the level,
    // not the envelope's result, so a note still starts, releases and ends
    // with its envelope whatever the wheel or controller says.
    double processSample (double x) noexcept
    {
        const auto gain = envelopeGain();
        return amplified (x, gain, lfoFactor());
    }

    // The output for a filtered sample, with this sample's envelopeGain() and
    // lfoFactor() already taken.
    double amplified (double x, double gain, double lfoFactorNow) const noexcept
    {
        const auto amplitude = gain * (level + offset) * x;
        return amplitude * lfoFactorNow;
    }

    TVAParameters& moduleGroup() const noexcept { return *ownGroup; }

private:
    TVAParameters* ownGroup;

    // The controller that this group's own "Control Number" selects.
    int selectedAmplifierController() const noexcept;

public:
    double level = 1.0;    // 0.01..1
    double offset = 0.0;   // added to the level; not clamped, so a wheel below centre can invert the layer
};
