#pragma once

#include "TestHelpers.h"
#include "dsp/ControllerResponsive.h"

#include <memory>
#include <vector>

namespace voice_module_testing
{
    // One module of layer 0 with the processor that owns its parameter group.
    // The processor has no voices until prepareToPlay, so nothing but the
    // fixture updates the module: set() does what a group's forwarding would.
    template <typename Module>
    struct ModuleFixture
    {
        // groups: the processor's list for the module's kind (&TrivakII::tvfGroups);
        // idPrefix: that group's parameter prefix ("TVF0").
        template <typename Group>
        ModuleFixture (std::vector<std::unique_ptr<Group>> TrivakII::* groups, juce::String idPrefix,
                       double depthLimit, double sampleRate = 44100.0)
            : module (*(processor.*groups)[0], depthLimit), prefix (std::move (idPrefix))
        {
            module.setSampleRate (sampleRate);
            module.update (ControllerResponsive::updateAll);
        }

        // Sets a parameter of the group by its literal without blanks ("Attack").
        void set (const juce::String& literal, float value)
        {
            setQuietly (literal, value);
            module.update (ControllerResponsive::updateAll);
        }

        // Changes the parameter without telling the module, to see what a
        // later update picks up.
        void setQuietly (const juce::String& literal, float value)
        {
            testing_support::setParameter (processor, prefix + literal, value);
        }

        // The voice's order: note, then velocity, then a full update.
        void play (int note, double velocity = 1.0)
        {
            module.startNote (note);
            module.velocity = velocity;
            module.update (ControllerResponsive::updateAll);
        }

        TrivakII processor;
        Module module;
        juce::String prefix;
    };

    // Fixed-seed white noise in -1..1.
    inline std::vector<double> noise (int samples, juce::int64 seed)
    {
        juce::Random random (seed);
        std::vector<double> signal ((size_t) samples);

        for (auto& x : signal)
            x = random.nextDouble() * 2.0 - 1.0;

        return signal;
    }
}
