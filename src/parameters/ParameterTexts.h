#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

// Shared tables behind the tempo-synced and controller parameters, and the
// number formatting every parameter text uses.
namespace ParameterTexts
{
    struct SyncDivision
    {
        const char* text;
        float repetitionsPerBeat;   // a beat is a quarter note
    };

    // Fastest first: index 0 is the shortest division.
    inline constexpr std::array<SyncDivision, 15> syncDivisions {{
        { "1/32T", 12.0f },        { "1/32", 8.0f },  { "1/32D", 16.0f / 3.0f },
        { "1/16T", 6.0f },         { "1/16", 4.0f },  { "1/16D", 8.0f / 3.0f },
        { "1/8T", 3.0f },          { "1/8", 2.0f },   { "1/8D", 4.0f / 3.0f },
        { "1/4T", 1.5f },          { "1/4", 1.0f },   { "1/4D", 2.0f / 3.0f },
        { "1/2T", 0.75f },         { "1/2", 0.5f },   { "1/2D", 1.0f / 3.0f } }};

    struct ControllerChoice
    {
        const char* text;
        int controllerNumber;
    };

    inline constexpr std::array<ControllerChoice, 9> controllerChoices {{
        { "2-Breath", 2 },       { "4-Foot", 4 },        { "7-Volume", 7 },
        { "11-Expression", 11 }, { "12-Effect 1", 12 },  { "13-Effect 2", 13 },
        { "64-Sustain", 64 },    { "66-Sostenuto", 66 }, { "67-Soft", 67 } }};

    // The nine controller texts as one array, built once and shared.
    const juce::StringArray& controllerChoiceTexts();

    // Controller number of a choice index, the index rounded to the nearest
    // row and clamped into the table.
    int controllerNumberOfChoice (float choiceIndex) noexcept;

    // Index of the division that a normalised position 0..1 falls into:
    // 15 equal zones, with 1.0 belonging to the last one.
    int syncDivisionIndex (float normalisedPosition) noexcept;

    // General notation with at most six significant digits and no trailing
    // zeros: 0.25 -> "0.25", 100 -> "100", -35 -> "-35".
    juce::String number (double value);

    // Note name with sharps and octave, middle C (60) being "C4".
    juce::String noteNameText (int noteNumber, int maximumLength);
}
