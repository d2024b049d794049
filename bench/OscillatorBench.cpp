#include "dsp/VCO.h"
#include "processor/TrivakII.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

// One oscillator with all seven components sounding, at 48 kHz, 256 samples
// per iteration under a moving pitch. "Chained" feeds each output back into
// the next frequency, as FM between layers does, so the latency of a sample
// counts, not only its throughput. Items are samples.
namespace
{
    // The six table components of one layer's group at 0.4; noise stays as set.
    void soundAllComponents (TrivakII& processor, int layer)
    {
        for (const auto* component : { "SineGain", "OddGain", "EvenGain", "SawGain", "SubGain", "PWMGain" })
        {
            auto* p = processor.valueTreeState->getParameter ("VCO" + juce::String (layer) + component);
            p->setValueNotifyingHost (p->convertTo0to1 (0.4f));
        }
    }

    void renderOscillator (benchmark::State& state, bool chained)
    {
        juce::ScopedNoDenormals noDenormals;
        {
            TrivakII processor;
            VCO vco (*processor.vcoGroups[0], 1.0);
            vco.setSampleRate (48000.0);

            soundAllComponents (processor, 0);
            vco.update (0);

            vco.startNote (60);
            auto frequencyHz = 261.0, out = 0.0;

            for (auto _ : state)
            {
                for (int k = 0; k < 256; ++k)
                {
                    frequencyHz = frequencyHz > 300.0 ? 261.0 : frequencyHz + 0.01;
                    out = vco.render (chained ? frequencyHz + 100.0 * out : frequencyHz);
                }

                benchmark::DoNotOptimize (out);
            }

            state.SetItemsProcessed (state.iterations() * 256);
        }
    }
}

BENCHMARK_CAPTURE (renderOscillator, free, false);
BENCHMARK_CAPTURE (renderOscillator, chained, true);

// The 64 oscillators of the full-load benchmark (16 notes, 36 to 81 in steps
// of 3, four layers each, all seven components) and nothing else, in the
// engine's order: voice after voice in runs of 64 samples, each layer's run
// in turn (phases and table lines, reads, mix). Their table reads then miss
// the caches as they do in the full load, so this is what the oscillators
// alone cost there. Items are samples of all
// 64; the real-time factor is reported as a counter.
static void renderSixtyFourOscillators (benchmark::State& state)
{
    juce::ScopedNoDenormals noDenormals;
    TrivakII processor;

    for (int layer = 0; layer < 4; ++layer)
    {
        soundAllComponents (processor, layer);
        auto* noise = processor.valueTreeState->getParameter ("VCO" + juce::String (layer) + "NoiseGain");
        noise->setValueNotifyingHost (noise->convertTo0to1 (0.05f));
    }

    constexpr int voices = 16, layers = 4, blockSize = 256;
    std::vector<std::unique_ptr<VCO>> oscillators;
    std::vector<double> frequencies;

    for (int v = 0; v < voices; ++v)
    {
        for (int layer = 0; layer < layers; ++layer)
        {
            oscillators.push_back (std::make_unique<VCO> (*processor.vcoGroups[(size_t) layer], 1.0));
            auto& vco = *oscillators.back();
            vco.setSampleRate (48000.0);
            vco.update (0);
            vco.startNote (36 + 3 * v);
        }

        frequencies.push_back (440.0 * std::exp2 ((36 + 3 * v - 69) / 12.0));
    }

    auto out = 0.0, detune = 0.0;
    VCO::Chunk chunk;
    std::array<double, VCO::maxChunkSamples> runFrequencies {};

    for (auto _ : state)
    {
        for (int v = 0; v < voices; ++v)
        {
            for (int start = 0; start < blockSize; start += VCO::maxChunkSamples)
            {
                const auto count = std::min (VCO::maxChunkSamples, blockSize - start);

                for (int k = 0; k < count; ++k)
                {
                    detune = detune > 1.0 ? 0.0 : detune + 0.0001;
                    runFrequencies[(size_t) k] = frequencies[(size_t) v] + detune;
                }

                for (int layer = 0; layer < layers; ++layer)
                {
                    auto& vco = *oscillators[(size_t) (v * layers + layer)];

                    for (int k = 0; k < count; ++k)
                        vco.prepareSample (chunk, k, runFrequencies[(size_t) k]);

                    vco.readChunk (chunk, count);

                    for (int k = 0; k < count; ++k)
                        out += vco.mixSample (chunk, k);
                }
            }
        }

        benchmark::DoNotOptimize (out);
    }

    state.SetItemsProcessed (state.iterations() * blockSize);
    state.counters["realtime"] = benchmark::Counter ((double) state.iterations() * blockSize / 48000.0,
                                                     benchmark::Counter::kIsRate);
}

BENCHMARK (renderSixtyFourOscillators)->MinTime (0.5);
