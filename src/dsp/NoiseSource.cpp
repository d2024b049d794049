#include "NoiseSource.h"

#include <juce_core/juce_core.h>

#include <map>
#include <memory>

#include <vector>

namespace
{
    struct SharedNoise
    {
        juce::CriticalSection tableLock;   // guards tables, which any preparing thread may add to

        // One table per length, kept for the life of the process: instances
        // at different rates must never rebuild what another one reads.
        std::map<int, std::unique_ptr<std::vector<double>>> tables;
    };

    SharedNoise& sharedNoise()
    {
        static SharedNoise shared;
        return shared;
    }
}

void NoiseSource::prepare (double sampleRate)
{
    jassert (sampleRate >= 1.0);   // a host bug, not a user value
    const auto newLength = (int) sampleRate;
    auto& shared = sharedNoise();

    {
        const juce::ScopedLock sl (shared.tableLock);

        auto& stored = shared.tables[newLength];

        if (stored == nullptr)
        {
            const auto fixed = RandomSeeds::fixedSeed();
            juce::Random random (fixed ? *fixed : juce::Random().nextInt64());   // at random unless fixed
            stored = std::make_unique<std::vector<double>> ((size_t) newLength);

            for (auto& value : *stored)
                value = random.nextDouble() - 0.5;
        }

        table = stored->data();
    }

    length = newLength;
    juce::Random random (startSeed);
    position = random.nextInt (newLength);
    startSeed = random.nextInt64();
}
