#pragma once

#include "TestHelpers.h"

#include <vector>

namespace testing_support
{
    struct MidiEvent
    {
        int sample;
        juce::MidiMessage message;
    };

    struct Rendered
    {
        std::vector<float> left, right;
    };

    // Renders `samples` samples through the processor in blocks, with the
    // events placed at their sample positions.
    inline Rendered render (TrivakII& processor, int samples, const std::vector<MidiEvent>& events, int blockSize = 256)
    {
        Rendered out;
        out.left.reserve ((size_t) samples);
        out.right.reserve ((size_t) samples);
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;

        for (int start = 0; start < samples; start += blockSize)
        {
            const auto length = std::min (blockSize, samples - start);
            buffer.setSize (2, length, false, false, true);
            midi.clear();

            for (const auto& e : events)
                if (e.sample >= start && e.sample < start + length)
                    midi.addEvent (e.message, e.sample - start);

            processor.processBlock (buffer, midi);

            for (int i = 0; i < length; ++i)
            {
                out.left.push_back (buffer.getSample (0, i));
                out.right.push_back (buffer.getSample (1, i));
            }
        }

        return out;
    }

    inline juce::MidiMessage on (int note, int velocity = 100, int channel = 1)
    {
        return juce::MidiMessage::noteOn (channel, note, (juce::uint8) velocity);
    }

    inline juce::MidiMessage off (int note, int channel = 1)
    {
        return juce::MidiMessage::noteOff (channel, note);
    }

    inline float peak (const std::vector<float>& x, size_t from = 0, size_t to = SIZE_MAX)
    {
        auto p = 0.0f;
        for (size_t i = from; i < std::min (to, x.size()); ++i)
            p = std::max (p, std::abs (x[i]));
        return p;
    }

    // Frequency from the count and spacing of rising zero crossings.
    inline double frequencyOf (const std::vector<float>& x, double sampleRate, size_t from, size_t to)
    {
        double first = -1.0, last = -1.0;
        int crossings = 0;

        for (size_t i = from + 1; i < std::min (to, x.size()); ++i)
        {
            if (x[i - 1] < 0.0f && x[i] >= 0.0f)
            {
                const auto t = (double) (i - 1) + (double) x[i - 1] / (double) (x[i - 1] - x[i]);

                if (first < 0.0)
                    first = t;
                else
                    ++crossings;

                last = t;
            }
        }

        return crossings > 0 ? sampleRate * crossings / (last - first) : 0.0;
    }
}
