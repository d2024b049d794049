#include "dsp/VCO.h"
#include "processor/TrivakII.h"

#include <benchmark/benchmark.h>

// One oscillator with all seven components sounding, at 48 kHz, 256 samples
// per iteration under a moving pitch. "Chained" feeds each output back into
// the next frequency, as FM between layers does, so the latency of a sample
// counts, not only its throughput. Items are samples.
namespace
{
    void renderOscillator (benchmark::State& state, bool chained)
    {
        juce::ScopedNoDenormals noDenormals;
        {
            TrivakII processor;
            VCO vco (*processor.vcoGroups[0], 1.0);
            vco.setSampleRate (48000.0);

            for (const auto* component : { "SineGain", "OddGain", "EvenGain", "SawGain", "SubGain", "PWMGain" })
            {
                auto* p = processor.valueTreeState->getParameter (juce::String ("VCO0") + component);
                p->setValueNotifyingHost (p->convertTo0to1 (0.4f));
                vco.update (0);
            }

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
