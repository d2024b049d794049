#include "SynthVoice.h"
#include "dsp/Pitch.h"
#include "dsp/TVA.h"
#include "dsp/TVF.h"
#include "dsp/VCO.h"
#include "parameters/PitchParameters.h"
#include "parameters/SynthParameters.h"
#include "parameters/TVAParameters.h"
#include "parameters/TVFParameters.h"
#include "parameters/VCOParameters.h"
#include "processor/TrivakII.h"

SynthVoice::SynthVoice (double sampleRate, TrivakII& processor)
    : synthGroup (processor.synthGroup.get())
{
    // The modules work at the rate rounded to float, as they always have.
    const auto moduleRate = (double) (float) sampleRate;

    balanceLfo = std::make_unique<LFOModulated> (*processor.synthGroup, 1.0);
    balanceLfo->setSampleRate (moduleRate);
    balanceDepthRamp.rampSteps = (int) std::floor (sampleRate * 0.01);
    balanceDepthRamp.current = balanceDepthRamp.target;
    lfoModules.push_back (balanceLfo.get());
    controlledModules.push_back (balanceLfo.get());

    for (size_t i = 0; i < (size_t) numLayers; ++i)
    {
        pitchModules.push_back (std::make_unique<Pitch> (*processor.pitchGroups[i], 5.0));
        vcoModules.push_back (std::make_unique<VCO> (*processor.vcoGroups[i], 1.0));
        tvfModules.push_back (std::make_unique<TVF> (*processor.tvfGroups[i], 1.0));
        tvaModules.push_back (std::make_unique<TVA> (*processor.tvaGroups[i], 1.0));

        auto* pitch = pitchModules.back().get();
        auto* vco = vcoModules.back().get();
        auto* tvf = tvfModules.back().get();
        auto* tva = tvaModules.back().get();

        for (auto* module : std::initializer_list<LFOModulated*> { pitch, vco, tvf, tva })
        {
            module->setSampleRate (moduleRate);
            lfoModules.push_back (module);
            controlledModules.push_back (module);
        }

        envelopeModules.push_back (pitch);
        envelopeModules.push_back (tvf);
        envelopeModules.push_back (tva);
    }
}

SynthVoice::~SynthVoice() = default;

void SynthVoice::freeVoice()
{
    fadeStep = 0.0;
    noteHeld = false;
    clearCurrentNote();
}

void SynthVoice::startNote (int midiNoteNumber, float velocity, juce::SynthesiserSound*, int)
{
    const juce::ScopedLock sl (voiceLock);

    noteHeld = true;
    fadeStep = 0.0;

    for (auto* module : controlledModules)
    {
        module->startNote (midiNoteNumber);
        module->velocity = (double) velocity;
        module->update (ControllerResponsive::updateAll);
    }
}

void SynthVoice::stopNote (float velocity, bool allowTailOff)
{
    const juce::ScopedLock sl (voiceLock);

    if (noteHeld)
    {
        noteHeld = false;

        for (auto* module : controlledModules)
            module->stopNote ((double) velocity);
    }

    if (! allowTailOff)
    {
        clearCurrentNote();
    }

    clearGlide();
}

void SynthVoice::pitchWheelMoved (int newPitchWheelValue)
{
    const juce::ScopedLock sl (voiceLock);
    const auto x = (double) (newPitchWheelValue - 8192) / 8192.0;

    for (auto* module : controlledModules)
    {
        module->pitchWheel = x;
        module->update (ControllerResponsive::updatePitchWheel);
    }
}

void SynthVoice::controllerMoved (int controllerNumber, int newControllerValue)
{
    const juce::ScopedLock sl (voiceLock);

    // Out-of-range numbers from a misbehaving source are skipped, not stored.
    if (! juce::isPositiveAndBelow (controllerNumber, 128))
        return;

    const auto x = (double) newControllerValue / 127.0;

    for (auto* module : controlledModules)
    {
        if (controllerNumber == ControllerResponsive::updateModWheel)
            module->modWheel = x;
        else
            module->controllerValues[(size_t) controllerNumber] = x;

        module->update (controllerNumber);
    }
}

void SynthVoice::aftertouchChanged (int newAftertouchValue)
{
    const juce::ScopedLock sl (voiceLock);
    const auto x = (double) newAftertouchValue / 127.0;

    for (auto* module : controlledModules)
    {
        module->aftertouch = x;
        module->update (ControllerResponsive::updateAftertouch);
    }
}

void SynthVoice::channelPressureChanged (int newChannelPressureValue)
{
    // Channel pressure and polyphonic aftertouch are one source.
    aftertouchChanged (newChannelPressureValue);
}

void SynthVoice::refreshLayerSettings()
{
    const juce::ScopedLock sl (voiceLock);
    const auto& g = *synthGroup;
    auto sum = 0.0;

    for (size_t i = 0; i < (size_t) numLayers; ++i)
    {
        if (g.activate[i]->get())
        {
            const auto level = (double) g.voiceDepth[i]->get();
            const auto b = (double) g.balance[i]->get();
            leftGain[i] = level * (b > 0.0 ? 1.0 - b : 1.0);
            rightGain[i] = level * (b < 0.0 ? 1.0 + b : 1.0);
            sum += level * vcoModules[i]->componentGainSum();
        }
        else
        {
            leftGain[i] = rightGain[i] = 0.0;
        }

        minNote[i] = g.minNote[i]->get();
        maxNote[i] = g.maxNote[i]->get();

        if (i < (size_t) numLayers - 1)
        {
            fmDepth[i] = (double) g.fmDepth[i]->get();
            ringDepth[i] = (double) g.ringDepth[i]->get();
        }

        layerActive[i] = g.activity[i]->get();
        balanceLfoDepth[i] = (double) g.balLfoDepth[i]->get();
        pitchModules[i]->glideSeconds = (double) g.portamento->get();
    }

    mixNormalisation = sum > 1.0 ? 1.0 / sum : 1.0;
}

void SynthVoice::refreshLfo (int index)
{
    const juce::ScopedLock sl (voiceLock);

    // An index this voice has no module for is skipped: nothing on the
    // parameter path can report a failure.
    if (juce::isPositiveAndBelow (index, (int) lfoModules.size()))
        lfoModules[(size_t) index]->update (ControllerResponsive::updateAll);
}

void SynthVoice::updateModule (ModuleList list, int index)
{
    const juce::ScopedLock sl (voiceLock);

    ControllerResponsive* module = nullptr;
    const auto i = (size_t) index;
    const auto within = [index] (const auto& modules) { return juce::isPositiveAndBelow (index, (int) modules.size()); };

    switch (list)
    {
        case ModuleList::pitch:    if (within (pitchModules)) module = pitchModules[i].get(); break;
        case ModuleList::vco:      if (within (vcoModules)) module = vcoModules[i].get(); break;
        case ModuleList::tvf:      if (within (tvfModules)) module = tvfModules[i].get(); break;
        case ModuleList::tva:      if (within (tvaModules)) module = tvaModules[i].get(); break;
        case ModuleList::envelope: if (within (envelopeModules)) module = envelopeModules[i]; break;
    }

    if (module != nullptr)
        module->update (ControllerResponsive::updateAll);
}

void SynthVoice::startFade()
{
    const juce::ScopedLock sl (voiceLock);

    if (fadeStep != 0.0)
        return;

    // 2 ms at the rate rounded to float, with the float constant, as always.
    const auto rate = (double) (float) getSampleRate();
    fadeStep = 1.0 / (rate * static_cast<double> (0.002f));
    fadeLevel = 1.0;
}

void SynthVoice::changeNoteLegato (int note)
{
    const juce::ScopedLock sl (voiceLock);

    for (size_t i = 0; i < (size_t) numLayers; ++i)
    {
        for (TimeVariant* module : std::initializer_list<TimeVariant*> { pitchModules[i].get(), tvfModules[i].get(), tvaModules[i].get() })
        {
            module->noteNumber = (double) (float) note;
            module->noteOn = true;
            module->update (ControllerResponsive::updateAll);
        }
    }

    // The synthesiser records the new note through JUCE's startVoice, which
    // must then neither stop nor restart this voice.
    legatoRekeyPending = true;
}

void SynthVoice::takeGlideFrom (SynthVoice&) {}
void SynthVoice::clearGlide() {}

void SynthVoice::catchUpLfos()
{
    const juce::ScopedLock sl (voiceLock);

    // Counted in float, as it always has been.
    const auto samples = (double) (float) idleSamples;

    for (auto* module : lfoModules)
        module->advanceLfo (samples);

    idleSamples = 0;
}

void SynthVoice::renderNextBlock (juce::AudioBuffer<float>&, int, int numSamples)
{
    const juce::ScopedLock sl (voiceLock);

    if (getCurrentlyPlayingNote() < 0)
    {
        idleSamples += (std::uint32_t) numSamples;
        return;
    }

    if (! noteHeld)
        freeVoice();
}
