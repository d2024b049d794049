/*
 * Builds the expected parameter list independently from per-module row tables and compares it with
 * the processor's list position by position. A Row describes one parameter. The set builders
 * return the rows of one module type, with depth ranges and defaults passed in per module.
 * wholeCatalogue chains those rows in creation order and derives each ID and name from a prefix
 * and a literal. isOfKind turns a Row's Kind into a class check. A second test checks landmark
 * positions, that every ID is unique and how the tempo rounds.
 */
#include "TestHelpers.h"
#include "parameters/SynthParameters.h"

#include <set>

// The whole catalogue, written out again from the table of sets below and
// compared parameter by parameter: order, ID, name, class, range, default
// and key.
namespace
{
    // Link and choice rows both expect a juce::AudioParameterChoice; cc rows expect the
    // controller-choice class, which isOfKind keeps apart from them.
    enum class Kind { unit, scaled, freq, sync, cc, plainFloat, toggle, choice, integer, link };

    // min and max are always checked against the range; interval, skew and symmetric are checked
    // only for continuous kinds; defaultValue is in plain units.
    struct Row
    {
        juce::String literal;   // the display literal; the ID is literal without blanks
        Kind kind;
        float min, max, interval, skew;
        bool symmetric;
        float defaultValue;
        juce::String key;
    };

    // Range 0..8 with interval 1 gives the nine choices "-" and "1" to "8"; the default 0 is "-".
    Row link (const juce::String& literal, const juce::String& key) { return { literal, Kind::link, 0, 8, 1, 1, false, 0, key }; }
    // A toggle's default is written as the plain value 1 or 0.
    Row toggle (const juce::String& literal, bool on, const juce::String& key) { return { literal, Kind::toggle, 0, 1, 1, 1, false, on ? 1.0f : 0.0f, key }; }
    // The default is a choice index, for example 6 for an LFO's controller number, 3 for a
    // filter's and 2 for an amplifier's.
    Row cc (const juce::String& literal, float defaultIndex, const juce::String& key) { return { literal, Kind::cc, 0, 8, 1, 1, false, defaultIndex, key }; }

    // D bounds the depth rows, E is the Depth default, K is the skew given to the depth rows and M
    // names the module in the Depth key. For example, lfoSet (5, 0, 0.5f, "Pitch") gives Depth
    // -5..5 with symmetric skew 0.5 under the key "Pitch LFO Depth". The other keys omit the
    // module, so LFOs of different module kinds share keys, which is how an LFO link can cross
    // module kinds. The set has 21 rows.
    std::vector<Row> lfoSet (float D, float E, float K, const juce::String& M)
    {
        return {
            { "Depth",            Kind::scaled, -D, D, 0, K, true, E, M + " LFO Depth" },
            { "Delay",            Kind::unit, 0, 5, 0, 1, false, 0, "LFO Delay" },
            { "Frequency",        Kind::sync, 0, 10, 0, 1, false, 0.1f, "LFO Frequency" },
            toggle ("Sync", false, "MOD LFO Sync"),
            { "AfterTouch Depth", Kind::scaled, -D, D, 0, K, true, 0, "MOD LFO AfterTouch Depth" },
            { "AfterTouch Freq",  Kind::scaled, 0, 10, 0, 1, false, 0, "MOD LFO AfterTouch Freq" },
            { "PitchWheel Delay", Kind::unit, 0, 5, 0, 1, false, 0, "MOD LFO PitchWheel Delay" },
            { "PitchWheel Depth", Kind::scaled, 0, D, 0, K, false, 0, "MOD LFO PitchWheel Depth" },
            { "PitchWheel Freq",  Kind::scaled, 0, 10, 0, 1, false, 0, "MOD LFO PitchWheel Freq" },
            { "ModWheel Delay",   Kind::unit, -5, 5, 0, 1, false, 0, "MOD LFO ModWheel Delay" },
            { "ModWheel Depth",   Kind::scaled, -D, D, 0, K, true, 0, "MOD LFO ModWheel Depth" },
            { "ModWheel Freq",    Kind::scaled, 0, 10, 0, 1, false, 0, "MOD LFO ModWheel Freq" },
            { "Velo Delay",       Kind::unit, -5, 5, 0, 1, false, 0, "LFO Velo Delay" },
            { "Velo Depth",       Kind::scaled, -D, D, 0, K, true, 0, "LFO Velo Depth" },
            { "Velo Freq",        Kind::scaled, 0, 10, 0, 1, false, 0, "LFO Velo Freq" },
            cc ("Control Number", 6, "MOD LFO Control Number"),
            { "Control Delay",    Kind::unit, 0, 5, 0, 1, false, 0, "MOD LFO Control Delay" },
            { "Control Depth",    Kind::scaled, -D, D, 0, K, true, 0, "MOD LFO Control Depth" },
            { "Control Freq",     Kind::scaled, 0, 10, 0, 1, false, 0, "MOD LFO Control Freq" },
            link ("LFOLink Group", "Link Group LFO"),
            link ("MODLFOLink Group", "Link Group MOD LFO"),
        };
    }

    // A gives the Depth range -A..A and C its default. Only Depth and Hold Release carry M in
    // their keys, which keeps them out of cross-module envelope links. The set has 11 rows; the
    // pitch envelope, for example, gets a depth of -12..12.
    std::vector<Row> envelopeSet (float A, float C, const juce::String& M)
    {
        return {
            { "Delay",        Kind::unit, 0, 4, 0, 0.5f, false, 0, "ADSR Delay" },
            { "Attack",       Kind::unit, 0.001f, 3, 0, 0.3f, false, 0.001f, "ADSR Attack" },
            { "Decay",        Kind::unit, 0, 4, 0, 0.3f, false, 0, "ADSR Decay" },
            { "Sustain",      Kind::scaled, 0, 1, 0, 1, false, 1, "ADSR Sustain" },
            { "Release",      Kind::unit, 0.001f, 10, 0, 0.3f, false, 0.001f, "ADSR Release" },
            { "Depth",        Kind::scaled, -A, A, 0, 1, false, C, M + " ADSR Depth" },
            { "Velo Depth",   Kind::scaled, 0, 1.5f, 0, 1, false, 0, "ADSR Velo Depth" },
            { "Velo Speed",   Kind::scaled, 0, 1, 0, 1, false, 0, "ADSR Velo Speed" },
            { "KF Speed",     Kind::scaled, 0, 0.02f, 0, 1, false, 0, "ADSR KF Speed" },
            { "Hold Release", Kind::unit, 0, 10, 0, 1, false, 0, "MOD " + M + " ADSR Hold Release" },
            link ("ADSRLink Group", "Link Group ADSR"),
        };
    }

    // Coarse moves in whole steps from -48 to 48, and PitchWheel Depth must be a plain
    // AudioParameterFloat; the set has 7 rows.
    std::vector<Row> pitchSet()
    {
        return {
            { "Coarse",           Kind::unit, -48, 48, 1, 1, false, 0, "Pitch Coarse" },
            { "Fine",             Kind::unit, -1, 1, 0, 1, false, 0, "Pitch Fine" },
            { "Key Follow",       Kind::unit, -2, 2, 0.1f, 1, false, 1, "Pitch Key Follow" },
            { "AfterTouch Depth", Kind::unit, -24, 24, 1, 1, false, 0, "MOD Pitch AfterTouch Depth" },
            { "PitchWheel Depth", Kind::plainFloat, 0, 24, 1, 1, false, 0, "MOD Pitch PitchWheel Depth" },
            link ("Link Group", "Link Group"),
            link ("MOD Link Group", "Link Group MOD"),
        };
    }

    // The only module set with a single link selector and no MOD one; 14 rows, with the Octave Saw
    // switch on by default.
    std::vector<Row> vcoSet()
    {
        return {
            { "Sine Gain",    Kind::scaled, 0, 1, 0, 1, false, 1, "VCO Sine Gain" },
            { "Odd Gain",     Kind::scaled, 0, 1, 0, 1, false, 0, "VCO Odd Gain" },
            { "Even Gain",    Kind::scaled, 0, 1, 0, 1, false, 0, "VCO Even Gain" },
            { "Saw Gain",     Kind::scaled, 0, 1, 0, 1, false, 0, "VCO Saw Gain" },
            { "Sub Gain",     Kind::scaled, 0, 1, 0, 1, false, 0, "VCO Sub Gain" },
            { "PWM Gain",     Kind::scaled, 0, 1, 0, 1, false, 0, "VCO PWM Gain" },
            { "PWM Rate",     Kind::unit, 0.1f, 0.5f, 0, 1, false, 0.5f, "VCO PWM Rate" },
            { "Saw Phase",    Kind::unit, 0, 0.9f, 0, 1, false, 0, "VCO Saw Phase" },
            { "Phase Jitter", Kind::unit, 0, 1, 0, 1, false, 1, "VCO Phase Jitter" },
            { "Sub Phase",    Kind::unit, 0, 0.9f, 0, 1, false, 0, "VCO Sub Phase" },
            { "PWM Phase",    Kind::unit, 0, 0.9f, 0, 1, false, 0, "VCO PWM Phase" },
            { "Noise Gain",   Kind::scaled, 0, 3, 0, 1, false, 0, "VCO Noise Gain" },
            toggle ("Octave Saw", true, "VCO Octave Saw"),
            link ("Link Group", "Link Group"),
        };
    }

    // A filter's 19 rows; cutoffs use the freq class, and Key Follow Cutoff steps by 0.0001 within
    // ±0.04.
    std::vector<Row> tvfSet()
    {
        return {
            { "Frequency",             Kind::freq, 0, 3, 0, 1, false, 3, "TVF Frequency" },
            { "Resonance",             Kind::scaled, 1, 10, 0, 1, false, 1, "TVF Resonance" },
            { "Key Follow Cutoff",     Kind::scaled, -0.04f, 0.04f, 0.0001f, 1, false, 0, "TVF Key Follow Cutoff" },
            { "Key Follow Resonance",  Kind::scaled, -0.5f, 0.5f, 0, 1, false, 0, "TVF Key Follow Resonance" },
            { "Velocity Cutoff",       Kind::scaled, 0, 3, 0, 1, false, 0, "TVF Velocity Cutoff" },
            { "Velocity Resonance",    Kind::scaled, 0, 10, 0, 1, false, 0, "TVF Velocity Resonance" },
            { "Aftertouch Cutoff",     Kind::scaled, -3, 3, 0, 1, false, 0, "MOD TVF Aftertouch Cutoff" },
            { "Aftertouch Resonance",  Kind::scaled, -10, 10, 0, 1, false, 0, "MOD TVF Aftertouch Resonance" },
            { "Pitch Wheel Cutoff",    Kind::scaled, 0, 3, 0, 1, false, 0, "MOD TVF Pitch Wheel Cutoff" },
            { "Pitch Wheel Resonance", Kind::scaled, 0, 10, 0, 1, false, 0, "MOD TVF Pitch Wheel Resonance" },
            cc ("Control Number", 3, "MOD TVF Control Number"),
            { "Controller Cutoff",     Kind::scaled, 0, 3, 0, 1, false, 0, "MOD TVF Controller Cutoff" },
            { "Controller Resonance",  Kind::scaled, 0, 10, 0, 1, false, 0, "MOD TVF Controller Resonance" },
            { "LowCutFrequency",       Kind::freq, 0, 2.5f, 0, 1, false, 0, "TVF LowCutFrequency" },
            { "MidFrequency",          Kind::freq, 0, 3, 0, 1, false, 0, "TVF MidFrequency" },
            { "MidGain",               Kind::scaled, -50, 50, 0, 1, false, 0, "TVF MidGain" },
            { "MidQ",                  Kind::scaled, 0.3f, 6, 0, 1, false, 1, "TVF MidQ" },
            link ("Link Group", "Link Group"),
            link ("MOD Link Group", "Link Group MOD"),
        };
    }

    // An amplifier's 9 rows; Level defaults to 0.5, the value a paste that finds nothing leaves
    // behind in the groups test.
    std::vector<Row> tvaSet()
    {
        return {
            { "Level",            Kind::scaled, 0, 1, 0, 1, false, 0.5f, "TVA Level" },
            { "Level Key Follow", Kind::scaled, -0.014f, 0.014f, 0.001f, 1, false, 0, "TVA Level Key Follow" },
            { "Level PitchWheel", Kind::scaled, 0, 1, 0, 1, false, 0, "MOD TVA Level PitchWheel" },
            { "Level Velocity",   Kind::scaled, 0, 1, 0, 1, false, 0, "TVA Level Velocity" },
            { "Level Aftertouch", Kind::scaled, -1, 1, 0, 1, false, 0, "MOD TVA Level Aftertouch" },
            { "Level Controller", Kind::scaled, 0, 1, 0, 1, false, 0, "MOD TVA Level Controller" },
            cc ("Control Number", 2, "MOD TVA Control Number"),
            link ("Link Group", "Link Group"),
            link ("MOD Link Group", "Link Group MOD"),
        };
    }

    struct Expected
    {
        juce::String id, name;
        Row row;
    };

    // The ID is prefix and literal with every blank removed, and the name joins them with one
    // blank. For example, "PITCH2 LFO" and "LFOLink Group" give the ID "PITCH2LFOLFOLinkGroup" and
    // the name "PITCH2 LFO LFOLink Group".
    void append (std::vector<Expected>& list, const juce::String& prefix, const std::vector<Row>& rows)
    {
        for (const auto& row : rows)
            list.push_back ({ (prefix + row.literal).removeCharacters (" "), prefix + " " + row.literal, row });
    }

    // The order is the pan LFO, the global settings, the layer settings, FM and ring depths, and
    // the GUI size and portamento, which make 75 parameters. After them come 166 per layer for
    // four layers, 739 in all.
    std::vector<Expected> wholeCatalogue()
    {
        std::vector<Expected> list;
        append (list, "Synth PAN LFO", lfoSet (1, 1, 1, "Pan"));

        // Global keys are the literal after "Synth ", with its blanks kept.
        const auto g = [] (const char* literal) { return juce::String ("Synth ") + literal; };
        append (list, "Synth", {
            { "Chorus Freq",    Kind::sync, 0.1f, 10, 0, 1, false, 0.1f, g ("Chorus Freq") },
            { "Chorus Depth",   Kind::scaled, 0.001f, 0.075f, 0.001f, 1, false, 0.001f, g ("Chorus Depth") },
            { "Chorus Mix",     Kind::scaled, 0, 0.5f, 0, 1, false, 0, g ("Chorus Mix") },
            toggle ("Chorus Sync", false, g ("Chorus Sync")),
            { "Reverb Size",    Kind::scaled, 0, 1, 0, 1, false, 0.5f, g ("Reverb Size") },
            { "Reverb Damping", Kind::scaled, 0, 1, 0, 1, false, 0.5f, g ("Reverb Damping") },
            { "Reverb Width",   Kind::scaled, 0, 1, 0, 1, false, 0.5f, g ("Reverb Width") },
            { "Reverb Mix",     Kind::scaled, 0, 1, 0, 1, false, 0, g ("Reverb Mix") },
            { "Gain",           Kind::scaled, 0, 1.5f, 0, 1, false, 0.5f, g ("Gain") },
            toggle ("Autoset Gain", false, g ("Autoset Gain")),
            { "Poly Mode",      Kind::choice, 0, 3, 1, 1, false, 0, g ("Poly Mode") },
            toggle ("Metronom On", false, g ("Metronom On")),
            { "Tempo",          Kind::plainFloat, 20, 240, 1, 1, false, 120, g ("Tempo") },
            { "Delay Left Time",  Kind::sync, 0, 1, 0.01f, 1, false, 0.2f, g ("Delay Left Time") },
            { "Delay Right Time", Kind::sync, 0, 1, 0.01f, 1, false, 0.2f, g ("Delay Right Time") },
            { "Delay Feed",     Kind::scaled, 0, 0.9f, 0, 1, false, 0.2f, g ("Delay Feed") },
            { "Delay Mix",      Kind::scaled, 0, 1, 0, 1, false, 0, g ("Delay Mix") },
            toggle ("Delay Sync", false, g ("Delay Sync")),
        });

        for (int i = 0; i < 4; ++i)
        {
            // These keys have two blanks between "Synth" and "Voice" and none before the literal,
            // for example "Synth  Voice0Depth", while the name is "Synth Voice0 Depth".
            const auto v = "Synth  Voice" + juce::String (i);
            append (list, "Synth Voice" + juce::String (i), {
                { "Depth",         Kind::scaled, 0, 1, 0, 1, false, i == 0 ? 1.0f : 0.0f, v + "Depth" },
                { "Balance",       Kind::scaled, -1, 1, 0, 1, false, 0, v + "Balance" },
                { "Bal LFO Depth", Kind::scaled, -1, 1, 0, 1, false, 0, v + "Bal LFO Depth" },
                toggle ("Activity", false, v + "Activity"),
                toggle ("Activate", true, v + "Activate"),
                { "Min Note",      Kind::integer, 21, 108, 1, 1, false, 21, v + "Min Note" },
                { "Max Note",      Kind::integer, 21, 108, 1, 1, false, 108, v + "Max Note" },
            });
        }

        // FM and ring depths exist only for layers 0 to 2.
        for (int j = 0; j < 3; ++j)
        {
            const auto v = "Synth  Voice" + juce::String (j);
            append (list, "Synth Voice" + juce::String (j), {
                { "FM Depth",   Kind::scaled, 0, 19000, 100, 1, false, 0, v + "FM Depth" },
                { "Ring Depth", Kind::scaled, 0, 1, 0, 1, false, 0, v + "Ring Depth" },
            });
        }

        append (list, "Synth", {
            { "GUI Size Factor", Kind::plainFloat, 0.5f, 2, 0, 1, false, 1, g ("GUI Size Factor") },
            { "Portamento",      Kind::unit, 0, 2, 0, 0.5f, false, 0, g ("Portamento") },
        });

        // Each layer adds its pitch, oscillator, filter and amplifier modules in this order, each
        // with its LFO first; the time-variant ones also get an envelope. That makes
        // 21+11+7+21+14+21+11+19+21+11+9 = 166 rows.
        for (int i = 0; i < 4; ++i)
        {
            const auto n = juce::String (i);
            append (list, "PITCH" + n + " LFO", lfoSet (5, 0, 0.5f, "Pitch"));
            append (list, "PITCH" + n, envelopeSet (12, 0, "Pitch"));
            append (list, "PITCH" + n, pitchSet());
            append (list, "VCO" + n + " LFO", lfoSet (1, 0, 1, "VCO"));
            append (list, "VCO" + n, vcoSet());
            append (list, "TVF" + n + " LFO", lfoSet (1, 0, 1, "TVF"));
            append (list, "TVF" + n, envelopeSet (1, 0, "TVF"));
            append (list, "TVF" + n, tvfSet());
            append (list, "TVA" + n + " LFO", lfoSet (1, 0, 1, "TVA"));
            append (list, "TVA" + n, envelopeSet (1, 1, "TVA"));
            append (list, "TVA" + n, tvaSet());
        }

        return list;
    }

    // Checks the runtime class that a Kind stands for.
    bool isOfKind (juce::AudioProcessorParameter* p, Kind kind)
    {
        switch (kind)
        {
            case Kind::unit:       return dynamic_cast<AudioParameterFloatUnit*> (p) != nullptr;
            case Kind::scaled:     return dynamic_cast<AudioParameterFloatScaled*> (p) != nullptr;
            case Kind::freq:       return dynamic_cast<AudioParameterFloatFreq*> (p) != nullptr;
            case Kind::sync:       return dynamic_cast<AudioParameterFloatSync*> (p) != nullptr;
            case Kind::cc:         return dynamic_cast<AudioParameterControllerChoice*> (p) != nullptr;
            case Kind::toggle:     return dynamic_cast<juce::AudioParameterBool*> (p) != nullptr;
            case Kind::integer:    return dynamic_cast<juce::AudioParameterInt*> (p) != nullptr;
            case Kind::link:
            // Rejecting the controller-choice class keeps a cc parameter from passing as a link or
            // choice row.
            case Kind::choice:     return dynamic_cast<juce::AudioParameterChoice*> (p) != nullptr
                                       && dynamic_cast<AudioParameterControllerChoice*> (p) == nullptr;
            // typeid matches only the exact class, so a subclass of AudioParameterFloat fails a
            // plainFloat row.
            case Kind::plainFloat: return typeid (*p) == typeid (juce::AudioParameterFloat);
        }

        // Reached only when kind holds no enumerator of Kind.
        return false;
    }
}

TEST (ParameterCatalogue, EveryParameterInOrderWithIdNameClassRangeDefaultAndKey)
{
    TrivakII processor;
    const auto& parameters = processor.getParameters();
    const auto expected = wholeCatalogue();

    // 75 global parameters plus 4 × 166 per layer.
    ASSERT_EQ (expected.size(), 739u);
    ASSERT_EQ (parameters.size(), 739);

    // Which key each parameter is filed under, over all groups.
    std::map<juce::AudioProcessorParameter*, juce::String> keyOf;

    // A parameter filed under no key reads back as an empty string through operator[] and fails
    // the key check; one filed under two keys keeps the key iterated last.
    for (auto* group : processor.allGroups)
        for (const auto& [key, parameter] : group->parametersByKey)
            keyOf[parameter] = key;

    for (size_t i = 0; i < expected.size(); ++i)
    {
        const auto& e = expected[i];
        auto* p = dynamic_cast<juce::RangedAudioParameter*> (parameters[(int) i]);
        // Positions in failure messages count from 1, matching the landmark test.
        SCOPED_TRACE (testing::Message() << "position " << i + 1 << ", " << e.id);

        ASSERT_NE (p, nullptr);
        EXPECT_EQ (p->getParameterID(), e.id);
        EXPECT_EQ (p->getName (100), e.name);
        EXPECT_EQ (p->getParameterIndex(), (int) i);
        EXPECT_TRUE (p->isAutomatable());
        EXPECT_TRUE (isOfKind (p, e.row.kind));
        EXPECT_EQ (keyOf[p], e.row.key);

        const auto& range = p->getNormalisableRange();
        EXPECT_FLOAT_EQ (range.start, e.row.min);
        EXPECT_FLOAT_EQ (range.end, e.row.max);

        // Switch and choice ranges are checked only for their ends, since their step and skew come
        // from their own classes.
        if (e.row.kind != Kind::toggle && e.row.kind != Kind::choice && e.row.kind != Kind::link && e.row.kind != Kind::cc)
        {
            EXPECT_FLOAT_EQ (range.interval, e.row.interval);
            EXPECT_FLOAT_EQ (range.skew, e.row.skew);
            EXPECT_EQ (range.symmetricSkew, e.row.symmetric);
        }

        EXPECT_FLOAT_EQ (p->convertFrom0to1 (p->getDefaultValue()), e.row.defaultValue);
        // On a fresh processor each current value must equal its default.
        EXPECT_FLOAT_EQ (p->convertFrom0to1 (p->getValue()), e.row.defaultValue);

        if (e.row.kind == Kind::link)
            EXPECT_EQ (dynamic_cast<juce::AudioParameterChoice*> (p)->choices,
                       juce::StringArray ({ "-", "1", "2", "3", "4", "5", "6", "7", "8" }));
    }
}

TEST (ParameterCatalogue, LandmarksAndUniqueness)
{
    TrivakII processor;
    const auto& parameters = processor.getParameters();
    // Takes a position counted from 1, as in the catalogue listing.
    const auto idAt = [&] (int position) { return dynamic_cast<juce::RangedAudioParameter*> (parameters[position - 1])->getParameterID(); };

    EXPECT_EQ (idAt (1), "SynthPANLFODepth");
    EXPECT_EQ (parameters[0]->getName (100), "Synth PAN LFO Depth");
    // Position 76 is the first parameter after the 75 global ones.
    EXPECT_EQ (idAt (76), "PITCH0LFODepth");
    EXPECT_EQ (idAt (739), "TVA3MODLinkGroup");

    EXPECT_EQ (processor.valueTreeState->getParameter ("PITCH2Coarse")->getName (100), "PITCH2 Coarse");
    EXPECT_EQ (processor.valueTreeState->getParameter ("PITCH2LFOLFOLinkGroup")->getName (100), "PITCH2 LFO LFOLink Group");

    std::set<juce::String> ids;

    for (auto* p : parameters)
        ids.insert (dynamic_cast<juce::RangedAudioParameter*> (p)->getParameterID());

    // A set drops equal IDs, so a size of 739 means no two parameters share one.
    EXPECT_EQ (ids.size(), 739u);

    // The tempo holds only whole numbers 20..240.
    auto* tempo = processor.valueTreeState->getParameter ("SynthTempo");
    // Interval 1 rounds 133.4 to 133, and values outside 20..240 clamp to the nearer end.
    EXPECT_FLOAT_EQ (tempo->convertFrom0to1 (tempo->convertTo0to1 (133.4f)), 133.0f);
    EXPECT_FLOAT_EQ (tempo->convertFrom0to1 (tempo->convertTo0to1 (5.0f)), 20.0f);
    EXPECT_FLOAT_EQ (tempo->convertFrom0to1 (tempo->convertTo0to1 (500.0f)), 240.0f);
}
