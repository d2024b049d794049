#include "dsp/LiteralTables.h"
#include "dsp/MultiTableGenerator.h"
#include "dsp/SineGenerator.h"
#include "dsp/VCO.h"
#include "processor/TrivakII.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <thread>
#include <vector>

namespace
{
    using Waveform = MultiTableGenerator::Waveform;

    constexpr double buildRate = 48000.0;


    void buildLiteralSets (std::initializer_list<Waveform> waveforms, std::vector<std::vector<double>>& tables)
    {
        for (auto waveform : waveforms)
            for (auto limit : BandTableSet::harmonicLimits)
                tables.push_back (literalTable (waveform, limit, buildRate));
    }

    // The shared tables of a table length stay for the life of the process,
    // so every timed build is at a rate whose length was never built: 48 kHz
    // plus a few hertz, which costs what 48 kHz costs. Few iterations, since
    // each of them keeps its tables (about 25 MB).
    double unbuiltRate()
    {
        static int hertzAbove = 0;
        return buildRate + ++hertzAbove;
    }
}

// All sixty band tables at 48 kHz, built literally on two threads split as
// the oscillator's two workers split their generators.
static void tableBuildLiteral (benchmark::State& state)
{
    for (auto _ : state)
    {
        std::vector<std::vector<double>> first, second;
        std::thread a ([&] { buildLiteralSets ({ Waveform::saw, Waveform::square, Waveform::reverseSaw }, first); });
        std::thread b ([&] { buildLiteralSets ({ Waveform::oddHarmonics, Waveform::evenHarmonics }, second); });
        a.join();
        b.join();
        benchmark::DoNotOptimize (first.data());
        benchmark::DoNotOptimize (second.data());
    }
}
BENCHMARK (tableBuildLiteral)->Unit (benchmark::kMillisecond)->UseRealTime();

// Everything a first oscillator at (about) 48 kHz builds: the sixty band tables, the
// sine and the noise, on its two worker threads.
static void tableBuildFast (benchmark::State& state)
{
    TrivakII processor;

    for (auto _ : state)
    {
        state.PauseTiming();
        VCO vco (*processor.vcoGroups[0], 1.0);
        const auto rate = unbuiltRate();
        state.ResumeTiming();

        vco.setSampleRate (rate);
    }
}
BENCHMARK (tableBuildFast)->Unit (benchmark::kMillisecond)->UseRealTime()->Iterations (8);

// The sixty band tables (at about 48 kHz) built by a single thread.
static void tableBuildFastOneThread (benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        SawToothGenerator saw;
        const auto rate = unbuiltRate();
        state.ResumeTiming();

        saw.prepare (rate);
    }
}
BENCHMARK (tableBuildFastOneThread)->Unit (benchmark::kMillisecond)->UseRealTime()->Iterations (8);

// One oscillator playing a typical mix (sine, saw, sub, a pulse moved by its
// LFO, a little noise, jitter on) over a vibrato, per sample.
static void vcoRender (benchmark::State& state)
{
    juce::ScopedNoDenormals noDenormals;
    TrivakII processor;

    const auto set = [&processor] (const char* id, float value)
    {
        auto* parameter = processor.valueTreeState->getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    };

    set ("VCO0SineGain", 0.5f);
    set ("VCO0SawGain", 0.7f);
    set ("VCO0SubGain", 0.3f);
    set ("VCO0PWMGain", 0.4f);
    set ("VCO0PWMRate", 0.3f);
    set ("VCO0NoiseGain", 0.05f);
    set ("VCO0PhaseJitter", 1.0f);
    set ("VCO0LFODepth", 0.5f);
    set ("VCO0LFOFrequency", 3.0f);

    VCO vco (*processor.vcoGroups[0], 1.0);
    vco.setSampleRate (44100.0);
    vco.startNote (57);
    vco.update (0);

    std::vector<double> frequencies ((size_t) state.range (0)), output (frequencies.size());

    for (size_t i = 0; i < frequencies.size(); ++i)
        frequencies[i] = 220.0 * (1.0 + 0.01 * std::sin (0.05 * (double) i));

    for (auto _ : state)
    {
        for (size_t i = 0; i < frequencies.size(); ++i)
            output[i] = vco.render (frequencies[i]);

        benchmark::DoNotOptimize (output.data());
    }

    state.SetItemsProcessed (state.iterations() * state.range (0));
}
BENCHMARK (vcoRender)->Arg (512);
