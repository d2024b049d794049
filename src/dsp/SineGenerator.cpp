#include "SineGenerator.h"

#include <juce_core/juce_core.h>

#include <map>
#include <memory>

namespace
{
    struct SharedSine
    {
        juce::CriticalSection tableLock;   // guards tables, which any preparing thread may add to

        // One table per length, kept for the life of the process: instances
        // at different rates must never rebuild what another one reads.
        std::map<int, std::unique_ptr<std::vector<double>>> tables;
    };

    SharedSine& sharedSine()
    {
        static SharedSine shared;
        return shared;
    }
}

void SineGenerator::prepare (double sampleRate)
{
    jassert (sampleRate >= 1.0);   // a host bug, not a user value
    const auto newLength = (int) sampleRate;
    auto& shared = sharedSine();

    std::vector<double>* table = nullptr;

    {
        const juce::ScopedLock sl (shared.tableLock);
        auto& stored = shared.tables[newLength];

        if (stored == nullptr)
        {
            stored = std::make_unique<std::vector<double>>();
            stored->reserve ((size_t) newLength + 1);

            // The argument grows by repeated addition, as all our tables do, so
            // that every table of a rate sees the same sequence of angles.
            const auto step = juce::MathConstants<double>::twoPi / sampleRate;
            auto x = 0.0;

            for (int i = 0; i < newLength; ++i)
            {
                stored->push_back (std::sin (x));
                x += step;
            }

            // A copy of the first entry follows the cycle, as in the band tables.
            stored->push_back (stored->front());
        }

        table = stored.get();
    }

    length = newLength;
    sharedTable = table;
    samples = table->data();
    phase = wrapPhase (phase, (double) length);   // a phase of a longer table would read past this one
}
