/*
 * Builds the oscillator group's fourteen parameters on top of its LFO set and routes their
 * changes. Every change goes to the LFO base first. The link selector joins or leaves a "VCO" link
 * group. Any index from the sine gain to the octave-saw toggle updates VCO module vcoIndex in
 * every voice, refreshes each voice's layer settings and marks the sound modified.
 */
#include "VCOParameters.h"
#include "AudioParameterFloatScaled.h"
#include "AudioParameterFloatUnit.h"
#include "processor/TrivakII.h"
#include "synth/SynthVoice.h"

// vcoIndex comes from the class-wide counter, so the nth VCO group built drives VCO module n of
// each voice.
VCOParameters::VCOParameters (const juce::String& p, TrivakII& owner)
    : LFOParameters (p + " LFO", "VCO", owner, 1.0f, 0.0f, 1.0f), vcoIndex (vcoInstances++)
{
    // Columns: prefix, literal, key, range, default[, unit, textScale, textStep]
    sineGain    = scaled (p, "Sine Gain",   "VCO Sine Gain",   range (0.0f, 1.0f), 1.0f);
    oddGain     = scaled (p, "Odd Gain",    "VCO Odd Gain",    range (0.0f, 1.0f), 0.0f);
    evenGain    = scaled (p, "Even Gain",   "VCO Even Gain",   range (0.0f, 1.0f), 0.0f);
    sawGain     = scaled (p, "Saw Gain",    "VCO Saw Gain",    range (0.0f, 1.0f), 0.0f);
    subGain     = scaled (p, "Sub Gain",    "VCO Sub Gain",    range (0.0f, 1.0f), 0.0f);
    pwmGain     = scaled (p, "PWM Gain",    "VCO PWM Gain",    range (0.0f, 1.0f), 0.0f);
    pwmRate     = unit   (p, "PWM Rate",    "VCO PWM Rate",    range (0.1f, 0.5f), 0.5f, "%", 100.0f, 1.0f);
    sawPhase    = unit   (p, "Saw Phase",   "VCO Saw Phase",   range (0.0f, 0.9f), 0.0f, "%", 100.0f, 1.0f);
    phaseJitter = unit   (p, "Phase Jitter", "VCO Phase Jitter", range (0.0f, 1.0f), 1.0f, "%", 100.0f, 1.0f);
    subPhase    = unit   (p, "Sub Phase",   "VCO Sub Phase",   range (0.0f, 0.9f), 0.0f, "%", 100.0f, 1.0f);
    pwmPhase    = unit   (p, "PWM Phase",   "VCO PWM Phase",   range (0.0f, 0.9f), 0.0f, "%", 100.0f, 1.0f);
    noiseGain   = scaled (p, "Noise Gain",  "VCO Noise Gain",  range (0.0f, 3.0f), 0.0f);
    octaveSaw   = toggle (p, "Octave Saw",  "VCO Octave Saw",  true);
    // The key "Link Group" does not begin with "VCO", so the selector is never gathered into a
    // linker itself.
    linkGroup   = linkSelector (p, "Link Group", "Link Group");
}

VCOParameters::~VCOParameters() = default;

void VCOParameters::parameterValueChanged (int index, float newValue)
{
    LFOParameters::parameterValueChanged (index, newValue);

    if (index == linkGroup->getParameterIndex())
        return setLinkGroup (selectorValue (*linkGroup), "VCO");

    // The range is by index, so it depends on creation order: sineGain is created first and
    // octaveSaw last before the selector, which has already returned above.
    if (! indexWithin (index, sineGain, octaveSaw))
        return;

    // The component gains also enter the voice's mix normalisation.
    processor->forEachVoice ([this] (SynthVoice& voice)
    {
        voice.updateModule (SynthVoice::ModuleList::vco, vcoIndex);
        // This runs after the module update, so the mix normalisation reads the new component
        // gains.
        voice.refreshLayerSettings();
    });
    markModified();
}
