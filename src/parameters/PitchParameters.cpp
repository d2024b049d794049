/*
 * Builds the pitch group of one layer on top of the LFO and envelope sets of
 * TimeVariantParameters, and routes its changes. The two selectors re-file the group in a link
 * group under the "Pitch" or "MOD Pitch" prefix. Edits to the group's own pitch parameters refresh
 * pitch module pitchIndex in every voice and mark the sound modified. pitchIndex is taken from a
 * counter that each construction increments, so the order in which groups are built decides which
 * module each one drives.
 */
#include "PitchParameters.h"
#include "AudioParameterFloatUnit.h"
#include "processor/TrivakII.h"
#include "synth/SynthVoice.h"

PitchParameters::PitchParameters (const juce::String& p, TrivakII& owner)
    : TimeVariantParameters (p, "Pitch", owner, 12.0f, 5.0f, 0.0f, 0.5f), pitchIndex (pitchInstances++)
{
    // Columns: prefix, literal, key, range, default, unit, textScale, textStep
    coarse               = unit (p, "Coarse",           "Pitch Coarse",               range (-48.0f, 48.0f, 1.0f), 0.0f, "semitone",          1.0f,   1.0f);
    fine                 = unit (p, "Fine",             "Pitch Fine",                 range (-1.0f, 1.0f),         0.0f, "cent",              100.0f, 1.0f);
    keyFollow            = unit (p, "Key Follow",       "Pitch Key Follow",           range (-2.0f, 2.0f, 0.1f),   1.0f, "semitone per note", 100.0f, 0.01f);
    afterTouchPitchDepth = unit (p, "AfterTouch Depth", "MOD Pitch AfterTouch Depth", range (-24.0f, 24.0f, 1.0f), 0.0f, "semitone max.",    100.0f, 0.01f);

    // The one plain float of the layer groups: JUCE's text, with a label.
    const auto [id, name] = identity (p, "PitchWheel Depth");
    pitchWheelPitchDepth = registerParameter (std::make_unique<juce::AudioParameterFloat> (
                                                  juce::ParameterID { id, 0 }, name, range (0.0f, 24.0f, 1.0f), 0.0f,
                                                  juce::AudioParameterFloatAttributes().withLabel ("semitone max.")),
                                              "MOD Pitch PitchWheel Depth");

    linkGroup    = linkSelector (p, "Link Group",     "Link Group");
    modLinkGroup = linkSelector (p, "MOD Link Group", "Link Group MOD");
}

PitchParameters::~PitchParameters() = default;

void PitchParameters::parameterValueChanged (int index, float newValue)
{
    // The base class handles the LFO and envelope parameters first. The checks below only act when
    // the index is one of this group's own parameters.
    TimeVariantParameters::parameterValueChanged (index, newValue);

    // Selector changes return early, so changing a link group neither refreshes the voices nor
    // marks the sound modified here.
    if (index == linkGroup->getParameterIndex())
        return setLinkGroup (selectorValue (*linkGroup), "Pitch");

    if (index == modLinkGroup->getParameterIndex())
        return setLinkGroup (selectorValue (*modLinkGroup), "MOD Pitch");

    // The own parameters are registered in order from coarse to pitchWheelPitchDepth. A new pitch
    // parameter has to fall within that run for its edits to reach the voices.
    if (! indexWithin (index, coarse, pitchWheelPitchDepth))
        return;

    processor->forEachVoice ([this] (SynthVoice& voice) { voice.updateModule (SynthVoice::ModuleList::pitch, pitchIndex); });
    markModified();
}
