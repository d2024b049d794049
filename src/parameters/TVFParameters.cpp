/*
 * Builds the filter group of one layer on top of the LFO and envelope sets. It holds cutoff and
 * resonance, their key, velocity, aftertouch, pitch-wheel and controller amounts, a low cut, and a
 * mid band with gain and Q. Changes are routed as in the other layer groups. The selectors re-file
 * the group under "TVF" or "MOD TVF". Edits from cutoffExponent to midQ refresh filter module
 * filterIndex in every voice and mark the sound modified.
 */
#include "TVFParameters.h"
#include "AudioParameterControllerChoice.h"
#include "AudioParameterFloatFreq.h"
#include "AudioParameterFloatScaled.h"
#include "dsp/TVF.h"
#include "processor/TrivakII.h"
#include "synth/SynthVoice.h"

TVFParameters::TVFParameters (const juce::String& p, TrivakII& owner)
    : TimeVariantParameters (p, "TVF", owner, 1.0f, 1.0f, 0.0f, 1.0f), filterIndex (filterInstances++)
{
    // Columns: prefix, literal, key, range, default (and for the three
    // frequencies, the hertz the filter uses at 0). The resonance is
    // declared with default 0, which its range clamps to 1. The cutoff's
    // hertz follow the sample rate, which the filters report when they get it.
    cutoffExponent      = freq   (p, "Frequency",             "TVF Frequency",                 range (0.0f, 3.0f),   3.0f, TVF::cutoffHzAtExponentZero (44100.0));
    resonance           = scaled (p, "Resonance",             "TVF Resonance",                 range (1.0f, 10.0f),  0.0f);
    // The step of 0.0001 over -0.04 to 0.04 gives 800 steps, far finer than the resonance key
    // follow.
    keyFollowCutoff     = scaled (p, "Key Follow Cutoff",     "TVF Key Follow Cutoff",         range (-0.04f, 0.04f, 0.0001f), 0.0f);
    keyFollowResonance  = scaled (p, "Key Follow Resonance",  "TVF Key Follow Resonance",      range (-0.5f, 0.5f),  0.0f);
    velocityCutoff      = scaled (p, "Velocity Cutoff",       "TVF Velocity Cutoff",           range (0.0f, 3.0f),   0.0f);
    velocityResonance   = scaled (p, "Velocity Resonance",    "TVF Velocity Resonance",        range (0.0f, 10.0f),  0.0f);
    aftertouchCutoff    = scaled (p, "Aftertouch Cutoff",     "MOD TVF Aftertouch Cutoff",     range (-3.0f, 3.0f),  0.0f);
    aftertouchResonance = scaled (p, "Aftertouch Resonance",  "MOD TVF Aftertouch Resonance",  range (-10.0f, 10.0f), 0.0f);
    pitchWheelCutoff    = scaled (p, "Pitch Wheel Cutoff",    "MOD TVF Pitch Wheel Cutoff",    range (0.0f, 3.0f),   0.0f);
    pitchWheelResonance = scaled (p, "Pitch Wheel Resonance", "MOD TVF Pitch Wheel Resonance", range (0.0f, 10.0f),  0.0f);
    // The filter's controller choice defaults to 11, while the amplifier group uses 7.
    filterControlNumber = controller (p, "Control Number",    "MOD TVF Control Number",        11);
    controllerCutoff    = scaled (p, "Controller Cutoff",     "MOD TVF Controller Cutoff",     range (0.0f, 3.0f),   0.0f);
    controllerResonance = scaled (p, "Controller Resonance",  "MOD TVF Controller Resonance",  range (0.0f, 10.0f),  0.0f);
    // The low-cut exponent stops at 2.5, whereas the cutoff and mid exponents reach 3.
    lowCutExponent      = freq   (p, "LowCutFrequency",       "TVF LowCutFrequency",           range (0.0f, 2.5f),   0.0f, TVF::lowCutHzAtExponentZero);
    midExponent         = freq   (p, "MidFrequency",          "TVF MidFrequency",              range (0.0f, 3.0f),   0.0f, TVF::midHzAtExponentZero);
    midGainDb           = scaled (p, "MidGain",               "TVF MidGain",                   range (-50.0f, 50.0f), 0.0f);
    // Mid Q defaults to 1, inside its 0.3 to 6 range.
    midQ                = scaled (p, "MidQ",                  "TVF MidQ",                      range (0.3f, 6.0f),   1.0f);
    linkGroup           = linkSelector (p, "Link Group",      "Link Group");
    modLinkGroup        = linkSelector (p, "MOD Link Group",  "Link Group MOD");
}

TVFParameters::~TVFParameters() = default;

void TVFParameters::parameterValueChanged (int index, float newValue)
{
    // The base class handles the LFO and envelope parameters first.
    TimeVariantParameters::parameterValueChanged (index, newValue);

    // Selector changes return early, so changing a link group neither refreshes the voices nor
    // marks the sound modified here.
    if (index == linkGroup->getParameterIndex())
        return setLinkGroup (selectorValue (*linkGroup), "TVF");

    if (index == modLinkGroup->getParameterIndex())
        return setLinkGroup (selectorValue (*modLinkGroup), "MOD TVF");

    // filterControlNumber lies inside the run, so changing the controller also refreshes the
    // voices' filters.
    if (! indexWithin (index, cutoffExponent, midQ))
        return;

    processor->forEachVoice ([this] (SynthVoice& voice) { voice.updateModule (SynthVoice::ModuleList::tvf, filterIndex); });
    markModified();
}
