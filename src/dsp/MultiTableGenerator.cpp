#include "MultiTableGenerator.h"

#include <map>
#include <new>
#include <sys/mman.h>

#include <juce_core/juce_core.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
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

    constexpr int lastPartial (const Series& series)
    {
        return series.firstPartial + (series.termCounts[0] - 1) * series.partialStep;
    }

    static_assert (lastPartial (squareSeries) <= highestPartial && lastPartial (sawSeries) <= highestPartial
                   && lastPartial (evenHarmonicsSeries) <= highestPartial && lastPartial (oddHarmonicsSeries) <= highestPartial);

    // The samples of all sixty tables of one length in one block. The tables
    // are read at a stride of the frequency, a different page nearly every
    // read, so the block asks for huge pages: a few TLB entries then cover
    // every table, which keeps the readers' misses short.
    class TableMemory
    {
    public:
        TableMemory() = default;
        ~TableMemory() { std::free (memory); }

        double* allocate (size_t count)
        {
            constexpr size_t hugePage = (size_t) 2 << 20;
            const auto bytes = (count * sizeof (double) + hugePage - 1) / hugePage * hugePage;
            memory = std::aligned_alloc (hugePage, bytes);

            if (memory == nullptr)
                throw std::bad_alloc();

           #ifdef MADV_HUGEPAGE
            madvise (memory, bytes, MADV_HUGEPAGE);   // a hint: without huge pages it works all the same
           #endif

            return static_cast<double*> (memory);
        }

    private:
        void* memory = nullptr;
        JUCE_DECLARE_NON_COPYABLE (TableMemory)
    };

    struct Sets
    {
        std::array<BandTableSet, waveformCount> sets;
        TableMemory memory;
    };

    // The work of building one table length, shared out in chunks of samples
    // to every thread that prepares while it runs.
    struct Build
    {
        int length = 0;
        std::vector<double> angles;     // x of each sample
        int chunkCount = 0;
        std::atomic<int> nextChunk { 0 };
        int chunksDone = 0;             // under buildLock
        std::unique_ptr<Sets> sets;     // being filled
    };

    // Complete sets are kept per table length for the life of the process:
    // two plug-in instances at different rates must never rebuild the tables
    // the other one is reading.
    struct SharedBandTables
    {
        std::map<int, std::unique_ptr<Sets>> builtSets;

        // A std::mutex rather than a CriticalSection: threads that join a build
        // wait on buildFinished with it. It guards the members below, and the
        // sets while they are resized; the samples themselves are written
        // outside it, each chunk by the one thread that took it.
        std::mutex buildLock;
        std::condition_variable buildFinished;
        std::shared_ptr<Build> build;       // the build under way, if any
    };

    SharedBandTables& sharedBandTables()
    {
        static SharedBandTables shared;
        return shared;
    }

    BandTable& tableOf (const Build& build, Waveform waveform, int table)
    {
        return build.sets->sets[(size_t) waveform].tables[(size_t) table];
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

            // Subtracting is adding the negated term, bit for bit.
            if (series.alternating && k % 2 == 1)
            {
                for (int lane = 0; lane < lanes; ++lane)
                    sums[lane] -= terms[k][lane];
            }
            else
            {
                for (int lane = 0; lane < lanes; ++lane)
                    sums[lane] += terms[k][lane];
            }

            ++termsAdded;
        }
    }

    // Writes samples [first, first + count) of all sixty tables; count <= lanes.
    void buildBlock (const Build& build, int first, int count)
    {
        alignas (64) Terms terms;
        const auto* angles = build.angles.data() + first;

        for (int k = 1; k <= highestPartial; ++k)
        {
            for (int lane = 0; lane < lanes; ++lane)
                terms[k][lane] = lane < count ? std::sin (k * angles[lane]) : 0.0;

            for (int lane = 0; lane < lanes; ++lane)
                terms[k][lane] /= k;
        }

        // All lanes are scaled and only count of them copied, so that the
        // running sums are never indexed by a variable and can stay in registers.
        const auto store = [&] (Waveform waveform, int table, const double* sums, auto sampleOfSum)
        {
            double samples[lanes];

            for (int lane = 0; lane < lanes; ++lane)
                samples[lane] = sampleOfSum (sums[lane]);

            auto* destination = tableOf (build, waveform, table).samples + first;

            if (count == lanes)
                std::copy_n (samples, lanes, destination);
            else
                std::copy_n (samples, count, destination);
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

    // Takes chunks of the build until none are left; called without
    // buildLock. Returns how many chunks this thread built.
    int buildChunks (Build& build)
    {
        auto built = 0;

        for (auto chunk = build.nextChunk++; chunk < build.chunkCount; chunk = build.nextChunk++)
        {
            const auto begin = chunk * chunkSamples;
            const auto end = std::min (begin + chunkSamples, build.length);

            for (auto first = begin; first < end; first += lanes)
                buildBlock (build, first, std::min (lanes, end - first));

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

        set.bucketSamples.clear();

        for (const auto tableNumber : set.bandIndex)
            set.bucketSamples.push_back (set.tables[(size_t) tableNumber].samples);
    }

    // Called with buildLock held and no build under way; the new sets are
    // filled outside the lock and published only when complete.
    std::shared_ptr<Build> startBuild (double sampleRate, int length)
    {
        auto build = std::make_shared<Build>();
        build->length = length;
        build->chunkCount = (length + chunkSamples - 1) / chunkSamples;
        build->angles.resize ((size_t) length);

        const auto step = juce::MathConstants<double>::twoPi / sampleRate;
        auto x = 0.0;

        for (auto& angle : build->angles)
        {
            angle = x;
            x += step;
        }

        build->sets = std::make_unique<Sets>();
        // Each table is followed by a copy of its first entry, so that a read
        // of the last entry's neighbour needs no test for the wrap.
        auto* memory = build->sets->memory.allocate ((size_t) (length + 1) * (size_t) (waveformCount * tableCount));

        for (auto& set : build->sets->sets)
        {
            for (int table = 0; table < tableCount; ++table)
            {
                auto& bandTable = set.tables[(size_t) table];
                bandTable.samples = memory;
                memory += length + 1;
                bandTable.length = length;
                bandTable.maxFrequency = (sampleRate * 0.5) / BandTableSet::harmonicLimits[(size_t) table];
            }

            set.bandIndex.clear();
        }

        return build;
    }

    void prepareBandTables (double sampleRate, int length)
    {
        auto& shared = sharedBandTables();
        std::unique_lock<std::mutex> lock (shared.buildLock);

        for (;;)
        {
            if (shared.builtSets.count (length) != 0)
                return;

            if (shared.build == nullptr)
            {
                shared.build = startBuild (sampleRate, length);
                break;
            }

            if (shared.build->length == length)
                break;

            // Another length is being built: let it finish, then start ours.
            shared.buildFinished.wait (lock);
        }

        const auto build = shared.build;
        lock.unlock();
        const auto built = buildChunks (*build);
        lock.lock();

        // The thread that adds the last chunks completes the build. One that
        // found every chunk taken only waits, even if the build is long done.
        build->chunksDone += built;

        if (built > 0 && build->chunksDone == build->chunkCount)
        {
            for (auto& set : build->sets->sets)
            {
                for (auto& table : set.tables)
                    table.samples[length] = table.samples[0];

                buildBandIndex (set);
            }

            shared.builtSets[length] = std::move (build->sets);
            shared.build.reset();
            shared.buildFinished.notify_all();
            return;
        }

        shared.buildFinished.wait (lock, [&] { return shared.build != build; });
    }
}

void MultiTableGenerator::prepare (double sampleRate)
{
    jassert (sampleRate >= 1.0);   // a host bug, not a user value
    length = (int) sampleRate;
    wrapLength = length - 1.0;
    halfLength = length * 0.5;

    prepareBandTables (sampleRate, length);

    {
        auto& shared = sharedBandTables();
        const std::lock_guard<std::mutex> lock (shared.buildLock);
        set = &shared.builtSets.at (length)->sets[(size_t) waveform];
    }

    lastBucket = (int) set->bandIndex.size() - 1;
    bucketLimitHz = 8.0 * lastBucket;
    bucketSamples = set->bucketSamples.data();
    phase = wrapPhase (phase, (double) length);   // a phase of a longer table would read past this one
}
