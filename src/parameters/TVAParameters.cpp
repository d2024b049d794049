/*
 * Builds the amplifier group of one layer on top of the LFO and envelope sets, and routes its
 * changes. The two selectors re-file the group in a link group under the "TVA" or "MOD TVA"
 * prefix. Edits in the run from level to amplifierControlNumber refresh TVA module amplifierIndex
 * in every voice and mark the sound modified. amplifierIndex is taken from a counter that each
 * construction increments.
 */
#include "TVAParameters.h"
#include "AudioParameterControllerChoice.h"
#include "AudioParameterFloatScaled.h"
#include "processor/TrivakII.h"
#include "synth/SynthVoice.h"

TVAParameters::TVAParameters (const juce::String& p, TrivakII& owner)
    : TimeVariantParameters (p, "TVA", owner, 1.0f, 1.0f, 1.0f, 1.0f), amplifierIndex (amplifierInstances++)
{
    // Columns: prefix, literal, key, range, default
    level                  = scaled (p, "Level",            "TVA Level",                range (0.0f, 1.0f),                  0.5f);
    // Key follow spans only -0.014 to 0.014 in steps of 0.001, which gives 29 positions.
    levelKeyFollow         = scaled (p, "Level Key Follow", "TVA Level Key Follow",     range (-0.014f, 0.014f, 0.001f),     0.0f);
    levelPitchWheel        = scaled (p, "Level PitchWheel", "MOD TVA Level PitchWheel", range (0.0f, 1.0f),                  0.0f);
    levelVelocity          = scaled (p, "Level Velocity",   "TVA Level Velocity",       range (0.0f, 1.0f),                  0.0f);
    levelAftertouch        = scaled (p, "Level Aftertouch", "MOD TVA Level Aftertouch", range (-1.0f, 1.0f),                 0.0f);
    levelController        = scaled (p, "Level Controller", "MOD TVA Level Controller", range (0.0f, 1.0f),                  0.0f);
    amplifierControlNumber = controller (p, "Control Number", "MOD TVA Control Number", 7);
    linkGroup              = linkSelector (p, "Link Group",     "Link Group");
    modLinkGroup           = linkSelector (p, "MOD Link Group", "Link Group MOD");
}

TVAParameters::~TVAParameters() = default;

void TVAParameters::parameterValueChanged (int index, float newValue)
{
    // The base class handles the LFO and envelope parameters before this group's own are checked.
    TimeVariantParameters::parameterValueChanged (index, newValue);

    // Selector changes return early, so changing a link group neither refreshes the voices nor
    // marks the sound modified here.
    if (index == linkGroup->getParameterIndex())
        return setLinkGroup (selectorValue (*linkGroup), "TVA");

    if (index == modLinkGroup->getParameterIndex())
        return setLinkGroup (selectorValue (*modLinkGroup), "MOD TVA");

    // The controller number lies inside the run, so choosing another controller also refreshes the
    // voices.
    if (! indexWithin (index, level, amplifierControlNumber))
        return;

    processor->forEachVoice ([this] (SynthVoice& voice) { voice.updateModule (SynthVoice::ModuleList::tva, amplifierIndex); });
    markModified();
}
