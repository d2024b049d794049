#pragma once

#include "TimeVariant.h"

#include <array>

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
        const auto amplitude = gain * (level + offset) * x;
        return amplitude * lfoFactor();
    }

    // processSample() for a run of samples, in two steps that give its bits:
    // prepareSample moves the envelope and the LFO of every sample first
    // (advanceLfo (1.0) stands for a silent sample); amplifySample then scales.
    static constexpr int maxChunkSamples = 64;

    struct Chunk
    {
        std::array<double, maxChunkSamples> gain, lfo;
    };

    void prepareSample (Chunk& chunk, int sampleIndex) noexcept
    {
        const auto n = (size_t) sampleIndex;
        chunk.gain[n] = envelopeGain() * (level + offset);
        chunk.lfo[n] = lfoFactor();
    }

    static double amplifySample (const Chunk& chunk, int sampleIndex, double x) noexcept
    {
        const auto n = (size_t) sampleIndex;
        return chunk.gain[n] * x * chunk.lfo[n];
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
