#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <optional>

namespace testing_support
{
    // A host play head that reports a fixed tempo, or none.
    class FakePlayHead : public juce::AudioPlayHead
    {
    public:
        juce::Optional<PositionInfo> getPosition() const override
        {
            PositionInfo info;

            if (bpm.has_value())
                info.setBpm (*bpm);

            return info;
        }

        std::optional<double> bpm;
    };
}
