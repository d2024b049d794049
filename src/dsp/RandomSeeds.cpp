#include "RandomSeeds.h"

#include <juce_core/juce_core.h>

#include <atomic>

namespace
{
    std::atomic<bool> isFixed { false };
    std::atomic<std::int64_t> fixedValue { 0 };
    std::atomic<std::int64_t> handedOut { 0 };
}

void RandomSeeds::fix (std::int64_t seed) noexcept
{
    fixedValue = seed;
    handedOut = 0;
    isFixed = true;
}

std::optional<std::int64_t> RandomSeeds::fixedSeed() noexcept
{
    if (isFixed)
        return fixedValue.load();

    return std::nullopt;
}

std::int64_t RandomSeeds::next() noexcept
{
    if (isFixed)
    {
        // Neighbouring seeds give unrelated sequences once mixed: each object's
        // generator is juce::Random, whose first draws from seeds n and n + 1
        // would otherwise be close.
        // Unsigned, so that any seed wraps instead of overflowing.
        const auto mixed = (std::uint64_t) fixedValue.load() * 1000003u + (std::uint64_t) ++handedOut;
        juce::Random mixer ((std::int64_t) mixed);
        return mixer.nextInt64();
    }

    return juce::Random().nextInt64();   // seeded at random
}
