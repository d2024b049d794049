// make-factory-sounds: builds the factory sounds and the demo piece.
//
// Each sound is a recipe of parameter settings applied to the initial sound,
// in order (link selectors after the values they share, since the first
// member of a link group gives its values to later ones). The output gain
// of each sound is then set from a test render so that every sound peaks
// at about the same level, and its DC offset is measured: a sound whose
// offset is above -60 dBFS stops the program. Writes sounds/NN Name.xsnd
// and sounds/demo.mid.
//
// usage: make-factory-sounds OUTPUT_FOLDER

#include "parameters/SynthParameters.h"
#include "processor/TrivakII.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_events/juce_events.h>

#include <cmath>
#include <iostream>

namespace
{
    // One parameter setting. id is a parameter ID, and value is in that parameter's own units; set
    // converts it to the normalised range.
    struct Setting
    {
        // Looked up in the processor's parameter tree; an ID that does not exist there ends the
        // program.
        const char* id;
        // Whole numbers such as 2 or 400 in the recipes convert to float here.
        float value;
    };

    // name follows a two-digit number in the file name. testNotes feed only the loudness test; the
    // DC test always uses chord and bassNote.
    struct Recipe
    {
        const char* name;
        std::vector<int> testNotes;        // what the loudness test plays
        // Applied in this order to the initial sound, so a later setting of the same ID replaces
        // an earlier one.
        std::vector<Setting> settings;
    };

    // Settings shared by many recipes.
    const std::vector<Setting> plainSaw0 { { "VCO0SineGain", 0.0f }, { "VCO0SawGain", 1.0f }, { "VCO0OctaveSaw", 0.0f } };

    // Appends b to a copy of a, so plainSaw0 + {...} applies the shared settings first and the
    // recipe's own after them. A later setting wins: Warm Pad's VCO0SawGain of 0.7 replaces
    // plainSaw0's 1.0.
    std::vector<Setting> operator+ (std::vector<Setting> a, const std::vector<Setting>& b)
    {
        // a is taken by value, so the shared vector itself is never changed.
        a.insert (a.end(), b.begin(), b.end());
        return a;
    }

    // MIDI note numbers: a five-note chord, a low note and a high note. They serve as the test
    // notes of most recipes.
    const std::vector<int> chord { 48, 52, 55, 60, 64 };
    const std::vector<int> bassNote { 36 };
    const std::vector<int> leadNote { 67 };

    // Built on each call. The order here fixes the numbers of the files, and so the program
    // numbers the demo uses.
    std::vector<Recipe> recipes()
    {
        // Each entry is a name, its test notes and its settings, in the order they are applied.
        return {
            { "Deep Sub Bass", bassNote, {
                { "SynthPolyMode", 2 }, { "SynthPortamento", 0.06f },
                { "VCO0SineGain", 1 }, { "VCO0SubGain", 0.5f }, { "VCO0SawGain", 0.15f }, { "VCO0OctaveSaw", 0 }, { "VCO0PhaseJitter", 0.05f },
                { "TVF0Frequency", 1.6f }, { "TVF0Resonance", 1.5f }, { "TVF0KeyFollowCutoff", 0.02f },
                { "TVA0Level", 0.9f }, { "TVA0Attack", 0.004f }, { "TVA0Decay", 0.4f }, { "TVA0Sustain", 0.8f }, { "TVA0Release", 0.12f } } },

            { "Acid Bass", bassNote, plainSaw0 + std::vector<Setting> {
                { "SynthPolyMode", 1 }, { "SynthPortamento", 0.04f }, { "VCO0PhaseJitter", 0.02f },
                { "TVF0Frequency", 2.3f }, { "TVF0Resonance", 7 }, { "TVF0Depth", 0.9f }, { "TVF0Decay", 0.25f }, { "TVF0Sustain", 0.15f },
                { "TVF0Release", 0.1f }, { "TVF0VelocityCutoff", 0.3f }, { "TVF0KeyFollowCutoff", 0.015f }, { "TVF0LowCutFrequency", 0.3f },
                { "TVA0Level", 0.8f }, { "TVA0Decay", 0.3f }, { "TVA0Sustain", 0.7f }, { "TVA0Release", 0.08f } } },

            // A modulator at the carrier's own pitch also shifts part of the
            // carrier down to 0 Hz: the carrier's low cut takes that offset out.
            { "FM Bass", bassNote, {
                { "SynthPolyMode", 1 },
                { "SynthVoice0Activate", 0 }, { "SynthVoice0FMDepth", 400 }, { "VCO0PhaseJitter", 0 },
                { "TVA0Level", 1 }, { "TVA0Decay", 0.35f }, { "TVA0Sustain", 0.25f }, { "TVA0Release", 0.1f },
                { "SynthVoice1Depth", 1 }, { "VCO1PhaseJitter", 0.05f }, { "TVF1LowCutFrequency", 0.3f },
                { "TVA1Level", 0.9f }, { "TVA1Decay", 0.8f }, { "TVA1Sustain", 0.7f }, { "TVA1Release", 0.15f } } },

            { "Pluck Bass", bassNote, {
                { "VCO0SineGain", 0.3f }, { "VCO0SawGain", 0.7f }, { "VCO0OctaveSaw", 0 }, { "VCO0SubGain", 0.4f }, { "VCO0PhaseJitter", 0.05f },
                { "TVF0Frequency", 2.2f }, { "TVF0Resonance", 2.5f }, { "TVF0Depth", 1 }, { "TVF0Decay", 0.18f }, { "TVF0Sustain", 0.05f }, { "TVF0Release", 0.1f },
                { "TVA0Level", 0.9f }, { "TVA0Decay", 0.6f }, { "TVA0Sustain", 0.3f }, { "TVA0Release", 0.12f } } },

            // A modulator whose pitch falls after the attack tears through the
            // carrier's spectrum like a hard-synced oscillator.
            { "Sync Lead", leadNote, {
                { "SynthPolyMode", 1 }, { "SynthPortamento", 0.08f },
                { "SynthVoice0Activate", 0 }, { "SynthVoice0FMDepth", 1200 }, { "VCO0PhaseJitter", 0 }, { "PITCH0Coarse", 7 },
                { "PITCH0Depth", 12 }, { "PITCH0Decay", 0.6f }, { "PITCH0Sustain", 0 }, { "TVA0Level", 1 },
                { "SynthVoice1Depth", 1 }, { "VCO1SineGain", 0 }, { "VCO1SawGain", 1 }, { "VCO1OctaveSaw", 0 }, { "VCO1PhaseJitter", 0.1f },
                { "TVF1Frequency", 2.7f }, { "TVF1Resonance", 2 }, { "TVF1LowCutFrequency", 0.5f },
                { "TVA1Level", 0.8f }, { "TVA1Attack", 0.005f }, { "TVA1Release", 0.15f },
                { "PITCH1LFODepth", 0.12f }, { "PITCH1LFOFrequency", 5.5f }, { "PITCH1LFODelay", 0.5f },
                { "PITCH1LFOLFOLinkGroup", 1 }, { "PITCH0LFOLFOLinkGroup", 1 } } },

            { "Saw Lead", leadNote, plainSaw0 + std::vector<Setting> {
                { "SynthPolyMode", 2 }, { "SynthPortamento", 0.12f }, { "VCO0PhaseJitter", 0.15f },
                { "TVF0Frequency", 2.6f }, { "TVF0Resonance", 2.2f }, { "TVF0Depth", 0.5f }, { "TVF0Attack", 0.01f }, { "TVF0Decay", 0.8f },
                { "TVF0Sustain", 0.6f }, { "TVF0KeyFollowCutoff", 0.02f },
                { "SynthVoice1Depth", 0.8f }, { "VCO1SineGain", 0 }, { "VCO1SawGain", 1 }, { "VCO1OctaveSaw", 0 }, { "VCO1PhaseJitter", 0.15f },
                { "PITCH1Fine", 0.12f },
                { "PITCH0LFODepth", 0.15f }, { "PITCH0LFOFrequency", 5.2f }, { "PITCH0LFODelay", 0.4f },
                { "TVA0Level", 0.8f }, { "TVA0Release", 0.2f }, { "TVA1Level", 0.8f },
                { "TVF0LinkGroup", 2 }, { "TVF1LinkGroup", 2 }, { "PITCH0LFOLFOLinkGroup", 3 }, { "PITCH1LFOLFOLinkGroup", 3 },
                { "TVA0ADSRLinkGroup", 4 }, { "TVA1ADSRLinkGroup", 4 },
                { "SynthDelayMix", 0.18f }, { "SynthDelayFeed", 0.35f }, { "SynthDelayLeftTime", 0.3f }, { "SynthDelayRightTime", 0.45f } } },

            { "Square Lead", leadNote, {
                { "VCO0SineGain", 0 }, { "VCO0PWMGain", 1 }, { "VCO0PWMRate", 0.5f }, { "VCO0SubGain", 0.3f }, { "VCO0PhaseJitter", 0.1f },
                { "VCO0LFODepth", 0.3f }, { "VCO0LFOFrequency", 0.8f },
                { "TVF0Frequency", 2.5f }, { "TVF0Resonance", 1.5f }, { "TVA0Level", 0.8f }, { "TVA0Release", 0.15f },
                { "PITCH0LFOModWheelDepth", 0.3f }, { "PITCH0LFOFrequency", 5.5f }, { "SynthChorusMix", 0.15f } } },

            { "Warm Pad", chord, plainSaw0 + std::vector<Setting> {
                { "VCO0SineGain", 0.3f }, { "VCO0SawGain", 0.7f }, { "VCO0PhaseJitter", 0.3f },
                { "TVF0Frequency", 2.1f }, { "TVF0Resonance", 1.3f }, { "TVF0Depth", 0.4f }, { "TVF0Attack", 1.2f }, { "TVF0Decay", 2 },
                { "TVF0Sustain", 0.5f }, { "TVF0Release", 2 },
                { "TVA0Level", 0.7f }, { "TVA0Attack", 0.8f }, { "TVA0Decay", 1 }, { "TVA0Sustain", 0.9f }, { "TVA0Release", 2.5f },
                { "SynthVoice1Depth", 0.9f }, { "VCO1SineGain", 0.3f }, { "VCO1SawGain", 0.7f }, { "VCO1OctaveSaw", 0 }, { "VCO1PhaseJitter", 0.3f },
                { "PITCH1Fine", -0.1f },
                { "TVF0LinkGroup", 1 }, { "TVF1LinkGroup", 1 }, { "TVA0LinkGroup", 2 }, { "TVA1LinkGroup", 2 },
                { "TVA0ADSRLinkGroup", 2 }, { "TVA1ADSRLinkGroup", 2 },
                { "SynthChorusMix", 0.35f }, { "SynthChorusDepth", 0.02f }, { "SynthChorusFreq", 0.4f },
                { "SynthReverbMix", 0.3f }, { "SynthReverbSize", 0.8f }, { "SynthReverbDamping", 0.4f }, { "SynthReverbWidth", 1 } } },

            { "PWM Strings", chord, {
                { "VCO0SineGain", 0 }, { "VCO0PWMGain", 1 }, { "VCO0PWMRate", 0.35f }, { "VCO0PhaseJitter", 0.25f },
                { "VCO0LFODepth", 0.5f }, { "VCO0LFOFrequency", 0.3f },
                { "SynthVoice1Depth", 0.8f }, { "VCO1SineGain", 0 }, { "VCO1PWMGain", 1 }, { "VCO1PWMRate", 0.35f }, { "VCO1PhaseJitter", 0.25f },
                { "VCO1LFODepth", 0.5f }, { "VCO1LFOFrequency", 0.37f }, { "PITCH1Fine", 0.08f },
                { "SynthVoice0Balance", -0.4f }, { "SynthVoice1Balance", 0.4f },
                { "TVF0Frequency", 2.3f }, { "TVF0Depth", 0.3f }, { "TVF0Attack", 0.6f }, { "TVF0Sustain", 0.7f },
                { "TVA0Attack", 0.45f }, { "TVA0Release", 1.5f }, { "TVA0Level", 0.7f },
                { "TVF0LinkGroup", 3 }, { "TVF1LinkGroup", 3 }, { "TVA0LinkGroup", 5 }, { "TVA1LinkGroup", 5 },
                { "TVA0ADSRLinkGroup", 5 }, { "TVA1ADSRLinkGroup", 5 },
                { "SynthChorusMix", 0.3f }, { "SynthReverbMix", 0.25f } } },

            { "Glass Pad", chord, {
                { "VCO0SineGain", 0.5f }, { "VCO0OddGain", 0.4f }, { "VCO0EvenGain", 0.4f }, { "VCO0PhaseJitter", 0.2f },
                { "TVF0Frequency", 2.4f }, { "TVF0Resonance", 3 }, { "TVF0LFODepth", 0.35f }, { "TVF0LFOFrequency", 0.15f },
                { "TVA0Attack", 1.5f }, { "TVA0Decay", 2 }, { "TVA0Sustain", 0.7f }, { "TVA0Release", 3 }, { "TVA0Level", 0.7f },
                { "SynthVoice1Depth", 0.4f }, { "PITCH1Coarse", 12 }, { "VCO1PhaseJitter", 0.1f },
                { "TVA1Attack", 2 }, { "TVA1Release", 3 },
                { "SynthReverbMix", 0.4f }, { "SynthReverbSize", 0.9f },
                { "SynthDelaySync", 1 }, { "SynthDelayMix", 0.15f }, { "SynthDelayLeftTime", 0.5f }, { "SynthDelayRightTime", 0.6f },
                { "SynthDelayFeed", 0.4f } } },

            { "Brass", chord, plainSaw0 + std::vector<Setting> {
                { "VCO0SubGain", 0.2f }, { "VCO0PhaseJitter", 0.2f },
                { "TVF0Frequency", 2.3f }, { "TVF0Resonance", 1.4f }, { "TVF0Depth", 0.7f }, { "TVF0Attack", 0.08f }, { "TVF0Decay", 0.5f },
                { "TVF0Sustain", 0.6f }, { "TVF0Release", 0.2f }, { "TVF0VelocityCutoff", 0.4f }, { "TVF0KeyFollowCutoff", 0.02f },
                { "PITCH0Depth", -0.3f }, { "PITCH0Decay", 0.06f }, { "PITCH0Sustain", 0 },
                { "TVA0Attack", 0.03f }, { "TVA0Decay", 0.4f }, { "TVA0Sustain", 0.85f }, { "TVA0Release", 0.2f }, { "TVA0Level", 0.8f },
                { "TVA0LevelVelocity", 0.2f },
                { "SynthVoice1Depth", 0.7f }, { "VCO1SineGain", 0 }, { "VCO1SawGain", 1 }, { "VCO1OctaveSaw", 0 }, { "PITCH1Fine", 0.07f },
                { "TVF0LinkGroup", 6 }, { "TVF1LinkGroup", 6 }, { "TVA0LinkGroup", 6 }, { "TVA1LinkGroup", 6 },
                { "TVA0ADSRLinkGroup", 6 }, { "TVA1ADSRLinkGroup", 6 },
                { "SynthReverbMix", 0.15f } } },

            { "Saw Strings", chord, plainSaw0 + std::vector<Setting> {
                { "VCO0PhaseJitter", 0.35f },
                { "TVF0Frequency", 2.2f }, { "TVF0Resonance", 1.2f }, { "TVF0Depth", 0.3f }, { "TVF0Attack", 0.5f }, { "TVF0Sustain", 0.8f },
                { "TVF0Release", 1 },
                { "TVA0Attack", 0.35f }, { "TVA0Decay", 1 }, { "TVA0Sustain", 0.9f }, { "TVA0Release", 1.2f }, { "TVA0Level", 0.6f },
                { "SynthVoice1Depth", 0.8f }, { "SynthVoice2Depth", 0.4f }, { "PITCH1Fine", 0.1f }, { "PITCH2Coarse", 12 }, { "PITCH2Fine", -0.06f },
                { "SynthVoice0Balance", -0.3f }, { "SynthVoice1Balance", 0.3f },
                { "VCO0LinkGroup", 2 }, { "VCO1LinkGroup", 2 }, { "VCO2LinkGroup", 2 },
                { "TVF0LinkGroup", 3 }, { "TVF1LinkGroup", 3 }, { "TVF2LinkGroup", 3 },
                { "TVA0LinkGroup", 4 }, { "TVA1LinkGroup", 4 }, { "TVA2LinkGroup", 4 },
                { "TVA0ADSRLinkGroup", 4 }, { "TVA1ADSRLinkGroup", 4 }, { "TVA2ADSRLinkGroup", 4 },
                { "SynthChorusMix", 0.3f }, { "SynthChorusDepth", 0.015f }, { "SynthReverbMix", 0.35f } } },

            // A velocity-driven modulator gives the bright tine of a hard strike.
            { "FM Electric Piano", chord, {
                { "SynthVoice0Activate", 0 }, { "SynthVoice0FMDepth", 600 }, { "VCO0PhaseJitter", 0 },
                { "TVA0Level", 0.3f }, { "TVA0LevelVelocity", 0.7f }, { "TVA0Decay", 0.9f }, { "TVA0Sustain", 0.05f }, { "TVA0Release", 0.3f },
                { "SynthVoice1Depth", 1 }, { "VCO1PhaseJitter", 0.05f }, { "TVF1LowCutFrequency", 0.5f },
                { "TVA1Level", 0.8f }, { "TVA1Decay", 2.5f }, { "TVA1Sustain", 0.25f }, { "TVA1Release", 0.35f }, { "TVA1LevelVelocity", 0.2f },
                { "TVA1LFODepth", 0.15f }, { "TVA1LFOFrequency", 4.5f },
                { "SynthChorusMix", 0.12f }, { "SynthReverbMix", 0.15f } } },

            { "Drawbar Organ", chord, {
                { "VCO0SineGain", 0.6f }, { "VCO0OddGain", 0.35f }, { "VCO0EvenGain", 0.25f }, { "VCO0PhaseJitter", 0 },
                { "SynthVoice1Depth", 0.5f }, { "PITCH1Coarse", -12 }, { "VCO1PhaseJitter", 0 },
                { "SynthVoice2Depth", 0.35f }, { "PITCH2Coarse", 12 }, { "VCO2PhaseJitter", 0 },
                { "TVA0Attack", 0.005f }, { "TVA0Release", 0.05f }, { "TVA0Level", 0.8f },
                { "TVA0ADSRLinkGroup", 1 }, { "TVA1ADSRLinkGroup", 1 }, { "TVA2ADSRLinkGroup", 1 },
                { "TVA0LFODepth", 0.08f }, { "TVA0LFOFrequency", 6.5f },
                { "SynthPANLFOFrequency", 6.5f }, { "SynthVoice0BalLFODepth", 0.3f },
                { "SynthChorusMix", 0.25f }, { "SynthChorusDepth", 0.01f }, { "SynthChorusFreq", 6 } } },

            { "Clav Pluck", chord, {
                { "VCO0SineGain", 0 }, { "VCO0PWMGain", 1 }, { "VCO0PWMRate", 0.15f }, { "VCO0PhaseJitter", 0.05f },
                { "TVF0Frequency", 2.6f }, { "TVF0Resonance", 3 }, { "TVF0Depth", 0.8f }, { "TVF0Decay", 0.2f }, { "TVF0Sustain", 0.2f },
                { "TVF0VelocityCutoff", 0.3f }, { "TVF0KeyFollowCutoff", 0.03f },
                { "TVF0MidFrequency", 2 }, { "TVF0MidGain", 8 }, { "TVF0MidQ", 2 },
                { "TVA0Decay", 0.7f }, { "TVA0Sustain", 0.15f }, { "TVA0Release", 0.06f }, { "TVA0Level", 0.9f }, { "TVA0LevelVelocity", 0.3f } } },

            // A modulator at 3.5 times the carrier: inharmonic partials that decay.
            { "FM Bell", chord, {
                { "SynthVoice0Activate", 0 }, { "SynthVoice0FMDepth", 900 }, { "VCO0PhaseJitter", 0 },
                { "PITCH0Coarse", 21 }, { "PITCH0Fine", 0.69f },
                { "TVA0Level", 0.7f }, { "TVA0Decay", 3 }, { "TVA0Sustain", 0 }, { "TVA0Release", 2 },
                { "SynthVoice1Depth", 1 }, { "VCO1PhaseJitter", 0 },
                { "TVA1Level", 0.8f }, { "TVA1Decay", 5 }, { "TVA1Sustain", 0 }, { "TVA1Release", 3 },
                { "SynthReverbMix", 0.35f }, { "SynthReverbSize", 0.85f },
                { "SynthDelaySync", 1 }, { "SynthDelayMix", 0.15f }, { "SynthDelayLeftTime", 0.6f }, { "SynthDelayRightTime", 0.7f } } },

            { "Ring Mod Metal", chord, {
                { "SynthVoice0Depth", 0 }, { "SynthVoice0RingDepth", 1 }, { "VCO0PhaseJitter", 0 }, { "PITCH0Coarse", 7 }, { "PITCH0Fine", 0.37f },
                { "TVA0Level", 1 },
                { "SynthVoice1Depth", 1 }, { "VCO1SineGain", 0.4f }, { "VCO1SawGain", 0.6f }, { "VCO1OctaveSaw", 0 }, { "VCO1PhaseJitter", 0 },
                { "TVF1Frequency", 2.7f }, { "TVF1Resonance", 2 },
                { "TVA1Level", 1 }, { "TVA1Decay", 1.5f }, { "TVA1Sustain", 0.3f }, { "TVA1Release", 0.8f },
                { "SynthReverbMix", 0.2f }, { "SynthDelayMix", 0.2f } } },

            { "Pluck Arp", chord, {
                { "VCO0SineGain", 0.2f }, { "VCO0SawGain", 0.6f }, { "VCO0OctaveSaw", 0 }, { "VCO0PWMGain", 0.3f }, { "VCO0PWMRate", 0.3f },
                { "VCO0PhaseJitter", 0.05f },
                { "TVF0Frequency", 2.5f }, { "TVF0Resonance", 2.5f }, { "TVF0Depth", 1 }, { "TVF0Decay", 0.15f }, { "TVF0Sustain", 0.1f },
                { "TVF0Release", 0.15f }, { "TVF0KeyFollowCutoff", 0.02f },
                { "TVA0Decay", 0.35f }, { "TVA0Sustain", 0 }, { "TVA0Release", 0.2f }, { "TVA0Level", 0.9f },
                { "SynthDelaySync", 1 }, { "SynthDelayLeftTime", 0.55f }, { "SynthDelayRightTime", 0.5f },
                { "SynthDelayFeed", 0.45f }, { "SynthDelayMix", 0.3f }, { "SynthReverbMix", 0.15f } } },

            { "Ringing Bells", chord, {
                { "SynthPolyMode", 3 },
                { "VCO0SineGain", 0.6f }, { "VCO0EvenGain", 0.3f }, { "VCO0PhaseJitter", 0 },
                { "TVA0Decay", 4 }, { "TVA0Sustain", 0 }, { "TVA0Release", 3 },
                { "SynthVoice1Depth", 0.3f }, { "PITCH1Coarse", 19 }, { "VCO1PhaseJitter", 0 },
                { "TVA1Decay", 1.2f }, { "TVA1Sustain", 0 }, { "TVA1Release", 1.2f },
                { "SynthReverbMix", 0.3f } } },

            // Bass below middle C, a lead from it up.
            { "Split Bass Lead", { 36, 43, 67 }, {
                { "SynthVoice0MaxNote", 59 },
                { "VCO0SineGain", 0.3f }, { "VCO0SawGain", 0.6f }, { "VCO0SubGain", 0.5f }, { "VCO0OctaveSaw", 0 }, { "VCO0PhaseJitter", 0.05f },
                { "TVF0Frequency", 1.9f }, { "TVF0Resonance", 2 }, { "TVF0Depth", 0.6f }, { "TVF0Decay", 0.3f }, { "TVF0Sustain", 0.4f },
                { "TVA0Level", 0.9f }, { "TVA0Release", 0.1f },
                { "SynthVoice1Depth", 0.8f }, { "SynthVoice1MinNote", 60 },
                { "VCO1SineGain", 0 }, { "VCO1SawGain", 0.5f }, { "VCO1PWMGain", 0.5f }, { "VCO1PWMRate", 0.4f }, { "VCO1OctaveSaw", 0 },
                { "TVF1Frequency", 2.7f }, { "TVF1Resonance", 1.8f }, { "TVA1Attack", 0.01f }, { "TVA1Release", 0.25f },
                { "PITCH1LFODepth", 0.1f }, { "PITCH1LFOFrequency", 5.5f }, { "PITCH1LFODelay", 0.5f },
                { "SynthDelayMix", 0.15f } } },

            { "Layered Keys Pad", chord, {
                { "VCO0SineGain", 0.7f }, { "VCO0EvenGain", 0.2f }, { "VCO0OddGain", 0.1f }, { "VCO0PhaseJitter", 0.02f },
                { "TVA0Decay", 2 }, { "TVA0Sustain", 0.2f }, { "TVA0Release", 0.4f }, { "TVA0LevelVelocity", 0.3f },
                { "SynthVoice1Depth", 0.6f }, { "VCO1SineGain", 0 }, { "VCO1SawGain", 0.8f }, { "VCO1OctaveSaw", 0 }, { "VCO1PhaseJitter", 0.4f },
                { "TVF1Frequency", 2 }, { "TVF1Depth", 0.3f }, { "TVF1Attack", 1.5f },
                { "TVA1Attack", 1.5f }, { "TVA1Sustain", 0.8f }, { "TVA1Release", 2 },
                { "SynthChorusMix", 0.25f }, { "SynthReverbMix", 0.3f } } },

            { "Wind Noise", chord, {
                { "VCO0SineGain", 0 }, { "VCO0NoiseGain", 1.5f }, { "TVF0LowCutFrequency", 0.7f },
                { "TVF0Frequency", 2.2f }, { "TVF0Resonance", 6 }, { "TVF0LFODepth", 0.6f }, { "TVF0LFOFrequency", 0.12f },
                { "TVF0KeyFollowCutoff", 0.03f },
                { "TVA0Attack", 1 }, { "TVA0Release", 3 }, { "TVA0Level", 0.8f },
                { "SynthPANLFOFrequency", 0.2f }, { "SynthVoice0BalLFODepth", 0.8f },
                { "SynthReverbMix", 0.5f }, { "SynthReverbSize", 0.95f } } },

            { "Space Drone", chord, plainSaw0 + std::vector<Setting> {
                { "VCO0SawGain", 0.6f }, { "VCO0SubGain", 0.4f }, { "VCO0PhaseJitter", 0.3f },
                { "TVF0Frequency", 1.9f }, { "TVF0Resonance", 3 }, { "TVF0LFODepth", 0.4f }, { "TVF0LFOFrequency", 0.07f },
                { "TVA0Attack", 2.5f }, { "TVA0Release", 6 }, { "TVA0Level", 0.7f },
                { "SynthVoice1Depth", 0.8f }, { "VCO1SineGain", 0 }, { "VCO1SawGain", 0.7f }, { "PITCH1Coarse", 7 }, { "PITCH1Fine", 0.05f },
                { "TVF0LinkGroup", 8 }, { "TVF1LinkGroup", 8 }, { "TVA0ADSRLinkGroup", 8 }, { "TVA1ADSRLinkGroup", 8 },
                { "SynthVoice0BalLFODepth", 0.6f }, { "SynthVoice1BalLFODepth", -0.6f }, { "SynthPANLFOFrequency", 0.1f },
                { "SynthChorusMix", 0.3f }, { "SynthDelaySync", 1 }, { "SynthDelayMix", 0.35f }, { "SynthDelayFeed", 0.6f },
                { "SynthReverbMix", 0.55f }, { "SynthReverbSize", 0.98f }, { "SynthReverbDamping", 0.3f } } },

            { "Auto Pan Keys", chord, {
                { "VCO0SineGain", 0.8f }, { "VCO0OddGain", 0.2f }, { "VCO0PhaseJitter", 0.02f },
                { "TVA0Decay", 1.5f }, { "TVA0Sustain", 0.3f }, { "TVA0Release", 0.5f },
                { "SynthPANLFOSync", 1 }, { "SynthPANLFOFrequency", 7 }, { "SynthVoice0BalLFODepth", 1 },
                { "SynthReverbMix", 0.2f } } },
        };
    }

    // Exits the program with status 1 on an unknown ID, so a misspelt setting stops the run before
    // this sound is saved.
    void set (TrivakII& processor, const juce::String& id, float value)
    {
        // IDs are the same strings the recipes use.
        auto* parameter = processor.valueTreeState->getParameter (id);

        if (parameter == nullptr)
        {
            std::cerr << "make-factory-sounds: unknown parameter " << id << "\n";
            std::exit (1);
        }

        // The value is converted from the parameter's own range to 0..1, the form
        // setValueNotifyingHost takes.
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }

    // The loudest of three tests at full velocity: the sound's test notes
    // held together for two seconds, a wide four-note chord, then a run of
    // overlapping notes over four octaves (where filters, FM and echoes may
    // build up).
    float testPeak (TrivakII& processor, const std::vector<int>& notes)
    {
        // The processor is prepared again for each test, at 48000 Hz with 256-sample blocks.
        constexpr int blockSize = 256, rate = 48000;
        processor.prepareToPlay (rate, blockSize);
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        // Only the highest magnitude is kept, so a single spike anywhere decides the gain.
        auto peak = 0.0f;

        // Adds note-ons at velocity 127, or note-offs, only when the current block is the one
        // given. Each event sits at sample 0 of its block. The uint8 cast picks the
        // integer-velocity overload of noteOn.
        const auto play = [&] (int block, int atBlock, const std::vector<int>& keys, bool on)
        {
            if (block == atBlock)
                for (auto key : keys)
                    midi.addEvent (on ? juce::MidiMessage::noteOn (1, key, (juce::uint8) 127) : juce::MidiMessage::noteOff (1, key), 0);
        };

        // Integer division: 48000 / 256 is 187.5, so a "second" here is 187 blocks, about 0.997 s.
        const auto blocksPerSecond = rate / blockSize;
        std::vector<int> run;
        // Thirteen keys, from 36 to 84 in steps of 4.
        for (int key = 36; key <= 84; key += 4)
            run.push_back (key);

        // Four notes spread over about three octaves.
        const std::vector<int> wideChord { 36, 48, 55, 64 };
        // Block 561, after the sound's own notes have had one block-second to release.
        const auto chordStart = 3 * blocksPerSecond;
        // The run starts at block 1122, and a new key sounds every 46 blocks, about a quarter
        // second.
        const auto runStart = 6 * blocksPerSecond, step = blocksPerSecond / 4;
        // 1122 + 13 * 46 + 561 = 2281 blocks: the whole run, plus about three seconds for tails.
        const auto total = runStart + (int) run.size() * step + 3 * blocksPerSecond;

        // Every block asks each note of every test whether it starts or stops there; play adds
        // events only on a match.
        for (int block = 0; block < total; ++block)
        {
            // Events go to one block only, so the buffer is emptied each time.
            midi.clear();
            // The sound's own notes go on at block 0 and off at 374; the wide chord plays from 561
            // to 935.
            play (block, 0, notes, true);
            play (block, 2 * blocksPerSecond, notes, false);
            play (block, chordStart, wideChord, true);
            play (block, chordStart + 2 * blocksPerSecond, wideChord, false);

            // Each key is released two steps after it starts, so two keys of the run sound
            // together except at its two ends.
            for (size_t i = 0; i < run.size(); ++i)
            {
                play (block, runStart + (int) i * step, { run[i] }, true);
                play (block, runStart + (int) (i + 2) * step, { run[i] }, false);
            }

            // The same buffer is used for every block.
            processor.processBlock (buffer, midi);
            // The peak over both channels and every block, release tails included.
            peak = std::max (peak, buffer.getMagnitude (0, blockSize));
        }

        return peak;
    }

    // The largest offset, in dBFS, of either side of the output while the
    // notes are held: their mean under a Hann window over two seconds, from
    // half a second in, so that the tones themselves add next to nothing.
    double dcOffsetDb (TrivakII& processor, const std::vector<int>& notes)
    {
        // from is 24000 samples (half a second) and length is 96000 (two seconds). The loop's 469
        // blocks of 256 reach sample 120064, covering the whole window.
        constexpr int blockSize = 256, rate = 48000, from = rate / 2, length = 2 * rate;
        processor.prepareToPlay (rate, blockSize);
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        // One weighted sum per channel, and a single sum of weights shared by both.
        double sums[2] {}, weights = 0.0;

        // Note-ons at velocity 100, at the start of the first block only; the notes are never
        // released while measuring.
        for (auto key : notes)
            midi.addEvent (juce::MidiMessage::noteOn (1, key, (juce::uint8) 100), 0);

        for (int start = 0; start < from + length; start += blockSize)
        {
            processor.processBlock (buffer, midi);
            // Cleared after the first block, so the note-ons are sent only once.
            midi.clear();

            for (int i = 0; i < blockSize; ++i)
            {
                // n is the position inside the window. Samples before half a second or past its
                // end are skipped.
                const auto n = start + i - from;

                if (n < 0 || n >= length)
                    continue;

                // Hann weight: 0 at both ends of the window and 1 in the middle, at n = 48000.
                const auto w = 0.5 - 0.5 * std::cos (juce::MathConstants<double>::twoPi * n / length);
                weights += w;

                // The same weight applies to both channels.
                for (int channel = 0; channel < 2; ++channel)
                    sums[channel] += w * (double) buffer.getSample (channel, i);
            }
        }

        // Dividing by the sum of the weights gives a weighted mean, so a constant offset of 0.001
        // comes out as 0.001 whatever the window. The larger side decides.
        const auto offset = std::max (std::abs (sums[0]), std::abs (sums[1])) / weights;
        // The floor makes a zero mean read -240 dB instead of minus infinity. An offset of 0.001
        // reads -60.
        return 20.0 * std::log10 (std::max (offset, 1.0e-12));
    }

    // Defined after main, in the same unnamed namespace.
    void writeDemo (const juce::File& file, const juce::StringArray& names);
}

int main (int argc, char** argv)
{
    // Exactly one argument, the output folder, is taken.
    if (argc != 2)
    {
        std::cerr << "usage: make-factory-sounds OUTPUT_FOLDER\n";
        return 2;
    }

    juce::ScopedJuceInitialiser_GUI juce;
    // A relative path is taken from the working directory. The folder is made if it is missing,
    // and existing files of the same names are overwritten.
    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);
    folder.createDirectory();

    // File names without extension, in recipe order; a name's index becomes its program number in
    // the demo.
    juce::StringArray names;
    int number = 0;

    // Each recipe gets a fresh processor, so no setting carries over from the sound before it.
    for (const auto& recipe : recipes())
    {
        TrivakII processor;
        // initSound gives the initial sound the recipes are written against.
        processor.initSound();

        // Applied strictly in recipe order, so link groups set after their values share those
        // values.
        for (const auto& setting : recipe.settings)
            set (processor, setting.id, setting.value);

        // Aim every sound at the same peak in its tests, -5 dBFS, which leaves
        // room for the random detune and noise of some sounds.
        constexpr float targetPeak = 0.56f;
        // Measured with the recipe's settings and the initial gain.
        const auto peak = testPeak (processor, recipe.testNotes);
        // Scales the gain the processor holds by the target over the measured peak. With a gain of
        // 1.0 and a peak of 0.8, 1.0 * 0.56 / 0.8 = 0.7. The 1e-6 floor stops a silent sound
        // dividing by zero, and the clamp keeps the gain within 0.02..1.5.
        const auto gain = juce::jlimit (0.02f, 1.5f, processor.synthGroup->gain->get() * targetPeak / std::max (peak, 1.0e-6f));
        // Uses the same parameter path as the recipe settings.
        set (processor, "SynthGain", gain);
        // Measured again only for the report; the gain is set once, with no second correction.
        const auto settled = testPeak (processor, recipe.testNotes);

        // A held chord and a held low note; an offset is fixed in the recipe
        // (the filter's low cut), never by lowering the sound.
        constexpr double dcLimitDb = -60.0;
        // The worse of the two readings; both run on the gain-adjusted sound.
        const auto dcDb = std::max (dcOffsetDb (processor, chord), dcOffsetDb (processor, bassNote));
        // The counter rises before the DC check, so numbers follow recipe order, as in "01 Deep
        // Sub Bass".
        const auto name = juce::String (++number).paddedLeft ('0', 2) + " " + recipe.name;

        // Strictly above: an offset of exactly -60 dBFS passes. Sounds saved before a failing one
        // stay in the folder, and no demo is written.
        if (dcDb > dcLimitDb)
        {
            std::cerr << "make-factory-sounds: " << name << " has a DC offset of " << juce::String (dcDb, 1)
                      << " dBFS, above " << dcLimitDb << " dBFS\n";
            return 1;
        }

        // Saved only after both checks; the gain set above is part of the sound.
        processor.saveSoundAs (folder.getChildFile (name + ".xsnd"));
        // Added after saving, so names holds only sounds that exist on disk.
        names.add (name);

        // The reported peak is the second test's, after the gain.
        std::cout << name << ": gain " << juce::String (gain, 3) << ", test peak "
                  << juce::String (20.0 * std::log10 ((double) settled), 1) << " dBFS, DC offset "
                  << juce::String (dcDb, 1) << " dBFS\n";
    }

    // names is in program order, which writeDemo turns into program change numbers.
    writeDemo (folder.getChildFile ("demo.mid"), names);
    return 0;
}

namespace
{
    // A short piece in A minor that walks through the sounds: each section
    // starts with a program change to the sound it shows.
    void writeDemo (const juce::File& file, const juce::StringArray& names)
    {
        constexpr int ticksPerBeat = 480;
        constexpr double bpm = 100.0;
        // Timestamps are in ticks, 480 per beat. beat is the start of the current section, and
        // each section moves it on.
        juce::MidiMessageSequence track;
        int beat = 0;

        // For every saved name ending in the given text, adds a program change at the section's
        // start whose number is that name's index, counting from 0. A text that matches no name
        // adds nothing.
        const auto program = [&] (const char* name)
        {
            for (int i = 0; i < names.size(); ++i)
                if (names[i].endsWith (name))
                    track.addEvent (juce::MidiMessage::programChange (1, i), beat * ticksPerBeat);
        };

        // startBeat and lengthBeats count from the section start and may be fractional. At beat
        // 16, a startBeat of 2.5 puts the note-on at tick 8880.
        const auto note = [&] (int key, double startBeat, double lengthBeats, int velocity = 100)
        {
            // Kept as doubles, so fractional beats land on the exact tick without rounding here.
            const auto on = (beat + startBeat) * ticksPerBeat, off = on + lengthBeats * ticksPerBeat;
            track.addEvent (juce::MidiMessage::noteOn (1, key, (juce::uint8) velocity), on);
            track.addEvent (juce::MidiMessage::noteOff (1, key), off);
        };

        // Am, F, C, G: one bar each.
        const std::vector<std::vector<int>> chords { { 57, 60, 64 }, { 53, 57, 60 }, { 55, 60, 64 }, { 55, 59, 62 } };
        // One bass root for each chord, lower than the chords.
        const std::vector<int> roots { 45, 41, 48, 43 };

        // The first section, starting at beat 0.
        program ("Warm Pad");
        // Each bar's chord is held for 3.9 of its 4 beats, at velocity 80.
        for (size_t bar = 0; bar < 4; ++bar)
            for (auto key : chords[bar])
                note (key, (double) bar * 4.0, 3.9, 80);
        // The pad section takes 16 beats. Each later section but the last moves on one beat more
        // than its notes span.
        beat += 16;

        program ("Pluck Arp");
        for (size_t bar = 0; bar < 4; ++bar)
            for (int step = 0; step < 8; ++step)
            {
                const auto& c = chords[bar];
                // Half-beat notes that climb through the triad, an octave higher from the fifth
                // step, with velocities alternating 90 and 105. In bar 0, step 4 plays 60 + 12 =
                // 72 at beat 2.
                note (c[(size_t) step % 3] + (step >= 4 ? 12 : 0), (double) bar * 4.0 + step * 0.5, 0.4, 90 + (step % 2) * 15);
            }
        beat += 17;

        program ("Split Bass Lead");
        // Two notes per bar, each two beats long.
        const std::vector<int> melody { 72, 71, 69, 67, 69, 72, 74, 76 };
        for (size_t bar = 0; bar < 4; ++bar)
        {
            // The roots and their fifths stay below 60 and the melody above it, matching the
            // recipe's split at notes 59 and 60. For the first bar, that is 45 and 52 against 72
            // and 71.
            note (roots[bar], (double) bar * 4.0, 1.8, 110);
            note (roots[bar] + 7, (double) bar * 4.0 + 2.0, 1.8, 100);
            note (melody[bar * 2], (double) bar * 4.0, 2.0, 95);
            note (melody[bar * 2 + 1], (double) bar * 4.0 + 2.0, 2.0, 95);
        }
        beat += 17;

        program ("FM Electric Piano");
        // Three hits per bar, at beats 0, 1.5 and 3. The first is accented at 110, and the last is
        // shortened to 0.9 beats.
        for (size_t bar = 0; bar < 4; ++bar)
            for (const auto at : { 0.0, 1.5, 3.0 })
                for (auto key : chords[bar])
                    note (key, (double) bar * 4.0 + at, at == 3.0 ? 0.9 : 1.4, at == 0.0 ? 110 : 80);
        beat += 17;

        program ("Brass");
        // Two bars using the first and third chords, each struck at beats 0 and 2.5 for one beat.
        for (size_t bar = 0; bar < 2; ++bar)
            for (const auto at : { 0.0, 2.5 })
                for (auto key : chords[bar * 2])
                    note (key, (double) bar * 4.0 + at, 1.0, 115);
        // Eight beats of notes and one beat after them.
        beat += 9;

        program ("Sync Lead");
        const std::vector<int> line { 69, 72, 76, 74, 72, 71, 72, 69 };
        // Each note lasts 1.05 beats, so it overlaps the start of the next one.
        for (size_t i = 0; i < line.size(); ++i)
            note (line[i], (double) i, 1.05, 105);
        beat += 9;

        program ("FM Bell");
        // Six notes of 0.8 beats, the last after a gap, at beat 5.5.
        for (const auto& [key, at] : std::vector<std::pair<int, double>> { { 81, 0 }, { 76, 1 }, { 79, 2 }, { 72, 3 }, { 74, 4 }, { 69, 5.5 } })
            note (key, at, 0.8, 100);
        beat += 9;

        // Starts at beat 94, the sum of the sections before it.
        program ("Space Drone");
        // Five notes held for 12 beats. This is the last section, so beat is not moved on and the
        // piece ends at beat 106.
        for (auto key : { 45, 52, 57, 60, 64 })
            note (key, 0.0, 12.0, 90);

        // Links each note-on with its note-off before the sequence is written.
        track.updateMatchedPairs();

        juce::MidiMessageSequence tempo;
        // 60000000 / 100 = 600000 microseconds per quarter note, which is 100 beats per minute.
        tempo.addEvent (juce::MidiMessage::tempoMetaEvent ((int) std::lround (60000000.0 / bpm)), 0);
        tempo.addEvent (juce::MidiMessage::timeSignatureMetaEvent (4, 4), 0);

        juce::MidiFile midi;
        // Matches the ticks the note timestamps were computed with.
        midi.setTicksPerQuarterNote (ticksPerBeat);
        // Track 0 carries the tempo and time signature, track 1 the notes. writeTo with 1 writes a
        // format 1 file, which trivak-render accepts.
        midi.addTrack (tempo);
        midi.addTrack (track);

        // FileOutputStream appends to an existing file, so any old demo is deleted first.
        file.deleteFile();
        juce::FileOutputStream out (file);
        midi.writeTo (out, 1);
    }
}
