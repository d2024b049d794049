#include "NoiseSource.h"

#include <juce_core/juce_core.h>

#include <vector>

namespace
{
    struct SharedNoise
    {
        juce::CriticalSection tableLock;   // guards table, which any preparing thread may build
        std::vector<double> table;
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

        if (shared.table.size() != (size_t) newLength)
        {
            juce::Random random;   // seeded at random
            shared.table.resize ((size_t) newLength);

            for (auto& value : shared.table)
                value = random.nextDouble() - 0.5;
        }

        table = shared.table.data();
    }

    length = newLength;
    position = juce::Random().nextInt (newLength);
}
