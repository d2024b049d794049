#pragma once

#include <cstdint>
#include <optional>

// Where the engine's random choices come from: the shared noise table, each
// noise source's start in it, and each oscillator's jitter rate and start.
// By default every seed is drawn at random. An offline render may fix the
// seed first, so that the same input renders to the same samples each time.
namespace RandomSeeds
{
    // Call before any processor is built: from then on the noise table's
    // seed is this one, and the seeds handed out follow from it in the order
    // they are asked for (objects ask as they are constructed).
    void fix (std::int64_t seed) noexcept;

    // The fixed seed, if one was set.
    std::optional<std::int64_t> fixedSeed() noexcept;

    // A seed for one object's own generator: drawn at random, or the next of
    // the fixed sequence.
    std::int64_t next() noexcept;
}
