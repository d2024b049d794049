#include "processor/TrivakII.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <vector>

// Whole-processor renders at 48 kHz in 256-sample blocks with 16 notes
// sounding. Items are samples; the real-time factor (seconds of audio per
// CPU second) is reported as a counter.
namespace
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 256;

    void set (TrivakII& processor, const juce::String& id, float value)
    {
        auto* p = processor.valueTreeState->getParameter (id);
        p->setValueNotifyingHost (p->convertTo0to1 (value));
    }

    // Every layer active with all seven components, the filter envelope and
    // all LFOs moving, FM and ring modulation between the layers.
    void fullLoad (TrivakII& processor)
    {
        for (int layer = 0; layer < 4; ++layer)
        {
            const auto n = juce::String (layer);
            set (processor, "SynthVoice" + n + "Depth", 0.8f);
            set (processor, "SynthVoice" + n + "BalLFODepth", 0.5f);

            for (const auto* component : { "SineGain", "OddGain", "EvenGain", "SawGain", "SubGain", "PWMGain" })
                set (processor, "VCO" + n + component, 0.4f);

            set (processor, "VCO" + n + "NoiseGain", 0.05f);

            for (const auto* module : { "PITCH", "VCO", "TVF", "TVA" })
            {
                set (processor, juce::String (module) + n + "LFODepth", 0.2f);
                set (processor, juce::String (module) + n + "LFOFrequency", 2.0f + (float) layer);
            }

            set (processor, "TVF" + n + "Frequency", 2.0f);
            set (processor, "TVF" + n + "Resonance", 4.0f);
            set (processor, "TVF" + n + "Depth", 0.8f);
            set (processor, "TVF" + n + "Attack", 2.0f);
            set (processor, "TVF" + n + "Decay", 3.0f);
            set (processor, "TVF" + n + "Sustain", 0.3f);
            set (processor, "TVF" + n + "MidGain", 6.0f);
            set (processor, "TVF" + n + "MidFrequency", 1.5f);
            set (processor, "TVF" + n + "LowCutFrequency", 0.5f);
        }

        for (int j = 0; j < 3; ++j)
        {
            set (processor, "SynthVoice" + juce::String (j) + "FMDepth", 300.0f);
            set (processor, "SynthVoice" + juce::String (j) + "RingDepth", 0.3f);
        }

        set (processor, "SynthPANLFOFrequency", 0.5f);
    }

    void renderSixteenNotes (benchmark::State& state, bool loaded)
    {
        juce::ScopedNoDenormals noDenormals;
        TrivakII processor;
        processor.prepareToPlay (sampleRate, blockSize);

        if (loaded)
            fullLoad (processor);

        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;

        for (int i = 0; i < 16; ++i)
            midi.addEvent (juce::MidiMessage::noteOn (1, 36 + 3 * i, (juce::uint8) 100), 0);

        processor.processBlock (buffer, midi);
        midi.clear();

        for (auto _ : state)
        {
            processor.processBlock (buffer, midi);
            benchmark::DoNotOptimize (buffer.getReadPointer (0));
        }

        state.SetItemsProcessed (state.iterations() * blockSize);
        state.counters["realtime"] = benchmark::Counter ((double) state.iterations() * blockSize / sampleRate,
                                                         benchmark::Counter::kIsRate);
    }
}

static void renderDefaultSound (benchmark::State& state) { renderSixteenNotes (state, false); }
static void renderFullLoad (benchmark::State& state) { renderSixteenNotes (state, true); }

// Long enough per repetition that the filter envelopes stay in motion.
BENCHMARK (renderDefaultSound)->MinTime (0.5);
BENCHMARK (renderFullLoad)->MinTime (0.5);

namespace
{
    // The full load in which every 40th block ends the 16 notes and strikes
    // 16 new ones at once (all voices restart, their old notes fading under
    // the new ones), alternating between two chords a semitone apart.
    class StrikingFullLoad
    {
    public:
        // With strikes off, the first 16 notes are held throughout.
        explicit StrikingFullLoad (bool strikesOn = true) : striking (strikesOn)
        {
            processor.prepareToPlay (sampleRate, blockSize);
            fullLoad (processor);
            strike();
            processor.processBlock (buffer, midi);
        }

        static constexpr int blocksPerStrike = 40;

        // Renders the next block; returns its wall time in microseconds.
        double renderBlock()
        {
            midi.clear();

            if (++block % blocksPerStrike == 0 && striking)
            {
                for (int i = 0; i < 16; ++i)
                    midi.addEvent (juce::MidiMessage::noteOff (1, heldRoot + 3 * i), 0);

                heldRoot = heldRoot == 36 ? 37 : 36;
                strike();
            }

            const auto start = std::chrono::steady_clock::now();
            processor.processBlock (buffer, midi);
            const auto end = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize (buffer.getReadPointer (0));
            return std::chrono::duration<double, std::micro> (end - start).count();
        }

        // Whether the block with this number (from 1) strikes.
        static bool strikes (size_t blockNumber) { return blockNumber % blocksPerStrike == 0; }

    private:
        void strike()
        {
            for (int i = 0; i < 16; ++i)
                midi.addEvent (juce::MidiMessage::noteOn (1, heldRoot + 3 * i, (juce::uint8) 100), 0);
        }

        const bool striking;
        TrivakII processor;
        juce::AudioBuffer<float> buffer { 2, blockSize };
        juce::MidiBuffer midi;
        int block = 0, heldRoot = 36;
    };

    // 400 blocks of the full load (with or without strikes) rendered five
    // times, each time by a new processor: each block's fastest time in
    // microseconds. A stall of the machine seldom hits the same block twice.
    std::vector<double> fastestOfFiveRenders (bool strikes)
    {
        std::vector<double> fastest (400, std::numeric_limits<double>::max());

        for (int r = 0; r < 5; ++r)
        {
            StrikingFullLoad load (strikes);

            for (auto& time : fastest)
                time = std::min (time, load.renderBlock());
        }

        return fastest;
    }

    double medianOf (std::vector<double> values)
    {
        std::nth_element (values.begin(), values.begin() + (std::ptrdiff_t) (values.size() / 2), values.end());
        return values[values.size() / 2];
    }
}

// How evenly the full load's blocks take their time on the clock. Each
// iteration is one block; the counters give the median, the 99th percentile
// and the longest block in microseconds, the longest over the median, and
// the longest block's number and whether it strikes.
static void fullLoadBlockSpread (benchmark::State& state)
{
    juce::ScopedNoDenormals noDenormals;
    StrikingFullLoad load;
    std::vector<double> microseconds;
    microseconds.reserve (1 << 20);

    for (auto _ : state)
    {
        const auto time = load.renderBlock();

        if (microseconds.size() < microseconds.capacity())
            microseconds.push_back (time);
    }

    if (microseconds.empty())
        return;

    const auto longest = (size_t) (std::max_element (microseconds.begin(), microseconds.end()) - microseconds.begin());
    state.counters["longest_block_number"] = (double) (longest + 1);
    state.counters["longest_block_strikes"] = StrikingFullLoad::strikes (longest + 1) ? 1.0 : 0.0;

    std::sort (microseconds.begin(), microseconds.end());
    const auto at = [&microseconds] (double fraction) { return microseconds[(size_t) (fraction * (double) (microseconds.size() - 1))]; };
    state.counters["median_us"] = at (0.5);
    state.counters["p99_us"] = at (0.99);
    state.counters["longest_us"] = microseconds.back();
    state.counters["longest_over_median"] = microseconds.back() / at (0.5);
}

BENCHMARK (fullLoadBlockSpread)->MinTime (2.0);

// The machine's own spread, for comparison with fullLoadBlockSpread: the
// same arithmetic (about 1 ms of it) in every iteration, timed alike. Its
// longest item over its median is what stalls of this machine alone do.
static void fixedWorkSpread (benchmark::State& state)
{
    std::vector<double> microseconds;
    microseconds.reserve (1 << 20);

    for (auto _ : state)
    {
        auto x = 1.0;
        const auto start = std::chrono::steady_clock::now();

        for (int k = 0; k < 600000; ++k)
            x = x * 1.0000001 + 1.0e-9;

        const auto end = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize (x);

        if (microseconds.size() < microseconds.capacity())
            microseconds.push_back (std::chrono::duration<double, std::micro> (end - start).count());
    }

    const auto median = medianOf (microseconds);
    const auto longest = *std::max_element (microseconds.begin(), microseconds.end());
    state.counters["median_us"] = median;
    state.counters["longest_us"] = longest;
    state.counters["longest_over_median"] = longest / median;
}

BENCHMARK (fixedWorkSpread)->MinTime (2.0);

// The worst block's own cost. This machine is shared: a loop of fixed work
// here has single items that take 2 to 20 times its median, so the longest
// block on the clock says more about the machine than about the engine.
// The same 400 blocks (ten strikes) are rendered five times, each time by a
// new processor; each block's fastest of the five is its own cost, since a
// stall of the machine seldom hits the same block twice. Counters: the
// median and longest of those costs, their ratio, and the longest block's
// number and whether it strikes.
static void fullLoadWorstBlockOwnCost (benchmark::State& state)
{
    juce::ScopedNoDenormals noDenormals;

    for (auto _ : state)
    {
        const auto fastest = fastestOfFiveRenders (true);
        const auto median = medianOf (fastest);
        const auto longest = (size_t) (std::max_element (fastest.begin(), fastest.end()) - fastest.begin());
        state.counters["median_us"] = median;
        state.counters["longest_us"] = fastest[longest];
        state.counters["longest_over_median"] = fastest[longest] / median;
        state.counters["longest_block_number"] = (double) (longest + 1);
        state.counters["longest_block_strikes"] = StrikingFullLoad::strikes (longest + 1) ? 1.0 : 0.0;
    }
}

BENCHMARK (fullLoadWorstBlockOwnCost)->Iterations (1)->Unit (benchmark::kSecond);

// The full load's block cost with the machine's stalls left out, for
// comparing builds whose difference is smaller than this machine's noise:
// 400 blocks of 16 held notes, rendered five times by new processors; the
// median over the blocks of each block's fastest time, in microseconds, and
// the real-time factor it gives.
static void fullLoadFastestOfFive (benchmark::State& state)
{
    juce::ScopedNoDenormals noDenormals;

    for (auto _ : state)
    {
        const auto median = medianOf (fastestOfFiveRenders (false));
        state.counters["median_us"] = median;
        state.counters["realtime"] = 1.0e6 * blockSize / sampleRate / median;
    }
}

BENCHMARK (fullLoadFastestOfFive)->Iterations (1)->Unit (benchmark::kSecond);

// What a MIDI program change costs the block that carries it: loading a
// factory sound file from the folder's program list on the audio thread,
// with 16 notes sounding. Alternates between two sounds so every block
// loads; compare with renderDefaultSound's plain block.
static void programChangeBlock (benchmark::State& state)
{
    juce::ScopedNoDenormals noDenormals;
    TrivakII processor;
    processor.prepareToPlay (sampleRate, blockSize);
    processor.loadSound (juce::File (FACTORY_SOUNDS_DIR).getChildFile ("08 Warm Pad.xsnd"));

    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;

    for (int i = 0; i < 16; ++i)
        midi.addEvent (juce::MidiMessage::noteOn (1, 36 + 3 * i, (juce::uint8) 100), 0);

    processor.processBlock (buffer, midi);
    auto program = 0;

    for (auto _ : state)
    {
        midi.clear();
        midi.addEvent (juce::MidiMessage::programChange (1, program), 0);
        program = program == 0 ? 1 : 0;
        processor.processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }
}

BENCHMARK (programChangeBlock)->MinTime (0.5);
