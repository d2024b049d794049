/*
 * Builds the global group: the pan LFO set inherited from LFOParameters, chorus, reverb, gain,
 * play mode, tempo, delay, the per-layer mix and key-range rows, the modulation depths between
 * adjacent layers, the editor's size factor and portamento. The change handler decides what
 * follows from each change. Layer rows refresh the activity flags and every voice. Effect rows
 * update the synth engine. Tempo goes to the processor, and the sync toggles switch the synced
 * flag of their times. Most changes also mark the sound modified.
 */
#include "SynthParameters.h"
#include "AudioParameterFloatScaled.h"
#include "AudioParameterFloatSync.h"
#include "AudioParameterFloatUnit.h"
#include "ParameterTexts.h"
#include "processor/TrivakII.h"
#include "synth/Synth.h"
#include "synth/SynthVoice.h"

SynthParameters::SynthParameters (const juce::String& p, TrivakII& owner)
    : LFOParameters (p + " PAN LFO", "Pan", owner, 1.0f, 1.0f, 1.0f)
{
    // Global keys are the prefix, one blank, then the literal.
    const auto global = [&p] (const char* literal) { return p + " " + literal; };

    // Columns: prefix, literal, key, range, default[, unit, textScale, textStep | isFrequency]
    chorusFreq    = tempoSynced (p, "Chorus Freq",    global ("Chorus Freq"),    range (0.1f, 10.0f),             0.1f,   true);
    chorusDepth   = scaled (p, "Chorus Depth",   global ("Chorus Depth"),   range (0.001f, 0.075f, 0.001f),  0.001f);
    chorusMix     = scaled (p, "Chorus Mix",     global ("Chorus Mix"),     range (0.0f, 0.5f),              0.0f);
    chorusSync    = toggle (p, "Chorus Sync",    global ("Chorus Sync"),    false);
    reverbSize    = scaled (p, "Reverb Size",    global ("Reverb Size"),    range (0.0f, 1.0f),              0.5f);
    reverbDamping = scaled (p, "Reverb Damping", global ("Reverb Damping"), range (0.0f, 1.0f),              0.5f);
    reverbWidth   = scaled (p, "Reverb Width",   global ("Reverb Width"),   range (0.0f, 1.0f),              0.5f);
    reverbMix     = scaled (p, "Reverb Mix",     global ("Reverb Mix"),     range (0.0f, 1.0f),              0.0f);
    gain          = scaled (p, "Gain",           global ("Gain"),           range (0.0f, 1.5f),              0.5f);
    autosetGain   = toggle (p, "Autoset Gain",   global ("Autoset Gain"),   false);

    {
        const auto [id, name] = identity (p, "Poly Mode");
        polyMode = registerParameter (std::make_unique<juce::AudioParameterChoice> (
                                          juce::ParameterID { id, 0 }, name,
                                          juce::StringArray { "Poly", "Mono", "Mono legato", "Poly ringing" }, 0),
                                      global ("Poly Mode"));
    }

    metronomOn = toggle (p, "Metronom On", global ("Metronom On"), false);

    {
        const auto [id, name] = identity (p, "Tempo");
        tempoBpm = registerParameter (std::make_unique<juce::AudioParameterFloat> (
                                          juce::ParameterID { id, 0 }, name, range (20.0f, 240.0f, 1.0f), 120.0f),
                                      global ("Tempo"));
    }

    delayLeftTime  = tempoSynced (p, "Delay Left Time",  global ("Delay Left Time"),  range (0.0f, 1.0f, 0.01f), 0.2f, false);
    delayRightTime = tempoSynced (p, "Delay Right Time", global ("Delay Right Time"), range (0.0f, 1.0f, 0.01f), 0.2f, false);
    delayFeed      = scaled (p, "Delay Feed",       global ("Delay Feed"),       range (0.0f, 0.9f),        0.2f);
    delayMix       = scaled (p, "Delay Mix",        global ("Delay Mix"),        range (0.0f, 1.0f),        0.0f);
    delaySync      = toggle (p, "Delay Sync",       global ("Delay Sync"),       false);

    // Per layer, the seven rows of one layer before the next. The keys have
    // two blanks after "Synth" and none before the literal.
    for (int i = 0; i < numLayers; ++i)
    {
        const auto lp = p + " Voice" + juce::String (i);
        // With i = 2 the key of "Depth" is "Synth  Voice2Depth".
        const auto key = [i] (const char* literal) { return "Synth  Voice" + juce::String (i) + literal; };
        const auto u = (size_t) i;

        // Only layer 0 defaults to a depth of 1. The other layers start at 0.
        voiceDepth[u]  = scaled (lp, "Depth",         key ("Depth"),         range (0.0f, 1.0f),  i == 0 ? 1.0f : 0.0f);
        balance[u]     = scaled (lp, "Balance",       key ("Balance"),       range (-1.0f, 1.0f), 0.0f);
        balLfoDepth[u] = scaled (lp, "Bal LFO Depth", key ("Bal LFO Depth"), range (-1.0f, 1.0f), 0.0f);
        activity[u]    = toggle (lp, "Activity",      key ("Activity"),      false);
        activate[u]    = toggle (lp, "Activate",      key ("Activate"),      true);

        // Registers both note-range parameters through one loop. Each is an integer from 21 ("A0")
        // to 108 ("C8"), and the defaults span that whole range.
        for (auto [member, literal, defaultNote] : { std::tuple { &minNote[u], "Min Note", 21 },
                                                     std::tuple { &maxNote[u], "Max Note", 108 } })
        {
            const auto [id, name] = identity (lp, literal);
            *member = registerParameter (std::make_unique<juce::AudioParameterInt> (
                                             juce::ParameterID { id, 0 }, name, 21, 108, defaultNote,
                                             juce::AudioParameterIntAttributes().withStringFromValueFunction (ParameterTexts::noteNameText)),
                                         key (literal));
        }
    }

    // Only numLayers - 1 = 3 layers get FM and ring depths, one for each pair of adjacent layers.
    // updateActivity mirrors this with its k < numLayers - 1 check, so layer 3 has neither.
    for (int j = 0; j < numLayers - 1; ++j)
    {
        const auto lp = p + " Voice" + juce::String (j);
        const auto key = [j] (const char* literal) { return "Synth  Voice" + juce::String (j) + literal; };

        fmDepth[(size_t) j]   = scaled (lp, "FM Depth",   key ("FM Depth"),   range (0.0f, 19000.0f, 100.0f), 0.0f);
        ringDepth[(size_t) j] = scaled (lp, "Ring Depth", key ("Ring Depth"), range (0.0f, 1.0f),             0.0f);
    }

    {
        const auto [id, name] = identity (p, "GUI Size Factor");
        guiSizeFactor = registerParameter (std::make_unique<juce::AudioParameterFloat> (
                                               juce::ParameterID { id, 0 }, name, range (0.5f, 2.0f), 1.0f),
                                           global ("GUI Size Factor"));
    }

    portamento = unit (p, "Portamento", global ("Portamento"), range (0.0f, 2.0f, 0.0f, 0.5f), 0.0f, "s", 100.0f, 0.01f);
}

SynthParameters::~SynthParameters() = default;

void SynthParameters::parameterValueChanged (int index, float newValue)
{
    // The base class forwards the pan LFO parameters to the voices before the global rows are
    // checked.
    LFOParameters::parameterValueChanged (index, newValue);

    // The early return skips the voice refresh, the engine update and markModified below.
    if (index == guiSizeFactor->getParameterIndex())
    {
        // The one direct call into the editor: rescaling must follow the
        // parameter at once. The sound is not marked modified.
        processor->setEditorScale (guiSizeFactor->get());
        return;
    }

    // Any index outside the effect run from chorusFreq to delaySync, such as a layer row or
    // portamento, recomputes the activity flags and refreshes each voice's layer settings.
    if (! indexWithin (index, chorusFreq, delaySync))
    {
        updateActivity();
        processor->forEachVoice ([] (SynthVoice& voice) { voice.refreshLayerSettings(); });
    }
    else if (! TrivakII::engineAlreadyCurrent)
    {
        processor->synth->updateParameters();
    }

    // A tempo edit reaches setTempo only while the host is not supplying the tempo, and that path
    // does not mark the sound modified. With tempoFromHost true, a tempo edit falls into the else
    // branch and marks the sound modified. Toggling the metronome never marks it.
    if (index == tempoBpm->getParameterIndex() && ! processor->tempoFromHost)
        processor->setTempo ((double) tempoBpm->get());
    else if (index != metronomOn->getParameterIndex())
        markModified();

    // The editor's volume control is refreshed through a request to the processor, not by a direct
    // call.
    if (index == autosetGain->getParameterIndex())
        processor->requestEditor (TrivakII::EditorRequest::updateVolumeControl);

    // Each sync toggle's state is copied into the synced field of the times it governs: chorusFreq
    // for the chorus, and both delay times for the delay.
    if (index == chorusSync->getParameterIndex())
        chorusFreq->synced = chorusSync->get();

    if (index == delaySync->getParameterIndex())
    {
        delayLeftTime->synced = delaySync->get();
        delayRightTime->synced = delaySync->get();
    }
}

void SynthParameters::updateActivity()
{
    // Example: layer 1 with voiceDepth 0 but fmDepth[1] = 200 counts as active. Layer 0 with depth
    // 0.7 but Activate off, and no FM or ring depth, is inactive. Layer 3 depends only on its
    // depth and Activate.
    for (size_t k = 0; k < (size_t) numLayers; ++k)
    {
        auto active = voiceDepth[k]->get() > 0.0f && activate[k]->get();

        if (k < (size_t) numLayers - 1)
            active = active || fmDepth[k]->get() > 0.0f || ringDepth[k]->get() > 0.0f;

        if (activity[k]->get() != active)
        {
            setQuietly (*activity[k], active ? 1.0f : 0.0f);
        }
    }
}
