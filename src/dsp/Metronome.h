#pragma once

#include "NoiseSource.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <cstdint>

// A 10 ms burst of white noise on every beat, added after the reverb.
class Metronome
{
public:
    void prepare (double sampleRate);
    void setTempo (double bpm);

    // Adds the clicks to channels 0 and 1 of the range.
    void process (juce::AudioBuffer<float>& buffer, int startSample, int numSamples) noexcept;

    NoiseSource noise;
    double tempo = 120.0;
    double clickGain = 0.3;
    double clickSeconds = 0.01;
    std::uint32_t clickCounter = 0, beatCounter = 0;
    std::uint32_t clickLength = 4410;    // samples
    std::uint32_t beatInterval = 22050;  // samples
    double sampleRate = 44100.0;
    juce::CriticalSection lock;
};
