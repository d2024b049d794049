#include "TrivakII.h"
#include "parameters/PitchParameters.h"
#include "parameters/SingleParameterLinker.h"
#include "parameters/SynthParameters.h"
#include "parameters/TVAParameters.h"
#include "parameters/TVFParameters.h"
#include "parameters/VCOParameters.h"
#include "synth/Synth.h"
#include "synth/SynthSound.h"
#include "synth/SynthVoice.h"

#include "EditorRequests.h"
#include "editor/TrivakIIAudioProcessorEditor.h"

#include <cmath>

TrivakII::TrivakII()
    : juce::AudioProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      valueTreeState (std::make_unique<juce::AudioProcessorValueTreeState> (*this, nullptr))
{
    // Groups number themselves in creation order, and a voice builds its
    // modules in the same order: group n addresses module n of every voice.
    Trivak1Parameters::resetInstanceCounters();

    synthGroup = std::make_unique<SynthParameters> ("Synth", *this);
    allGroups.push_back (synthGroup.get());

    synth = std::make_unique<Synth> (*this, *synthGroup);
    synth->addSound (new SynthSound());

    for (int i = 0; i < 4; ++i)
    {
        const auto digit = juce::String (i);

        pitchGroups.push_back (std::make_unique<PitchParameters> ("PITCH" + digit, *this));
        allGroups.push_back (pitchGroups.back().get());
        timeVariantGroups.push_back (pitchGroups.back().get());

        vcoGroups.push_back (std::make_unique<VCOParameters> ("VCO" + digit, *this));
        allGroups.push_back (vcoGroups.back().get());

        tvfGroups.push_back (std::make_unique<TVFParameters> ("TVF" + digit, *this));
        allGroups.push_back (tvfGroups.back().get());
        timeVariantGroups.push_back (tvfGroups.back().get());

        tvaGroups.push_back (std::make_unique<TVAParameters> ("TVA" + digit, *this));
        allGroups.push_back (tvaGroups.back().get());
        timeVariantGroups.push_back (tvaGroups.back().get());
    }

    // The parameters exist by now, so their tree children are made under this type.
    valueTreeState->state = juce::ValueTree ("Trivak");
}

TrivakII::~TrivakII()
{
    // Linkers listen to parameters that the value-tree state owns; the voices
    // are read by the groups. Tear down in the reverse order of building.
    for (auto& group : linkGroups)
        group.clear();

    {
        const juce::ScopedLock sl (voiceListLock);
        voices.clear();
    }

    synth.reset();
}

//==============================================================================
const juce::String TrivakII::getName() const { return "TRIVAK II"; }
double TrivakII::getTailLengthSeconds() const { return 0.0; }
bool TrivakII::acceptsMidi() const { return true; }
bool TrivakII::producesMidi() const { return false; }
bool TrivakII::isMidiEffect() const { return false; }
bool TrivakII::hasEditor() const { return true; }
int TrivakII::getNumPrograms() { return numPrograms; }
int TrivakII::getCurrentProgram() { return currentProgram; }
void TrivakII::changeProgramName (int, const juce::String&) {}
void TrivakII::releaseResources() {}

juce::AudioProcessorEditor* TrivakII::createEditor()
{
    return new TrivakIIAudioProcessorEditor (*this);
}

bool TrivakII::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto output = layouts.getMainOutputChannelSet();
    return output == juce::AudioChannelSet::mono() || output == juce::AudioChannelSet::stereo();
}

const juce::String TrivakII::getProgramName (int index)
{
    const auto names = getFileNames();
    return juce::isPositiveAndBelow (index, names.size()) ? names[index] : juce::String();
}

juce::String TrivakII::getCurrentFile() const
{
    const juce::ScopedLock pl (programLock);
    return currentFile;
}

juce::StringArray TrivakII::getFileNames() const
{
    juce::StringArray paths;

    {
        const juce::ScopedLock pl (programLock);
        paths = fileList;
    }

    juce::StringArray names;

    for (const auto& path : paths)
    {
        auto name = path.fromLastOccurrenceOf ("/", false, false).fromLastOccurrenceOf ("\\", false, false);

        if (name.containsChar ('.'))
            name = name.upToLastOccurrenceOf (".", false, false);

        names.add (name);
    }

    return names;
}

//==============================================================================
void TrivakII::prepareToPlay (double requestedRate, int maximumBlockSize)
{
    // Every table and buffer is sized by the rate: a host's nonsense is
    // clamped to what audio hardware offers.
    const auto sampleRate = std::isfinite (requestedRate) ? juce::jlimit (8000.0, 768000.0, requestedRate) : 44100.0;

    {
        const juce::ScopedLock sl (stateLock);

        // Nobody may walk the old voices while the synthesiser deletes them.
        {
            const juce::ScopedLock vl (voiceListLock);
            voices.clear();
        }

        synth->removeAllVoices();
        synth->setCurrentPlaybackSampleRate (sampleRate);
        synth->setNoteStealingEnabled (true);

        std::vector<SynthVoice*> fresh;

        for (int i = 0; i < numVoices; ++i)
        {
            auto* voice = new SynthVoice (sampleRate, *this);
            synth->addVoice (voice);
            fresh.push_back (voice);
        }

        {
            const juce::ScopedLock vl (voiceListLock);
            voices = std::move (fresh);
        }

        synth->setMonoVoice (voices.front());

        // A mono output gets the stereo pair mixed down; the pair is rendered here.
        monoScratch.setSize (2, juce::jmax (1, maximumBlockSize), false, true, true);
        monoMidi.ensureSize (4096);
    }

    // The new voices take every setting straight from the parameters, not
    // through the parameters' notifications: those also reach the host's
    // wrapper, which would take them for edits made by the plug-in and
    // could hand the old values back after the host has restored its state.
    refreshEngine();
    modified = false;
    requestEditor (EditorRequest::updateFileName);
    takeTempoFromHost (true);
}

void TrivakII::takeTempoFromHost (bool alsoLockEditor)
{
    auto* head = getPlayHead();

    if (head == nullptr)
        return;

    const auto position = head->getPosition();

    if (! position.hasValue())
        return;

    const auto bpm = position->getBpm();

    // A tempo that is no number, infinite or beyond a float counts as none.
    if (! bpm.hasValue() || ! std::isfinite (*bpm) || (*bpm > 0.0 && ! isUsableTempo (*bpm)))
        return;

    if (alsoLockEditor)
    {
        requestEditor (EditorRequest::lockTempoToHost);

        if (*bpm > 0.0)
        {
            hostTempo = 0.0;
            tempoFromHost = true;
            setTempo (*bpm);
        }
    }
    else if (*bpm != hostTempo && *bpm > 0.0)
    {
        tempoFromHost = true;
        setTempo (*bpm);
    }
}

thread_local bool TrivakII::renderingOnThisThread = false;
thread_local bool TrivakII::engineAlreadyCurrent = false;

void TrivakII::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    juce::ScopedNoDenormals noDenormals;

    // No lock is taken for the block: state changes on other threads reach
    // the voices through their own short locks, and program changes met here
    // apply values prepared in memory.
    const juce::ScopedValueSetter<bool> rendering (renderingOnThisThread, true);
    const juce::ScopeGuard noteBlockEnd { [this] { lastBlockEndMs = juce::Time::getMillisecondCounterHiRes(); } };

    // Hosts may hand over output buffers that still hold garbage; the voices
    // and effects add into the buffer, so it must start silent.
    buffer.clear();

    if (auto* state = handover.pending.exchange (nullptr))
    {
        stopSoundingNotes();
        applyValuesWhileRendering (*state, handover.withTempoAndMetronome);
        ++statesAppliedBetweenBlocks;
        handover.applied.signal();
    }

    if (const auto program = deferredProgram.exchange (-1); program >= 0)
        applyProgramWhileRendering (program);

    takeTempoFromHost (false);
    synth->endNotesIfModeChanged();

    const auto numSamples = buffer.getNumSamples();

    if (buffer.getNumChannels() >= 2)
    {
        synth->renderNextBlock (buffer, midi, 0, numSamples);
        return;
    }

    if (buffer.getNumChannels() == 0 || numSamples == 0 || monoScratch.getNumSamples() == 0)
        return;

    // Mono output: render the stereo pair in pieces the scratch buffer
    // holds, each with its share of the MIDI, and mix both sides down.
    const auto chunk = monoScratch.getNumSamples();

    for (int start = 0; start < numSamples; start += chunk)
    {
        const auto length = juce::jmin (chunk, numSamples - start);
        juce::AudioBuffer<float> pair (monoScratch.getArrayOfWritePointers(), 2, length);
        pair.clear();

        if (start == 0 && length == numSamples)
        {
            synth->renderNextBlock (pair, midi, 0, length);
        }
        else
        {
            monoMidi.clear();
            monoMidi.addEvents (midi, start, length, -start);
            synth->renderNextBlock (pair, monoMidi, 0, length);
        }

        auto* out = buffer.getWritePointer (0, start);
        const auto* left = pair.getReadPointer (0);
        const auto* right = pair.getReadPointer (1);

        for (int i = 0; i < length; ++i)
            out[i] = 0.5f * (left[i] + right[i]);
    }
}

//==============================================================================
bool TrivakII::isUsableTempo (double bpm) noexcept
{
    // The groups keep the tempo as a float; an infinite one (or one beyond a
    // float) would give synced LFOs infinite rates and every voice NaN output.
    return bpm > 0.0 && bpm <= (double) std::numeric_limits<float>::max();
}

void TrivakII::setTempo (double bpm)
{
    {
        // Its own lock, not stateLock: this runs inside the "Tempo"
        // parameter's listener call, which holds that parameter's listener
        // lock, while the audio thread may hold stateLock and be notifying
        // the same parameter (a program change loading a sound).
        const juce::ScopedLock sl (tempoLock);

        if (bpm == hostTempo || ! isUsableTempo (bpm))
            return;

        hostTempo = bpm;

        for (auto* group : allGroups)
        {
            if (group->tempo.load() == (float) bpm)
                continue;

            group->tempo = (float) bpm;

            if (group->sync->get())
                forEachVoice ([group] (SynthVoice& voice) { voice.refreshLfo (group->lfoIndex); });
        }
    }

    // Notified outside the lock, for the same reason.
    showTempo (bpm);
}

void TrivakII::showTempo (double bpm)
{
    // Only when the parameter really moves, so that a host is never told of
    // a change that did not happen (it could hand that value back after
    // restoring a state).
    auto& tempoParameter = *synthGroup->tempoBpm;
    const auto normalisedTempo = tempoParameter.convertTo0to1 ((float) bpm);

    if (tempoParameter.get() != tempoParameter.convertFrom0to1 (normalisedTempo))
        tempoParameter.setValueNotifyingHost (normalisedTempo);
}

void TrivakII::setCurrentProgram (int index)
{
    // A MIDI program change arrives inside a block, on the audio thread.
    if (renderingOnThisThread)
    {
        applyProgramWhileRendering (index);
        return;
    }

    PreparedState sound;
    juce::String path;

    {
        const juce::ScopedLock pl (programLock);

        if (! juce::isPositiveAndBelow (index, juce::jmin (fileList.size(), (int) programSounds.size()))
            || index == currentProgram)
            return;

        sound = programSounds[(size_t) index];
        path = fileList[index];
    }

    // A file that could not be read, holds no sound or has vanished since
    // the list was read changes nothing. (Off the audio thread a look at the
    // disk costs nothing; inside a block the list as read is what plays.)
    if (! sound.isSound || ! juce::File (path).existsAsFile())
        return;

    {
        // Applied here, like automation, not handed to the audio thread: a
        // host switching programs while playing measured its worst blocks at
        // 1.2-1.5 ms that way, against 0.2-0.3 ms from here.
        const juce::ScopedLock sl (stateLock);
        applyState (sound, false, false);

        const juce::ScopedLock pl (programLock);
        currentFile = path;
        currentProgram = index;
    }

    requestEditor (EditorRequest::refreshFileList);
}

void TrivakII::applyProgramWhileRendering (int index)
{
    const juce::ScopedTryLock pl (programLock);

    if (! pl.isLocked())
    {
        deferredProgram = index;
        return;
    }

    if (! juce::isPositiveAndBelow (index, juce::jmin (fileList.size(), (int) programSounds.size()))
        || index == currentProgram)
        return;

    const auto& sound = programSounds[(size_t) index];

    if (! sound.isSound)
        return;

    stopSoundingNotes();
    applyValuesWhileRendering (sound, false);

    currentFile = fileList[index];
    currentProgram = index;
    modified = false;

    {
        const juce::SpinLock::ScopedLockType rl (programReplay.lock);
        programReplay.path = currentFile;
    }

    programReplay.triggerAsyncUpdate();
}

void TrivakII::applyValuesWhileRendering (const PreparedState& prepared, bool withTempoAndMetronome)
{
    // A load switches the automatic gain off and sets the balance LFO's
    // depth to 1, as on the message thread.
    const auto& parameters = getParameters();
    const auto& g = *synthGroup;
    const auto tempoIndex = g.tempoBpm->getParameterIndex();
    const auto metronomeIndex = g.metronomOn->getParameterIndex();

    for (int i = 0; i < parameters.size() && i < (int) prepared.values.size(); ++i)
        if (! std::isnan (prepared.values[(size_t) i])
            && (withTempoAndMetronome || (i != tempoIndex && i != metronomeIndex)))
            parameters[i]->setValue (prepared.values[(size_t) i]);

    static_cast<juce::AudioProcessorParameter&> (*g.autosetGain).setValue (0.0f);
    static_cast<juce::AudioProcessorParameter&> (*g.depth).setValue (g.depth->convertTo0to1 (1.0f));

    // A host state's own tempo reaches the groups (their synced LFOs) as a
    // tempo change does, unless the host supplies the tempo.
    if (withTempoAndMetronome && ! tempoFromHost)
        setTempo ((double) g.tempoBpm->get());

    refreshEngine();
}

bool TrivakII::handToAudioThread (const PreparedState& prepared, bool withTempoAndMetronome)
{
    // A block within the last 100 ms means a device or a host is running
    // us; otherwise nobody would take the values.
    if (renderingOnThisThread || ! prepared.isSound
        || juce::Time::getMillisecondCounterHiRes() - lastBlockEndMs.load() > 100.0)
        return false;

    handover.applied.reset();
    handover.withTempoAndMetronome = withTempoAndMetronome;
    handover.pending = &prepared;

    if (handover.applied.wait (200))
        return true;

    // The audio stopped meanwhile: take the values back, unless the audio
    // thread took them just now, in which case its answer comes at once.
    if (handover.pending.exchange (nullptr) != nullptr)
        return false;

    handover.applied.wait (-1);
    return true;
}

void TrivakII::ProgramReplay::handleAsyncUpdate()
{
    juce::String replayed;

    {
        const juce::SpinLock::ScopedLockType rl (lock);
        std::swap (replayed, path);
    }

    PreparedState sound;

    {
        const juce::ScopedLock pl (processor.programLock);
        const auto index = processor.fileList.indexOf (replayed);

        if (juce::isPositiveAndBelow (index, (int) processor.programSounds.size()))
            sound = processor.programSounds[(size_t) index];
    }

    // The engine plays the sound already; the value tree, the editor, the
    // host and the links learn of it here. Notes started since stay.
    if (sound.isSound)
        processor.applyState (sound, false, true);

    processor.requestEditor (EditorRequest::refreshFileList);
}

void TrivakII::refreshEngine()
{
    for (auto* group : allGroups)
        group->frequency->synced = group->sync->get();

    auto& g = *synthGroup;
    g.chorusFreq->synced = g.chorusSync->get();
    g.delayLeftTime->synced = g.delaySync->get();
    g.delayRightTime->synced = g.delaySync->get();
    g.updateActivity();

    forEachVoice ([] (SynthVoice& voice) { voice.refreshAll(); });
    synth->updateParameters();
}

void TrivakII::stopSoundingNotes()
{
    // Without tail-off, so each voice fades out over 2 ms and is free for
    // the new sound at once.
    synth->allNotesOff (0, false);
}

void TrivakII::keepTempoOfHost()
{
    if (! tempoFromHost)
        return;

    double bpm = 0.0;

    {
        const juce::ScopedLock tl (tempoLock);
        bpm = hostTempo;
    }

    if (isUsableTempo (bpm))
        showTempo (bpm);
}

//==============================================================================
void TrivakII::requestEditor (EditorRequest request)
{
    // Nothing is posted (or allocated) while no editor is open. The closure
    // holds the shared link, not the processor, and looks the editor up again
    // on the message thread, so a closed editor is never touched.
    if (editorLink->get() == nullptr)
        return;

    juce::MessageManager::callAsync ([link = editorLink, request]
    {
        auto* requests = link->get();

        if (requests == nullptr)
            return;

        switch (request)
        {
            case EditorRequest::updateFileName:      requests->updateFileName(); break;
            case EditorRequest::refreshFileList:     requests->refreshFileList(); break;
            case EditorRequest::lockTempoToHost:     requests->lockTempoToHost(); break;
            case EditorRequest::updateVolumeControl: requests->updateVolumeControl(); break;
        }
    });
}

void TrivakII::setEditorScale (float factor)
{
    // On the message thread the window follows at once (the editor's own
    // resizing relies on that to settle). From any other thread, a window
    // must not be resized there: the change is posted instead.
    if (juce::MessageManager::existsAndIsCurrentThread())
    {
        if (auto* requests = editorLink->get())
            requests->applySizeFactor (factor);

        return;
    }

    if (editorLink->get() == nullptr)
        return;

    juce::MessageManager::callAsync ([link = editorLink, factor]
    {
        if (auto* requests = link->get())
            requests->applySizeFactor (factor);
    });
}

SingleParameterLinker& TrivakII::linkerFor (int n, const juce::String& key)
{
    auto& group = linkGroups[(size_t) juce::jlimit (0, (int) linkGroups.size() - 1, n)];
    auto& linker = group[key];

    if (linker == nullptr)
        linker = std::make_unique<SingleParameterLinker>();

    return *linker;
}

SingleParameterLinker* TrivakII::findLinker (int n, const juce::String& key)
{
    if (! juce::isPositiveAndBelow (n, (int) linkGroups.size()))
        return nullptr;

    auto& group = linkGroups[(size_t) n];
    const auto found = group.find (key);
    return found == group.end() ? nullptr : found->second.get();
}

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new TrivakII();
}
