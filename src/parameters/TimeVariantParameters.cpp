/*
 * Builds the eleven envelope parameters on top of the group's LFO set and routes their changes.
 * Every change goes to the LFO base first. A move of the envelope link selector joins or leaves an
 * "ADSR" link group. A change to any parameter whose index lies between the delay and the
 * hold-release parameters refreshes envelope module envelopeIndex in every voice and marks the
 * sound modified.
 */
#include "TimeVariantParameters.h"
#include "AudioParameterFloatScaled.h"
#include "AudioParameterFloatUnit.h"
#include "processor/TrivakII.h"
#include "synth/SynthVoice.h"

// A sets the symmetric envelope depth range, -A to A, and C is its default. B, 0 and K go to the
// LFO base. envelopeIndex takes the next value of the class-wide counter, so the order in which
// groups are built decides which voice module this group drives.
TimeVariantParameters::TimeVariantParameters (const juce::String& p, const juce::String& m, TrivakII& owner,
                                              float A, float B, float C, float K)
    : LFOParameters (p + " LFO", m, owner, B, 0.0f, K), envelopeIndex (envelopeInstances++)
{
    // Columns: prefix, literal, key, range, default[, unit, textScale, textStep]
    envelopeDelay     = unit   (p, "Delay",        "ADSR Delay",        range (0.0f, 4.0f, 0.0f, 0.5f),    0.0f,   "s", 100.0f, 0.01f);
    attack            = unit   (p, "Attack",       "ADSR Attack",       range (0.001f, 3.0f, 0.0f, 0.3f),  0.001f, "s", 100.0f, 0.01f);
    decay             = unit   (p, "Decay",        "ADSR Decay",        range (0.0f, 4.0f, 0.0f, 0.3f),    0.0f,   "s", 100.0f, 0.01f);
    sustain           = scaled (p, "Sustain",      "ADSR Sustain",      range (0.0f, 1.0f),                1.0f);
    release           = unit   (p, "Release",      "ADSR Release",      range (0.001f, 10.0f, 0.0f, 0.3f), 0.001f, "s", 100.0f, 0.01f);
    envelopeDepth     = scaled (p, "Depth",        m + " ADSR Depth",   range (-A, A),                     C);
    envelopeVeloDepth = scaled (p, "Velo Depth",   "ADSR Velo Depth",   range (0.0f, 1.5f),                0.0f);
    veloSpeed         = scaled (p, "Velo Speed",   "ADSR Velo Speed",   range (0.0f, 1.0f),                0.0f);
    kfSpeed           = scaled (p, "KF Speed",     "ADSR KF Speed",     range (0.0f, 0.02f),               0.0f);
    // This is created last of the range that parameterValueChanged tests with indexWithin, because
    // JUCE indexes parameters in the order they are added. adsrLinkGroup comes after it and stays
    // outside the range.
    holdRelease       = unit   (p, "Hold Release", "MOD " + m + " ADSR Hold Release", range (0.0f, 10.0f), 0.0f, "s max.", 100.0f, 0.01f);
    adsrLinkGroup     = linkSelector (p, "ADSRLink Group", "Link Group ADSR");
}

TimeVariantParameters::~TimeVariantParameters() = default;

void TimeVariantParameters::parameterValueChanged (int index, float newValue)
{
    LFOParameters::parameterValueChanged (index, newValue);

    if (index == adsrLinkGroup->getParameterIndex())
    {
        // The key "Link Group ADSR" does not begin with "ADSR", so the selector never links
        // itself. The Depth and Hold Release keys begin with m and "MOD", so they stay out of the
        // ADSR links too.
        setLinkGroup (selectorValue (*adsrLinkGroup), "ADSR");
        return;
    }

    if (! indexWithin (index, envelopeDelay, holdRelease))
        return;

    // This runs synchronously on the thread that changed the parameter.
    processor->forEachVoice ([this] (SynthVoice& voice) { voice.updateModule (SynthVoice::ModuleList::envelope, envelopeIndex); });
    markModified();
}
