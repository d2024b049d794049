// Fuzzes the processor with MIDI, parameter changes and host tempi, block by
// block, as a host drives it. The output must stay finite and every
// parameter must report a normalised value.
//
// Input layout (bytes past the end read as 0):
//   sound       below 128: the initial sound, with an empty program list;
//               else factory sound (n - 128) modulo their number, loaded from
//               its file, so that program changes find the factory folder as
//               their program list (loading takes most of such a run)
//   block       16 bits little-endian: block size 1 + value % 1024
//   layout      bits 0-1: blocks - 1 (1..4); bit 2: mono output
//   then events until the input or the rendered length ends:
//     delta     < 128: that many samples on; else (delta - 127) * 32
//     kind      modulo 13, followed by its payload:
//       0 note on          channel, note, velocity
//       1 note off         channel, note, velocity
//       2 controller       channel, number, value
//       3 common controller channel, index into commonControllers, value
//       4 program change   channel, program
//       5 pitch wheel      channel, low 7 bits, high 7 bits
//       6 aftertouch       channel, note, value
//       7 channel pressure channel, value
//       8 all notes off    channel
//       9 system exclusive length (modulo 64), data bytes
//      10 raw bytes        length (1..8), bytes as they come (a misbehaving
//                          host or LV2 port can deliver anything)
//      11 parameter        index (16 bits), normalised value (16 bits);
//                          set before the block the event falls in
//      12 host tempo       selector (and 8 bytes of double when raw); from
//                          the block the event falls in
// Channels are the low nibble plus one; data bytes are masked to 7 bits
// except for the raw kind.
//
// Seeds: TRIVAK_FUZZ_WRITE_SEEDS=<folder> writes a handful of phrases in this
// layout and exits.

#include "FuzzSupport.h"

#include <limits>

namespace
{
    fuzzing::Harness& harness()
    {
        static fuzzing::Harness h;
        return h;
    }

    juce::Array<juce::File>& sounds()
    {
        static auto files = fuzzing::factorySounds();
        return files;
    }

    constexpr int commonControllers[] = { 1, 2, 4, 5, 7, 10, 11, 64, 65, 71, 74, 120, 121, 123, 126, 127 };

    // Tempi a host might report, sensible or not; the engine must survive all.
    const double tempoTable[] = { 120.0, 60.0, 240.0, 20.0, 19.0, 241.0, 1.0, 0.001, 999.0, 1.0e6,
                                  0.0, -120.0, std::numeric_limits<double>::quiet_NaN(),
                                  std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::denorm_min() };

    enum Kind
    {
        noteOn, noteOff, controller, commonController, programChange, pitchWheel, aftertouch,
        channelPressure, allNotesOff, sysex, raw, parameter, tempo, numKinds
    };

    struct ParameterChange
    {
        int block, index;
        float value;
    };

    struct TempoChange
    {
        int block;
        std::optional<double> bpm;
    };

    int channelFrom (std::uint8_t b) { return (b & 0x0f) + 1; }
    std::uint8_t seven (std::uint8_t b) { return (std::uint8_t) (b & 0x7f); }

    // One fuzz input, decoded.
    struct Plan
    {
        int sound = 0, blockSize = 1, numBlocks = 1;
        bool mono = false;
        std::vector<juce::MidiBuffer> midi;   // per block, positions within it
        std::vector<ParameterChange> parameters;
        std::vector<TempoChange> tempi;
    };

    Plan decode (const std::uint8_t* data, size_t size, int numParameters)
    {
        fuzzing::Reader in (data, size);
        Plan plan;
        plan.sound = in.byte();
        plan.blockSize = 1 + in.u16() % 1024;

        const auto layout = in.byte();
        plan.numBlocks = 1 + (layout & 3);
        plan.mono = (layout & 4) != 0;
        plan.midi.resize ((size_t) plan.numBlocks);

        const auto length = plan.blockSize * plan.numBlocks;
        auto position = 0;

        // The cap keeps a run short; libFuzzer's inputs rarely get there.
        for (int events = 0; events < 2048 && ! in.atEnd(); ++events)
        {
            const auto delta = in.byte();
            position += delta < 128 ? delta : (delta - 127) * 32;

            if (position >= length)
                break;

            const auto block = position / plan.blockSize;
            const auto offset = position % plan.blockSize;
            auto& midi = plan.midi[(size_t) block];

            switch (in.byte() % numKinds)
            {
                case noteOn:
                {
                    const auto channel = channelFrom (in.byte());
                    const auto note = seven (in.byte());
                    midi.addEvent (juce::MidiMessage::noteOn (channel, note, seven (in.byte())), offset);
                    break;
                }
                case noteOff:
                {
                    const auto channel = channelFrom (in.byte());
                    const auto note = seven (in.byte());
                    midi.addEvent (juce::MidiMessage::noteOff (channel, note, seven (in.byte())), offset);
                    break;
                }
                case controller:
                {
                    const auto channel = channelFrom (in.byte());
                    const auto number = seven (in.byte());
                    midi.addEvent (juce::MidiMessage::controllerEvent (channel, number, seven (in.byte())), offset);
                    break;
                }
                case commonController:
                {
                    const auto channel = channelFrom (in.byte());
                    const auto number = commonControllers[in.byte() % std::size (commonControllers)];
                    midi.addEvent (juce::MidiMessage::controllerEvent (channel, number, seven (in.byte())), offset);
                    break;
                }
                case programChange:
                {
                    const auto channel = channelFrom (in.byte());
                    midi.addEvent (juce::MidiMessage::programChange (channel, seven (in.byte())), offset);
                    break;
                }
                case pitchWheel:
                {
                    const auto channel = channelFrom (in.byte());
                    const auto low = seven (in.byte());
                    midi.addEvent (juce::MidiMessage::pitchWheel (channel, low | (seven (in.byte()) << 7)), offset);
                    break;
                }
                case aftertouch:
                {
                    const auto channel = channelFrom (in.byte());
                    const auto note = seven (in.byte());
                    midi.addEvent (juce::MidiMessage::aftertouchChange (channel, note, seven (in.byte())), offset);
                    break;
                }
                case channelPressure:
                {
                    const auto channel = channelFrom (in.byte());
                    midi.addEvent (juce::MidiMessage::channelPressureChange (channel, seven (in.byte())), offset);
                    break;
                }
                case allNotesOff:
                    midi.addEvent (juce::MidiMessage::allNotesOff (channelFrom (in.byte())), offset);
                    break;

                case sysex:
                {
                    std::uint8_t body[64];
                    const auto n = in.byte() % 64;

                    for (int i = 0; i < n; ++i)
                        body[i] = seven (in.byte());

                    midi.addEvent (juce::MidiMessage::createSysExMessage (body, n), offset);
                    break;
                }
                case raw:
                {
                    std::uint8_t bytes[8];
                    const auto n = 1 + in.byte() % 8;

                    for (int i = 0; i < n; ++i)
                        bytes[i] = in.byte();

                    midi.addEvent (bytes, n, offset);
                    break;
                }
                case parameter:
                {
                    const auto index = in.u16() % numParameters;
                    plan.parameters.push_back ({ block, index, (float) in.u16() / 65535.0f });
                    break;
                }
                case tempo:
                {
                    const auto selector = in.byte();
                    std::optional<double> bpm;

                    if (selector < std::size (tempoTable))
                        bpm = tempoTable[selector];
                    else if (selector < 128)
                        bpm = in.f64();
                    // higher selectors: the host stops reporting a tempo

                    plan.tempi.push_back ({ block, bpm });
                    break;
                }
                default:
                    break;
            }
        }

        return plan;
    }

    // The byte-level writer for the seeds, mirroring decode().
    struct Encoder
    {
        std::vector<std::uint8_t> bytes;

        // factorySound < 0: the initial sound.
        Encoder (int factorySound, int blockSize, int numBlocks, bool mono)
        {
            const auto b = blockSize - 1;
            bytes = { (std::uint8_t) (factorySound < 0 ? 0 : 128 + factorySound), (std::uint8_t) (b & 0xff), (std::uint8_t) (b >> 8),
                      (std::uint8_t) ((numBlocks - 1) | (mono ? 4 : 0)) };
        }

        Encoder& event (int delta, Kind kind, std::initializer_list<int> payload)
        {
            bytes.push_back ((std::uint8_t) delta);
            bytes.push_back ((std::uint8_t) kind);

            for (auto x : payload)
                bytes.push_back ((std::uint8_t) x);

            return *this;
        }

        void write (const juce::String& name) const { fuzzing::writeSeed (name, bytes.data(), bytes.size()); }
    };

    void writeSeeds (TrivakII& processor)
    {
        const auto playMode = processor.synthGroup->polyMode->getParameterIndex();

        // A chord held and released, on the initial sound.
        Encoder (-1, 256, 4, false)
            .event (0, noteOn, { 0, 48, 100 }).event (0, noteOn, { 0, 55, 90 }).event (0, noteOn, { 0, 64, 80 })
            .event (200, noteOff, { 0, 55, 0 }).event (127 + 10, noteOff, { 0, 48, 0 }).event (10, noteOff, { 0, 64, 64 })
            .write ("chord");

        // A factory sound, with pitch wheel, mod wheel, aftertouch and pressure.
        Encoder (5, 128, 4, false)
            .event (0, noteOn, { 0, 60, 127 }).event (16, pitchWheel, { 0, 0, 0 }).event (16, pitchWheel, { 0, 127, 127 })
            .event (16, commonController, { 0, 0, 127 }).event (16, aftertouch, { 0, 60, 90 })
            .event (16, channelPressure, { 0, 50 }).event (100, noteOff, { 0, 60, 0 })
            .write ("expression");

        // Program changes through the factory folder, between notes.
        Encoder (0, 512, 2, false)
            .event (0, noteOn, { 0, 45, 100 }).event (64, programChange, { 0, 3 }).event (0, noteOn, { 0, 57, 100 })
            .event (127 + 4, programChange, { 0, 20 }).event (30, programChange, { 0, 127 })
            .event (30, commonController, { 0, 13, 0 }).event (1, noteOff, { 0, 57, 0 })
            .write ("programs");

        // Sustain, all-notes-off, reset and system exclusive, in mono output.
        Encoder (8, 300, 3, true)
            .event (0, commonController, { 0, 7, 127 }).event (0, noteOn, { 0, 40, 100 }).event (0, noteOn, { 1, 76, 100 })
            .event (40, commonController, { 0, 11, 0 }).event (40, allNotesOff, { 1 }).event (40, commonController, { 0, 12, 0 })
            .event (20, sysex, { 6, 0x7e, 0x7f, 0x09, 0x01, 0x00, 0x00 }).event (20, noteOn, { 0, 100, 1 })
            .write ("controllers");

        // Mono legato (2/3 of the play-mode range), host tempi, overlapping notes.
        Encoder (11, 1024, 2, false)
            .event (0, tempo, { 0 }).event (0, parameter, { playMode & 0xff, playMode >> 8, 0xaa, 0xaa }).event (0, noteOn, { 2, 50, 100 })
            .event (127 + 5, noteOn, { 2, 62, 100 }).event (127 + 5, noteOff, { 2, 50, 0 }).event (127 + 5, tempo, { 3 })
            .event (127 + 5, raw, { 2, 0x90, 0x7f, 0x7f })
            .write ("tempo-and-parameters");

        // Small, odd blocks.
        Encoder (-1, 1, 4, true)
            .event (0, noteOn, { 0, 69, 100 }).event (2, noteOff, { 0, 69, 0 })
            .write ("tiny-blocks");
    }
}

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    auto& h = harness();

    if (fuzzing::seedFolderRequested() != nullptr)
    {
        writeSeeds (h.processor);
        std::exit (0);
    }

    if (sounds().isEmpty())
        fuzzing::fail ("no factory sounds in " + fuzzing::soundsFolder().getFullPathName());

    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    auto& h = harness();
    auto& p = h.processor;
    const auto& parameters = p.getParameters();
    const auto plan = decode (data, size, parameters.size());

    h.reset();

    // Whatever the voices will keep from this run is put back to rest by
    // the next run's reset; raw bytes can hold controllers too.
    for (const auto& block : plan.midi)
    {
        for (const auto metadata : block)
        {
            const auto m = metadata.getMessage();

            if (m.isController())
                h.touched.controllers[(size_t) (m.getControllerNumber() & 127)] = true;
            else if (m.isPitchWheel())
                h.touched.pitchWheel = true;
            else if (m.isAftertouch() || m.isChannelPressure())
                h.touched.pressure = true;
        }
    }

    if (plan.sound >= 128)
        p.loadSound (sounds()[(plan.sound - 128) % sounds().size()]);

    if (p.warnings != 0)
        fuzzing::fail ("a factory sound did not load");

    juce::AudioBuffer<float> buffer (plan.mono ? 1 : 2, plan.blockSize);

    for (int block = 0; block < plan.numBlocks; ++block)
    {
        for (const auto& change : plan.parameters)
            if (change.block == block)
                parameters[change.index]->setValueNotifyingHost (change.value);

        for (const auto& change : plan.tempi)
            if (change.block == block)
                h.playHead.bpm = change.bpm;

        // Hosts may pass buffers that still hold anything; the processor
        // must clear them, so garbage that would show is handed over.
        for (int c = 0; c < buffer.getNumChannels(); ++c)
            juce::FloatVectorOperations::fill (buffer.getWritePointer (c), std::numeric_limits<float>::quiet_NaN(), buffer.getNumSamples());

        auto midi = plan.midi[(size_t) block];
        p.processBlock (buffer, midi);
        fuzzing::checkOutput (buffer, h.peak, "MIDI block");
    }

    fuzzing::checkParameters (p, "after the MIDI blocks");
    return 0;
}
