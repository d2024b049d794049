#include "RenderHelpers.h"

#include <cstdio>
#include <thread>

// Everything at once, as a busy host does it: the audio thread renders MIDI
// (with program changes that apply prepared sounds), two host threads
// automate parameters, and this (message) thread loads and saves sounds,
// saves and restores the host state, changes programs and moves link
// selectors. Three seconds in the ordinary suite; TRIVAK_STRESS_SECONDS
// sets another length (the thread sanitizer script gives it a minute).
using namespace testing_support;

TEST (Stress, AudioHostAndMessageThreadsTogether)
{
    const auto* requested = std::getenv ("TRIVAK_STRESS_SECONDS");
    const auto seconds = requested != nullptr ? std::atof (requested) : 3.0;

    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("trivak-stress", "", false);
    folder.createDirectory();

    TrivakII processor;
    processor.prepareToPlay (48000.0, 256);

    for (int i = 0; i < 4; ++i)
    {
        setParameter (processor, "TVF0Frequency", 1.5f + 0.3f * (float) i);
        processor.saveSoundAs (folder.getChildFile ("sound" + juce::String (i) + ".xsnd"));
    }

    std::atomic<bool> running { true };
    std::atomic<int> blocks { 0 };

    std::thread audio ([&]
    {
        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;
        juce::Random random (1);

        while (running)
        {
            midi.clear();
            midi.addEvent (on (36 + random.nextInt (60), 1 + random.nextInt (127)), random.nextInt (256));
            midi.addEvent (off (36 + random.nextInt (60)), random.nextInt (256));

            if (random.nextInt (50) == 0)
                midi.addEvent (juce::MidiMessage::programChange (1, random.nextInt (4)), 0);

            if (random.nextInt (10) == 0)
                midi.addEvent (juce::MidiMessage::controllerEvent (1, random.nextInt (128), random.nextInt (128)), 0);

            processor.processBlock (buffer, midi);
            ++blocks;
        }
    });

    const auto automate = [&] (int seed)
    {
        juce::Random random (seed);
        const auto& parameters = processor.getParameters();

        while (running)
        {
            auto* parameter = parameters[random.nextInt (parameters.size())];
            const auto name = parameter->getName (100);

            // The size factor belongs to the editor and the message thread;
            // selectors are the message thread's part below.
            if (! name.contains ("GUI Size") && ! name.contains ("Link Group"))
                parameter->setValueNotifyingHost (random.nextFloat());
        }
    };

    std::thread hostA (automate, 2), hostB (automate, 3);

    // Host state saves and restores, and host program changes, come from
    // this thread too, beside the audio thread's own program changes.
    juce::MemoryBlock session;
    processor.getStateInformation (session);

    juce::Random random (4);
    const auto end = juce::Time::getMillisecondCounterHiRes() + seconds * 1000.0;

    while (juce::Time::getMillisecondCounterHiRes() < end)
    {
        switch (random.nextInt (8))
        {
            case 0: processor.loadSound (folder.getChildFile ("sound" + juce::String (random.nextInt (4)) + ".xsnd")); break;
            case 1: processor.saveSoundAs (folder.getChildFile ("sound" + juce::String (random.nextInt (4)) + ".xsnd")); break;
            case 2: processor.getStateInformation (session); break;
            case 3: processor.setStateInformation (session.getData(), (int) session.getSize()); break;
            case 4: processor.setCurrentProgram (random.nextInt (4)); break;
            default:
            {
                const auto layer = juce::String (random.nextInt (4));
                const auto* selectors = std::array<const char*, 3> { "LinkGroup", "ADSRLinkGroup", "LFOLFOLinkGroup" }[(size_t) random.nextInt (3)];
                const auto* modules = std::array<const char*, 3> { "TVF", "TVA", "PITCH" }[(size_t) random.nextInt (3)];
                setParameter (processor, juce::String (modules) + layer + selectors, (float) random.nextInt (9));
                break;
            }
        }

        pumpMessages (1);
    }

    running = false;
    audio.join();
    hostA.join();
    hostB.join();
    folder.deleteRecursively();

    std::printf ("%d blocks rendered in %.0f s beside the other threads\n", blocks.load(), seconds);
    EXPECT_GT (blocks.load(), 10);
    const auto out = render (processor, 4096, { { 0, on (60) } });
    EXPECT_TRUE (std::all_of (out.left.begin(), out.left.end(), [] (float x) { return std::isfinite (x); }));
}
