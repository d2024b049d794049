#include "editor/TrivakIIAudioProcessorEditor.h"
#include "processor/TrivakII.h"
#include "synth/SynthVoice.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

// Live playing at a 64-sample buffer (1.33 ms at 48 kHz) while the host or
// the user does something else on another thread, as in a real session: one
// thread renders blocks at the pace of the audio device with 8 notes held,
// the message thread acts every 20 ms. What matters is the worst blocks, so
// each case reports the median, the 99.9th percentile and the longest block
// in microseconds. Run it on a quiet machine and compare the cases with the
// "nothing" row of the same run.
namespace
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 64;
    constexpr double seconds = 6.0;

    enum Beside { nothing, hostSaves, hostRestores, soundLoads, midiProgramChanges, hostProgramChanges, editorOpenClose };

    const char* const names[] { "nothing", "host state saves", "host state restores", "sound loads",
                                "MIDI program changes", "host program changes", "editor open/close" };

    void blocksBeside (benchmark::State& state)
    {
        const auto beside = (Beside) state.range (0);
        const auto sounds = juce::File (FACTORY_SOUNDS_DIR);

        if (beside == editorOpenClose && juce::Desktop::getInstance().getDisplays().displays.isEmpty())
        {
            state.SkipWithError ("no display for the editor");
            return;
        }

        for (auto _ : state)
        {
            TrivakII processor;
            processor.prepareToPlay (sampleRate, blockSize);
            processor.loadSound (sounds.getChildFile ("08 Warm Pad.xsnd"));

            juce::MemoryBlock session;
            processor.getStateInformation (session);

            std::atomic<bool> running { true };
            std::atomic<int> programChangesRequested { 0 };
            std::vector<double> blockMicroseconds;
            blockMicroseconds.reserve ((size_t) (seconds * sampleRate / blockSize) + 16);

            std::thread audio ([&]
            {
                juce::AudioBuffer<float> buffer (2, blockSize);
                juce::MidiBuffer midi;
                midi.ensureSize (256);
                auto program = 0;
                const auto period = std::chrono::duration<double> (blockSize / sampleRate);
                auto deadline = std::chrono::steady_clock::now();

                for (int block = 0; running; ++block)
                {
                    midi.clear();

                    // Eight notes held all the time: struck again now and then,
                    // so voices start as well as sustain, and at once after a
                    // sound change has ended them, so every case renders as
                    // many notes as the quiet one.
                    const auto silent = std::none_of (processor.voices.begin(), processor.voices.end(),
                                                      [] (auto* voice) { return voice->isVoiceActive(); });

                    if (block % 50 == 0 || silent)
                        for (int n = 0; n < 8; ++n)
                            midi.addEvent (juce::MidiMessage::noteOn (1, 48 + 3 * n, (juce::uint8) 90), n);

                    if (programChangesRequested.exchange (0) > 0)
                    {
                        midi.addEvent (juce::MidiMessage::programChange (1, program), 0);
                        program = (program + 1) % 4;
                    }

                    const auto start = std::chrono::steady_clock::now();
                    processor.processBlock (buffer, midi);
                    const auto end = std::chrono::steady_clock::now();
                    blockMicroseconds.push_back (std::chrono::duration<double, std::micro> (end - start).count());

                    deadline += std::chrono::duration_cast<std::chrono::steady_clock::duration> (period);
                    std::this_thread::sleep_until (deadline);
                }
            });

            const auto until = juce::Time::getMillisecondCounterHiRes() + seconds * 1000.0;
            auto program = 0;

            while (juce::Time::getMillisecondCounterHiRes() < until)
            {
                switch (beside)
                {
                    case nothing: break;
                    case hostSaves: { juce::MemoryBlock saved; processor.getStateInformation (saved); break; }
                    case hostRestores: processor.setStateInformation (session.getData(), (int) session.getSize()); break;
                    case soundLoads: processor.loadSound (sounds.getChildFile (program++ % 2 == 0 ? "05 Sync Lead.xsnd" : "08 Warm Pad.xsnd")); break;
                    case midiProgramChanges: ++programChangesRequested; break;
                    case hostProgramChanges: processor.setCurrentProgram (program++ % 4); break;
                    case editorOpenClose:
                    {
                        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
                        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
                        editor.reset();   // tells the processor itself
                        break;
                    }
                }

                juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
            }

            running = false;
            audio.join();

            auto sorted = blockMicroseconds;
            std::sort (sorted.begin(), sorted.end());
            const auto at = [&sorted] (double q) { return sorted[std::min (sorted.size() - 1, (size_t) (q * (double) sorted.size()))]; };

            state.counters["median_us"] = at (0.5);
            state.counters["p99.9_us"] = at (0.999);
            state.counters["longest_us"] = sorted.back();
            state.counters["blocks"] = (double) sorted.size();
            std::printf ("%-22s median %7.1f us   99.9th %8.1f us   longest %8.1f us   (%zu blocks of %d samples)\n",
                         names[beside], at (0.5), at (0.999), sorted.back(), sorted.size(), blockSize);
        }
    }
}

BENCHMARK (blocksBeside)->DenseRange (nothing, editorOpenClose)->Iterations (1)->Unit (benchmark::kMillisecond)->UseRealTime();
