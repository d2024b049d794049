#include "MultiTableGenerator.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>

// Every sample of every table is
//
//     scale * (term (k1, x) + term (k2, x) + ...)    with term (k, x) = sign * sin (k x) / k,
//
// summed from zero in rising k, with x grown by repeated addition of
// 2 pi / sampleRate. A set's tables differ only in where the sum stops, and
// the five waveforms draw on the same terms. So each sine is computed once per
// sample, one running sum per series is stored at every table's stopping
// point, and the results are bit for bit those of summing every table on its
// own: the same operations on the same values in the same order.
namespace
{
    using Waveform = MultiTableGenerator::Waveform;

    constexpr int waveformCount = 5;
    constexpr int tableCount = BandTableSet::tableCount;

    // The limit of 500 reaches partial 499 in every series; the square's
    // inclusive limit adds no partial 500 because it has odd partials only.
    constexpr int highestPartial = 499;

    // Samples handled side by side: independent running sums hide the latency
    // of each addition and let the compiler use vector registers.
    constexpr int lanes = 8;

    // Samples a preparing thread takes at a time from a build under way.
    constexpr int chunkSamples = 512;

    constexpr auto pi = juce::MathConstants<double>::pi;

    // One running sum over partials firstPartial, firstPartial + partialStep, ...
    struct Series
    {
        int firstPartial, partialStep;
        bool alternating;       // signs -, +, -, ... from partial 1
        bool inclusiveLimit;    // partials up to and including the limit
        std::array<int, tableCount> termCounts;   // partials each table includes
    };

    constexpr Series makeSeries (int firstPartial, int partialStep, bool alternating, bool inclusiveLimit)
    {
        Series series { firstPartial, partialStep, alternating, inclusiveLimit, {} };

        for (int table = 0; table < tableCount; ++table)
        {
            const auto limit = BandTableSet::harmonicLimits[(size_t) table];
            auto count = 0;

            for (auto k = firstPartial; inclusiveLimit ? k <= limit : k < limit; k += partialStep)
                ++count;

            series.termCounts[(size_t) table] = count;
        }

        return series;
    }

    // The saw and the reverse saw share one series; only their scales differ.
    constexpr auto squareSeries = makeSeries (1, 2, false, true);
    constexpr auto sawSeries = makeSeries (1, 1, true, false);
    constexpr auto evenHarmonicsSeries = makeSeries (3, 2, false, false);
    constexpr auto oddHarmonicsSeries = makeSeries (2, 2, false, false);

    struct SharedBandTables
    {
        std::array<BandTableSet, waveformCount> sets;

        // A std::mutex rather than a CriticalSection: threads that join a build
        // wait on buildFinished with it. It guards every member below, and the
        // sets while they are resized; the samples themselves are written
        // outside it, each chunk by the one thread that took it.
        std::mutex buildLock;
        std::condition_variable buildFinished;
        int builtLength = 0;        // N of the complete sets, 0 while none are
        int buildingLength = 0;     // N of the build under way, 0 when none runs
        int finishedBuilds = 0;
        std::vector<double> angles; // x of each sample of the build under way
        int chunkCount = 0;
        int chunksDone = 0;
        std::atomic<int> nextChunk { 0 };
    };

    SharedBandTables& sharedBandTables()
    {
        static SharedBandTables shared;
        return shared;
    }

    BandTable& tableOf (SharedBandTables& shared, Waveform waveform, int table)
    {
        return shared.sets[(size_t) waveform].tables[(size_t) table];
    }

    using Terms = double[highestPartial + 1][lanes];

    // Runs one series over a block of samples and hands the running sums to
    // store (table, sums) at each table's stopping point, fewest partials first.
    template <typename Store>
    void sumSeries (const Terms& terms, const Series& series, Store&& store)
    {
        double sums[lanes] = {};
        auto table = tableCount - 1;
        auto termsAdded = 0;

        for (auto k = series.firstPartial;; k += series.partialStep)
        {
            while (table >= 0 && series.termCounts[(size_t) table] == termsAdded)
                store (table--, sums);

            if (table < 0)
                return;

            const auto sign = series.alternating && k % 2 == 1 ? -1.0 : 1.0;

            for (int lane = 0; lane < lanes; ++lane)
                sums[lane] += sign * terms[k][lane];

            ++termsAdded;
        }
    }

    // Writes samples [first, first + count) of all sixty tables; count <= lanes.
    void buildBlock (SharedBandTables& shared, int first, int count)
    {
        alignas (64) Terms terms;
        const auto* angles = shared.angles.data() + first;

        for (int k = 1; k <= highestPartial; ++k)
        {
            for (int lane = 0; lane < lanes; ++lane)
                terms[k][lane] = lane < count ? std::sin (k * angles[lane]) : 0.0;

            for (int lane = 0; lane < lanes; ++lane)
                terms[k][lane] /= k;
        }

        const auto store = [&] (Waveform waveform, int table, const double* sums, auto sampleOfSum)
        {
            auto* samples = tableOf (shared, waveform, table).samples.get() + first;

            for (int lane = 0; lane < count; ++lane)
                samples[lane] = sampleOfSum (sums[lane]);
        };

        sumSeries (terms, squareSeries, [&] (int table, const double* sums)
        {
            store (Waveform::square, table, sums, [] (double sum) { return sum * (4.0 / pi); });
        });

        sumSeries (terms, sawSeries, [&] (int table, const double* sums)
        {
            store (Waveform::saw, table, sums, [] (double sum) { return sum * (-2.0 / pi); });
            store (Waveform::reverseSaw, table, sums, [] (double sum) { return sum * (2.0 / pi) - 0.5; });
        });

        sumSeries (terms, evenHarmonicsSeries, [&] (int table, const double* sums)
        {
            store (Waveform::evenHarmonics, table, sums, [] (double sum) { return sum * 3.0; });
        });

        sumSeries (terms, oddHarmonicsSeries, [&] (int table, const double* sums)
        {
            store (Waveform::oddHarmonics, table, sums, [] (double sum) { return sum * 2.0; });
        });
    }

    // Takes chunks of the build under way until none are left; called without
    // buildLock. Returns how many chunks this thread built.
    int buildChunks (SharedBandTables& shared, int length)
    {
        auto built = 0;

        for (auto chunk = shared.nextChunk++; chunk < shared.chunkCount; chunk = shared.nextChunk++)
        {
            const auto begin = chunk * chunkSamples;
            const auto end = std::min (begin + chunkSamples, length);

            for (auto first = begin; first < end; first += lanes)
                buildBlock (shared, first, std::min (lanes, end - first));

            ++built;
        }

        return built;
    }

    // One entry per 8 Hz bucket of fundamental: the first table whose
    // maxFrequency reaches the bucket, then the last table once more.
    void buildBandIndex (BandTableSet& set)
    {
        set.bandIndex.clear();
        std::int32_t bucket = 0, table = 0;

        for (const auto& bandTable : set.tables)
        {
            const auto limit = std::max (0, (int) bandTable.maxFrequency >> 3);

            for (; bucket < limit; ++bucket)
                set.bandIndex.push_back (table);

            ++table;
        }

        set.bandIndex.push_back (table - 1);
    }

    // Called with buildLock held and no build under way.
    void startBuild (SharedBandTables& shared, double sampleRate, int length)
    {
        shared.builtLength = 0;
        shared.buildingLength = length;

        shared.angles.resize ((size_t) length);
        const auto step = juce::MathConstants<double>::twoPi / sampleRate;
        auto x = 0.0;

        for (auto& angle : shared.angles)
        {
            angle = x;
            x += step;
        }

        for (auto& set : shared.sets)
        {
            for (int table = 0; table < tableCount; ++table)
            {
                auto& bandTable = set.tables[(size_t) table];
                bandTable.samples = std::make_unique_for_overwrite<double[]> ((size_t) length);
                bandTable.length = length;
                bandTable.maxFrequency = (sampleRate * 0.5) / BandTableSet::harmonicLimits[(size_t) table];
            }

            set.bandIndex.clear();
        }

        shared.chunkCount = (length + chunkSamples - 1) / chunkSamples;
        shared.chunksDone = 0;
        shared.nextChunk = 0;
    }

    void prepareBandTables (double sampleRate, int length)
    {
        auto& shared = sharedBandTables();
        std::unique_lock<std::mutex> lock (shared.buildLock);

        for (;;)
        {
            if (shared.builtLength == length)
                return;

            if (shared.buildingLength == length)
                break;

            if (shared.buildingLength == 0)
            {
                startBuild (shared, sampleRate, length);
                break;
            }

            // Another length is being built: let it finish, then start ours.
            shared.buildFinished.wait (lock);
        }

        const auto buildNumber = shared.finishedBuilds;
        lock.unlock();
        const auto built = buildChunks (shared, length);
        lock.lock();

        shared.chunksDone += built;

        if (shared.chunksDone == shared.chunkCount)
        {
            for (auto& set : shared.sets)
                buildBandIndex (set);

            shared.builtLength = length;
            shared.buildingLength = 0;
            ++shared.finishedBuilds;
            shared.buildFinished.notify_all();
            return;
        }

        shared.buildFinished.wait (lock, [&] { return shared.finishedBuilds != buildNumber; });
    }
}

void MultiTableGenerator::prepare (double sampleRate)
{
    jassert (sampleRate >= 1.0);   // a host bug, not a user value
    length = (int) sampleRate;
    wrapLength = length - 1.0;

    prepareBandTables (sampleRate, length);

    set = &sharedBandTables().sets[(size_t) waveform];
    lastBucket = (int) set->bandIndex.size() - 1;
}
