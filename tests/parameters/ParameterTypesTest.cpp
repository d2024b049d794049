/*
 * Checks what the plugin's parameters show as text for given values, and what their constructors
 * do with defaults and controller choices. Each test builds its own processor or parameters, so no
 * state carries over between them. Texts are read through the processor's value tree state by
 * converting a plain value to the 0..1 range and asking for its text. The second test sets the
 * group sync switches first, because those switches decide whether a time or rate reads as a tempo
 * division or in hertz and seconds.
 */
#include "TestHelpers.h"
#include "parameters/LFOParameters.h"
#include "parameters/ParameterTexts.h"
#include "parameters/SynthParameters.h"

namespace
{
    // Returns "<missing>" for an unknown id, so a mistyped id fails as a text mismatch in the
    // assertion instead of dereferencing null.
    juce::String textOf (TrivakII& processor, const juce::String& id, float value)
    {
        auto* p = processor.valueTreeState->getParameter (id);
        // getText takes a normalised value, so the plain test value goes through the parameter's
        // own range first; 1024 is only the longest text allowed.
        return p == nullptr ? juce::String ("<missing>") : p->getText (p->convertTo0to1 (value), 1024);
    }
}

TEST (ParameterTexts, ValueTextsOfEveryClass)
{
    TrivakII processor;

    struct Case { const char* id; float value; const char* text; };

    for (const auto& c : {
             // Scaled: symmetric ranges from the middle, others from the start.
             Case { "PITCH0Depth", 12.0f, "100 %" },   Case { "PITCH0Depth", 0.0f, "0 %" },
             Case { "PITCH0Depth", -6.0f, "-50 %" },   Case { "TVF0Resonance", 1.0f, "0 %" },
             Case { "TVF0Resonance", 10.0f, "100 %" }, Case { "TVF0MidQ", 1.0f, "12.3 %" },
             Case { "SynthGain", 0.75f, "50 %" },      Case { "TVA0Level", 0.5f, "50 %" },
             // Unit: seconds with two decimals, half to even; cents; semitones; percent.
             Case { "PITCH0Attack", 0.001f, "0 s" },   Case { "PITCH0Release", 10.0f, "10 s" },
             Case { "PITCH0LFODelay", 0.125f, "0.12 s" }, Case { "PITCH0LFOModWheelDelay", -2.5f, "-2.5 s max." },
             Case { "PITCH0Fine", -1.0f, "-100 cent" }, Case { "PITCH0Fine", -0.35f, "-35 cent" },
             Case { "PITCH0Coarse", 12.0f, "12 semitone" }, Case { "PITCH1KeyFollow", -0.5f, "-0.5 semitone per note" },
             Case { "VCO0PWMRate", 0.5f, "50 %" },
             // Freq: decade exponents in whole hertz, from what each section
             // uses at 0: the cutoff's thousandth of 18081 Hz (at 44.1 kHz),
             // the low cut's 10 Hz, the mid band's 20 Hz.
             Case { "TVF0Frequency", 3.0f, "18081 Hz" }, Case { "TVF0Frequency", 0.0f, "18 Hz" },
             Case { "TVF0Frequency", 1.5f, "572 Hz" },   Case { "TVF0LowCutFrequency", 2.5f, "3162 Hz" },
             Case { "TVF0LowCutFrequency", 0.0f, "10 Hz" }, Case { "TVF0MidFrequency", 3.0f, "20000 Hz" },
             Case { "TVF0MidFrequency", 1.5f, "632 Hz" },
             // Sync, not synced: two decimals with the unit.
             Case { "PITCH0LFOFrequency", 0.1f, "0.1 Hz" }, Case { "SynthDelayLeftTime", 0.2f, "0.2 s" },
             // Choices and plain floats keep JUCE's texts.
             Case { "TVA0ControlNumber", 2.0f, "7-Volume" }, Case { "TVF0ControlNumber", 3.0f, "11-Expression" },
             Case { "PITCH0LFOControlNumber", 6.0f, "64-Sustain" }, Case { "SynthPolyMode", 2.0f, "Mono legato" },
             // Note names with sharps and octave, middle C being C4.
             Case { "SynthVoice0MinNote", 21.0f, "A0" }, Case { "SynthVoice0MaxNote", 60.0f, "C4" },
             Case { "SynthVoice3MaxNote", 108.0f, "C8" }, Case { "SynthVoice2MinNote", 61.0f, "C#4" } })
    {
        // Names the id and value in any failure, because the loop reports every case from the same
        // assertion line.
        SCOPED_TRACE (testing::Message() << c.id << " at " << c.value);
        EXPECT_EQ (textOf (processor, c.id, c.value), c.text);
    }

    // The label is checked apart from the texts: here the unit sits in the label, while Coarse
    // shows its unit inside the text ("12 semitone") and so has an empty label.
    EXPECT_EQ (processor.valueTreeState->getParameter ("PITCH0PitchWheelDepth")->getLabel(), "semitone max.");
    EXPECT_EQ (processor.valueTreeState->getParameter ("PITCH0Coarse")->getLabel(), "");
}

TEST (ParameterTexts, SyncedParametersShowTempoDivisions)
{
    TrivakII processor;

    // The group's sync switch turns the division texts on.
    testing_support::setParameter (processor, "PITCH0LFOSync", 1.0f);
    // Each switch covers only its own group: PITCH0LFOSync leaves PITCH1's LFO in hertz, as the
    // last case checks.
    testing_support::setParameter (processor, "SynthDelaySync", 1.0f);
    testing_support::setParameter (processor, "SynthChorusSync", 1.0f);

    struct Case { const char* id; float value; const char* text; };

    for (const auto& c : { Case { "PITCH0LFOFrequency", 0.0f, "1/2D" }, Case { "PITCH0LFOFrequency", 5.0f, "1/8" },
                           Case { "PITCH0LFOFrequency", 10.0f, "1/32T" }, Case { "SynthDelayLeftTime", 0.21f, "1/16T" },
                           // 0.2 snaps to the float just below it on the 0.01 grid: 2.99999 zones.
                           Case { "SynthDelayLeftTime", 0.2f, "1/32D" },
                           Case { "SynthDelayRightTime", 1.0f, "1/2D" }, Case { "SynthDelayRightTime", 0.0f, "1/32T" },
                           Case { "SynthChorusFreq", 10.0f, "1/32T" },
                           // Other groups' LFOs are not synced by this switch.
                           Case { "PITCH1LFOFrequency", 5.0f, "5 Hz" } })
    {
        SCOPED_TRACE (testing::Message() << c.id << " at " << c.value);
        EXPECT_EQ (textOf (processor, c.id, c.value), c.text);
    }

    // With the switch off again, the same parameter goes back to hertz, so the text follows the
    // switch's current state rather than the one at construction.
    testing_support::setParameter (processor, "PITCH0LFOSync", 0.0f);
    EXPECT_EQ (textOf (processor, "PITCH0LFOFrequency", 5.0f), "5 Hz");
}

TEST (ParameterTexts, ConstructorsClampDefaultsAndPickControllers)
{
    struct Case { int controller; const char* text; };

    // Controller 1 is not offered and comes out as "2-Breath", the first choice, while 67 is the
    // last.
    for (const auto& c : { Case { 7, "7-Volume" }, Case { 11, "11-Expression" }, Case { 64, "64-Sustain" },
                           Case { 1, "2-Breath" }, Case { 67, "67-Soft" } })
    {
        AudioParameterControllerChoice choice ("cc", "cc", c.controller);
        EXPECT_EQ (choice.getCurrentChoiceName(), c.text) << c.controller;
    }

    // Whatever the argument order, the checks below show that a default outside the range ends at
    // the nearer end: 1 for below, 10 for above, and an in-range 3 is kept.
    AudioParameterFloatScaled below ("a", "a", 1.0f, 10.0f, 0.0f, 1000.0f);
    AudioParameterFloatUnit above ("b", "b", 1.0f, 10.0f, 20.0f, "s", 100.0f, 0.01f);
    AudioParameterFloatSync inside ("c", "c", 0.0f, 10.0f, 3.0f);
    EXPECT_FLOAT_EQ (below.get(), 1.0f);
    EXPECT_FLOAT_EQ (above.get(), 10.0f);
    EXPECT_FLOAT_EQ (inside.get(), 3.0f);
    EXPECT_TRUE (inside.isFrequency);

    // From the texts above, choice index 2 is 7-Volume, 3 is 11-Expression and 6 is 64-Sustain. So
    // 3.4 rounds to index 3 and gives 11, -2 clamps to the first choice and gives 2, and 40 clamps
    // to the last and gives 67.
    EXPECT_EQ (ParameterTexts::controllerNumberOfChoice (3.4f), 11);
    EXPECT_EQ (ParameterTexts::controllerNumberOfChoice (-2.0f), 2);
    EXPECT_EQ (ParameterTexts::controllerNumberOfChoice (40.0f), 67);
}
