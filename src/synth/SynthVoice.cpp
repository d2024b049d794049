#include "SynthVoice.h"
#include "dsp/LfoLanes.h"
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

#include <algorithm>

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

    tail.setSize (2, (int) std::ceil (moduleRate * static_cast<double> (0.002f)) + 2);
    tail.clear();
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

    if (legatoRekeyPending)
    {
        legatoRekeyPending = false;
        return;
    }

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

    if (legatoRekeyPending)
        return;

    const auto wasHeld = noteHeld;

    if (! allowTailOff && getCurrentlyPlayingNote() >= 0)
        renderTail();

    if (wasHeld)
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
            // The oscillator scales its components down to a gain sum of 1
            // already; counting the raw sum here would quieten the layer twice.
            sum += level * std::min (1.0, vcoModules[i]->componentGainSum());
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

void SynthVoice::refreshAll()
{
    const juce::ScopedLock sl (voiceLock);

    for (auto* module : controlledModules)
        module->update (ControllerResponsive::updateAll);

    refreshLayerSettings();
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
    beginFade();
}

void SynthVoice::beginFade() noexcept
{
    if (fadeStep != 0.0)
        return;

    // 2 ms at the rate rounded to float, with the float constant, as always.
    const auto rate = (double) (float) getSampleRate();
    fadeStep = 1.0 / (rate * static_cast<double> (0.002f));
    fadeLevel = 1.0;
}

void SynthVoice::renderTail()
{
    // A sound loaded from the editor stops the notes on the message thread.
    juce::ScopedNoDenormals noDenormals;

    // A voice stolen again within 2 ms: the rest of its first tail moves to
    // the front and the second is added onto it.
    const auto rest = tailLength - tailPosition;

    for (int channel = 0; channel < tail.getNumChannels(); ++channel)
    {
        auto* samples = tail.getWritePointer (channel);
        std::memmove (samples, samples + tailPosition, sizeof (float) * (size_t) rest);
        std::fill (samples + rest, samples + tail.getNumSamples(), 0.0f);
    }

    tailPosition = 0;
    beginFade();

    // Up to the first silent sample; a voice whose rate has outgrown the
    // buffer (never the processor's, which builds voices for their rate)
    // is cut where the buffer ends.
    const auto fadeSamples = (int) std::ceil (fadeLevel / fadeStep);
    const auto samples = juce::jlimit (0, tail.getNumSamples(), fadeSamples);

    if (samples > 0)
        renderNote (tail, 0, samples);

    tailLength = std::max (rest, samples);
    fadeStep = 0.0;
}

void SynthVoice::playTail (juce::AudioBuffer<float>& buffer, int startSample, int numSamples) noexcept
{
    const auto count = std::min (numSamples, tailLength - tailPosition);

    for (int channel = 0; channel < std::min (2, buffer.getNumChannels()); ++channel)
        juce::FloatVectorOperations::add (buffer.getWritePointer (channel, startSample), tail.getReadPointer (channel, tailPosition), count);

    tailPosition += count;

    if (tailPosition >= tailLength)
        tailPosition = tailLength = 0;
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

void SynthVoice::takeGlideFrom (SynthVoice& other)
{
    if (&other == this)
        return;

    struct GlideState
    {
        double currentSemitones, noteNumber;
        bool glideStarted;
    };

    std::array<GlideState, numLayers> source {};

    {
        const juce::ScopedLock sl (other.voiceLock);

        for (size_t k = 0; k < (size_t) numLayers; ++k)
        {
            const auto& p = *other.pitchModules[k];
            source[k] = { p.currentSemitones, p.noteNumber, p.glideStarted };
        }
    }

    const juce::ScopedLock sl (voiceLock);

    for (size_t k = 0; k < (size_t) numLayers; ++k)
    {
        auto& p = *pitchModules[k];
        p.currentSemitones = source[k].currentSemitones;

        if (! p.glideStarted && source[k].glideStarted)
        {
            p.glideStarted = true;
            p.noteNumber = source[k].noteNumber;
            p.targetSemitones = p.currentSemitones;
        }
    }
}

void SynthVoice::clearGlide()
{
    const juce::ScopedLock sl (voiceLock);

    for (auto& pitch : pitchModules)
        pitch->glideStarted = false;
}

void SynthVoice::catchUpLfos()
{
    const juce::ScopedLock sl (voiceLock);

    // Counted in float, as it always has been.
    const auto samples = (double) (float) idleSamples;

    for (auto* module : lfoModules)
        module->advanceLfo (samples);

    idleSamples = 0;
}

double SynthVoice::layerFrequencyHz (size_t layer, double semitones) noexcept
{
    // The exponential only when the pitch has moved.
    if (semitones != lastSemitones[layer])
    {
        lastSemitones[layer] = semitones;
        lastFrequencyHz[layer] = 440.0 * std::exp2 (semitones * 0.08333333333333333);
    }

    return lastFrequencyHz[layer];
}

bool SynthVoice::noteInRange (size_t layer) const noexcept
{
    const auto note = (int) pitchModules[layer]->noteNumber;
    return note >= minNote[layer] && note <= maxNote[layer];
}

bool SynthVoice::balanceMovesGains (size_t layer) const noexcept
{
    return ! balanceLfo->lfoOff && balanceLfoDepth[layer] != 0.0;
}

std::pair<double, double> SynthVoice::layerGains (size_t layer, double balance, double balanceDepth) const noexcept
{
    if (! balanceMovesGains (layer))
        return { leftGain[layer], rightGain[layer] };

    const auto x = juce::jlimit (-1.0, 1.0, balanceLfoDepth[layer] + balanceDepth) * balance;
    return { juce::jlimit (0.0, 1.0, (1.0 - x) * leftGain[layer]), juce::jlimit (0.0, 1.0, (1.0 + x) * rightGain[layer]) };
}

void SynthVoice::advanceLayerLfos (size_t layer) noexcept
{
    pitchModules[layer]->advanceLfo (1.0);
    vcoModules[layer]->advanceLfo (1.0);
    tvfModules[layer]->advanceLfo (1.0);
    tvaModules[layer]->advanceLfo (1.0);
}

void SynthVoice::addToOutput (double sumLeft, double sumRight, float* left, float* right) noexcept
{
    sumLeft *= mixNormalisation;
    sumRight *= mixNormalisation;

    if (fadeStep > 0.0)
    {
        if (fadeLevel > 0.0)
            fadeLevel = std::max (0.0, fadeLevel - fadeStep);

        // The level falls in a straight line; the gain follows it on an S
        // curve that leaves 1 and reaches 0 without a corner. A straight
        // 2 ms fade from the crest of a loud chord clicks louder than a note
        // start; the curve takes that click down by 15 to 24 dB.
        const auto gain = fadeLevel * fadeLevel * (3.0 - 2.0 * fadeLevel);
        sumLeft *= gain;
        sumRight *= gain;
    }

    *left += (float) sumLeft;

    if (right != nullptr)
        *right += (float) sumRight;
}

void SynthVoice::renderNextBlock (juce::AudioBuffer<float>& buffer, int startSample, int numSamples)
{
    const juce::ScopedLock sl (voiceLock);

    if (tailLength > 0)
        playTail (buffer, startSample, numSamples);

    if (getCurrentlyPlayingNote() < 0)
    {
        // A free voice costs one addition; its LFOs catch up when it starts again.
        idleSamples += (std::uint32_t) numSamples;

        if (idleSamples > (1u << 30))
            catchUpLfos();

        return;
    }

    renderNote (buffer, startSample, numSamples);
}

void SynthVoice::renderNote (juce::AudioBuffer<float>& buffer, int startSample, int numSamples)
{
    if (idleSamples != 0)
        catchUpLfos();

    for (size_t i = 0; i < (size_t) numLayers; ++i)
    {
        if (! layerActive[i])
        {
            pitchModules[i]->advanceLfo ((double) numSamples);
            vcoModules[i]->advanceLfo ((double) numSamples);
            tvfModules[i]->advanceLfo ((double) numSamples);
            tvaModules[i]->advanceLfo ((double) numSamples);
        }
        else
        {
            pitchModules[i]->refreshLfoSteady();
            vcoModules[i]->refreshLfoSteady();
            tvfModules[i]->refreshLfoSteady();
            tvaModules[i]->refreshLfoSteady();
        }
    }

    balanceLfo->refreshLfoSteady();

    auto& ramp = balanceDepthRamp;

    if (balanceLfo->depthModulationSum != ramp.target)
    {
        if (ramp.rampSteps > 0)
        {
            ramp.target = balanceLfo->depthModulationSum;
            ramp.stepsLeft = ramp.rampSteps;
            ramp.step = (ramp.target - ramp.current) / ramp.rampSteps;
        }
        else
        {
            ramp.current = ramp.target = balanceLfo->depthModulationSum;
        }
    }

    const auto nyquist = 0.5 * getSampleRate();
    auto* left = buffer.getWritePointer (0, startSample);
    auto* right = buffer.getNumChannels() > 1 ? buffer.getWritePointer (1, startSample) : nullptr;
    auto blockActive = false;

    // Sample by sample, each layer in turn: the form that a glide needs, since
    // its key changes re-key the filter and amplifier in the middle of a
    // sample, and the faster one for oscillators that read few tables.
    if (renderSampleBySample || anyLayerGliding() || ! anyLayerReadsManyTables())
    {
        // The active layers, in order, with what stays the same for the whole
        // call worked out once: a layer is modulated by the one before it when
        // that one is active, sounds only for notes within its range, and
        // keeps its plain gains while the balance LFO does not move them.
        struct ActiveLayer
        {
            size_t index;
            Pitch* pitch;
            VCO* vco;
            TVF* tvf;
            TVA* tva;
            bool inRange, modulated, plainGains;
            TimeVariant::CallGain gain;
        };

        std::array<ActiveLayer, numLayers> active {};
        size_t activeCount = 0;

        for (size_t i = 0; i < (size_t) numLayers; ++i)
        {
            if (! layerActive[i])
                continue;

            active[activeCount++] = { i, pitchModules[i].get(), vcoModules[i].get(), tvfModules[i].get(), tvaModules[i].get(),
                                      noteInRange (i),
                                      i > 0 && layerActive[i - 1],
                                      ! balanceMovesGains (i),
                                      // A glide re-keys the amplifier within the call.
                                      { tvaModules[i]->envelopeGainHolds() && pitchModules[i]->glideCountdown == 0 } };
        }

        for (int k = 0; k < numSamples; ++k)
        {
            const auto balance = balanceLfo->lfoValue();
            const auto balanceDepth = balanceDepthRamp.next();

            // This sample's amplifier and filter outputs of the previous layer,
            // for FM and ring modulation of the next.
            auto previousOut = 0.0, previousFilter = 0.0;
            auto sumLeft = 0.0, sumRight = 0.0;

            for (size_t j = 0; j < activeCount; ++j)
            {
                auto& layer = active[j];
                const auto i = layer.index;
                auto& pitch = *layer.pitch;
                auto& vco = *layer.vco;
                auto& tvf = *layer.tvf;
                auto& tva = *layer.tva;

                auto silent = ! layer.inRange;
                auto amplifierOut = 0.0, filterOut = 0.0;

                if (! silent)
                {
                    if (! blockActive)
                        blockActive = tva.isActive();

                    auto frequency = layerFrequencyHz (i, pitch.nextSemitones());

                    if (pitch.glideCountdown > 0)
                    {
                        const auto offset = (int) (pitch.currentSemitones - pitch.targetSemitones);

                        if (offset != lastGlideOffset)
                        {
                            lastGlideOffset = offset;

                            for (TimeVariant* module : std::initializer_list<TimeVariant*> { &tvf, &tva })
                            {
                                module->noteNumber = (double) (float) ((int) pitch.noteNumber + offset);
                                module->noteOn = true;
                                module->update (ControllerResponsive::updateAll);
                            }
                        }
                    }

                    if (layer.modulated)
                        frequency += previousOut * fmDepth[i - 1];

                    silent = frequency >= nyquist;

                    if (! silent)
                    {
                        auto y = tvf.processSample (vco.render (frequency));

                        if (layer.modulated)
                        {
                            const auto rho = ringDepth[i - 1];
                            y = rho * y * previousFilter + (1.0 - rho) * y;
                        }

                        filterOut = y;

                        const auto gain = tva.envelopeGain (layer.gain);
                        amplifierOut = tva.amplified (y, gain, tva.lfoFactor());

                        if (layer.plainGains)
                        {
                            sumLeft += leftGain[i] * amplifierOut;
                            sumRight += rightGain[i] * amplifierOut;
                        }
                        else
                        {
                            const auto [gainLeft, gainRight] = layerGains (i, balance, balanceDepth);
                            sumLeft += gainLeft * amplifierOut;
                            sumRight += gainRight * amplifierOut;
                        }
                    }
                }

                if (silent)
                    advanceLayerLfos (i);

                previousOut = amplifierOut;
                previousFilter = filterOut;
            }

            addToOutput (sumLeft, sumRight, left + k, right != nullptr ? right + k : nullptr);
        }
    }
    else
    {
        for (int start = 0; start < numSamples; start += VCO::maxChunkSamples)
            renderChunk (left + start, right != nullptr ? right + start : nullptr,
                         std::min (VCO::maxChunkSamples, numSamples - start), nyquist, blockActive);
    }

    for (size_t i = 0; i < (size_t) numLayers; ++i)
        if (layerActive[i])
            tvfModules[i]->resetIfNonFinite();

    const auto fadeUnfinished = fadeStep <= 0.0 || fadeLevel != 0.0;

    if (! (blockActive && fadeUnfinished))
        freeVoice();
}

bool SynthVoice::anyLayerGliding() const noexcept
{
    for (size_t i = 0; i < (size_t) numLayers; ++i)
        if (layerActive[i] && pitchModules[i]->glideCountdown > 0)
            return true;

    return false;
}

bool SynthVoice::anyLayerReadsManyTables() const noexcept
{
    // Measured: from three table reads per sample on, an oscillator's reads
    // cost more than the module-by-module bookkeeping saves on them; below
    // that, sample by sample is the faster form (by up to a fifth with four
    // light layers).
    for (size_t i = 0; i < (size_t) numLayers; ++i)
        if (layerActive[i] && vcoModules[i]->tableReadsPerSample() >= 3)
            return true;

    return false;
}

// Module by module over a run of samples, layer after layer: first every
// sample's pitch, oscillator phases and cutoff (the oscillator asking for its
// table lines), then the oscillator's table reads, then every sample's
// signal through filter and amplifier into the mix. Each module sees the
// same calls in the same order as sample by sample, and the next layer's FM
// and ring modulation read this layer's outputs from the run, so the result
// is the same to the bit. The table lines have arrived by the time they are
// read, and no tan() stands in the filter's way. The amplifier's envelope
// and LFO step in the last pass: each filter sample waits on the one before,
// and the amplifier's work fills that wait instead of adding to the first
// pass. Before all that, the steady LFOs of every layer step side by side
// for the whole run, and the modules take their values from there.
void SynthVoice::renderChunk (float* left, float* right, int numSamples, double nyquist, bool& blockActive) noexcept
{
    static_assert (TVF::maxChunkSamples == VCO::maxChunkSamples);
    constexpr auto maxSamples = (size_t) VCO::maxChunkSamples;
    const auto count = (size_t) std::min (numSamples, VCO::maxChunkSamples);

    std::array<double, maxSamples> balance, balanceDepth;
    std::array<double, maxSamples> sumLeft {}, sumRight {}, previousOut {}, previousFilter {};
    std::array<bool, maxSamples> silent;
    VCO::Chunk oscillator;
    TVF::Chunk filter;
    LfoLanes lfoLanes;

    for (size_t k = 0; k < count; ++k)
    {
        balance[k] = balanceLfo->lfoValue();
        balanceDepth[k] = balanceDepthRamp.next();
    }

    // The steady LFOs of the layers that sound step side by side for the
    // whole run, four per layer: the pitch's, the oscillator's when it moves
    // the pulse (the only thing it moves), the filter's and the amplifier's.
    static_assert (LfoLanes::laneCount == 4 * numLayers);
    std::array<LFOModulated*, LfoLanes::laneCount> steadyLfos {};

    for (size_t i = 0; i < (size_t) numLayers; ++i)
    {
        if (! layerActive[i] || ! noteInRange (i))
            continue;

        const auto steady = [] (LFOModulated& module, bool used = true) { return used && module.lfoSteady ? &module : nullptr; };
        steadyLfos[4 * i] = steady (*pitchModules[i]);
        steadyLfos[4 * i + 1] = steady (*vcoModules[i], vcoModules[i]->pulseGain != 0.0);
        steadyLfos[4 * i + 2] = steady (*tvfModules[i]);
        steadyLfos[4 * i + 3] = steady (*tvaModules[i]);
    }

    lfoLanes.start (steadyLfos, (int) count);
    auto previousActive = false;

    for (size_t i = 0; i < (size_t) numLayers; ++i)
    {
        if (! layerActive[i])
        {
            previousActive = false;
            continue;
        }

        auto& pitch = *pitchModules[i];
        auto& vco = *vcoModules[i];
        auto& tvf = *tvfModules[i];
        auto& tva = *tvaModules[i];

        const auto modulated = i > 0 && previousActive;

        if (! noteInRange (i))
        {
            for (size_t k = 0; k < count; ++k)
            {
                advanceLayerLfos (i);
                previousOut[k] = previousFilter[k] = 0.0;
            }

            previousActive = true;
            continue;
        }

        const auto pitchLane = (int) i * 4, vcoLane = pitchLane + 1, tvfLane = pitchLane + 2, tvaLane = pitchLane + 3;

        // Pitch; the oscillator's phases and table lines; the filter's cutoff.
        tvf.startChunk (filter);

        for (size_t k = 0; k < count; ++k)
        {
            const auto laneFactor = [&lfoLanes, k] (int l) { return [&lfoLanes, l, k] { return 1.0 + lfoLanes.value (l, (int) k); }; };
            const auto semitones = lfoLanes.holds (pitchLane) ? pitch.nextSemitones (lfoLanes.value (pitchLane, (int) k))
                                                              : pitch.nextSemitones();
            auto frequency = layerFrequencyHz (i, semitones);

            if (modulated)
                frequency += previousOut[k] * fmDepth[i - 1];

            // A sample at or above half the rate is silent: its modules' LFOs
            // move on without counting the sample, and the pitch's LFO takes
            // a second step.
            silent[k] = frequency >= nyquist;

            if (silent[k])
            {
                lfoLanes.release (pitchLane, (int) k);
                pitch.advanceLfo (1.0);

                for (const auto l : { vcoLane, tvfLane, tvaLane })
                    lfoLanes.uncount (l);

                vco.skipSample (oscillator, (int) k, lfoLanes.holds (vcoLane));
                tvf.skipSample (filter, (int) k, lfoLanes.holds (tvfLane));
            }
            else
            {
                if (lfoLanes.holds (vcoLane))
                    vco.prepareSample (oscillator, (int) k, frequency, laneFactor (vcoLane));
                else
                    vco.prepareSample (oscillator, (int) k, frequency);

                if (lfoLanes.holds (tvfLane))
                    tvf.prepareSample (filter, (int) k, laneFactor (tvfLane));
                else
                    tvf.prepareSample (filter, (int) k);
            }
        }

        tvf.finishChunk (filter, (int) count);
        vco.readChunk (oscillator, (int) count);

        // The oscillator's output through filter and amplifier into the mix.
        // An amplifier envelope that holds its sustain for the whole run is
        // asked for its gain once (a run never contains a note event).
        TimeVariant::CallGain callGain { tva.envelopeGainHolds() };

        for (size_t k = 0; k < count; ++k)
        {
            auto amplifierOut = 0.0, filterOut = 0.0;

            if (! blockActive)
                blockActive = tva.isActive();

            if (silent[k])
            {
                if (! lfoLanes.holds (tvaLane))
                    tva.advanceLfo (1.0);
            }
            else
            {
                auto y = tvf.filterSample (filter, (int) k, vco.mixSample (oscillator, (int) k));

                if (modulated)
                {
                    const auto rho = ringDepth[i - 1];
                    y = rho * y * previousFilter[k] + (1.0 - rho) * y;
                }

                filterOut = y;

                const auto gain = tva.envelopeGain (callGain);
                const auto lfoFactor = lfoLanes.holds (tvaLane) ? 1.0 + lfoLanes.value (tvaLane, (int) k) : tva.lfoFactor();
                amplifierOut = tva.amplified (y, gain, lfoFactor);

                const auto [gainLeft, gainRight] = layerGains (i, balance[k], balanceDepth[k]);
                sumLeft[k] += gainLeft * amplifierOut;
                sumRight[k] += gainRight * amplifierOut;
            }

            previousOut[k] = amplifierOut;
            previousFilter[k] = filterOut;
        }

        previousActive = true;
    }

    lfoLanes.finish();

    for (size_t k = 0; k < count; ++k)
        addToOutput (sumLeft[k], sumRight[k], left + k, right != nullptr ? right + k : nullptr);
}
