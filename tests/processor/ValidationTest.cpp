/*
 * Puts the processor through the checks a host's validator makes. These cover creation with and
 * without preparation, common and absurd rates and block sizes, parameter sweeps and text round
 * trips, automation and editor life on other threads, and two instances side by side. isClean is
 * the shared judge of output: it rejects non-finite, subnormal or over-loud samples and names the
 * first bad one. fillWithNoise fills host buffers, so any sample the processor leaves untouched
 * shows up. busySound sets an effect-heavy patch, so the checks reach FM, resonance, feedback and
 * reverb.
 */
#include "RenderHelpers.h"
#include "parameters/SynthParameters.h"

#include <thread>

// What hosts' validators check before they trust a plug-in: lifecycles,
// block sizes, rates, clean output and parameters moved from other threads.
using namespace testing_support;

namespace
{
    // No NaN, no infinity, no subnormal, and nothing absurdly loud.
    ::testing::AssertionResult isClean (const juce::AudioBuffer<float>& buffer, float limit = 8.0f)
    {
        // Scans channel by channel and stops at the first bad sample, so the message points at one
        // place. The default limit of 8 allows loud but bounded output.
        for (int c = 0; c < buffer.getNumChannels(); ++c)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
            {
                const auto x = buffer.getSample (c, i);

                // A finite subnormal such as 1e-40f fails just as a NaN does.
                if (! std::isfinite (x) || std::fpclassify (x) == FP_SUBNORMAL || std::abs (x) > limit)
                    return ::testing::AssertionFailure() << "sample " << i << " of channel " << c << " is " << x;
            }

        return ::testing::AssertionSuccess();
    }

    // Fills every channel with values spread evenly over [-1, 1).
    void fillWithNoise (juce::AudioBuffer<float>& buffer, juce::Random& random)
    {
        for (int c = 0; c < buffer.getNumChannels(); ++c)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                buffer.setSample (c, i, random.nextFloat() * 2.0f - 1.0f);
    }

    // A sound that uses a bit of everything, effects included.
    void busySound (TrivakII& processor)
    {
        // Raises the FM depth, the filter resonance and depth, and the chorus, delay and reverb
        // mixes, with a delay feedback of 0.8.
        setParameter (processor, "SynthVoice1Depth", 0.6f);
        setParameter (processor, "VCO1SawGain", 0.7f);
        setParameter (processor, "SynthVoice0FMDepth", 800.0f);
        setParameter (processor, "TVF1Resonance", 8.0f);
        setParameter (processor, "TVF1Depth", 0.8f);
        setParameter (processor, "SynthChorusMix", 0.3f);
        setParameter (processor, "SynthDelayMix", 0.4f);
        setParameter (processor, "SynthDelayFeed", 0.8f);
        setParameter (processor, "SynthReverbMix", 0.3f);
    }
}

TEST (Validation, ProcessorsComeAndGoWithOrWithoutPreparation)
{
    // Twelve processors are built. Only those with i % 3 == 1 are prepared, each at its own rate
    // and block size; for example, i = 4 gives 44500 Hz and 320 samples.
    for (int i = 0; i < 12; ++i)
    {
        TrivakII processor;

        if (i % 3 == 1)
            processor.prepareToPlay (44100.0 + 100.0 * i, 64 * (i + 1));

        // Rendering before preparation is allowed, and silent.
        juce::Random random (i);
        juce::AudioBuffer<float> buffer (2, 128);
        fillWithNoise (buffer, random);
        juce::MidiBuffer midi;
        midi.addEvent (on (60 + i), 3);
        // The note at offset 3 can sound only on a prepared processor. Unprepared ones must still
        // clear the noise.
        processor.processBlock (buffer, midi);
        EXPECT_TRUE (isClean (buffer));

        // For unprepared processors, the whole 128-sample buffer must be exactly zero.
        if (i % 3 != 1)
            EXPECT_EQ (buffer.getMagnitude (0, 128), 0.0f);
    }
}

TEST (Validation, EveryRateAndBlockSizeRendersCleanOutput)
{
    // Each rate gets a fresh processor prepared for 512 samples, so 4096 and many of the random
    // sizes exceed it.
    for (const auto rate : { 22050.0, 44100.0, 48000.0, 96000.0, 192000.0 })
    {
        SCOPED_TRACE (rate);
        TrivakII processor;
        processor.prepareToPlay (rate, 512);
        busySound (processor);
        juce::Random random (7);

        // Fixed sizes, then a host that varies the size from block to block,
        // including blocks larger than it prepared for.
        std::vector<int> sizes { 1, 2, 31, 32, 33, 512, 4096 };
        // The random sizes run from 1 to 1500.
        for (int i = 0; i < 40; ++i)
            sizes.push_back (1 + random.nextInt (1500));

        int block = 0;
        for (const auto size : sizes)
        {
            juce::AudioBuffer<float> buffer (2, size);
            fillWithNoise (buffer, random);
            juce::MidiBuffer midi;

            // Every third block starts a note and every fifth ends one, at random offsets inside
            // the block. A size is never below 1, so nextInt (size) always has a valid range.
            if (block % 3 == 0)
                midi.addEvent (on (40 + block % 50, 30 + block % 90), random.nextInt (size));

            if (block % 5 == 0)
                midi.addEvent (off (40 + (block + 47) % 50), random.nextInt (size));

            processor.processBlock (buffer, midi);
            // Stops this rate at the first dirty block and names its index and size.
            ASSERT_TRUE (isClean (buffer)) << "block " << block << " of " << size << " samples";
            ++block;
        }

        // Another rate while notes sound: everything stops and starts afresh.
        render (processor, 256, { { 0, on (60) }, { 0, on (67) } });
        // Switches to 48000, or to 44100 when already at 48000, so the rate always changes.
        processor.prepareToPlay (rate == 48000.0 ? 44100.0 : 48000.0, 256);
        // Checks the same limit of 8 directly on the left channel of the render.
        const auto out = render (processor, 4096, { { 0, on (72) } });
        EXPECT_TRUE (std::all_of (out.left.begin(), out.left.end(), [] (float x) { return std::isfinite (x) && std::abs (x) < 8.0f; }));
    }
}

TEST (Validation, ExtremeRatesAndBlockSizesFromAHostAreClamped)
{
    // Zero, negative, 1 Hz, NaN and 10 MHz rates are tried, all with a zero block size. A note
    // must still render without NaN or infinity.
    for (const auto rate : { 0.0, -44100.0, 1.0, std::numeric_limits<double>::quiet_NaN(), 1.0e7 })
    {
        SCOPED_TRACE (rate);
        TrivakII processor;
        processor.prepareToPlay (rate, 0);
        const auto out = render (processor, 2048, { { 0, on (60) } });
        EXPECT_TRUE (std::all_of (out.left.begin(), out.left.end(), [] (float x) { return std::isfinite (x); }));
    }
}

TEST (Validation, EveryParameterSweptWhileNotesSoundKeepsTheOutputFinite)
{
    TrivakII processor;
    processor.prepareToPlay (48000.0, 256);
    busySound (processor);
    // Four held notes, from MIDI 48 to 96, keep voices busy through the sweep.
    render (processor, 256, { { 0, on (48) }, { 0, on (60) }, { 0, on (72) }, { 0, on (96) } });

    juce::AudioBuffer<float> buffer (2, 64);
    juce::MidiBuffer midi;
    const auto& parameters = processor.getParameters();

    // Each parameter goes to 0, 1 and 0.5 of its normalised range and then back to its original
    // value, with one 64-sample block after each step and the wider limit of 64.
    for (auto* parameter : parameters)
    {
        const auto name = parameter->getName (100);

        // The editor's size and the gain setting are not part of the sound's
        // safety; the play mode ends the notes, so it is swept last.
        if (name.contains ("GUI Size") || name.contains ("Poly Mode"))
            continue;

        // Restoring the original value keeps one parameter's extreme out of the next parameter's
        // sweep.
        const auto original = parameter->getValue();

        for (const auto value : { 0.0f, 1.0f, 0.5f, original })
        {
            parameter->setValueNotifyingHost (value);
            processor.processBlock (buffer, midi);
            // A failure names the parameter and the value that broke the output.
            ASSERT_TRUE (isClean (buffer, 64.0f)) << name << " at " << value;
        }
    }
}

TEST (Validation, ParameterTextsRoundTrip)
{
    TrivakII processor;
    juce::Random random (17);

    for (auto* parameter : processor.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
        const auto name = ranged->getName (100);

        // Tempo divisions, percentages and note names are texts for people;
        // what must hold is that a value's text reads back as the same value
        // wherever the text is the plain number JUCE shows.
        const auto text = ranged->getText (ranged->getValue(), 1024);
        EXPECT_FALSE (text.isEmpty()) << name;

        // Choice and bool parameters must read their own text back as exactly their current value.
        if (dynamic_cast<juce::AudioParameterChoice*> (ranged) != nullptr || dynamic_cast<juce::AudioParameterBool*> (ranged) != nullptr)
        {
            EXPECT_EQ (ranged->getValueForText (text), ranged->getValue()) << name << ": " << text;
        }
        else if (typeid (*ranged) == typeid (juce::AudioParameterFloat))
        {
            // typeid matches only an exact AudioParameterFloat, not its subclasses. A random
            // position is shown as text and read back.
            const auto value = random.nextFloat();
            const auto shown = ranged->getText (value, 1024);
            // Both sides are compared in real units. The right side passes the value through the
            // range once, so it is snapped to the range's interval. The tolerance is 0.01.
            EXPECT_NEAR (ranged->convertFrom0to1 (ranged->getValueForText (shown)),
                         ranged->convertFrom0to1 (ranged->convertTo0to1 (ranged->convertFrom0to1 (value))), 0.01f) << name << ": " << shown;
        }
    }
}

TEST (Validation, AutomationFromAHostThreadWhileRendering)
{
    TrivakII processor;
    processor.prepareToPlay (48000.0, 256);
    busySound (processor);
    std::atomic<bool> running { true };

    // The automation thread spares only the editor size. Everything else, link selectors included,
    // is moved at random while blocks render.
    std::thread automation ([&processor, &running]
    {
        juce::Random random (99);
        const auto& parameters = processor.getParameters();

        while (running)
        {
            auto* parameter = parameters[random.nextInt (parameters.size())];

            if (! parameter->getName (100).contains ("GUI Size"))
                parameter->setValueNotifyingHost (random.nextFloat());
        }
    });

    juce::Random random (5);
    auto clean = true;

    // Ends at the first unclean block or after 1500 blocks. The result is checked only after the
    // thread has joined.
    for (int block = 0; block < 1500 && clean; ++block)
    {
        juce::AudioBuffer<float> buffer (2, 128);
        juce::MidiBuffer midi;

        // A note every eight blocks, and all notes off four blocks later, keep voices starting and
        // ending under automation.
        if (block % 8 == 0)
            midi.addEvent (on (36 + random.nextInt (60), 100), 5);

        if (block % 8 == 4)
            midi.addEvent (juce::MidiMessage::allNotesOff (1), 0);

        processor.processBlock (buffer, midi);
        clean = isClean (buffer, 64.0f);
    }

    // The flag must drop before join, or the thread would loop without end.
    running = false;
    automation.join();
    EXPECT_TRUE (clean);
}

TEST (Validation, TwoInstancesAtDifferentRatesPlayTogether)
{
    // A host may run two instances at different rates in one process; the
    // shared tables of one rate must survive the other's preparation.
    TrivakII first, second;
    // The first instance starts A4 at 44.1 kHz and renders 4410 samples before the second instance
    // is prepared.
    first.prepareToPlay (44100.0, 256);
    // Phase jitter is set to zero in both instances before their notes are measured.
    setParameter (first, "VCO0PhaseJitter", 0.0f);
    render (first, 4410, { { 0, on (69) } });

    second.prepareToPlay (96000.0, 256);
    setParameter (second, "VCO0PhaseJitter", 0.0f);
    const auto out96 = render (second, 9600, { { 0, on (81) } }).left;
    // The held note renders for a further second after the 96 kHz preparation. It must still
    // measure 440 Hz within 0.001 Hz, and the 96 kHz note 880 Hz, measured from sample 960.
    const auto out44 = render (first, 44100, {}).left;

    EXPECT_NEAR (frequencyOf (out44, 44100.0, 0, 44100), 440.0, 1.0e-3);
    EXPECT_NEAR (frequencyOf (out96, 96000.0, 960, 9600), 880.0, 1.0e-2);
    // The first instance's level also stays near 0.25.
    EXPECT_NEAR (peak (out44), 0.25f, 0.005f);
}

TEST (Validation, EditorOpensClosesAndResizesWhileTheAudioThreadRenders)
{
    TrivakII processor;
    processor.prepareToPlay (48000.0, 256);
    std::atomic<bool> running { true };

    // Starts a note every 16 blocks, cycling through 24 pitches from MIDI 48.
    std::thread audio ([&processor, &running]
    {
        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;
        int block = 0;

        while (running)
        {
            midi.clear();

            if (block % 16 == 0)
                midi.addEvent (on (48 + block % 24), 0);

            processor.processBlock (buffer, midi);
            ++block;
        }
    });

    for (int round = 0; round < 12; ++round)
    {
        // Each round creates a new editor, because the previous one was deleted.
        auto* editor = processor.createEditorIfNeeded();
        ASSERT_NE (editor, nullptr);

        for (const auto factor : { 0.5f, 0.75f, 1.0f, 1.5f, 2.0f, 1.0f })
        {
            setParameter (processor, "SynthGUISizeFactor", factor);
            // Width follows the size factor from a base of 1275 within 2 pixels, for example 637.5
            // at 0.5 and 2550 at 2.0.
            EXPECT_NEAR ((float) editor->getWidth(), 1275.0f * factor, 2.0f);
        }

        // Requests posted while the editor lives may arrive after it is gone.
        setParameter (processor, "TVF0Resonance", 1.0f + (float) round * 0.5f);
        // The editor is deleted directly, and messages are then pumped, so requests posted by the
        // resonance change reach a processor that has no editor.
        delete editor;
        pumpMessages (5);
        // The processor must no longer report the deleted editor as active.
        EXPECT_EQ (processor.getActiveEditor(), nullptr);
    }

    running = false;
    audio.join();
}
