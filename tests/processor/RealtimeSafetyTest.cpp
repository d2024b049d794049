#include "RenderHelpers.h"

#include <atomic>
#include <cstdlib>
#include <new>
#include <thread>

// Counts heap allocations made by one chosen thread while counting is on.
namespace
{
    std::atomic<bool> counting { false };
    std::atomic<std::thread::id> countedThread;
    std::atomic<int> allocations { 0 };

    void noteAllocation()
    {
        if (counting.load (std::memory_order_relaxed) && std::this_thread::get_id() == countedThread.load())
            ++allocations;
    }

    struct AllocationCounter
    {
        AllocationCounter()
        {
            allocations = 0;
            countedThread = std::this_thread::get_id();
            counting = true;
        }

        ~AllocationCounter() { counting = false; }
    };
}

void* operator new (std::size_t size)
{
    noteAllocation();

    if (auto* p = std::malloc (size == 0 ? 1 : size))
        return p;

    throw std::bad_alloc();
}

// The replacements pair malloc with free throughout; GCC cannot see that
// through the replaced operators and warns at every call site.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new[] (std::size_t size) { return operator new (size); }

// The nothrow forms are freed by the plain delete below, so they must come
// from malloc as well.
void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    noteAllocation();
    return std::malloc (size == 0 ? 1 : size);
}

void* operator new[] (std::size_t size, const std::nothrow_t& tag) noexcept { return operator new (size, tag); }
void operator delete (void* p) noexcept { std::free (p); }
void operator delete[] (void* p) noexcept { std::free (p); }
void operator delete (void* p, std::size_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t) noexcept { std::free (p); }

using namespace testing_support;

TEST (RealtimeSafety, ProcessBlockAllocatesNothingWhileNotesPlayAndParametersMove)
{
    TrivakII processor;
    processor.prepareToPlay (48000.0, 256);

    // A busy sound: every layer and component, moving LFOs, FM and ring
    // modulation, chorus, delay and reverb.
    for (int layer = 0; layer < 4; ++layer)
    {
        const auto n = juce::String (layer);
        setParameter (processor, "SynthVoice" + n + "Depth", 0.7f);
        setParameter (processor, "VCO" + n + "SawGain", 0.5f);
        setParameter (processor, "VCO" + n + "PWMGain", 0.5f);
        setParameter (processor, "VCO" + n + "NoiseGain", 0.1f);
        setParameter (processor, "TVF" + n + "Depth", 0.5f);
        setParameter (processor, "TVF" + n + "LFODepth", 0.3f);
        setParameter (processor, "TVF" + n + "LFOFrequency", 3.0f);
        setParameter (processor, "PITCH" + n + "LFODepth", 0.2f);
    }

    setParameter (processor, "SynthVoice0FMDepth", 500.0f);
    setParameter (processor, "SynthVoice1RingDepth", 0.5f);
    setParameter (processor, "SynthChorusMix", 0.3f);
    setParameter (processor, "SynthDelayMix", 0.3f);
    setParameter (processor, "SynthReverbMix", 0.3f);
    setParameter (processor, "SynthMetronomOn", 1.0f);

    // Warm up: the first notes and the deferred effect updates.
    render (processor, 48000, { { 0, on (60) }, { 100, on (64) } });

    juce::AudioBuffer<float> buffer (2, 256);
    juce::MidiBuffer midi;
    midi.ensureSize (1024);
    auto* cutoff = processor.valueTreeState->getParameter ("TVF1Frequency");
    auto* delayTime = processor.valueTreeState->getParameter ("SynthDelayLeftTime");

    AllocationCounter counter;

    for (int block = 0; block < 400; ++block)
    {
        midi.clear();

        if (block % 10 == 0)
            midi.addEvent (on (48 + block % 37, 90), block % 200);

        if (block % 10 == 5)
            midi.addEvent (off (48 + (block - 5) % 37), 17);

        // Notes held for good fill all sixteen voices, so that later ones
        // steal (and render the stolen note's fade); now and then all sound off.
        if (block % 4 == 2)
            midi.addEvent (on (20 + block % 60, 80), 31);

        if (block % 150 == 149)
            midi.addEvent (juce::MidiMessage::allSoundOff (1), 40);

        if (block % 7 == 0)
            midi.addEvent (juce::MidiMessage::controllerEvent (1, 1, block % 128), 3);

        if (block % 13 == 0)
            midi.addEvent (juce::MidiMessage::pitchWheel (1, (block * 97) % 16384), 9);

        cutoff->setValueNotifyingHost ((float) (block % 50) / 50.0f);

        if (block % 100 == 0)
            delayTime->setValueNotifyingHost ((float) (block % 300) / 300.0f);

        processor.processBlock (buffer, midi);
    }

    EXPECT_EQ (allocations.load(), 0);
}

// A program change applies a sound that the program list read ahead of
// time: the block that carries it reads no file and allocates nothing, and
// the sound is really there afterwards.
TEST (RealtimeSafety, ProgramChangesApplyPreparedSoundsWithoutAllocating)
{
    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("trivak-programs", "", false);
    folder.createDirectory();

    TrivakII processor;
    processor.prepareToPlay (48000.0, 256);

    for (const auto* name : { "a", "b" })
    {
        setParameter (processor, "TVF0Resonance", name[0] == 'a' ? 3.0f : 7.0f);
        processor.saveSoundAs (folder.getChildFile (juce::String (name) + ".xsnd"));
    }

    ASSERT_EQ (processor.getFileNames().size(), 2);
    render (processor, 4800, { { 0, on (60) } });

    juce::AudioBuffer<float> buffer (2, 256);
    juce::MidiBuffer midi;
    midi.ensureSize (1024);

    struct Case { const char* what; int program; bool loads; };

    for (const auto& c : { Case { "no program change", -1, false }, Case { "program 0 (a)", 0, true },
                           Case { "program 0 again", 0, false }, Case { "program 5, no such file", 5, false },
                           Case { "program 1 (b)", 1, true } })
    {
        SCOPED_TRACE (c.what);
        midi.clear();
        midi.addEvent (on (64), 10);

        if (c.program >= 0)
            midi.addEvent (juce::MidiMessage::programChange (1, c.program), 20);

        {
            AllocationCounter counter;
            processor.processBlock (buffer, midi);
            EXPECT_EQ (allocations.load(), 0);
        }

        if (c.loads)
        {
            EXPECT_EQ (processor.getCurrentProgram(), c.program);
            EXPECT_FLOAT_EQ (parameterValue (processor, "TVF0Resonance"), c.program == 0 ? 3.0f : 7.0f);
        }
    }

    folder.deleteRecursively();
}
