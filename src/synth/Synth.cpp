#include "Synth.h"
#include "SynthVoice.h"
#include "dsp/Chorus.h"
#include "dsp/Metronome.h"
#include "dsp/StereoDelay.h"
#include "parameters/SynthParameters.h"
#include "processor/TrivakII.h"

#include <cmath>

namespace
{
    // JUCE's reverb doubles the dry level it is given: half of 1 - mix is
    // heard as 1 - mix, which at mix 0 is the level of the bypassed signal.
    float reverbDryLevel (float mix) noexcept
    {
        return 0.5f * (1.0f - mix);
    }
}

template <typename Unit>
bool Synth::EffectPair<Unit>::isIdle() const noexcept
{
    return fadeCount <= 0.0 && pending == 0 && units[(size_t) active]->wetGain == 0.0;
}

template <typename Unit>
void Synth::EffectPair<Unit>::prepare (double rate)
{
    const juce::ScopedLock sl (lock);
    sampleRate = rate;
    fadeLength = rate * 100.0 * 0.001;

    for (auto& unit : units)
        unit->prepare (rate);

    pending = 0;
    active = 0;
    fadeCount = 0.0;
}

template <typename Unit>
void Synth::EffectPair<Unit>::update()
{
    const juce::ScopedLock sl (lock);

    if (! units[(size_t) active]->updateMix())
        pending = (int) (sampleRate * 0.1);
}

template <typename Unit>
void Synth::EffectPair<Unit>::process (double& left, double& right) noexcept
{
    if (isIdle())
        return;

    if (pending != 0 && fadeCount <= 0.0)
    {
        // The deferred full update goes to the unit not heard; only if its
        // structure changed does it need to be faded in.
        if (--pending == 0)
        {
            auto& heard = *units[(size_t) active];
            auto& other = *units[(size_t) (1 - active)];

            if (other.update())
            {
                fadeCount = fadeLength;
            }
            else if (heard.differsFrom (other))
            {
                // The settings went back to those the other unit still has:
                // fade over to it too (its lines start afresh, as after a
                // change), rather than change the heard unit in one sample,
                // which would cut a delay's echoes.
                other.restart();
                fadeCount = fadeLength;
            }
            else
            {
                heard.update();
            }
        }
    }

    if (fadeCount > 0.0)
    {
        auto a = left, b = right, c = left, d = right;
        units[(size_t) active]->process (a, b);
        units[(size_t) (1 - active)]->process (c, d);

        const auto h = fadeCount / fadeLength;
        left = (1.0 - h) * c + h * a;
        right = (1.0 - h) * d + h * b;

        fadeCount -= 1.0;

        if (fadeCount <= 0.0)
            active = 1 - active;
    }
    else
    {
        units[(size_t) active]->process (left, right);
    }
}

template struct Synth::EffectPair<Chorus>;
template struct Synth::EffectPair<StereoDelay>;

//==============================================================================
Synth::Synth (TrivakII& owner, SynthParameters& group)
    : synthGroup (&group), processor (owner)
{
    heldNotes.reserve (maxHeldNotes);
    glideSources.reserve (maxHeldNotes);

    for (auto& unit : chorus.units)
        unit = std::make_unique<Chorus> (group);

    for (auto& unit : delay.units)
        unit = std::make_unique<StereoDelay> (group);

    metronome = std::make_unique<Metronome>();

    // The effects are ready before the host prepares anything, so a block
    // rendered before prepareToPlay passes through them safely.
    setCurrentPlaybackSampleRate (44100.0);
}

Synth::~Synth() = default;

void Synth::append (std::vector<HeldNote>& list, const HeldNote& entry)
{
    if (list.size() >= maxHeldNotes)
        list.erase (list.begin());

    list.push_back (entry);
}

void Synth::removeNote (std::vector<HeldNote>& list, int note, int channel)
{
    list.erase (std::remove_if (list.begin(), list.end(),
                                [=] (const HeldNote& h) { return h.note == note && h.channel == channel; }),
                list.end());
}

void Synth::removeChannel (std::vector<HeldNote>& list, int channel)
{
    list.erase (std::remove_if (list.begin(), list.end(), [=] (const HeldNote& h) { return h.channel == channel; }),
                list.end());
}

void Synth::removeEntriesOf (std::vector<HeldNote>& list, const SynthVoice* voice)
{
    const auto first = std::find_if (list.begin(), list.end(), [voice] (const HeldNote& h) { return h.voice == voice; });

    if (first != list.end())
        removeNote (list, first->note, first->channel);
}

//==============================================================================
void Synth::noteOn (int midiChannel, int midiNoteNumber, float velocity)
{
    const juce::ScopedLock sl (renderLock);

    for (auto* sound : sounds)
    {
        if (! sound->appliesToNote (midiNoteNumber) || ! sound->appliesToChannel (midiChannel))
            continue;

        const auto monoMode = polyMode == mono || polyMode == monoLegato;

        for (auto* v : voices)
        {
            auto* voice = static_cast<SynthVoice*> (v);
            auto cut = false;

            switch (polyMode)
            {
                case poly:        cut = voice->getCurrentlyPlayingNote() == midiNoteNumber; break;
                case mono:        cut = voice->isVoiceActive(); break;
                case monoLegato:  cut = voice->isVoiceActive() && monoVoice != nullptr && ! monoVoice->noteHeld; break;
                default:          break;
            }

            if (! cut)
                continue;

            voice->startFade();

            if (monoMode)
                monoVoice = findVoiceForNote (sound, midiChannel, midiNoteNumber, isNoteStealingEnabled());

            removeEntriesOf (glideSources, voice);
            removeEntriesOf (heldNotes, voice);
        }

        SynthVoice* chosen = nullptr;

        if (polyMode == monoLegato && monoVoice != nullptr && monoVoice->noteHeld)
        {
            chosen = monoVoice;
            chosen->changeNoteLegato (midiNoteNumber);
            startVoice (chosen, sound, midiChannel, midiNoteNumber, velocity);
        }
        else
        {
            chosen = monoMode ? monoVoice : findVoiceForNote (sound, midiChannel, midiNoteNumber, isNoteStealingEnabled());

            if (chosen != nullptr)
                startVoice (chosen, sound, midiChannel, midiNoteNumber, velocity);
        }

        const HeldNote entry { midiNoteNumber, midiChannel, velocity, chosen };
        append (heldNotes, entry);
        append (glideSources, entry);
    }
}

SynthVoice* Synth::findVoiceForNote (juce::SynthesiserSound* sound, int midiChannel, int midiNoteNumber, bool stealIfNoneAvailable)
{
    const juce::ScopedLock sl (renderLock);

    SynthVoice* freeVoice = nullptr;

    for (auto* v : voices)
        if (! v->isVoiceActive() && v->canPlaySound (sound))
            freeVoice = static_cast<SynthVoice*> (v);

    if (freeVoice == nullptr)
        return stealIfNoneAvailable ? static_cast<SynthVoice*> (findVoiceToSteal (sound, midiChannel, midiNoteNumber))
                                    : nullptr;

    // An unused held note on this channel, oldest first.
    for (auto it = glideSources.begin(); it != glideSources.end(); ++it)
    {
        if (it->channel == midiChannel && it->voice != nullptr)
        {
            freeVoice->takeGlideFrom (*it->voice);
            glideSources.erase (it);
            return freeVoice;
        }
    }

    // Otherwise the newest held note; the older ones become unused sources again.
    SynthVoice* source = nullptr;

    for (auto it = heldNotes.rbegin(); it != heldNotes.rend(); ++it)
    {
        if (it->channel != midiChannel || it->voice == nullptr)
            continue;

        if (source == nullptr)
            source = it->voice;
        else
            append (glideSources, *it);
    }

    if (source != nullptr)
        freeVoice->takeGlideFrom (*source);
    else
        freeVoice->clearGlide();

    return freeVoice;
}

void Synth::noteOff (int midiChannel, int midiNoteNumber, float velocity, bool allowTailOff)
{
    const juce::ScopedLock sl (renderLock);

    removeNote (heldNotes, midiNoteNumber, midiChannel);
    removeNote (glideSources, midiNoteNumber, midiChannel);

    if (polyMode != monoLegato)
    {
        juce::Synthesiser::noteOff (midiChannel, midiNoteNumber, velocity, allowTailOff);
        return;
    }

    for (auto it = heldNotes.rbegin(); it != heldNotes.rend(); ++it)
    {
        if (it->channel == midiChannel)
        {
            // Back to the newest key still held, legato. Copied first: noteOn changes the list.
            const auto held = *it;
            noteOn (held.channel, held.note, held.velocity);
            return;
        }
    }

    if (monoVoice != nullptr)
        monoVoice->stopNote (velocity, true);
}

void Synth::removeAllVoices()
{
    {
        const juce::ScopedLock sl (renderLock);
        heldNotes.clear();
        glideSources.clear();
        monoVoice = nullptr;
    }

    clearVoices();
}

void Synth::handleMidiEvent (const juce::MidiMessage& message)
{
    // All notes off and all sound off end the channel's notes for good: their
    // key releases may never come, so a later note-off in "Mono legato" must
    // not return to one of them.
    if (message.isAllNotesOff() || message.isAllSoundOff())
    {
        const juce::ScopedLock sl (renderLock);
        removeChannel (heldNotes, message.getChannel());
        removeChannel (glideSources, message.getChannel());
    }

    // "All sound off" asks for silence now, not for a release that may ring
    // for seconds: the voices stop without tail-off, which fades each note
    // out over 2 ms. "All notes off" still releases them.
    if (message.isAllSoundOff())
    {
        allNotesOff (message.getChannel(), false);
        return;
    }

    juce::Synthesiser::handleMidiEvent (message);
}

void Synth::handleController (int, int controllerNumber, int controllerValue)
{
    // No pedal logic: controller 64 only reaches the voices as a value.
    const juce::ScopedLock sl (renderLock);

    for (auto* voice : voices)
        voice->controllerMoved (controllerNumber, controllerValue);
}

void Synth::handleProgramChange (int, int programNumber)
{
    // Applies a sound that the program list read ahead of time.
    processor.setCurrentProgram (programNumber);
}

void Synth::setCurrentPlaybackSampleRate (double rate)
{
    juce::Synthesiser::setCurrentPlaybackSampleRate (rate);

    // The effects work at the rate rounded to float.
    const auto r = (double) (float) rate;

    chorus.prepare (r);
    delay.prepare (r);

    // The reverb's gains start where a bypassed reverb stands, dry 1 and wet
    // 0, and ramp from there to its settings when it first runs.
    const auto settings = reverb.getParameters();
    auto bypassed = settings;
    bypassed.wetLevel = 0.0f;
    bypassed.dryLevel = reverbDryLevel (0.0f);
    reverb.setParameters (bypassed);
    reverb.setSampleRate (rate);
    reverb.setParameters (settings);
    reverbTailSamples = 0;

    metronome->prepare (rate);
}

void Synth::updateParameters()
{
    auto& g = *synthGroup;
    auto startAutoset = false;

    {
        const juce::ScopedLock sl (renderLock);

        chorus.update();
        delay.update();

        const auto reverbMix = g.reverbMix->get();
        reverbOn = reverbMix > 0.0f;

        juce::Reverb::Parameters reverbParameters;
        reverbParameters.roomSize = g.reverbSize->get();
        reverbParameters.damping = g.reverbDamping->get();
        reverbParameters.wetLevel = reverbMix;
        reverbParameters.dryLevel = reverbDryLevel (reverbMix);
        reverbParameters.width = g.reverbWidth->get();
        reverbParameters.freezeMode = 0.0f;
        reverb.setParameters (reverbParameters);

        // Once the mix returns to 0, the reverb runs on until its gains have
        // ramped (over 10 ms) to the bypassed levels, so its tail fades out
        // instead of stopping in one sample.
        if (reverbOn)
            reverbTailSamples = (int) std::ceil (0.01 * getSampleRate()) + 1;

        outputGain = (double) g.gain->get();

        if (g.autosetGain->get() && ! autosetOn)
        {
            // Autoset starts from the loudest gain and lets the peak rule lower it.
            outputGain = 1.5;
            autosetOn = true;
            startAutoset = true;
        }
        else
        {
            autosetOn = g.autosetGain->get();
        }

        const auto mode = g.polyMode->getIndex();

        if (mode != polyMode)
        {
            // The notes end at the start of the next block, on the audio
            // thread: here, inside a parameter's listener call, taking JUCE's
            // synthesiser lock could deadlock with a block that is loading a
            // sound and notifying this very parameter.
            polyMode = mode;
            heldNotes.clear();
            allNotesOffPending = true;
        }

        metronomeOn = g.metronomOn->get();
        metronome->setTempo ((double) g.tempoBpm->get());
    }

    // Outside renderLock: the gain's listeners come back in here.
    if (startAutoset)
        g.gain->setValueNotifyingHost (g.gain->convertTo0to1 (1.5f));
}

void Synth::endNotesIfModeChanged()
{
    if (allNotesOffPending.exchange (false))
        allNotesOff (0, true);
}

//==============================================================================
void Synth::renderVoices (juce::AudioBuffer<float>& buffer, int startSample, int numSamples)
{
    juce::Synthesiser::renderVoices (buffer, startSample, numSamples);

    const juce::ScopedLock sl (renderLock);

    auto* left = buffer.getWritePointer (0, startSample);
    auto* right = buffer.getWritePointer (buffer.getNumChannels() > 1 ? 1 : 0, startSample);

    {
        const juce::ScopedLock cl (chorus.lock);
        const juce::ScopedLock dl (delay.lock);

        for (int k = 0; k < numSamples; ++k)
        {
            auto l = (double) left[k], r = (double) right[k];
            chorus.process (l, r);
            delay.process (l, r);
            left[k] = (float) (l * outputGain);
            right[k] = (float) (r * outputGain);
        }
    }

    if (reverbOn || reverbTailSamples > 0)
    {
        reverb.processStereo (left, right, numSamples);

        if (! reverbOn)
        {
            reverbTailSamples -= numSamples;

            // Bypassed from here on; a later mix starts from an empty reverb
            // rather than from the frozen end of this tail.
            if (reverbTailSamples <= 0)
            {
                reverbTailSamples = 0;
                reverb.reset();
            }
        }
    }

    if (metronomeOn)
        metronome->process (buffer, startSample, numSamples);

    if (autosetOn)
    {
        const auto peak = (double) buffer.getMagnitude (startSample, numSamples);

        if (peak > 1.0)
        {
            outputGain = 0.9 / peak * outputGain;
            const auto newGain = (float) outputGain;

            // The parameter's listener comes back into updateParameters.
            const juce::ScopedUnlock unlock (renderLock);
            synthGroup->gain->setValueNotifyingHost (synthGroup->gain->convertTo0to1 (newGain));
        }
    }
}
