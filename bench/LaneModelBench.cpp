/*
 * Measures the cost of rendering four voices per 256-bit vector on x86-64 with GCC or Clang, and
 * is skipped at run time when the CPU lacks AVX2. Model owns the shared Tables, a LayerLanes for
 * each group and layer, and one RunScratch. renderBlock calls renderRun for each group and each
 * 32-sample run. Each run works in four passes: a per-sample pass that computes pitch, records
 * table pointers and prefetches them, and fills filter arguments; one batched coefficient call;
 * one batched table read; and a per-sample pass that filters, mixes, and sums the lanes into the
 * output. renderModel drives the model under Google Benchmark and reports what it played.
 */
#include "dsp/FilterCoefficients.h"
#include "dsp/LFOModulated.h"
#include "dsp/Lanes.h"
#include "dsp/MultiTableGenerator.h"
#include "dsp/NoiseSource.h"
#include "dsp/ProcessorFeatures.h"
#include "dsp/SineGenerator.h"
#include "dsp/TVF.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>

#if defined (__x86_64__)
 #include <immintrin.h>
#endif

// A model of the full load rendered four voices to a vector (one voice per
// lane), for measuring how far that design can go on a machine before it is
// built. Each group of four voices renders its layers in runs of 32 samples:
// the pitch (LFO, envelope, exp2, FM from the layer before), the oscillator
// (all six table components from the shared tables, noise, jitter, fade-in,
// a moving pulse width), the filter (envelope, LFO, cutoff, coefficients,
// low cut, main and mid sections), ring modulation, the amplifier with its
// LFO, the balance and the mix, each step on four lanes at once. The
// model's sound is not the engine's (its exp2 and its settings are its own);
// only its cost counts, measured next to renderFullLoad in the same run.
//
// "steady" has no control flow at all: the most the design can give.
// "voiceLike" adds what real voices need: envelopes that move through their
// stages lane by lane, samples that are silent in some lanes (their phases
// held, their pitch LFO stepped twice), and each run's state taken from four
// voices and handed back to them.
#if defined (__x86_64__) && (defined (__GNUC__) || defined (__clang__))
namespace
{
    // Four voices per vector give 16 / 4 = 4 groups, and each 256-sample block is 256 / 32 = 8
    // runs per group, so a block makes 32 renderRun calls.
    constexpr int voices = 16, layers = 4, blockSize = 256, runLength = 32, groups = voices / 4;
    // Any lane whose pitch reaches 24000 Hz is treated as silent in renderRun.
    constexpr double sampleRate = 48000.0, nyquist = 0.5 * sampleRate;

    // The order matters: the mix sums every component before falling with its own gain, then takes
    // falling and rising together, so those two must stay last. componentCount sizes every
    // per-component array.
    enum Component { sine, odd, even, saw, sub, falling, rising, componentCount };

    using Positions4 = LaneMask4;   // a table position per lane, in the 64-bit integers a comparison gives
    using ::select;

    [[gnu::always_inline]] inline Lanes4 splat (double x) noexcept { return Lanes4 { x, x, x, x }; }

    // A lane-by-lane choice: each lane whose condition is set takes a, the others take b. The
    // using-declaration above keeps the global select overloads visible beside this one.
    [[gnu::always_inline]] inline Positions4 select (Positions4 condition, Positions4 a, Positions4 b) noexcept
    {
        return condition ? a : b;
    }

    // A triangle LFO per lane whose phase counts samples in [0, period) and moves by increment
    // each call.
    struct LfoLanes4
    {
        Lanes4 phase, increment, period, half, slope, depth;

        [[gnu::always_inline]] Lanes4 next() noexcept
        {
            // The value is taken before the phase moves, so the first call returns the value at
            // the seeded phase.
            const auto value = depth * LFOModulated::triangleAt (phase, half, slope);
            phase = LFOModulated::phaseAfterStep (phase, increment, period);
            return value;
        }
    };

    // Attack to the peak, decay to the sustain level, then sustain; stage 0,
    // 1 or 2 per lane. "steady" uses only the decay.
    struct EnvelopeLanes4
    {
        // The stage is kept as a double (0, 1 or 2) so that comparing it gives lane masks
        // directly.
        Lanes4 value, stage, attackRate, decayRate, sustain, peak;

        // Steps down by decayRate and clamps at sustain. With the filter envelope's values (from
        // 1, step 1/150000, sustain 0.3), it reaches 0.3 after 105000 samples, about 2.2 s at 48
        // kHz.
        [[gnu::always_inline]] Lanes4 nextDecaying() noexcept
        {
            value = value - decayRate;
            value = select (value <= sustain, sustain, value);
            return value;
        }

        // Both the attack step and the decay step are computed for every lane, and the stage picks
        // one, so no lane branches. A lane in stage 2 is held at sustain.
        [[gnu::always_inline]] Lanes4 nextStaged() noexcept
        {
            const auto attacked = value + attackRate, decayed = value - decayRate;
            const auto attacking = stage == 0.0, decaying = stage == 1.0;
            const auto reachedPeak = attacking & (attacked >= peak), reachedSustain = decaying & (decayed <= sustain);
            value = select (attacking, attacked, select (decaying, decayed, sustain));
            // A crossing lands exactly on the peak or the sustain level and moves the lane to the
            // next stage. The gate (decay 0, sustain 1) reaches 1 after 200 samples, then passes
            // to stage 2 on the next sample.
            value = select (reachedPeak, peak, select (reachedSustain, sustain, value));
            stage = select (reachedPeak, splat (1.0), select (reachedSustain, splat (2.0), stage));
            return value;
        }
    };

    // The engine's state-variable and mid sections, four voices to a vector.
    struct SectionLanes4
    {
        // The section's step writes its high-pass output into highPass; renderRun reads the
        // low-cut section's result from there.
        Lanes4 s1 {}, s2 {}, highPass {};

        [[gnu::always_inline]] Lanes4 process (Lanes4 x, Lanes4 g, Lanes4 r2, Lanes4 h) noexcept
        {
            return TVF::StateVariableSection::step (x, g, r2, h, s1, s2, highPass);
        }
    };

    // The coefficients are fixed and shared by all four lanes; only s0 and s1 are kept per lane.
    struct BiquadLanes4
    {
        Lanes4 s0 {}, s1 {};
        std::array<double, 5> c { 0.9, -1.5, 0.7, -1.6, 0.7 };

        [[gnu::always_inline]] Lanes4 process (Lanes4 x) noexcept { return TVF::Biquad::step (x, c, s0, s1); }
    };

    // One layer of four voices.
    struct LayerLanes
    {
        LfoLanes4 pitchLfo, pulseLfo, filterLfo, amplifierLfo;
        EnvelopeLanes4 filterEnvelope, amplifierEnvelope, gate;
        // semitones are measured from 440 Hz, since renderRun computes 440 * 2^((LFO + semitones)
        // / 12). startRamp scales both envelope paths.
        Lanes4 semitones, startRamp;

        // Phases are positions in table samples, one per component and lane, kept in [0, length)
        // by wrapped.
        std::array<Lanes4, componentCount> phases;
        Lanes4 jitterPhase, jitterRateHz, fadeIn;
        Positions4 noisePosition, jitterNoisePosition;

        SectionLanes4 lowCut, main;
        BiquadLanes4 mid;

        std::array<double, componentCount> gains { 0.4, 0.4, 0.4, 0.4, 0.4, 0.4, 0.4 };
        // The per-layer settings are plain doubles, the same in all four lanes.
        double noiseGain = 0.05, normalisation = 1.0 / 2.45, pulseWidth = 0.5, jitterAmount = 1.0;
        double filterDepth = 0.8, baseCutoffHz = 800.0, maximumCutoffHz = 19680.0, r2 = 0.25;
        double lowCutG = 0.03, lowCutH = 0.95, lowCutR2 = 1.41;
        double leftGain = 0.7, rightGain = 0.7, balanceDepth = 0.5, fmDepth = 300.0, ringDepth = 0.3;
    };

    // Holds one layer's run of 32 samples between the passes of renderRun, and is reused by every
    // layer and group.
    struct alignas (32) RunScratch
    {
        std::array<std::array<Lanes4, runLength>, componentCount> phases, values;
        // Four table pointers per sample: the entry for sample k and lane l sits at 4 * k + l.
        std::array<std::array<const double*, 4 * runLength>, componentCount> tables;
        std::array<Lanes4, runLength> noise, fade, closed, balance, sumLeft, sumRight, previousOut, previousFilter;
        // arguments, g and h are read and written with aligned 256-bit loads and stores at 4 * n
        // doubles, which is 32 * n bytes, so their start must be 32-byte aligned.
        alignas (32) std::array<double, 4 * runLength> arguments, g, h;
    };

    // The shared tables at 48 kHz, as the voices' oscillators read them.
    struct Tables
    {
        SineGenerator sineTable;
        OddHarmonicsGenerator oddTable;
        EvenHarmonicsGenerator evenTable;
        SawToothGenerator sawTable, risingTable;
        SquareGenerator subTable;
        RevertSawToothGenerator fallingTable;
        NoiseSource noiseTable;

        // Sine has no bucket array (nullptr) because every lane reads the one sine table; each
        // other component picks a table by frequency bucket.
        std::array<const double* const*, componentCount> buckets {};
        // The sine table's length wraps every component's phase, and the odd table's bucket limit
        // and last bucket serve every bucketed component.
        double length = 0.0, bucketLimitHz = 0.0;
        int lastBucket = 0;

        Tables()
        {
            for (auto* generator : std::initializer_list<TableGenerator*> { &sineTable, &oddTable, &evenTable, &sawTable, &subTable,
                                                                            &fallingTable, &risingTable })
                generator->prepare (sampleRate);

            // The noise source is prepared apart from the generator list above.
            noiseTable.prepare (sampleRate);
            buckets = { nullptr, oddTable.bucketSamples, evenTable.bucketSamples, sawTable.bucketSamples, subTable.bucketSamples,
                        fallingTable.bucketSamples, risingTable.bucketSamples };
            length = (double) sineTable.length;
            bucketLimitHz = oddTable.bucketLimitHz;
            lastBucket = oddTable.lastBucket;
        }
    };

    class Model
    {
    public:
        // Each group's four lanes stand for four voices. Seeds are offset by group and by LFO, so
        // LFOs of the same rate start at different phases.
        explicit Model (bool likeVoices) : voiceLike (likeVoices)
        {
            for (int g = 0; g < groups; ++g)
            {
                balanceLfos[(size_t) g] = lfo (0.5, 1.0, g);

                for (int i = 0; i < layers; ++i)
                {
                    auto& y = lanes[(size_t) g][(size_t) i];
                    // The pitch LFO's output is added to semitones, so a depth of 0.2 * 12 swings
                    // the pitch by 2.4 semitones.
                    y.pitchLfo = lfo (2.0 + i, 0.2 * 12.0, g);
                    y.pulseLfo = lfo (2.0 + i, 0.2, g + 1);
                    y.filterLfo = lfo (2.0 + i, 0.2, g + 2);
                    y.amplifierLfo = lfo (2.0 + i, 0.2, g + 3);
                    // The filter envelope starts at its peak in stage 0, so in voiceLike mode its
                    // first staged step already reaches the peak and moves to decay.
                    y.filterEnvelope = { splat (1.0), splat (0.0), splat (1.0 / 96000.0), splat (1.0 / 150000.0), splat (0.3), splat (1.0) };
                    y.amplifierEnvelope = { splat (0.0), splat (0.0), splat (1.0 / 500.0), splat (1.0 / 50000.0), splat (0.7), splat (1.0) };
                    y.gate = { splat (0.0), splat (0.0), splat (1.0 / 200.0), splat (0.0), splat (1.0), splat (1.0) };
                    y.startRamp = splat (1.0);
                    y.phases = {};
                    y.jitterPhase = Lanes4 {};
                    y.jitterRateHz = splat (1.0 / 20.0);
                    y.fadeIn = Lanes4 {};

                    // Voice v = 4g + l plays note 36 + 3v. For example, v = 0 gives -33 semitones,
                    // about 65.4 Hz, and v = 15 gives +12, 880 Hz. All layers of a voice share its
                    // pitch.
                    for (int l = 0; l < 4; ++l)
                        y.semitones[l] = 36 + 3 * (g * 4 + l) - 69;

                    const auto n = (long) tables.noiseTable.length;
                    // The lanes start 1000 noise samples apart, so they read different noise.
                    y.noisePosition = Positions4 { (g * 7 + i) % n, (g * 7 + i + 1000) % n, (g * 7 + i + 2000) % n, (g * 7 + i + 3000) % n };
                    y.jitterNoisePosition = Positions4 { 11 % n, 1011 % n, 2011 % n, 3011 % n };
                }
            }
        }

        // The output is added to what the buffers hold, so the caller must clear them. Every group
        // writes the same 256 samples.
        [[gnu::target ("avx2")]] void renderBlock (float* left, float* right) noexcept
        {
            for (size_t g = 0; g < (size_t) groups; ++g)
                for (int start = 0; start < blockSize; start += runLength)
                    renderRun (g, left + start, right + start);
        }

        // Counts lane-samples at or above half the rate. The count is decremented by the summed
        // masks because a true comparison lane reads as -1.
        long silentLaneSamples = 0;

    private:
        // At 2 Hz the period is 24000 samples, half is 12000 and slope is 4/24000. The starting
        // phase 1234.5 * (seed + lane) is folded into the period.
        static LfoLanes4 lfo (double rateHz, double depth, int seed)
        {
            LfoLanes4 l;
            const auto period = sampleRate / rateHz;

            for (int i = 0; i < 4; ++i)
            {
                l.phase[i] = std::fmod (1234.5 * (seed + i), period);
                l.increment[i] = 1.0;
                l.period[i] = period;
                l.half[i] = 0.5 * period;
                l.slope[i] = 4.0 / period;
                l.depth[i] = depth;
            }

            return l;
        }

        // 2^x within about 1e-14: the Taylor polynomial of degree 11 on
        // [-1/2, 1/2], the exponent put in by integer addition. Its cost is
        // what counts; a lane form of the engine would need one with libm's
        // bits or a bound on the difference.
        [[gnu::target ("avx2"), gnu::always_inline]] static Lanes4 exp2 (Lanes4 x) noexcept
        {
            constexpr std::array<double, 12> c { 1.0, 6.931471805599453e-1, 2.402265069591007e-1, 5.550410866482158e-2,
                                                 9.618129107628477e-3, 1.333355814642844e-3, 1.540353039338161e-4,
                                                 1.525273380405984e-5, 1.321548679014431e-6, 1.017808600923970e-7,
                                                 7.054911620801123e-9, 4.445538271870811e-10 };
            // Rounding to the nearest integer keeps f in [-1/2, 1/2], where the polynomial holds.
            // For example, 1.5 gives n = 2 and f = -0.5.
            const Lanes4 n = _mm256_round_pd (x, _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
            const auto f = x - n;
            auto p = splat (c[11]);

            for (int i = 10; i >= 0; --i)
                p = p * f + c[(size_t) i];

            // Adding n shifted into bit 52 adds n to p's exponent, so 2^-0.5 becomes 2^1.5, about
            // 2.83. There is no range check: the result holds only while that sum stays a normal
            // exponent.
            const auto exponent = _mm256_slli_epi64 (_mm256_cvtepi32_epi64 (_mm256_cvtpd_epi32 (n)), 52);
            return (Lanes4) _mm256_castsi256_pd (_mm256_add_epi64 (_mm256_castpd_si256 ((__m256d) p), exponent));
        }

        // A phase moved by a step of either sign, back into [0, N).
        [[gnu::target ("avx2"), gnu::always_inline]] Lanes4 wrapped (Lanes4 phase) const noexcept
        {
            // One correction each way, so a step must be smaller than the table length. A phase of
            // length + 3 becomes 3, and -2 becomes length - 2.
            const auto n = splat (tables.length);
            phase = select (phase >= n, phase - n, phase);
            return select (phase < 0.0, phase + n, phase);
        }

        [[gnu::target ("avx2"), gnu::always_inline]] __m128i bucketsFor (Lanes4 hz) const noexcept
        {
            // The bucket is (|hz| + 4) / 8, truncated. For example, 440 Hz gives 444 >> 3 = 55,
            // and 0 Hz gives bucket 0. Lanes whose shifted value reaches bucketLimitHz take
            // lastBucket instead.
            const auto shifted = (Lanes4) _mm256_andnot_pd (_mm256_set1_pd (-0.0), (__m256d) hz) + 4.0;
            const auto below = _mm256_castpd_si256 ((__m256d) (Lanes4) (shifted < tables.bucketLimitHz));
            const auto bucket = _mm_srai_epi32 (_mm256_cvttpd_epi32 ((__m256d) shifted), 3);
            // Gathers the low 32 bits of each 64-bit mask lane into four 32-bit lanes, to line
            // them up with the four bucket indices.
            const auto narrow = _mm256_castsi256_si128 (_mm256_permutevar8x32_epi32 (below, _mm256_setr_epi32 (0, 2, 4, 6, 1, 3, 5, 7)));
            return _mm_blendv_epi8 (_mm_set1_epi32 (tables.lastBucket), bucket, narrow);
        }

        // Notes where sample k reads a component and asks for its lines.
        [[gnu::target ("avx2"), gnu::always_inline]] static void record (RunScratch& run, Component c, int k, __m256i tablePointers,
                                                                         Lanes4 phase) noexcept
        {
            run.phases[(size_t) c][(size_t) k] = phase;
            auto* tables = run.tables[(size_t) c].data() + 4 * k;
            _mm256_storeu_si256 (reinterpret_cast<__m256i*> (tables), tablePointers);

            for (int l = 0; l < 4; ++l)
            {
                const auto* entry = tables[l] + (int) phase[l];
                // Both the entry and the next one are fetched, because interpolated reads that
                // pair for this sample only in a later pass of renderRun.
                __builtin_prefetch (entry);
                __builtin_prefetch (entry + 1);
            }
        }

        [[gnu::target ("avx2"), gnu::always_inline]] static __m256i pointers (const double* const* buckets, __m128i bucket) noexcept
        {
            // Each lane loads buckets[bucket] as a 64-bit pointer, with 8 as the scale.
            return _mm256_i32gather_epi64 (reinterpret_cast<const long long*> (buckets), bucket, 8);
        }

        [[gnu::target ("avx2"), gnu::always_inline]] void step (LayerLanes& y, RunScratch& run, int k, Component c, __m256i tablePointers,
                                                                Lanes4 increment) const noexcept
        {
            // The phase is recorded before it moves, so sample k reads the table at the phase it
            // had coming in.
            record (run, c, k, tablePointers, y.phases[(size_t) c]);
            y.phases[(size_t) c] = wrapped (y.phases[(size_t) c] + increment);
        }

        [[gnu::target ("avx2"), gnu::always_inline]] static Lanes4 interpolated (const double* const* tables, Lanes4 phase) noexcept
        {
            // Truncation serves as the floor here because wrapped keeps phases at zero or above.
            const auto index = _mm256_cvttpd_epi32 ((__m256d) phase);
            const auto fraction = phase - (Lanes4) _mm256_cvtepi32_pd (index);
            alignas (16) std::array<std::int32_t, 4> at;
            _mm_store_si128 (reinterpret_cast<__m128i*> (at.data()), index);
            const auto evenLanes = _mm256_insertf128_pd (_mm256_castpd128_pd256 (_mm_loadu_pd (tables[0] + at[0])), _mm_loadu_pd (tables[2] + at[2]), 1);
            const auto oddLanes = _mm256_insertf128_pd (_mm256_castpd128_pd256 (_mm_loadu_pd (tables[1] + at[1])), _mm_loadu_pd (tables[3] + at[3]), 1);
            // The 128-bit loads hold each lane's pair. Unpacking the low and high halves regroups
            // them into {entry, entry+1} for lanes 0 to 3. A fraction of 0.25 then gives 0.75 *
            // current + 0.25 * next.
            const Lanes4 current = _mm256_unpacklo_pd (evenLanes, oddLanes), next = _mm256_unpackhi_pd (evenLanes, oddLanes);
            return (1.0 - fraction) * current + fraction * next;
        }

        [[gnu::target ("avx2"), gnu::always_inline]] Lanes4 nextNoise (Positions4& position) const noexcept
        {
            // Reads each lane's noise sample, then moves that lane on by one, back to 0 at the
            // table's end.
            const Lanes4 value = _mm256_i64gather_pd (tables.noiseTable.table, (__m256i) position, 8);
            position = position + 1;
            position = select (position == (long) tables.noiseTable.length, Positions4 {}, position);
            return value;
        }

        [[gnu::target ("avx2"), gnu::always_inline]] void prepareOscillator (LayerLanes& y, RunScratch& run, int k, Lanes4 f,
                                                                             Lanes4 width) const noexcept
        {
            const std::array<const double*, 4> sineTables { tables.sineTable.samples, tables.sineTable.samples,
                                                            tables.sineTable.samples, tables.sineTable.samples };

            // A silent lane comes at 0 Hz and keeps its phases.
            const auto silent = f == 0.0;
            // The silent mask and the saved phases are taken before jitter is added, so they mark
            // the lanes that came in at 0 Hz.
            const auto before = y.phases;

            const auto slow = interpolated (sineTables.data(), y.jitterPhase);
            y.jitterPhase = wrapped (y.jitterPhase + y.jitterRateHz);
            // The jitter shifts the pitch by 440 * jitterAmount * (0.001 * sine + 0.005 * noise).
            // With the sine at 1 and noise at 0, that adds 0.44 Hz.
            f = f + (slow * 0.001 + nextNoise (y.jitterNoisePosition) * 0.005) * 440.0 * y.jitterAmount;

            const auto bucket = bucketsFor (f);
            // Saw reads at twice the pitch and sub at half, each with the bucket for its own
            // frequency.
            const auto sawHz = f * 2.0, subHz = f * 0.5;
            step (y, run, k, sine, _mm256_set1_epi64x ((long long) tables.sineTable.samples), f);
            step (y, run, k, odd, pointers (tables.buckets[odd], bucket), f);
            step (y, run, k, even, pointers (tables.buckets[even], bucket), f);
            step (y, run, k, saw, pointers (tables.buckets[saw], bucketsFor (sawHz)), sawHz);
            step (y, run, k, sub, pointers (tables.buckets[sub], bucketsFor (subHz)), subHz);

            // The falling saw a width ahead of the rising one.
            const auto w = select (width > 1.0, splat (1.0), select (width < 0.0, splat (0.0), width));
            // The falling phase is set from the rising one plus the clamped width, in table units
            // and folded once. At width 0.5 and rising phase 0 it lands at 0.5 * (length - 1).
            // Then both step at f.
            auto offset = y.phases[rising] / (tables.length - 1.0) + w;
            offset = select (offset > 1.0, offset - 1.0, offset);
            y.phases[falling] = offset * (tables.length - 1.0);
            y.phases[falling] = select (y.phases[falling] >= tables.length, splat (0.0), y.phases[falling]);
            step (y, run, k, falling, pointers (tables.buckets[falling], bucket), f);
            step (y, run, k, rising, pointers (tables.buckets[rising], bucket), f);

            // Only voiceLike puts silent lanes' phases back after the steps, so in steady mode
            // they move on at the jitter frequency alone.
            if (voiceLike)
                for (size_t c = 0; c < (size_t) componentCount; ++c)
                    y.phases[c] = select (silent, before[c], y.phases[c]);

            // The fade rises by 0.01 per sample and is used after the rise, so the first sample is
            // scaled by 0.01 and the fade reaches full level after about 100 samples.
            run.noise[(size_t) k] = nextNoise (y.noisePosition);
            const auto fading = y.fadeIn < 1.0;
            y.fadeIn = select (fading, y.fadeIn + 0.01, y.fadeIn);
            run.fade[(size_t) k] = select (fading, y.fadeIn, splat (1.0));
        }

        [[gnu::target ("avx2")]] void renderRun (size_t g, float* left, float* right) noexcept
        {
            // One scratch serves every group and layer because runs are rendered one after
            // another.
            auto& run = *scratch;

            for (size_t k = 0; k < (size_t) runLength; ++k)
            {
                run.balance[k] = balanceLfos[g].next();
                run.sumLeft[k] = run.sumRight[k] = run.previousOut[k] = run.previousFilter[k] = Lanes4 {};
            }

            for (size_t i = 0; i < (size_t) layers; ++i)
            {
                auto& y = lanes[g][i];

                // A real group takes its state from four voices' modules and hands it back.
                if (voiceLike)
                    for (size_t v = 0; v < stateSize; ++v)
                        for (size_t l = 0; l < 4; ++l)
                            stateLanes[i][v][l] = voiceStates[l][i][v];

                for (int k = 0; k < runLength; ++k)
                {
                    const auto n = (size_t) k;
                    // semitones = 12 with the LFO at 0 gives 440 * 2^1 = 880 Hz.
                    auto f = 440.0 * exp2 ((y.pitchLfo.next() + y.semitones) * 0.08333333333333333);

                    // Layers after the first are frequency-modulated by the previous layer's
                    // amplified output at the same sample, 300 Hz per unit. That output comes from
                    // previousOut, so layers must render in order and each must finish its run
                    // first.
                    if (i > 0)
                        f = f + run.previousOut[n] * y.fmDepth;

                    // A sample at or above half the rate is silent (here: read at 0 Hz); its pitch LFO steps twice.
                    const auto silent = f >= nyquist;
                    f = select (silent, splat (0.0), f);
                    silentLaneSamples -= (silent[0] + silent[1]) + (silent[2] + silent[3]);

                    // The silent lanes' pitch LFO takes an extra step here, on top of next()
                    // above.
                    if (voiceLike)
                        y.pitchLfo.phase = select (silent, LFOModulated::phaseAfterStep (y.pitchLfo.phase, y.pitchLfo.increment, y.pitchLfo.period),
                                                   y.pitchLfo.phase);

                    prepareOscillator (y, run, k, f, y.pulseWidth * (1.0 + y.pulseLfo.next()));

                    const auto level = voiceLike ? y.filterEnvelope.nextStaged() : y.filterEnvelope.nextDecaying();
                    // With depth 0.8, a level of 1 gives a factor of 1, or 800 Hz with the LFO at
                    // 0. The sustain level 0.3 gives 0.44, or 352 Hz.
                    const auto envelopeFactor = (y.filterDepth * level + (1.0 - y.filterDepth)) * y.startRamp;
                    const auto cutoffHz = (1.0 + y.filterLfo.next()) * (envelopeFactor * y.baseCutoffHz);
                    // Lanes below 10 Hz are marked here, and their filter output is zeroed later.
                    run.closed[n] = (Lanes4) (cutoffHz < 10.0);
                    const auto limitedHz = select (cutoffHz < y.maximumCutoffHz, cutoffHz, splat (y.maximumCutoffHz));
                    // The argument is pi * cutoff / rate. For example, 800 Hz gives about 0.0524.
                    _mm256_store_pd (run.arguments.data() + 4 * n, (__m256d) (juce::MathConstants<double>::pi * limitedHz / sampleRate));
                }

                // The coefficients for all 4 * 32 = 128 lane-samples of the run come from one
                // call, and g and h are written in the same order as the arguments.
                FilterCoefficients::forRun (run.arguments.data(), y.r2, run.g.data(), run.h.data(), run.arguments.size());

                // The tables are read only after the whole pitch pass, so the prefetches in record
                // have had time to land.
                for (size_t c = 0; c < (size_t) componentCount; ++c)
                    for (size_t n = 0; n < (size_t) runLength; ++n)
                        run.values[c][n] = interpolated (run.tables[c].data() + 4 * n, run.phases[c][n]);

                for (size_t n = 0; n < (size_t) runLength; ++n)
                {
                    auto x = Lanes4 {};

                    for (size_t c = 0; c < (size_t) falling; ++c)
                        x = x + y.gains[c] * run.values[c][n];

                    // The rising and falling saws are summed with one gain and an offset of 0.5.
                    x = x + y.gains[rising] * (run.values[rising][n] + run.values[falling][n] + 0.5);
                    x = (x + y.noiseGain * run.noise[n]) * run.fade[n] * y.normalisation;

                    // The low-cut's return value is dropped; its highPass member feeds the main
                    // section.
                    y.lowCut.process (x, splat (y.lowCutG), splat (y.lowCutR2), splat (y.lowCutH));
                    auto out = y.main.process (y.lowCut.highPass, (Lanes4) _mm256_load_pd (run.g.data() + 4 * n), splat (y.r2),
                                               (Lanes4) _mm256_load_pd (run.h.data() + 4 * n));
                    // The closed lanes' mask is all ones, so and-not clears exactly those lanes.
                    out = (Lanes4) _mm256_andnot_pd ((__m256d) run.closed[n], (__m256d) out);
                    out = y.mid.process (out);

                    // Ring modulation with the previous layer's filter output: at depth 0.3 the
                    // result is 0.3 * out * previous + 0.7 * out.
                    if (i > 0)
                        out = y.ringDepth * out * run.previousFilter[n] + (1.0 - y.ringDepth) * out;

                    // In voiceLike mode, a gate at 1 and the amplifier envelope at its 0.7 sustain
                    // give 0.5 + 0.35 = 0.85. Steady mode uses a fixed 0.8.
                    const auto gain = voiceLike ? ((1.0 - 0.5) * y.gate.nextStaged() + 0.5 * y.amplifierEnvelope.nextStaged()) * y.startRamp
                                                : splat (0.8);
                    const auto amplified = gain * out * (1.0 + y.amplifierLfo.next());

                    const auto depth = juce::jlimit (-1.0, 1.0, y.balanceDepth);
                    const auto b = depth * run.balance[n];
                    // With depth 0.5 and the balance LFO at 1, b = 0.5, so left = 0.5 * 0.7 = 0.35
                    // and right = 1.5 * 0.7 = 1.05, clamped to 1.
                    auto gainLeft = (1.0 - b) * y.leftGain, gainRight = (1.0 + b) * y.rightGain;
                    gainLeft = select (gainLeft > 1.0, splat (1.0), select (gainLeft < 0.0, splat (0.0), gainLeft));
                    gainRight = select (gainRight > 1.0, splat (1.0), select (gainRight < 0.0, splat (0.0), gainRight));

                    run.sumLeft[n] = run.sumLeft[n] + gainLeft * amplified;
                    run.sumRight[n] = run.sumRight[n] + gainRight * amplified;
                    // These two feed the FM and the ring modulation of the next layer.
                    run.previousOut[n] = amplified;
                    run.previousFilter[n] = out;
                }

                // The state goes back to the four voices after the layer's run, the reverse of the
                // copy before it.
                if (voiceLike)
                    for (size_t v = 0; v < stateSize; ++v)
                        for (size_t l = 0; l < 4; ++l)
                            voiceStates[l][i][v] = stateLanes[i][v][l];
            }

            for (size_t n = 0; n < (size_t) runLength; ++n)
            {
                const auto l = run.sumLeft[n], r = run.sumRight[n];
                // The four lanes, one per voice, are summed into one sample, added to what earlier
                // groups wrote.
                left[n] += (float) (l[0] + l[1] + l[2] + l[3]);
                right[n] += (float) (r[0] + r[1] + r[2] + r[3]);
            }
        }

        // About what a voice layer's modules keep from run to run, in doubles.
        static constexpr size_t stateSize = 64;

        const bool voiceLike;
        Tables tables;
        // The layout is indexed [group][layer]; each entry carries four voices in its lanes.
        std::array<std::array<LayerLanes, layers>, groups> lanes;
        std::array<LfoLanes4, groups> balanceLfos;
        std::unique_ptr<RunScratch> scratch = std::make_unique<RunScratch>();
        // The state is indexed [voice in group][layer][value]; stateLanes holds the same values
        // per layer with the voice as the lane.
        std::array<std::array<std::array<double, stateSize>, layers>, 4> voiceStates {};
        std::array<std::array<Lanes4, stateSize>, layers> stateLanes {};
    };

    // Skips the case without AVX2, since every render method is built for that target and uses its
    // instructions.
    void renderModel (benchmark::State& state, bool likeVoices)
    {
        if (! ProcessorFeatures::hasAvx2())
        {
            state.SkipWithError ("the model needs AVX2");
            return;
        }

        juce::ScopedNoDenormals noDenormals;

        // Its lanes are 32-byte vectors: made with new, which aligns them.
        auto model = std::make_unique<Model> (likeVoices);
        std::array<float, blockSize> left {}, right {};
        auto squares = 0.0;

        for (auto _ : state)
        {
            left.fill (0.0f);
            right.fill (0.0f);
            model->renderBlock (left.data(), right.data());

            // The squares of the left output add up over every iteration, and feed the rms counter
            // below.
            for (const auto x : left)
                squares += (double) x * x;
        }

        // What the model played, to show it stays in range: the share of
        // lane samples at or above half the rate, and the left output's level.
        const auto samples = (double) state.iterations() * blockSize;
        // The silent count is divided by every lane-sample rendered, which is 16 voices times 4
        // layers per output sample.
        state.counters["silent_share"] = (double) model->silentLaneSamples / (samples * voices * layers);
        state.counters["rms"] = std::sqrt (squares / samples);

        state.SetItemsProcessed (state.iterations() * blockSize);
        // As a rate, this is seconds of audio per second of run time, so a value above 1 means
        // faster than real time. Each block is 256 / 48000, about 5.33 ms of audio.
        state.counters["realtime"] = benchmark::Counter ((double) state.iterations() * blockSize / sampleRate, benchmark::Counter::kIsRate);
    }
}

// Both variants run for at least 0.5 s, and the flag picks voiceLike.
BENCHMARK_CAPTURE (renderModel, laneModelSteady, false)->MinTime (0.5);
BENCHMARK_CAPTURE (renderModel, laneModelVoiceLike, true)->MinTime (0.5);
#endif
