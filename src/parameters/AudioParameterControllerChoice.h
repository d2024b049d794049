#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// A choice of the MIDI controller that drives a modulation amount. Its index
// selects the controller number of the same row of the controller table.
class AudioParameterControllerChoice : public juce::AudioParameterChoice
{
public:
    // The default is the row of controllerNumber, or the first row when the
    // table has no such controller.
    AudioParameterControllerChoice (const juce::String& id, const juce::String& name, int controllerNumber);

    ~AudioParameterControllerChoice() override;
};
