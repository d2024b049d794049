#include "LfoLanes.h"
#include "ProcessorFeatures.h"

#include <algorithm>
#include <cstring>

namespace
{
    constexpr auto laneCount = (size_t) LfoLanes::laneCount;
    using Row = std::array<double, laneCount>;
    using Steps = std::array<Row, LfoLanes::maxSamples>;

    struct LaneStart
    {
        Row phase, increment, period, half, slope, depth;
    };

    [[gnu::always_inline]] inline Lanes4 load (const Row& from, size_t group) noexcept
    {
        Lanes4 lanes;
        std::memcpy (&lanes, from.data() + group * LfoLanes::lanesPerGroup, sizeof (lanes));
        return lanes;
    }

    [[gnu::always_inline]] inline void store (Row& to, size_t group, Lanes4 lanes) noexcept
    {
        std::memcpy (to.data() + group * LfoLanes::lanesPerGroup, &lanes, sizeof (lanes));
    }

    // steadySample()'s steps, on all lanes at once: the groups' chains of
    // steps run side by side.
    [[gnu::always_inline]] inline void stepLanes (const LaneStart& s, int numSamples, Steps& values, Row& endPhases) noexcept
    {
        constexpr auto groups = (size_t) LfoLanes::groupCount;
        std::array<Lanes4, groups> phase, increment, period, half, slope, depth;

        for (size_t g = 0; g < groups; ++g)
        {
            phase[g] = load (s.phase, g);
            increment[g] = load (s.increment, g);
            period[g] = load (s.period, g);
            half[g] = load (s.half, g);
            slope[g] = load (s.slope, g);
            depth[g] = load (s.depth, g);
        }

        for (size_t k = 0; k < (size_t) numSamples; ++k)
        {
            for (size_t g = 0; g < groups; ++g)
            {
                store (values[k], g, depth[g] * LFOModulated::triangleAt (phase[g], half[g], slope[g]));
                phase[g] = LFOModulated::phaseAfterStep (phase[g], increment[g], period[g]);
            }
        }

        for (size_t g = 0; g < groups; ++g)
            store (endPhases, g, phase[g]);
    }

   #if defined (__x86_64__) && (defined (__GNUC__) || defined (__clang__))
    // Where the processor has AVX2 (chosen at run time): one instruction per
    // operation for four lanes.
    __attribute__ ((target ("avx2"))) void stepLanesWide (const LaneStart& s, int numSamples, Steps& values, Row& endPhases) noexcept
    {
        stepLanes (s, numSamples, values, endPhases);
    }
   #else
    void stepLanesWide (const LaneStart& s, int numSamples, Steps& values, Row& endPhases) noexcept
    {
        stepLanes (s, numSamples, values, endPhases);
    }
   #endif

    void stepLanesPlain (const LaneStart& s, int numSamples, Steps& values, Row& endPhases) noexcept
    {
        stepLanes (s, numSamples, values, endPhases);
    }
}

void LfoLanes::start (const std::array<LFOModulated*, laneCount>& newModules, int numSamples) noexcept
{
    jassert (numSamples <= maxSamples);
    modules = newModules;
    count = std::clamp (numSamples, 0, maxSamples);
    uncounted.fill (0);

    // An unused lane steps a harmless LFO of its own.
    LaneStart s;

    for (size_t lane = 0; lane < laneCount; ++lane)
    {
        if (const auto* module = modules[lane])
        {
            jassert (module->lfoSteady);
            const auto& lfo = module->lfo;
            s.phase[lane] = lfo.phase;
            s.increment[lane] = module->lfoFrequency.getTargetValue();
            s.period[lane] = lfo.period;
            s.half[lane] = lfo.half;
            s.slope[lane] = lfo.slope;
            s.depth[lane] = module->lfoDepth.getTargetValue();
        }
        else
        {
            s.phase[lane] = s.increment[lane] = s.depth[lane] = 0.0;
            s.period[lane] = 1.0;
            s.half[lane] = 0.5;
            s.slope[lane] = 4.0;
        }
    }

    startPhases = s.phase;
    increments = s.increment;

    // Most sounds leave their LFOs off: then there is nothing to step.
    if (std::all_of (modules.begin(), modules.end(), [] (const LFOModulated* module) { return module == nullptr; }))
        return;

    if (ProcessorFeatures::hasAvx2())
        stepLanesWide (s, count, values, endPhases);
    else
        stepLanesPlain (s, count, values, endPhases);
}

void LfoLanes::handBack (int lane, int steps, double phase) noexcept
{
    auto& lfo = modules[(size_t) lane]->lfo;
    lfo.phase = phase;

    // The counter holds whole numbers of samples: adding them at once gives
    // what adding 1 at each step would.
    lfo.counter += (double) (steps - uncounted[(size_t) lane]);
    modules[(size_t) lane] = nullptr;
}

void LfoLanes::release (int lane, int k) noexcept
{
    if (! holds (lane))
        return;

    // Seldom needed (a sample above half the rate): the phase after step k
    // is stepped to again, the same way.
    const auto& lfo = modules[(size_t) lane]->lfo;
    auto phase = startPhases[(size_t) lane];

    for (int step = 0; step <= k; ++step)
        phase = LFOModulated::phaseAfterStep (phase, increments[(size_t) lane], lfo.period);

    handBack (lane, k + 1, phase);
}

void LfoLanes::finish() noexcept
{
    for (int lane = 0; lane < laneCount; ++lane)
        if (holds (lane))
            handBack (lane, count, endPhases[(size_t) lane]);
}
