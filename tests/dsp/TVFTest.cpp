#include "dsp/VoiceModuleTestHelpers.h"
#include "dsp/TVF.h"
#include "parameters/TVFParameters.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

using voice_module_testing::ModuleFixture;

namespace
{
    struct Filter : public ModuleFixture<TVF>
    {
        explicit Filter (double sampleRate = 44100.0)
            : ModuleFixture (&TrivakII::tvfGroups, "TVF0", 1.0, sampleRate) {}
    };

    double peakOfSineOverLastHalf (TVF& filter, double hz, int samples)
    {
        auto peak = 0.0;

        for (int n = 0; n < samples; ++n)
        {
            const auto y = filter.processSample (std::sin (juce::MathConstants<double>::twoPi * hz * n / 44100.0));

            if (n >= samples / 2)
                peak = std::max (peak, std::abs (y));
        }

        return peak;
    }
}

TEST (TVF, MaximumCutoffIsFortyOnePercentOfTheRateUpTo20kHz)
{
    struct Case { double sampleRate, maximumHz; };

    for (const auto& c : { Case { 44100.0, 18081.0 }, Case { 48000.0, 19680.0 }, Case { 96000.0, 20000.0 } })
    {
        SCOPED_TRACE (testing::Message() << c.sampleRate);
        Filter f (c.sampleRate);
        f.play (60);

        EXPECT_EQ (f.module.maximumCutoffHz, c.maximumHz);
        EXPECT_EQ (f.module.baseCutoffHz, c.maximumHz);   // "Frequency" 3

        f.set ("Frequency", 0.0f);
        EXPECT_DOUBLE_EQ (f.module.baseCutoffHz, c.maximumHz * 0.001);
    }
}

TEST (TVF, ResonanceBecomesAQBetweenButterworthAndTen)
{
    struct Case { const char* name; float resonance, keyFollowResonance; int note; double expectedQ, tolerance; };

    for (const auto& c : { Case { "resonance 1: Butterworth", 1.0f, 0.0f, 60, 0.7071067690849304, 0.0 },
                           Case { "resonance 2", 2.0f, 0.0f, 60, 1.4142135, 1.0e-6 },
                           Case { "key follow pushes past 10", 10.0f, 0.5f, 80, 10.0, 0.0 },
                           Case { "key follow pulls below Butterworth", 1.0f, 0.5f, 40, 0.7071067690849304, 0.0 } })
    {
        SCOPED_TRACE (c.name);
        Filter f;
        f.set ("Resonance", c.resonance);
        f.set ("KeyFollowResonance", c.keyFollowResonance);
        f.play (c.note, 0.0);

        EXPECT_NEAR (f.module.q, c.expectedQ, c.tolerance);

        if (c.tolerance == 0.0)
        {
            EXPECT_EQ (f.module.q, c.expectedQ);
        }
    }
}

TEST (TVF, CutoffPushedBelowTenHzSilencesTheLayer)
{
    // "Frequency" 1 is 181 Hz; full aftertouch at -3 pulls the cutoff 550 Hz
    // lower. That holds after the filter envelope (depth 0.5) has ended too:
    // an offset keeps the filter off its fixed-coefficient path.
    struct Case { const char* name; double aftertouch; bool released, silent; };

    const auto input = voice_module_testing::noise (4410, 7);

    for (const auto& c : { Case { "no aftertouch", 0.0, false, false },
                           Case { "no aftertouch, envelope ended", 0.0, true, false },
                           Case { "full aftertouch", 1.0, false, true },
                           Case { "full aftertouch, envelope ended", 1.0, true, true } })
    {
        SCOPED_TRACE (c.name);
        Filter f;
        f.set ("Frequency", 1.0f);
        f.set ("Depth", 0.5f);
        f.set ("AftertouchCutoff", -3.0f);
        f.play (60);
        f.module.aftertouch = c.aftertouch;
        f.module.update (ControllerResponsive::updateAftertouch);

        for (int n = 0; n < 4410; ++n)
            f.module.processSample (input[(size_t) n]);

        if (c.released)
        {
            f.module.stopNote (0.0);

            for (int n = 0; n < 4410; ++n)
                f.module.processSample (input[(size_t) n]);

            ASSERT_FALSE (f.module.isActive());
        }

        int zeros = 0;

        for (const auto x : input)
            zeros += f.module.processSample (x) == 0.0 ? 1 : 0;

        EXPECT_EQ (zeros, c.silent ? (int) input.size() : 0);
    }
}

TEST (TVF, SelectedControllerMovesCutoffButNotLowCutOrMid)
{
    Filter f;
    f.set ("ControlNumber", 3.0f);   // "11-Expression"
    f.set ("ControllerCutoff", 1.0f);
    f.set ("ControllerResonance", 2.0f);
    f.play (60);

    // Settings that only a parameter update may pick up.
    f.setQuietly ("LowCutFrequency", 2.0f);
    f.setQuietly ("MidGain", 12.0f);

    // The mod wheel and an unselected controller change nothing here.
    f.module.modWheel = 1.0;
    f.module.update (ControllerResponsive::updateModWheel);
    f.module.controllerValues[7] = 1.0;
    f.module.update (7);
    EXPECT_EQ (f.module.cutoffOffsetHz, 0.0f);

    f.module.controllerValues[11] = 1.0;
    f.module.update (11);
    EXPECT_NEAR (f.module.cutoffOffsetHz, 9.0 * 18.081, 1.0e-3);   // one decade above a thousandth of the maximum
    EXPECT_NEAR (f.module.q, 0.70710677 + 2.0, 1.0e-6);
    EXPECT_EQ (f.module.lowCutHz, 10.0);
    EXPECT_EQ (f.module.midGainDb, 0.0f);

    f.module.update (ControllerResponsive::updateAll);
    EXPECT_NEAR (f.module.lowCutHz, 1000.0, 1.0e-2);
    EXPECT_NEAR (f.module.midGainDb, 12.0f, 1.0e-4f);
}

TEST (TVF, MidBandBoostsAndAtZeroDecibelsLeavesTheLowPassAlone)
{
    Filter f;
    TVF reference (*f.processor.tvfGroups[1], 1.0);   // every setting at its default
    reference.setSampleRate (44100.0);

    f.set ("MidFrequency", (float) std::log10 (1000.0 / 20.0));   // 1 kHz
    f.set ("MidGain", 12.0f);
    f.set ("MidQ", 1.0f);

    // The low-pass at 18 kHz passes 1 kHz at unity: the boost is the mid band's.
    const auto ratio = peakOfSineOverLastHalf (f.module, 1000.0, 8820) / peakOfSineOverLastHalf (reference, 1000.0, 8820);
    EXPECT_NEAR (ratio, std::pow (10.0, 12.0 / 20.0), 0.02);

    // Back at 0 dB the mid band is not run at all: had it run, its state from
    // the boost would still show. Both low-passes have seen the same input.
    f.set ("MidGain", 0.0f);
    int different = 0;

    for (const auto x : voice_module_testing::noise (4410, 11))
        different += f.module.processSample (x) != reference.processSample (x) ? 1 : 0;

    EXPECT_EQ (different, 0);
}

TEST (TVF, MidBandStaysStableBelowHalfALowSampleRate)
{
    // The mid band's top, 20 kHz, lies above half of these rates; with any
    // gain and Q the layer must stay finite and within a sane level.
    struct Case { double sampleRate; float midExponent, midGainDb, midQ; };

    for (const auto& c : { Case { 32000.0, 2.95f, 1.0f, 1.0f }, Case { 32000.0, 3.0f, -1.0f, 0.3f }, Case { 32000.0, 3.0f, 50.0f, 6.0f },
                           Case { 11025.0, 2.5f, -50.0f, 6.0f }, Case { 11025.0, 3.0f, 1.0f, 0.3f } })
    {
        SCOPED_TRACE (testing::Message() << c.sampleRate << " Hz, mid " << c.midExponent << ", " << c.midGainDb << " dB, Q " << c.midQ);
        Filter f (c.sampleRate);
        f.set ("MidFrequency", c.midExponent);
        f.set ("MidGain", c.midGainDb);
        f.set ("MidQ", c.midQ);
        f.play (60);

        auto peak = 0.0;

        for (const auto x : voice_module_testing::noise ((int) c.sampleRate, 7))
            peak = std::max (peak, std::abs (f.module.processSample (x)));

        EXPECT_TRUE (std::isfinite (peak));
        EXPECT_LT (peak, 1000.0);   // +50 dB of a full-scale band is about 316
    }
}

TEST (TVF, FrequencyTextsShowWhereTheSectionsActuallyFilter)
{
    // The low-pass and the low cut are Butterworth sections: the shown
    // frequency must be their -3 dB point. The mid band reaches its full
    // gain only at its centre, so at a narrow Q the shown frequency must
    // carry the whole boost. The cutoff's hertz depend on the sample rate.
    struct Case { const char* id; float value; double sampleRate, expectedDb; };

    for (const auto& c : { Case { "Frequency", 2.5f, 44100.0, -3.0103 }, Case { "Frequency", 1.2f, 48000.0, -3.0103 },
                           Case { "LowCutFrequency", 1.0f, 44100.0, -3.0103 }, Case { "LowCutFrequency", 2.5f, 44100.0, -3.0103 },
                           Case { "MidFrequency", 1.6f, 44100.0, 12.0 } })
    {
        SCOPED_TRACE (testing::Message() << c.id << " " << c.value << " at " << c.sampleRate);
        Filter f (c.sampleRate);
        f.set ("Depth", 0.0f);   // the envelope would move the cutoff

        if (juce::String (c.id) == "MidFrequency")
        {
            f.set ("MidGain", 12.0f);
            f.set ("MidQ", 6.0f);
        }

        f.set (c.id, c.value);
        f.play (60);

        auto* parameter = f.processor.valueTreeState->getParameter (f.prefix + c.id);
        const auto shownHz = parameter->getText (parameter->getValue(), 0).getDoubleValue();

        // The steady level of a sine at the shown frequency, over the second of two seconds.
        const auto samples = 2 * (int) c.sampleRate;
        auto in = 0.0, out = 0.0;

        for (int n = 0; n < samples; ++n)
        {
            const auto x = std::sin (juce::MathConstants<double>::twoPi * shownHz * n / c.sampleRate);
            const auto y = f.module.processSample (x);

            if (n >= samples / 2)
            {
                in += x * x;
                out += y * y;
            }
        }

        // Whole hertz in the text: within 0.05 dB for all of these.
        EXPECT_NEAR (juce::Decibels::gainToDecibels (out / in) * 0.5, c.expectedDb, 0.05) << shownHz << " Hz shown";
    }
}

TEST (TVF, EnvelopeMovesTheCutoffWithinItsDepth)
{
    // "Frequency" 2 is 1808.1 Hz; the envelope peaks at 1 and decays to sustain 0.
    struct Case { float depth; double atPeak, atSustain; };

    for (const auto& c : { Case { 0.5f, 1.0, 0.5 }, Case { -0.5f, 0.5, 1.0 } })
    {
        SCOPED_TRACE (testing::Message() << "depth " << c.depth);
        Filter f;
        f.set ("Frequency", 2.0f);
        f.set ("Depth", c.depth);
        f.set ("Attack", 0.01f);
        f.set ("Decay", 0.05f);
        f.set ("Sustain", 0.0f);
        f.play (60);

        const auto base = f.module.baseCutoffHz;
        ASSERT_NEAR (base, 1808.1, 1.0e-2);

        // Follow the cutoff where the envelope peaks (after the 1 ms start ramp).
        auto atPeak = 0.0;

        for (int n = 0; n < 8820; ++n)
        {
            f.module.processSample (0.0);

            if (f.module.envelope.state == EnvelopeGenerator::State::decay && atPeak == 0.0)
                atPeak = f.module.lastCutoffHz;
        }

        EXPECT_DOUBLE_EQ (atPeak, c.atPeak * base);
        EXPECT_DOUBLE_EQ (f.module.lastCutoffHz, c.atSustain * base);
    }
}

TEST (TVF, LowCutRemovesDirectCurrentUnlessAtItsTenHertzBypass)
{
    struct Case { float lowCutExponent; double settled; };

    // 10 * 10^0 = 10 Hz is the bypass; 10 * 10^1 = 100 Hz removes DC within a second.
    for (const auto& c : { Case { 0.0f, 1.0 }, Case { 1.0f, 0.0 } })
    {
        SCOPED_TRACE (testing::Message() << "exponent " << c.lowCutExponent);
        Filter f;
        f.set ("LowCutFrequency", c.lowCutExponent);
        f.play (60);

        auto y = 0.0;

        for (int n = 0; n < 44100; ++n)
            y = f.module.processSample (1.0);

        EXPECT_NEAR (y, c.settled, 1.0e-6);
    }
}

// The filter's sections are JUCE's state-variable filter and IIR section
// written out: with JUCE's coefficients they filter to the bit as those
// classes do, through cutoff and resonance changes on every sample. The
// coefficients come from the engine's own tan, which may differ from libm's
// in the last bits only, and the output stays with JUCE's to rounding.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

TEST (TVF, SectionsMatchJuceFilters)
{
    using SvfType = juce::dsp::StateVariableFilter::StateVariableFilterType;
    juce::dsp::StateVariableFilter::Filter<double> juceLowPass, juceHighPass;
    juceHighPass.parameters->type = SvfType::highPass;
    TVF::StateVariableSection lowPass, highPass, ownLowPass;

    juce::dsp::IIR::Filter<double> juceMid;
    juceMid.coefficients = new juce::dsp::IIR::Coefficients<double> (
        juce::dsp::IIR::ArrayCoefficients<double>::makePeakFilter (48000.0, 700.0, 2.0, 3.0));
    TVF::Biquad mid;
    const auto* c = juceMid.coefficients->getRawCoefficients();
    mid.c = { c[0], c[1], c[2], c[3], c[4] };

    juce::Random random (7);
    auto input = 0.0;
    auto largestDeviation = 0.0;

    for (int n = 0; n < 20000; ++n)
    {
        // The defaults for the first samples, then a cutoff that moves every
        // sample and a resonance that jumps now and then, as the filter does.
        if (n >= 100)
        {
            const auto cutoffHz = 20.0 + 19000.0 * (0.5 + 0.5 * std::sin (n * 0.003));
            const auto resonance = n % 1000 < 500 ? (double) TVF::inverseSqrt2 : 0.7 + 9.3 * (double) (n % 7) / 6.0;
            juceLowPass.parameters->setCutOffFrequency (48000.0, cutoffHz, resonance);
            juceHighPass.parameters->setCutOffFrequency (48000.0, cutoffHz * 0.01, resonance);
            ownLowPass.setCutoff (48000.0, cutoffHz, resonance);

            const auto& expected = *juceLowPass.parameters;
            ASSERT_NEAR (ownLowPass.g, expected.g, 1.0e-15 * expected.g) << n;
            ASSERT_EQ (ownLowPass.r2, expected.R2) << n;
            ASSERT_NEAR (ownLowPass.h, expected.h, 1.0e-15 * expected.h) << n;
        }

        input = 0.9 * input + 0.1 * (random.nextDouble() * 2.0 - 1.0);

        const auto expectedLow = juceLowPass.processSample (input);
        const auto expectedHigh = juceHighPass.processSample (input);
        const auto expectedMid = juceMid.processSample (input);

        const auto& low = *juceLowPass.parameters;
        const auto& high = *juceHighPass.parameters;
        ASSERT_EQ (lowPass.processSample (input, low.g, low.R2, low.h), expectedLow) << n;
        highPass.processSample (input, high.g, high.R2, high.h);
        ASSERT_EQ (highPass.highPass, expectedHigh) << n;
        ASSERT_EQ (mid.processSample (input), expectedMid) << n;

        largestDeviation = std::max (largestDeviation, std::abs (ownLowPass.processSample (input) - expectedLow));
    }

    EXPECT_LT (largestDeviation, 1.0e-12);
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE

// The coefficients of a run, computed four at a time where the processor
// allows, are those of the one-by-one form to the bit, whatever the
// arguments; and the engine's tan stays within rounding of libm's over the
// whole range a cutoff can reach (below half the rate: arguments below pi / 2).
TEST (TVF, CoefficientsOfARunAreThoseOfOneByOne)
{
    juce::Random random (11);
    std::vector<double> arguments;

    for (int n = 0; n < 4000; ++n)
        arguments.push_back (random.nextDouble() * 1.5707);

    // Edges of the reduction, tiny arguments, and groups of four with a value
    // the four-lane form hands back to the one-by-one one.
    for (const auto edge : { 0.0, 1.0e-300, 1.0e-9, 0.7853981633974483, 0.7853981633974484, 1.288, 1.5707963267948966,
                             3.0, 100.0, -0.5, 2.0e6, std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity(), 0.25, 0.5 })
        arguments.push_back (edge);

    const auto r2 = 1.0 / 3.7;
    std::vector<double> g (arguments.size()), h (arguments.size());
    FilterCoefficients::forRun (arguments.data(), r2, g.data(), h.data(), arguments.size());

    for (size_t n = 0; n < arguments.size(); ++n)
    {
        const auto x = arguments[n];
        const auto own = FilterCoefficients::tan (x);
        const auto ownH = FilterCoefficients::h (own, r2);
        SCOPED_TRACE (x);

        if (std::isnan (own))
        {
            EXPECT_TRUE (std::isnan (g[n]));
            EXPECT_TRUE (std::isnan (std::tan (x)));
            continue;
        }

        EXPECT_EQ (std::memcmp (&g[n], &own, sizeof (double)), 0);
        EXPECT_EQ (std::memcmp (&h[n], &ownH, sizeof (double)), 0);
        EXPECT_NEAR (own, std::tan (x), 1.0e-15 * std::abs (std::tan (x)));
    }
}
