/*
 * Implements the lookups and texts declared in the header: one cached array of controller names,
 * clamping of indices into the controller and sync tables, and the number and note formatting.
 */
#include "ParameterTexts.h"

#include <cmath>

namespace ParameterTexts
{
    const juce::StringArray& controllerChoiceTexts()
    {
        // The array is built on the first call only, and C++ initialises this static once, even
        // when several threads make that first call.
        static const juce::StringArray texts = []
        {
            juce::StringArray t;
            for (const auto& choice : controllerChoices)
                t.add (choice.text);
            return t;
        }();

        return texts;
    }

    int controllerNumberOfChoice (float choiceIndex) noexcept
    {
        const auto last = (int) controllerChoices.size() - 1;
        // Rounding, then clamping: 3.6 rounds to 4 and gives controller 12, while 20 is clamped to
        // 8 and gives 67.
        auto index = (int) std::lround (choiceIndex);

        if (index < 0)
            index = 0;
        else if (index > last)
            index = last;

        return controllerChoices[(size_t) index].controllerNumber;
    }

    int syncDivisionIndex (float normalisedPosition) noexcept
    {
        const auto last = (int) syncDivisions.size() - 1;

        if (normalisedPosition >= 1.0f)
            return last;

        // With 15 rows, 0.5 gives floor (7.5) = 7, which is "1/8", and 0.999 gives 14. Exactly 1.0
        // would give 15, which is why it is handled above.
        const auto index = (int) std::floor (normalisedPosition * (float) syncDivisions.size());
        return index < 0 ? 0 : index;
    }

    juce::String number (double value)
    {
        return juce::String (value, 0);
    }

    juce::String noteNameText (int noteNumber, int)
    {
        return juce::MidiMessage::getMidiNoteName (noteNumber, true, true, 4);
    }
}
