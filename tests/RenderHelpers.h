#pragma once

#include "TestHelpers.h"

#include <cmath>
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

    // The events that fall within [start, start + length), placed relative to start.
    inline std::vector<MidiEvent> eventsWithin (const std::vector<MidiEvent>& events, int start, int length)
    {
        std::vector<MidiEvent> within;

        for (const auto& e : events)
            if (e.sample >= start && e.sample < start + length)
                within.push_back ({ e.sample - start, e.message });

        return within;
    }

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

    // The click measure. A click is what an event adds above the tones it
    // interrupts: the output is high-passed at 6 kHz (4th-order Butterworth,
    // two bilinear sections with the Butterworth Qs) and the peak of that
    // band is taken from 1 ms before to 3 ms after the event. The filter
    // keeps -38 dB of a 2 kHz tone and -62 dB of a 1 kHz one, so with the
    // tones of a test below that, what stays in the band is the step or
    // corner the event put into the wave.
    class ClickMeter
    {
    public:
        ClickMeter (const Rendered& out, double rate)
            : sampleRate (rate), left (highBand (out.left, rate)), right (highBand (out.right, rate)) {}

        double peakAround (int eventSample) const
        {
            const auto from = (size_t) std::max (0, eventSample - (int) (0.001 * sampleRate));
            const auto to = (size_t) eventSample + (size_t) (0.003 * sampleRate);
            auto p = 0.0;

            for (size_t i = from; i < std::min (to, left.size()); ++i)
                p = std::max ({ p, std::abs (left[i]), std::abs (right[i]) });

            return p;
        }

    private:
        static std::vector<double> highBand (const std::vector<float>& x, double rate)
        {
            std::vector<double> y (x.begin(), x.end());

            for (const auto q : { 0.5411961001461969, 1.3065629648763766 })
            {
                const auto w = juce::MathConstants<double>::twoPi * 6000.0 / rate;
                const auto alpha = std::sin (w) / (2.0 * q), c = std::cos (w), a0 = 1.0 + alpha;
                const auto b0 = 0.5 * (1.0 + c) / a0, b1 = -(1.0 + c) / a0, a1 = -2.0 * c / a0, a2 = (1.0 - alpha) / a0;
                auto x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;

                for (auto& v : y)
                {
                    const auto out = b0 * v + b1 * x1 + b0 * x2 - a1 * y1 - a2 * y2;
                    x2 = x1, x1 = v, y2 = y1, y1 = out;
                    v = out;
                }
            }

            return y;
        }

        double sampleRate;
        std::vector<double> left, right;
    };

    // The yardstick of the click measure: a clean note start, the default
    // sine at velocity 100, with the phase jitter off so that it repeats.
    inline double cleanNoteStartClick (double sampleRate, int note = 69)
    {
        TrivakII processor;
        processor.prepareToPlay (sampleRate, 256);
        setParameter (processor, "VCO0PhaseJitter", 0.0f);
        const auto start = (int) (0.1 * sampleRate);
        const auto out = render (processor, start + (int) (0.05 * sampleRate), { { start, on (note, 100) } });
        return ClickMeter (out, sampleRate).peakAround (start);
    }

    inline double decibels (double ratio) { return 20.0 * std::log10 (std::max (ratio, 1.0e-12)); }

    // The offset of a stretch of signal: its mean under a Hann window, so
    // that a tone that does not fit the stretch a whole number of times adds
    // next to nothing (the plain mean of a 65 Hz sine over one second can
    // read -50 dBFS).
    inline double dcOffset (const std::vector<float>& x, size_t from, size_t to)
    {
        to = std::min (to, x.size());
        auto sum = 0.0, weights = 0.0;

        for (size_t i = from; i < to; ++i)
        {
            const auto w = 0.5 - 0.5 * std::cos (juce::MathConstants<double>::twoPi * (double) (i - from) / (double) (to - from));
            sum += w * (double) x[i];
            weights += w;
        }

        return weights > 0.0 ? sum / weights : 0.0;
    }
}
