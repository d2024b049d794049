#pragma once

#include "dsp/MultiTableGenerator.h"

#include <juce_core/juce_core.h>

#include <cmath>
#include <vector>

// One band-limited table summed on its own, partial by partial, with a C
// library sine per partial per sample: the definition the shared build must
// reproduce bit for bit, and the baseline its speed is measured against.
inline std::vector<double> literalTable (MultiTableGenerator::Waveform waveform, int limit, double sampleRate)
{
    const auto length = (int) sampleRate;
    const auto step = juce::MathConstants<double>::twoPi / sampleRate;
    std::vector<double> table ((size_t) length);
    auto x = 0.0;

    for (auto& sample : table)
    {
        auto sum = 0.0;

        switch (waveform)
        {
            case MultiTableGenerator::Waveform::square:
                for (int k = 1; k <= limit; k += 2)
                    sum += std::sin (k * x) / k;
                sample = sum * 1.2732395447351628;
                break;

            case MultiTableGenerator::Waveform::saw:
            case MultiTableGenerator::Waveform::reverseSaw:
            {
                auto sign = -1.0;

                for (int k = 1; k < limit; ++k, sign = -sign)
                    sum += sign * std::sin (k * x) / k;

                sample = waveform == MultiTableGenerator::Waveform::saw ? sum * -0.6366197723675814 : sum * 0.6366197723675814 - 0.5;
                break;
            }

            case MultiTableGenerator::Waveform::evenHarmonics:
                for (int k = 3; k < limit; k += 2)
                    sum += std::sin (k * x) / k;
                sample = sum * 3.0;
                break;

            case MultiTableGenerator::Waveform::oddHarmonics:
                for (int k = 2; k < limit; k += 2)
                    sum += std::sin (k * x) / k;
                sample = sum * 2.0;
                break;
        }

        x += step;
    }

    return table;
}
