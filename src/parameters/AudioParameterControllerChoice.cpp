/*
 * Builds a choice over the controller table's texts, whose default index is the table row that
 * holds the given controller number.
 */
#include "AudioParameterControllerChoice.h"
#include "ParameterTexts.h"

namespace
{
    int rowOfController (int controllerNumber)
    {
        for (size_t row = 0; row < ParameterTexts::controllerChoices.size(); ++row)
            if (ParameterTexts::controllerChoices[row].controllerNumber == controllerNumber)
                return (int) row;

        // When no row holds the number, the default is the first row.
        return 0;
    }
}

AudioParameterControllerChoice::AudioParameterControllerChoice (const juce::String& id, const juce::String& name,
                                                                int controllerNumber)
    : juce::AudioParameterChoice (juce::ParameterID { id, 0 }, name, ParameterTexts::controllerChoiceTexts(),
                                  rowOfController (controllerNumber))
{
}

AudioParameterControllerChoice::~AudioParameterControllerChoice() = default;
