/*
 * Creates the parameters of one LFO instance, numbered by a static counter, and reacts when any of
 * them changes. The two link-group selectors hand their new values to setLinkGroup and stop there.
 * A change to a parameter in the span from depth to controlFreq makes every voice refresh this LFO
 * and marks the state as modified. A change to the sync switch is also copied into the frequency
 * parameter, so that its text switches between hertz and tempo divisions.
 */
#include "LFOParameters.h"
#include "AudioParameterControllerChoice.h"
#include "AudioParameterFloatScaled.h"
#include "AudioParameterFloatSync.h"
#include "AudioParameterFloatUnit.h"
#include "processor/TrivakII.h"
#include "synth/SynthVoice.h"

LFOParameters::LFOParameters (const juce::String& p, const juce::String& m, TrivakII& owner,
                              float D, float E, float K)
    : Trivak1Parameters (owner), lfoIndex (lfoInstances++), moduleName (m)
{
    // One range from -D to D, shared by the main, aftertouch, mod wheel, velocity and controller
    // depths; the pitch wheel depth uses 0..D instead.
    const auto symmetricDepth = range (-D, D, 0.0f, K, true);

    // Columns: prefix, literal, key, range, default[, unit, textScale, textStep | isFrequency]
    depth           = scaled (p, "Depth",            m + " LFO Depth",           symmetricDepth,      E);
    delay           = unit   (p, "Delay",            "LFO Delay",                range (0.0f, 5.0f),  0.0f, "s", 100.0f, 0.01f);
    frequency       = tempoSynced (p, "Frequency",        "LFO Frequency",            range (0.0f, 10.0f), 0.1f, true);
    sync            = toggle (p, "Sync",             "MOD LFO Sync",             false);
    afterTouchDepth = scaled (p, "AfterTouch Depth", "MOD LFO AfterTouch Depth", symmetricDepth,      0.0f);
    afterTouchFreq  = scaled (p, "AfterTouch Freq",  "MOD LFO AfterTouch Freq",  range (0.0f, 10.0f), 0.0f);
    pitchWheelDelay = unit   (p, "PitchWheel Delay", "MOD LFO PitchWheel Delay", range (0.0f, 5.0f),  0.0f, "s max.", 100.0f, 0.01f);
    pitchWheelDepth = scaled (p, "PitchWheel Depth", "MOD LFO PitchWheel Depth", range (0.0f, D, 0.0f, K), 0.0f);
    pitchWheelFreq  = scaled (p, "PitchWheel Freq",  "MOD LFO PitchWheel Freq",  range (0.0f, 10.0f), 0.0f);
    modWheelDelay   = unit   (p, "ModWheel Delay",   "MOD LFO ModWheel Delay",   range (-5.0f, 5.0f), 0.0f, "s max.", 100.0f, 0.01f);
    modWheelDepth   = scaled (p, "ModWheel Depth",   "MOD LFO ModWheel Depth",   symmetricDepth,      0.0f);
    modWheelFreq    = scaled (p, "ModWheel Freq",    "MOD LFO ModWheel Freq",    range (0.0f, 10.0f), 0.0f);
    veloDelay       = unit   (p, "Velo Delay",       "LFO Velo Delay",           range (-5.0f, 5.0f), 0.0f, "s max.", 100.0f, 0.01f);
    veloDepth       = scaled (p, "Velo Depth",       "LFO Velo Depth",           symmetricDepth,      0.0f);
    veloFreq        = scaled (p, "Velo Freq",        "LFO Velo Freq",            range (0.0f, 10.0f), 0.0f);
    // The default is the controller table row that holds controller 64, or the first row when no
    // row does.
    controlNumber   = controller (p, "Control Number", "MOD LFO Control Number", 64);
    controlDelay    = unit   (p, "Control Delay",    "MOD LFO Control Delay",    range (0.0f, 5.0f),  0.0f, "s max.", 100.0f, 0.01f);
    controlDepth    = scaled (p, "Control Depth",    "MOD LFO Control Depth",    symmetricDepth,      0.0f);
    controlFreq     = scaled (p, "Control Freq",     "MOD LFO Control Freq",     range (0.0f, 10.0f), 0.0f);
    lfoLinkGroup    = linkSelector (p, "LFOLink Group",    "Link Group LFO");
    modLfoLinkGroup = linkSelector (p, "MODLFOLink Group", "Link Group MOD LFO");
}

LFOParameters::~LFOParameters() = default;

void LFOParameters::parameterValueChanged (int index, float)
{
    // The link selectors are checked first and return early, so changing them neither refreshes
    // the voices nor marks the state as modified.
    if (index == lfoLinkGroup->getParameterIndex())
    {
        setLinkGroup (selectorValue (*lfoLinkGroup), "LFO");
        return;
    }

    if (index == modLfoLinkGroup->getParameterIndex())
    {
        setLinkGroup (selectorValue (*modLfoLinkGroup), "MOD LFO");
        return;
    }

    // A change outside the span from depth to controlFreq stops here.
    if (! indexWithin (index, depth, controlFreq))
        return;

    // Every voice refreshes this instance's LFO, found by its index.
    processor->forEachVoice ([this] (SynthVoice& voice) { voice.refreshLfo (lfoIndex); });
    markModified();

    // The switch state is copied on the thread that changed it, and only after the voices have
    // been refreshed.
    if (index == sync->getParameterIndex())
        frequency->synced = sync->get();
}
