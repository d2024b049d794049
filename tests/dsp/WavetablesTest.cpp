/*
 * Checks the band-limited wavetables, the sine table, the noise source and the interpolated table
 * read against literal sums and fixed cases. Each table test makes generators through
 * makeGenerator, prepares them at a sample rate and then inspects the table set they point to: the
 * samples of each band table, the band index that maps an 8 Hz frequency bucket to a table, and
 * the per-bucket sample pointers that reads use. Samples are compared as bit patterns, so any
 * rounding difference fails. Tables persist across generator instances prepared at the same rate,
 * which the address test and the concurrent test depend on.
 */
#include "dsp/LiteralTables.h"
#include "dsp/MultiTableGenerator.h"
#include "dsp/NoiseSource.h"
#include "dsp/SineGenerator.h"
#include "dsp/TableGenerator.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <thread>
#include <vector>

namespace
{
    using Waveform = MultiTableGenerator::Waveform;

    // A label for test traces only.
    const char* nameOf (Waveform waveform)
    {
        switch (waveform)
        {
            case Waveform::square:        return "square";
            case Waveform::saw:           return "saw";
            case Waveform::reverseSaw:    return "reverse saw";
            case Waveform::evenHarmonics: return "even harmonics";
            case Waveform::oddHarmonics:  return "odd harmonics";
        }

        // Reached only for a value outside the listed enumerators, since every case returns.
        return "?";
    }

    constexpr Waveform allWaveforms[] { Waveform::square, Waveform::saw, Waveform::reverseSaw,
                                        Waveform::evenHarmonics, Waveform::oddHarmonics };

    std::unique_ptr<MultiTableGenerator> makeGenerator (Waveform waveform)
    {
        switch (waveform)
        {
            case Waveform::square:        return std::make_unique<SquareGenerator>();
            case Waveform::saw:           return std::make_unique<SawToothGenerator>();
            case Waveform::reverseSaw:    return std::make_unique<RevertSawToothGenerator>();
            case Waveform::evenHarmonics: return std::make_unique<EvenHarmonicsGenerator>();
            case Waveform::oddHarmonics:  return std::make_unique<OddHarmonicsGenerator>();
        }

        return {};
    }


    // Compares bit patterns, so that -0.0 against 0.0 counts as a difference.
    void expectBitIdentical (const BandTable& table, const std::vector<double>& expected)
    {
        // An ASSERT here leaves only this helper, which still keeps the loop from reading past a
        // table shorter than the expected vector.
        ASSERT_EQ (table.length, (int) expected.size());
        auto mismatches = 0, first = -1;

        for (int i = 0; i < table.length; ++i)
        {
            if (std::bit_cast<std::uint64_t> (table.samples[(size_t) i]) != std::bit_cast<std::uint64_t> (expected[(size_t) i]))
            {
                // Every mismatch is counted, but only the index of the first is kept for the
                // message.
                if (mismatches++ == 0)
                    first = i;
            }
        }

        // first stays -1 when nothing differs, so std::max clamps the index to 0 to keep the
        // streamed reads in range.
        EXPECT_EQ (mismatches, 0) << "first at sample " << first << ": " << table.samples[(size_t) std::max (first, 0)]
                                  << " instead of " << expected[(size_t) std::max (first, 0)];
    }
}

TEST (Wavetables, HighestPartialTablesEqualTheLiteralSumBitForBit)
{
    constexpr double rate = 48000.0;

    for (auto waveform : allWaveforms)
    {
        auto generator = makeGenerator (waveform);
        generator->prepare (rate);

        // The most partials, an odd limit (the square's inclusive limit counts
        // there) and the bare fundamental or nothing at all.
        for (int table : { 0, 4, 11 })
        {
            // Tables are indexed by this limit list: table 0 holds the most partials and table 11
            // the fewest.
            const auto limit = BandTableSet::harmonicLimits[(size_t) table];
            SCOPED_TRACE (testing::Message() << nameOf (waveform) << ", limit " << limit);
            expectBitIdentical (generator->set->tables[(size_t) table], literalTable (waveform, limit, rate));
        }
    }
}

TEST (Wavetables, ConcurrentPreparesReturnOnlyOnceEveryTableIsComplete)
{
    // A small rate keeps the literal sums cheap; it leaves fewer chunks than
    // threads, so some threads only wait for the others to finish the build.
    constexpr double rate = 1500.0;

    // Filled before any thread starts and only read afterwards, so the threads share it without
    // locking.
    std::vector<std::vector<std::vector<double>>> expected;   // per waveform, per table

    for (auto waveform : allWaveforms)
    {
        expected.emplace_back();

        for (auto limit : BandTableSet::harmonicLimits)
            expected.back().push_back (literalTable (waveform, limit, rate));
    }

    // Each thread checks its own waveform as soon as its prepare returns,
    // while the other threads may still be at work.
    std::vector<std::unique_ptr<MultiTableGenerator>> generators;
    // One counter per waveform; each thread increments only its own slot.
    std::vector<int> mismatches (std::size (allWaveforms), 0);
    std::vector<std::thread> threads;

    for (auto waveform : allWaveforms)
        generators.push_back (makeGenerator (waveform));

    for (size_t w = 0; w < generators.size(); ++w)
    {
        // w is captured by value because the loop variable changes while the threads run.
        threads.emplace_back ([&, w]
        {
            generators[w]->prepare (rate);

            for (size_t table = 0; table < expected[w].size(); ++table)
            {
                const auto* samples = generators[w]->set->tables[table].samples;
                // The length comes from the literal table, so samples[length] below reads the
                // guard entry that follows the cycle.
                const auto length = expected[w][table].size();

                for (size_t i = 0; i < length; ++i)
                    if (std::bit_cast<std::uint64_t> (samples[i]) != std::bit_cast<std::uint64_t> (expected[w][table][i]))
                        ++mismatches[w];

                // The copy of the first entry after the last, which the
                // oscillator's reads take as the last entry's neighbour.
                if (std::bit_cast<std::uint64_t> (samples[length]) != std::bit_cast<std::uint64_t> (samples[0]))
                    ++mismatches[w];
            }
        });
    }

    for (auto& thread : threads)
        thread.join();

    for (size_t w = 0; w < generators.size(); ++w)
    {
        SCOPED_TRACE (nameOf (allWaveforms[w]));
        EXPECT_EQ (mismatches[w], 0);
        // The index has one 8 Hz bucket per step up to half the rate, inclusive: at 1500 Hz that
        // is 750 / 8 = 93, plus one, 94 entries.
        EXPECT_EQ ((int) generators[w]->set->bandIndex.size(), (int) (rate / 2) / 8 + 1);
    }
}

TEST (Wavetables, SineTableIsOneCycleFollowedByItsFirstEntry)
{
    SineGenerator sine;
    sine.prepare (1500.0);

    // The length equals the rate, so 1500 entries hold one cycle, plus one guard entry; entry 375
    // is 1500 / 4, where the sine peaks.
    ASSERT_EQ (sine.length, 1500);
    ASSERT_EQ (sine.sharedTable->size(), (size_t) 1501);
    EXPECT_EQ (std::bit_cast<std::uint64_t> (sine.samples[1500]), std::bit_cast<std::uint64_t> (sine.samples[0]));
    EXPECT_NEAR (sine.samples[375], 1.0, 1.0e-12);   // a quarter cycle in
}

TEST (Wavetables, PrepareAtTheSameRateKeepsTheSharedTables)
{
    // A rebuild allocates new tables while the old ones still exist, so an
    // unchanged address means nothing was rebuilt.
    const auto addresses = []
    {
        std::vector<const double*> result;

        for (auto waveform : allWaveforms)
        {
            auto generator = makeGenerator (waveform);
            generator->prepare (44100.0);

            for (const auto& table : generator->set->tables)
                result.push_back (table.samples);
        }

        return result;
    };

    // Each call builds fresh generators; the second call must find the same table addresses.
    const auto first = addresses();
    EXPECT_EQ (addresses(), first);
}

TEST (Wavetables, BandIndexPicksTheTableThatStaysBelowHalfTheRate)
{
    struct Case { double sampleRate; int indexEntries; double frequencyHz; int expectedTable; };

    // A fundamental f reads bucket (f + 4) / 8: at 44.1 kHz table 0 (44.1 Hz)
    // has buckets 0..4, table 1 (110.25 Hz) buckets 5..12; at 48 kHz table 0
    // (48 Hz) has buckets 0..5.
    const Case cases[] {
        { 44100.0, 2757, 0.0,      0 },
        { 44100.0, 2757, 35.9,     0 },
        { 44100.0, 2757, 36.0,     1 },
        { 44100.0, 2757, 99.9,     1 },
        { 44100.0, 2757, 100.0,    2 },
        { 44100.0, 2757, 22049.9, 11 },
        { 44100.0, 2757, 500.0,    6 },
        { 44100.0, 2757, -500.0,   6 },    // deep FM: the band of |f|
        { 44100.0, 2757, -22049.9, 11 },
        { 44100.0, 2757, 1.0e12,  11 },
        { 48000.0, 3001, 43.9,     0 },
        { 48000.0, 3001, 44.0,     1 },
        { 48000.0, 3001, 23999.9, 11 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.frequencyHz << " Hz at " << c.sampleRate);

        const std::vector<std::int32_t>* firstIndex = nullptr;

        for (auto waveform : allWaveforms)
        {
            SCOPED_TRACE (nameOf (waveform));
            auto generator = makeGenerator (waveform);
            generator->prepare (c.sampleRate);

            // The oscillator looks a bucket up once for several waveforms.
            if (firstIndex == nullptr)
                firstIndex = &generator->set->bandIndex;
            else
                EXPECT_EQ (generator->set->bandIndex, *firstIndex);

            EXPECT_EQ ((int) generator->set->bandIndex.size(), c.indexEntries);
            // The last bucket always maps to table 11, so frequencies past half the rate, like
            // 1.0e12 Hz, fall into that bucket's table.
            EXPECT_EQ (generator->set->bandIndex.back(), 11);

            for (const auto& table : generator->set->tables)
                EXPECT_EQ (table.length, (int) c.sampleRate);

            // Tracing 36.0 Hz at 44.1 kHz: (36 + 4) / 8 = 5, the first bucket of table 1, while
            // 35.9 Hz gives 4.98, bucket 4, still table 0.
            const auto bucket = generator->bucketFor (c.frequencyHz);
            const auto& chosen = generator->set->tables[(size_t) generator->set->bandIndex[(size_t) bucket]];
            EXPECT_EQ (&chosen - generator->set->tables.data(), c.expectedTable);
            // bucketSamples caches the chosen table's samples per bucket, so a read needs only one
            // lookup.
            EXPECT_EQ (generator->bucketSamples[bucket], chosen.samples);   // what a read uses
        }
    }
}

TEST (Wavetables, InterpolatedReadWrapsAtBothEnds)
{
    const double samples[] { 1.0, 2.0, 4.0, 8.0 };
    constexpr auto nan = std::numeric_limits<double>::quiet_NaN();

    struct Case { const char* name; double phase, increment, expectedValue, expectedPhase; };
    // The read returns the value at the current phase and then advances it by the increment,
    // wrapping into 0..length: 3.25 gives 0.75 of entry 3 plus 0.25 of entry 0, then 4.25 wraps to
    // 0.25; -1.0e-20 added to 0 wraps to 4.0 in double precision, which must end up as 0; a NaN
    // increment resets the phase to 0.
    const Case cases[] {
        { "between the last entry and the first", 3.25, 1.0, 0.75 * 8.0 + 0.25 * 1.0, 0.25 },
        { "on an entry",                          2.0, 0.0, 4.0, 2.0 },
        { "backwards across the start",           0.5, -1.0, 1.5, 3.5 },
        { "several cycles forwards",              3.0, 9.0, 8.0, 0.0 },
        { "several cycles backwards",             1.0, -9.5, 2.0, 3.5 },
        { "a step that rounds up to the length",  0.0, -1.0e-20, 1.0, 0.0 },
        { "not a number",                         1.0, nan, 2.0, 0.0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto phase = c.phase;
        // The phase is passed by reference and holds the advanced position afterwards.
        EXPECT_EQ (readInterpolated (c.increment, samples, 4, phase), c.expectedValue);
        EXPECT_EQ (phase, c.expectedPhase);
    }
}

TEST (Wavetables, NoiseSourcesReadOneSharedTableFromTheirOwnStart)
{
    constexpr int length = 44100;
    // Three sources read one shared table, each from its own start.
    NoiseSource sources[3];
    std::vector<double> reads[3];

    for (int i = 0; i < 3; ++i)
    {
        sources[i].prepare (44100.0);

        for (int n = 0; n < length; ++n)
            reads[i].push_back (sources[i].next());
    }

    // Each source wraps once around the same table.
    for (int i = 1; i < 3; ++i)
    {
        SCOPED_TRACE (testing::Message() << "source " << i);
        // After exactly one length of reads each position is back at its start, so the difference
        // gives the offset between sources; adding length keeps the remainder non-negative.
        const auto offset = (sources[i].position - sources[0].position + length) % length;

        for (int n = 0; n < length; ++n)
            ASSERT_EQ (reads[i][(size_t) n], reads[0][(size_t) ((n + offset) % length)]) << "read " << n;
    }

    // At least two of the three sources must start at different positions.
    EXPECT_FALSE (sources[0].position == sources[1].position && sources[1].position == sources[2].position);

    const auto [lowest, highest] = std::minmax_element (reads[0].begin(), reads[0].end());
    // The noise values lie in -0.5 up to but excluding 0.5.
    EXPECT_GE (*lowest, -0.5);
    EXPECT_LT (*highest, 0.5);
    EXPECT_LT (*lowest, -0.499);   // 44100 uniform values fill the range
    EXPECT_GT (*highest, 0.499);
}
