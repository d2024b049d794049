// trivak-render: renders a Standard MIDI File through the synthesiser into a
// WAV file, from the command line. It runs exactly the processor the plug-in
// runs, block by block, with the events at their sample positions.

#include "dsp/RandomSeeds.h"
#include "processor/TrivakII.h"

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_events/juce_events.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <optional>
#include <variant>
#include <unistd.h>

namespace
{
    // Printed to stdout for -h or --help, and to stderr after every option error; the ranges it
    // states are the ones parse checks.
    constexpr const char* usage =
        "usage: trivak-render [options] INPUT.mid OUTPUT.wav\n"
        "\n"
        "Renders a Standard MIDI File (format 0 or 1) through TRIVAK II.\n"
        "\n"
        "options:\n"
        "  -s, --sound FILE      the sound to play (an .xsnd file); program changes\n"
        "                        in the MIDI file select sounds from its folder\n"
        "                        (default: the initial sound)\n"
        "  -r, --rate HZ         sample rate, 8000..384000 (default 48000)\n"
        "  -b, --block N         block size in samples, 1..8192 (default 256)\n"
        "  -f, --format FORMAT   int24 or float32 (default int24); int24 clips above\n"
        "                        0 dBFS, and says so\n"
        "  -n, --normalize DB    scale the whole render so that its peak is DB dBFS,\n"
        "                        -120..24\n"
        "  -t, --max-tail SEC    longest tail after the last event, 0..600 (default 30)\n"
        "  -S, --seed N          the same render every time: noise and phase jitter\n"
        "                        follow from N, a whole number 0..2147483647\n"
        "                        (default: random, as when played)\n"
        "  -q, --quiet           no progress bar and no summary\n"
        "  -h, --help            this text\n";

    // The checked command line. The defaults here are the ones the usage text promises, and parse
    // only overwrites a field when its option appears, so a repeated option keeps its last value.
    struct Options
    {
        // All three are resolved against the working directory. soundFile stays a default File
        // when -s is not given, which run takes as keeping the processor's starting sound.
        juce::File midiFile, outputFile, soundFile;
        double sampleRate = 48000.0;
        int blockSize = 256;
        bool floatOutput = false;
        double maxTailSeconds = 30.0;
        // Empty writes the render at its own level; set renders to a float file first and scales
        // it once the peak is known.
        std::optional<double> normalizeDb;
        // Held as a 64-bit value, though parse only lets through 0..2147483647.
        std::optional<std::int64_t> seed;
        bool quiet = false;
    };

    // A message for stderr together with the process exit code that goes with it.
    struct Failure
    {
        juce::String message;
        int exitCode;
    };

    // Option errors, unreadable MIDI or sound input, and output problems each exit with their own
    // code; success and help exit with 0.
    constexpr int exitBadOptions = 2, exitBadInput = 3, exitBadOutput = 4;

    // -90 dBFS: below this the tail counts as silent.
    const double silenceThreshold = std::pow (10.0, -90.0 / 20.0);

    // Takes only text that strtod consumes whole after trimming, with a finite result: "48k" stops
    // at the 'k' and fails, while "inf" and "nan" parse but fail the finiteness test.
    std::optional<double> number (const juce::String& text)
    {
        const auto utf8 = text.trim().toStdString();
        char* end = nullptr;
        const auto value = std::strtod (utf8.c_str(), &end);

        // The empty test is needed on its own, because strtod leaves end at the start of an empty
        // string, which then equals c_str() + size() and would pass as 0.
        if (utf8.empty() || end != utf8.c_str() + utf8.size() || ! std::isfinite (value))
            return std::nullopt;

        return value;
    }

    // Returns Options to run, a Failure to report, or true when help was asked for. Arguments are
    // read left to right, so an error before -h wins over it. A value option takes the next
    // argument whatever it is, so "-s -h" names a sound file called -h.
    std::variant<Options, Failure, bool> parse (const juce::StringArray& args)
    {
        Options options;
        juce::StringArray positional;

        for (int i = 0; i < args.size(); ++i)
        {
            const auto& arg = args[i];

            if (arg == "-h" || arg == "--help")
                return true;

            if (arg == "-q" || arg == "--quiet")
            {
                options.quiet = true;
                continue;
            }

            // Each option in this list takes the following argument as its value.
            const auto takesValue = arg == "-s" || arg == "--sound" || arg == "-r" || arg == "--rate"
                                    || arg == "-b" || arg == "--block" || arg == "-f" || arg == "--format"
                                    || arg == "-t" || arg == "--max-tail" || arg == "-n" || arg == "--normalize"
                                    || arg == "-S" || arg == "--seed";

            if (takesValue)
            {
                // A value option given as the last argument has nothing to take.
                if (i + 1 >= args.size())
                    return Failure { "option " + arg + " needs a value", exitBadOptions };

                const auto value = args[++i];

                if (arg == "-s" || arg == "--sound")
                {
                    // Only the path is resolved here; loadSound checks whether the file exists.
                    options.soundFile = juce::File::getCurrentWorkingDirectory().getChildFile (value);
                }
                else if (arg == "-f" || arg == "--format")
                {
                    if (value != "int24" && value != "float32")
                        return Failure { "unknown format '" + value + "' (use int24 or float32)", exitBadOptions };

                    // Only the two names above get this far, so anything but float32 means 24-bit
                    // output.
                    options.floatOutput = value == "float32";
                }
                else
                {
                    // Parsed once for all the numeric options. Each branch below rejects a failed
                    // parse together with values outside its own range.
                    const auto n = number (value);

                    if (arg == "-r" || arg == "--rate")
                    {
                        if (! n || *n < 8000.0 || *n > 384000.0)
                            return Failure { "sample rate must be a number from 8000 to 384000, not '" + value + "'", exitBadOptions };

                        options.sampleRate = *n;
                    }
                    else if (arg == "-n" || arg == "--normalize")
                    {
                        if (! n || *n < -120.0 || *n > 24.0)
                            return Failure { "normalize level must be a number of dBFS from -120 to 24, not '" + value + "'", exitBadOptions };

                        options.normalizeDb = *n;
                    }
                    else if (arg == "-S" || arg == "--seed")
                    {
                        // The floor comparison rejects fractions such as "3.5". The range check
                        // runs on the double before the cast, so the cast cannot overflow.
                        if (! n || *n < 0.0 || *n > 2147483647.0 || *n != std::floor (*n))
                            return Failure { "seed must be a whole number from 0 to 2147483647, not '" + value + "'", exitBadOptions };

                        options.seed = (std::int64_t) *n;
                    }
                    else if (arg == "-b" || arg == "--block")
                    {
                        if (! n || *n < 1.0 || *n > 8192.0 || *n != std::floor (*n))
                            return Failure { "block size must be a whole number from 1 to 8192, not '" + value + "'", exitBadOptions };

                        options.blockSize = (int) *n;
                    }
                    else
                    {
                        // The one value option left is -t or --max-tail.
                        if (! n || *n < 0.0 || *n > 600.0)
                            return Failure { "maximum tail must be a number of seconds from 0 to 600, not '" + value + "'", exitBadOptions };

                        options.maxTailSeconds = *n;
                    }
                }

                continue;
            }

            // A lone "-" is not taken as an option; it falls through to the file names.
            if (arg.startsWith ("-") && arg.length() > 1)
                return Failure { "unknown option '" + arg + "'", exitBadOptions };

            positional.add (arg);
        }

        // This check runs only after every option has passed, so zero, one or three file names all
        // fail here.
        if (positional.size() != 2)
            return Failure { "expected an input MIDI file and an output WAV file", exitBadOptions };

        options.midiFile = juce::File::getCurrentWorkingDirectory().getChildFile (positional[0]);
        options.outputFile = juce::File::getCurrentWorkingDirectory().getChildFile (positional[1]);
        return options;
    }

    // All tracks merged, in seconds (tempo changes honoured), meta events dropped.
    std::variant<juce::MidiMessageSequence, Failure> readMidi (const juce::File& file)
    {
        if (! file.existsAsFile())
            return Failure { "cannot read MIDI file '" + file.getFullPathName() + "': no such file", exitBadInput };

        juce::FileInputStream stream (file);

        if (! stream.openedOk())
            return Failure { "cannot read MIDI file '" + file.getFullPathName() + "'", exitBadInput };

        juce::MidiFile midi;
        int type = -1;

        // The second argument makes JUCE add note-offs for note-ons left unmatched. A time format
        // of 0 gives no ticks per quarter note, so no timestamps could be converted.
        if (! midi.readFrom (stream, true, &type) || midi.getTimeFormat() == 0)
            return Failure { "'" + file.getFullPathName() + "' is not a valid Standard MIDI File", exitBadInput };

        if (type != 0 && type != 1)
            return Failure { "'" + file.getFullPathName() + "' is a format " + juce::String (type)
                                 + " MIDI file; only formats 0 and 1 can be rendered", exitBadInput };

        // Must come before the meta events are dropped below, because the tempo changes it reads
        // are meta events.
        midi.convertTimestampTicksToSeconds();
        juce::MidiMessageSequence merged;

        // Tracks go in one after another, so the merged events are out of time order until the
        // sort.
        for (int t = 0; t < midi.getNumTracks(); ++t)
            for (const auto* event : *midi.getTrack (t))
                if (! event->message.isMetaEvent() && std::isfinite (event->message.getTimeStamp()))
                    merged.addEvent (event->message);

        merged.sort();
        return merged;
    }

    std::optional<Failure> loadSound (TrivakII& processor, const juce::File& file)
    {
        juce::MemoryBlock content;

        if (! file.existsAsFile() || ! file.loadFileAsData (content))
            return Failure { "cannot read sound file '" + file.getFullPathName() + "'", exitBadInput };

        // getXmlFromBinary reads the binary state format of JUCE processors. Content of 8 bytes or
        // fewer is rejected without trying.
        const auto xml = content.getSize() > 8 ? juce::AudioProcessor::getXmlFromBinary (content.getData(), (int) content.getSize())
                                               : nullptr;

        if (xml == nullptr || ! xml->hasTagName ("Trivak"))
            return Failure { "'" + file.getFullPathName() + "' is not a TRIVAK II sound file", exitBadInput };

        // The processor's state reader gets the whole file content, not the parsed XML.
        processor.readState (content.getData(), content.getSize(), false);
        // With currentFile set, scanSoundFolder looks at the folder beside the file, which is
        // where the MIDI file's program changes choose their sounds.
        processor.currentFile = file.getFullPathName();
        processor.scanSoundFolder();
        return std::nullopt;
    }

    // Writes the rendered audio, holding back runs of silence so that the
    // file can end where the sound ends instead of where rendering stopped.
    class TrimmingWriter
    {
    public:
        // The writer must outlive this object.
        explicit TrimmingWriter (juce::AudioFormatWriter& w) : writer (w) {}

        // Splits each block at its last sample above the silence threshold on either channel. All
        // held silence is flushed first, since silence followed by sound belongs to the piece;
        // then the block is written up to that sample and the rest is held. In a 256-sample block
        // whose last loud sample is at 99, 100 samples are written and 156 held. A wholly silent
        // block is held whole. The block needs at least two channels.
        bool write (const juce::AudioBuffer<float>& block, int numSamples)
        {
            auto lastLoud = -1;

            // Scans backwards and stops at the first loud sample it meets.
            for (int i = numSamples; --i >= 0 && lastLoud < 0;)
                if (std::abs (block.getSample (0, i)) >= silenceThreshold || std::abs (block.getSample (1, i)) >= silenceThreshold)
                    lastLoud = i;

            if (lastLoud >= 0)
            {
                if (! flushHeld (heldSamples) || ! writer.writeFromAudioSampleBuffer (block, 0, lastLoud + 1))
                    return false;

                written += lastLoud + 1;
            }

            hold (block, lastLoud + 1, numSamples - (lastLoud + 1));
            return true;
        }

        // Writes as much of the held silence as makes the file `minimumLength` long.
        bool finish (juce::int64 minimumLength)
        {
            // Writes held silence only up to the requested length, and never more than is held;
            // the rest is dropped. With 48000 samples written, 5000 held and a minimum of 60000,
            // all 5000 go out. With a minimum of 40000, none do.
            const auto missing = (int) juce::jlimit<juce::int64> (0, heldSamples, minimumLength - written);
            return missing == 0 || flushHeld (missing);
        }

        // Samples actually written so far, flushed silence included. Once finish has run, this is
        // the length of the file.
        juce::int64 written = 0;

    private:
        // Appends samples to the end of the held silence.
        void hold (const juce::AudioBuffer<float>& block, int start, int count)
        {
            if (count <= 0)
                return;

            // Grows to at least twice the current size, keeping the held samples, so a long silent
            // tail does not resize on every block.
            if (heldSamples + count > held.getNumSamples())
                held.setSize (2, juce::jmax (heldSamples + count, 2 * held.getNumSamples()), true, false, true);

            for (int c = 0; c < 2; ++c)
                held.copyFrom (c, heldSamples, block, c, start, count);

            heldSamples += count;
        }

        // Writes the oldest count held samples, then moves the rest to the front. memmove is used
        // because the source and destination overlap.
        bool flushHeld (int count)
        {
            if (count <= 0)
                return true;

            if (! writer.writeFromAudioSampleBuffer (held, 0, count))
                return false;

            written += count;
            const auto left = heldSamples - count;

            for (int c = 0; c < 2 && left > 0; ++c)
                std::memmove (held.getWritePointer (c), held.getReadPointer (c, count), sizeof (float) * (size_t) left);

            heldSamples = left;
            return true;
        }

        juce::AudioFormatWriter& writer;
        // Its sample count is only the capacity; heldSamples says how much of it is in use.
        juce::AudioBuffer<float> held { 2, 0 };
        int heldSamples = 0;
    };

    // Returns null when the file cannot be opened or the WAV format refuses the rate. 32 bits
    // gives float samples and 24 bits integer ones, always in stereo.
    std::unique_ptr<juce::AudioFormatWriter> createWavWriter (const juce::File& file, double sampleRate, bool floatFormat)
    {
        auto stream = file.createOutputStream();

        if (stream == nullptr || stream->failedToOpen())
            return {};

        std::unique_ptr<juce::AudioFormatWriter> writer (juce::WavAudioFormat().createWriterFor (stream.get(), sampleRate, 2,
                                                                                                floatFormat ? 32 : 24, {}, 0));
        // createWriterFor takes the stream only when it succeeds; otherwise the unique_ptr still
        // deletes it.
        if (writer != nullptr)
            stream.release();   // the writer owns it now

        return writer;
    }

    // Samples beyond full scale, which an integer format clips.
    juce::int64 samplesAboveFullScale (const juce::AudioBuffer<float>& block, int numSamples)
    {
        juce::int64 count = 0;

        // Each channel counts separately, so one frame over full scale on both sides counts twice.
        for (int c = 0; c < block.getNumChannels(); ++c)
            for (int i = 0; i < numSamples; ++i)
                count += std::abs (block.getSample (c, i)) > 1.0f ? 1 : 0;

        return count;
    }

    // Copies a rendered float file into the output scaled by `gain`,
    // counting the samples an integer output clips.
    bool copyScaled (const juce::File& source, juce::AudioFormatWriter& destination, float gain, juce::int64& clipped)
    {
        // The reader is told to delete the stream, also when opening fails.
        std::unique_ptr<juce::AudioFormatReader> reader (juce::WavAudioFormat().createReaderFor (new juce::FileInputStream (source), true));

        if (reader == nullptr)
            return false;

        constexpr int chunk = 65536;
        juce::AudioBuffer<float> buffer (2, chunk);

        // Reads in chunks of 65536 frames; the last chunk is whatever is left.
        for (juce::int64 position = 0; position < reader->lengthInSamples; position += chunk)
        {
            const auto length = (int) juce::jmin<juce::int64> (chunk, reader->lengthInSamples - position);

            // The two flags read both the left and right channels of the source into the buffer.
            if (! reader->read (&buffer, 0, length, position, true, true))
                return false;

            // The gain is applied before counting, so the clip count is that of the scaled output.
            buffer.applyGain (0, length, gain);
            clipped += samplesAboveFullScale (buffer, length);

            if (! destination.writeFromAudioSampleBuffer (buffer, 0, length))
                return false;
        }

        return true;
    }

    void drawProgress (double fraction)
    {
        constexpr int width = 40;
        // Draws a 40-character bar: 0.5 gives 20 '#', 20 spaces and " 50%". The leading \r redraws
        // the same terminal line each time.
        const auto filled = juce::jlimit (0, width, (int) std::lround (fraction * width));
        std::fprintf (stderr, "\r[%s%s] %3d%%", std::string ((size_t) filled, '#').c_str(),
                      std::string ((size_t) (width - filled), ' ').c_str(), (int) std::lround (fraction * 100.0));
        std::fflush (stderr);
    }

    // Reads the MIDI, builds and prepares the processor, renders block by block until the tail
    // ends, then trims, optionally normalises, and moves the temporary file over the output.
    // Returns 0 or an exit code, printing each failure on stderr.
    int run (const Options& options)
    {
        const auto midi = readMidi (options.midiFile);

        if (const auto* failure = std::get_if<Failure> (&midi))
        {
            std::cerr << "trivak-render: " << failure->message << "\n";
            return failure->exitCode;
        }

        const auto& events = std::get<juce::MidiMessageSequence> (midi);

        // Before the processor exists: its voices draw their seeds as they are built.
        if (options.seed)
            RandomSeeds::fix (*options.seed);

        TrivakII processor;

        // A default File means -s was not given, so the processor keeps the sound it starts with.
        if (options.soundFile != juce::File())
        {
            if (const auto failure = loadSound (processor, options.soundFile))
            {
                std::cerr << "trivak-render: " << failure->message << "\n";
                return failure->exitCode;
            }
        }

        const auto& output = options.outputFile;

        // Checked before any temporary file is made beside the output.
        if (output.isDirectory() || ! output.getParentDirectory().isDirectory())
        {
            std::cerr << "trivak-render: cannot write '" << output.getFullPathName() << "': no such folder\n";
            return exitBadOutput;
        }

        // Rendered beside the target and moved into place only when complete;
        // a render to be normalised goes to a float file first, and is
        // scaled into the output once its peak is known.
        juce::TemporaryFile temporary (output, juce::TemporaryFile::useHiddenFile);
        // Unused unless the render is normalised. Both temporaries are deleted when they go out of
        // scope, unless moved into place.
        juce::TemporaryFile unscaled (output, juce::TemporaryFile::useHiddenFile);
        const auto normalizing = options.normalizeDb.has_value();
        auto writer = createWavWriter (temporary.getFile(), options.sampleRate, options.floatOutput);
        // The unscaled render is always float, so nothing above full scale is lost before the gain
        // is known.
        auto renderWriter = normalizing ? createWavWriter (unscaled.getFile(), options.sampleRate, true) : nullptr;

        if (writer == nullptr || (normalizing && renderWriter == nullptr))
        {
            std::cerr << "trivak-render: cannot write '" << output.getFullPathName() << "' at " << options.sampleRate << " Hz\n";
            return exitBadOutput;
        }

        const auto sampleRate = options.sampleRate;
        const auto blockSize = options.blockSize;
        // getEndTime is the timestamp of the last event, in seconds after readMidi's conversion.
        const auto lastEventSeconds = events.getNumEvents() > 0 ? events.getEndTime() : 0.0;
        // Rounded up: at 48000 Hz, an event at 1.00001 s puts this at sample 48001.
        const auto lastEventSample = (juce::int64) std::ceil (lastEventSeconds * sampleRate);
        const auto maxTailSamples = (juce::int64) std::ceil (options.maxTailSeconds * sampleRate);
        const auto silentRunToStop = (juce::int64) sampleRate;   // one second below -90 dBFS ends the tail
        // The bar only goes to a terminal, so redirected stderr carries no carriage returns.
        const auto showProgress = ! options.quiet && isatty (fileno (stderr)) != 0;

        processor.prepareToPlay (sampleRate, blockSize);

        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer block;
        // In a normalised render the trimming applies to the float file, and the output then
        // copies that file's length.
        TrimmingWriter trimmed (normalizing ? *renderWriter : *writer);

        int nextEvent = 0;
        juce::int64 position = 0, silentRun = 0, clipped = 0;
        auto peak = 0.0f;
        const auto started = juce::Time::getMillisecondCounterHiRes();

        while (true)
        {
            // Rendering goes on at least up to the last event's sample. It then stops after one
            // second of silence or at the maximum tail, whichever comes first. With an empty MIDI
            // file and a tail of 0, nothing is rendered.
            if (position >= lastEventSample
                && (silentRun >= silentRunToStop || position - lastEventSample >= maxTailSamples))
                break;

            block.clear();

            // Events are sorted, so the loop stops at the first one at or past the block's end;
            // that event waits for a later block.
            while (nextEvent < events.getNumEvents())
            {
                const auto& message = events.getEventPointer (nextEvent)->message;
                // At 48000 Hz with 256-sample blocks, an event at 1.0 s lands at sample 48000.
                // That is inside the block starting at 47872, at offset 128.
                const auto at = (juce::int64) std::llround (message.getTimeStamp() * sampleRate);

                if (at >= position + blockSize)
                    break;

                // An event before the block's start is clamped to offset 0 rather than dropped.
                block.addEvent (message, (int) juce::jmax<juce::int64> (0, at - position));
                ++nextEvent;
            }

            processor.processBlock (buffer, block);

            // The largest absolute sample over both channels.
            const auto blockPeak = buffer.getMagnitude (0, blockSize);
            peak = juce::jmax (peak, blockPeak);
            // When normalising, copyScaled counts the clipping after scaling instead.
            clipped += normalizing ? 0 : samplesAboveFullScale (buffer, blockSize);
            // A block with any sample at or above the threshold restarts the count, so the silent
            // run grows in whole blocks.
            silentRun = blockPeak < silenceThreshold ? silentRun + blockSize : 0;

            if (! trimmed.write (buffer, blockSize))
            {
                std::cerr << "\ntrivak-render: writing '" << output.getFullPathName() << "' failed\n";
                return exitBadOutput;
            }

            position += blockSize;

            // Redrawn every 64 blocks. The total assumes a one-second tail after the last event,
            // and the bar is capped at full.
            if (showProgress && (position / blockSize) % 64 == 0)
                drawProgress ((double) position / (double) juce::jmax<juce::int64> (1, lastEventSample + silentRunToStop));
        }

        // Keeps the file at least as long as the last event, even when the sound ends earlier;
        // silence beyond that is dropped.
        if (! trimmed.finish (lastEventSample))
        {
            std::cerr << "trivak-render: writing '" << output.getFullPathName() << "' failed\n";
            return exitBadOutput;
        }

        if (normalizing)
        {
            // The float file's header must be complete before copyScaled reads it back.
            renderWriter.reset();   // completes its header
            // With --normalize -1 and a peak of 2.0, the gain is 0.891 / 2.0 ≈ 0.446. A silent
            // render keeps a gain of 1.
            const auto gain = peak > 0.0f ? (float) (std::pow (10.0, *options.normalizeDb / 20.0) / (double) peak) : 1.0f;

            if (! copyScaled (unscaled.getFile(), *writer, gain, clipped))
            {
                std::cerr << "trivak-render: writing '" << output.getFullPathName() << "' failed\n";
                return exitBadOutput;
            }

            // Makes the warning and the summary report the peak of the output, not of the raw
            // render.
            peak *= gain;
        }

        // Has to happen before the file is moved into place.
        writer.reset();   // completes the header

        // Replaces the output only now, so a failed render never touches an existing file.
        if (! temporary.overwriteTargetFileWithTemporary())
        {
            std::cerr << "trivak-render: cannot replace '" << output.getFullPathName() << "'\n";
            return exitBadOutput;
        }

        // The comma operator runs both calls under the one condition.
        if (showProgress)
            drawProgress (1.0), std::fprintf (stderr, "\n");

        // A float file keeps what lies above full scale; 24 bits cannot.
        if (! options.floatOutput && clipped > 0)
            std::cerr << "trivak-render: warning: " << clipped << " samples clipped in the 24-bit output (peak +"
                      << juce::String (20.0 * std::log10 ((double) peak), 1) << " dBFS); use -f float32, "
                      << "a lower volume, or --normalize -1\n";

        if (! options.quiet)
        {
            // The length of the written file after trimming, not the number of samples rendered.
            const auto seconds = (double) trimmed.written / sampleRate;
            // Wall-clock time since rendering started, normalisation included. The 1e-9 floor
            // below keeps the real-time ratio finite.
            const auto cpuSeconds = (juce::Time::getMillisecondCounterHiRes() - started) * 0.001;
            const auto peakDb = peak > 0.0f ? juce::String (20.0 * std::log10 ((double) peak), 1) + " dBFS" : juce::String ("silent");

            std::cout << "Rendered " << juce::String (seconds, 2) << " s to " << output.getFullPathName()
                      << " (" << (int) sampleRate << " Hz, " << (options.floatOutput ? "32-bit float" : "24-bit")
                      << "): peak " << peakDb << ", " << juce::String (seconds / juce::jmax (1.0e-9, cpuSeconds), 1)
                      << "x real time\n";
        }

        return 0;
    }
}

// Parses before JUCE is started, so help and option errors print without initialising it.
int main (int argc, char** argv)
{
    juce::StringArray args;

    // argv[0], the program's own name, is skipped.
    for (int i = 1; i < argc; ++i)
        args.add (juce::String::fromUTF8 (argv[i]));

    const auto parsed = parse (args);

    if (std::holds_alternative<bool> (parsed))
    {
        std::cout << usage;
        return 0;
    }

    if (const auto* failure = std::get_if<Failure> (&parsed))
    {
        // Errors go to stderr followed by the usage; help went to stdout with exit code 0.
        std::cerr << "trivak-render: " << failure->message << "\n\n" << usage;
        return failure->exitCode;
    }

    // Stays alive until run returns, covering the processor, files and writers it uses.
    juce::ScopedJuceInitialiser_GUI juce;
    return run (std::get<Options> (parsed));
}
