#pragma once

// Shared pieces of the libFuzzer targets: the JUCE runtime and one processor
// per process, the checks (they abort, so that libFuzzer saves the input), a
// reader over the fuzz input and the seed writer.

#include "FakePlayHead.h"
#include "parameters/SynthParameters.h"
#include "processor/TrivakII.h"
#include "synth/Synth.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_events/juce_events.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <bitset>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace fuzzing
{
    constexpr double sampleRate = 48000.0;
    constexpr int preparedBlockSize = 256;

    [[noreturn]] inline void fail (const juce::String& message)
    {
        std::fprintf (stderr, "\n*** TRIVAK FUZZ FAILURE: %s\n", message.toRawUTF8());
        std::fflush (stderr);
        std::abort();
    }

    // The processor as a host sees it, except that a file error, which
    // would open a warning box, is only counted.
    class Processor : public TrivakII
    {
    public:
        int warnings = 0;

    protected:
        void showWarning (const juce::String&, const juce::String&) override { ++warnings; }
    };

    // Everything a run needs, built once per process: the message manager
    // (the value-tree state's timer and the parameters expect one) and one
    // processor, which each run puts back into a known state first.
    struct Harness
    {
        Harness()
        {
            processor.setPlayHead (&playHead);
            processor.prepareToPlay (sampleRate, preparedBlockSize);
        }

        // The state a run starts from: the initial sound with no links and no
        // current file, no host tempo, no notes and the controllers at rest.
        // Rebuilding the voices (prepareToPlay) would take nearly all of a
        // run, since every parameter is then pushed into 16 fresh voices;
        // so, like a host reloading a sound, this keeps the voices and only
        // notifies the parameters that differ from their defaults. Filter
        // memories, LFO phases and effect tails carry over from the runs
        // before; a finding is confirmed by running its input on its own.
        void reset()
        {
            auto& p = processor;
            playHead.bpm.reset();
            p.hostTempo = 0.0;
            p.tempoFromHost = false;

            p.resetAllLinks();
            p.currentFile = {};
            p.scanSoundFolder();

            for (auto* parameter : p.getParameters())
            {
                const auto value = parameter->getDefaultValue();

                // The tempo always, so that the groups drop a host tempo too.
                if (parameter->getValue() != value || parameter == p.synthGroup->tempoBpm)
                {
                    parameter->setValue (value);
                    parameter->sendValueChangedMessageToListeners (value);
                }
            }

            p.modified = false;

            auto& synth = *p.synth;
            synth.allNotesOff (0, false);
            synth.allNotesOffPending = false;
            synth.heldNotes.clear();
            synth.glideSources.clear();

            for (int n = 0; n < 128; ++n)
                if (touched.controllers[(size_t) n])
                    synth.handleController (1, n, 0);

            if (touched.pitchWheel)
                synth.handlePitchWheel (1, 8192);

            if (touched.pressure)
                synth.handleChannelPressure (1, 0);

            touched = {};
        }

        // What a run moved that the voices keep: set by the MIDI target.
        struct Touched
        {
            std::bitset<128> controllers;
            bool pitchWheel = false, pressure = false;
        };

        Touched touched;

        juce::ScopedJuceInitialiser_GUI juce;
        Processor processor;
        testing_support::FakePlayHead playHead;
        float peak = 0.0f;   // the largest output magnitude seen, for the exit summary

        ~Harness()
        {
            processor.setPlayHead (nullptr);
            std::fprintf (stderr, "largest output magnitude seen: %g\n", (double) peak);
        }
    };

    // A NaN or infinity in the output is a bug however it came about.
    inline void checkOutput (const juce::AudioBuffer<float>& buffer, float& peak, const char* where)
    {
        for (int c = 0; c < buffer.getNumChannels(); ++c)
        {
            const auto* x = buffer.getReadPointer (c);

            for (int i = 0; i < buffer.getNumSamples(); ++i)
            {
                if (! std::isfinite (x[i]))
                    fail (juce::String ("non-finite output sample ") + juce::String (x[i]) + " at channel " + juce::String (c)
                          + ", sample " + juce::String (i) + " of " + juce::String (buffer.getNumSamples()) + " (" + where + ")");

                peak = std::max (peak, std::abs (x[i]));
            }
        }
    }

    // Whatever was loaded or set, every parameter must report a normalised
    // value a host can store: finite and within 0..1.
    inline void checkParameters (TrivakII& processor, const char* where)
    {
        for (auto* parameter : processor.getParameters())
        {
            const auto value = parameter->getValue();

            if (! std::isfinite (value) || value < 0.0f || value > 1.0f)
                fail ("parameter " + parameter->getName (100) + " reports " + juce::String (value) + " (" + where + ")");
        }
    }

    // Reads the fuzz input front to back; past its end every read gives 0.
    class Reader
    {
    public:
        Reader (const std::uint8_t* d, size_t n) : data (d), size (n) {}

        bool atEnd() const { return position >= size; }

        std::uint8_t byte() { return position < size ? data[position++] : 0; }

        int u16()
        {
            const auto low = byte();
            return low | (byte() << 8);
        }

        double f64()
        {
            std::uint64_t bits = 0;

            for (int i = 0; i < 8; ++i)
                bits |= (std::uint64_t) byte() << (8 * i);

            double value;
            std::memcpy (&value, &bits, sizeof (value));
            return value;
        }

    private:
        const std::uint8_t* data;
        size_t size;
        size_t position = 0;
    };

    // The factory sounds: program changes and the MIDI target's start sounds
    // come from this folder; $TRIVAK_FUZZ_SOUNDS points elsewhere.
    inline juce::File soundsFolder()
    {
        if (const auto* dir = std::getenv ("TRIVAK_FUZZ_SOUNDS"))
            return juce::File (dir);

        return juce::File (TRIVAK_FACTORY_SOUNDS_DIR);
    }

    inline juce::Array<juce::File> factorySounds()
    {
        auto files = soundsFolder().findChildFiles (juce::File::findFiles, false, "*.xsnd");
        files.sort();
        return files;
    }

    // Seed generation: with $TRIVAK_FUZZ_WRITE_SEEDS set to a folder, a fuzz
    // target writes its seed inputs there and exits instead of fuzzing.
    inline const char* seedFolderRequested() { return std::getenv ("TRIVAK_FUZZ_WRITE_SEEDS"); }

    inline void writeSeed (const juce::String& name, const void* data, size_t size)
    {
        const juce::File folder { juce::String (seedFolderRequested()) };
        folder.createDirectory();

        if (! folder.getChildFile (name).replaceWithData (data, size))
            fail ("could not write seed " + name);
    }
}
