#include "SineGenerator.h"

#include <juce_core/juce_core.h>

namespace
{
    struct SharedSine
    {
        juce::CriticalSection tableLock;   // guards table, which any preparing thread may build
        std::vector<double> table;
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

    {
        const juce::ScopedLock sl (shared.tableLock);

        if (shared.table.size() != (size_t) newLength)
        {
            shared.table.clear();
            shared.table.reserve ((size_t) newLength);

            // The argument grows by repeated addition, as all our tables do, so
            // that every table of a rate sees the same sequence of angles.
            const auto step = juce::MathConstants<double>::twoPi / sampleRate;
            auto x = 0.0;

            for (int i = 0; i < newLength; ++i)
            {
                shared.table.push_back (std::sin (x));
                x += step;
            }
        }
    }

    length = newLength;
    sharedTable = &shared.table;
    samples = shared.table.data();
    phase = wrapPhase (phase, (double) length);   // a phase of a longer table would read past this one
}
