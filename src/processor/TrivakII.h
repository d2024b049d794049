#pragma once

#include "EditorRequests.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <map>
#include <memory>
#include <vector>

class SynthVoice;
class Synth;
class Trivak1Parameters;
class LFOParameters;
class TimeVariantParameters;
class PitchParameters;
class VCOParameters;
class TVFParameters;
class TVAParameters;
class SynthParameters;
class SingleParameterLinker;

// The plug-in's audio processor: turns MIDI into a stereo signal. It owns
// the parameters (through the value-tree state), the 17 parameter groups,
// the synthesiser with its voices, the program list and the link groups.
//
// Lock order when nested: stateLock, then the synthesiser's own lock, then
// its renderLock, then one voice lock or one effect lock. voiceListLock is
// only ever held around a walk over `voices`, with at most one voice lock
// inside it.
class TrivakII : public juce::AudioProcessor
{
public:
    TrivakII();
    ~TrivakII() override;

    //==============================================================================
    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int maximumBlockSize) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    //==============================================================================
    // Takes the tempo from the host or the "Tempo" parameter: the groups keep
    // the exact value (their synced LFOs follow it), the parameter gets the
    // whole number its range snaps it to. Ignores repeats and tempi that are
    // not usable.
    void setTempo (double bpm);

    // Above zero and within a float: NaN, infinity and nonsense are not.
    static bool isUsableTempo (double bpm) noexcept;

    // The four refreshes the engine may ask of the editor. They are posted to
    // the message thread and find the editor again there, so a closed editor
    // is never touched.
    enum class EditorRequest
    {
        updateFileName,
        refreshFileList,
        lockTempoToHost,
        updateVolumeControl
    };

    void requestEditor (EditorRequest request);

    // The size factor goes to the editor: at once on the message thread,
    // posted from any other.
    void setEditorScale (float factor);

    // The open editor, if any, for the requests above.
    const std::shared_ptr<EditorLink> editorLink = std::make_shared<EditorLink>();

    // True on a thread that replays a state into the value tree and the
    // listeners after the audio thread has already put it into the engine:
    // the groups then leave the voices and the effects alone, so the replay
    // never competes with rendering for their locks.
    static thread_local bool engineAlreadyCurrent;

    // Runs f on every voice, in creation order, while the voice list cannot
    // be rebuilt. f takes the voice's own lock as it needs. Does nothing
    // while the engine is already current (above).
    template <typename Function>
    void forEachVoice (Function&& f)
    {
        if (engineAlreadyCurrent)
            return;

        const juce::ScopedLock sl (voiceListLock);

        for (auto* voice : voices)
            f (*voice);
    }

    // Link group n's linker for a parameter key, created on first use.
    SingleParameterLinker& linkerFor (int n, const juce::String& key);

    // Link group n's linker for a key, or nullptr when there is none.
    SingleParameterLinker* findLinker (int n, const juce::String& key);

    // The program list: the "*.xsnd" files of the current sound's folder,
    // as names without folder and extension.
    juce::StringArray getFileNames() const;

    // The current sound file's full path, or empty; safe on any thread.
    juce::String getCurrentFile() const;

    // The one binary state format of host state and sound files: the
    // parameter tree as XML, with the current file's path when asked.
    void writeState (juce::MemoryBlock& destination, bool withPath);
    void readState (const void* data, size_t sizeInBytes, bool takePath);

    // A state read and checked, ready to apply: what parsing yields, kept
    // apart from applying it so that no lock is held while text is read,
    // and so that the program list can hold its sounds ready in memory.
    struct PreparedState
    {
        std::shared_ptr<const juce::XmlElement> xml;   // null when the bytes held no XML
        bool isSound = false;                          // the XML is our parameter tree
        juce::String lastFilePath;                     // a host state's current file, if any
        std::vector<float> values;                     // normalised, by parameter index; NaN where none is stored
    };

    PreparedState prepareState (const void* data, size_t sizeInBytes) const;

    // Sound files (".xsnd"). The dialog versions run on the message thread
    // and ask for a file; the others do the work and are what tests drive.
    void loadSound();
    void loadSound (const juce::File& file);
    void saveSound();
    void saveSoundAs();
    void saveSoundAs (const juce::File& file);

    // Resets every parameter to its default, with no current file.
    void initSound();
    // Resets the module parameters of one layer (0..3); its mix settings stay.
    void initVoice (int layer);

    // Rebuilds the program list from the current file's folder.
    void scanSoundFolder();

    // Empties all link groups and unlinks every layer.
    void resetAllLinks();
    // Sets the 18 link selectors of one layer back to "-".
    void resetLayerLinks (int layer);

    //==============================================================================
    std::unique_ptr<juce::AudioProcessorValueTreeState> valueTreeState;

    std::vector<SynthVoice*> voices;   // owned by the synthesiser; guarded by voiceListLock
    std::vector<std::unique_ptr<PitchParameters>> pitchGroups;
    std::vector<std::unique_ptr<VCOParameters>> vcoGroups;
    std::vector<std::unique_ptr<TVFParameters>> tvfGroups;
    std::vector<std::unique_ptr<TVAParameters>> tvaGroups;
    std::unique_ptr<SynthParameters> synthGroup;
    std::vector<LFOParameters*> allGroups;               // the 17 groups in creation order
    std::vector<TimeVariantParameters*> timeVariantGroups;

    std::unique_ptr<Synth> synth;

    // The program list with its sounds read and checked, and the current
    // file. Guarded by programLock, which is only ever held for a copy or a
    // swap; the audio thread only tries it.
    juce::StringArray fileList;
    std::vector<PreparedState> programSounds;   // same order as fileList
    juce::String currentFile;
    std::atomic<int> currentProgram { 0 };   // written under programLock, read by hosts on any thread
    juce::CriticalSection programLock;

    // Sounds beyond this many in a folder cannot be reached by a program
    // change and are not read ahead.
    static constexpr int maxPreparedPrograms = 128;

    // Module settings copied by the editor; kept for the processor's life.
    std::map<juce::String, float> clipboard;

    // The editor's edits as undoable steps, at least the last 100; kept here
    // so that closing and reopening the editor keeps them. Only the editor
    // adds steps (message thread): host automation and program changes stay
    // out, a host's own undo covers them.
    juce::UndoManager undoManager { 100000, 100 };

    // The sound differs from its file. Written by whichever thread changes a
    // parameter, read by the editor's title.
    std::atomic<bool> modified { false };

    double hostTempo = 0.0;   // guarded by tempoLock
    juce::CriticalSection tempoLock;   // guards hostTempo and the groups' tempo updates

    // Guards the link groups. Joining and leaving run inside a selector's
    // listener call; a lock of their own keeps them out of stateLock's order.
    juce::CriticalSection linkLock;

    std::array<std::map<juce::String, std::unique_ptr<SingleParameterLinker>>, 8> linkGroups;

    // One state change at a time (restore, load, save, init) among the
    // threads that make them. Rendering never takes it.
    juce::CriticalSection stateLock;

    // Set once the host reports a tempo (audio or message thread); from then
    // on the tempo follows the host. Read by the "Synth" group on any thread.
    std::atomic<bool> tempoFromHost { false };

    static constexpr int numVoices = 16;
    static constexpr int numPrograms = 72;

protected:
    // File errors are the one failure reported to the user: an asynchronous
    // warning box with translated texts.
    virtual void showWarning (const juce::String& title, const juce::String& message);

    // Asks whether an existing file may be replaced; a modal question.
    virtual bool confirmOverwrite (const juce::File& file);

private:
    // Adds an entry with its current value for every parameter that the
    // state's values (NaN where none is stored) leave out.
    void keepValuesOfMissingParameters (juce::XmlElement& root, const std::vector<float>& stored) const;

    // Applies a prepared state on any thread but the audio thread: the
    // resets of a load, the values, the links rebuilt from the restored
    // selectors. engineHasIt when the audio thread has applied the values
    // already (and ended the notes).
    void applyState (const PreparedState& prepared, bool takePath, bool engineHasIt);

    // A program change inside a block: the prepared values go straight into
    // the parameters and the voices, without reading a file or allocating;
    // listeners, links and the host hear of it afterwards on the message
    // thread. While the program list is being swapped, it waits for the next block.
    void applyProgramWhileRendering (int index);

    // Brings every voice, the effects and the derived settings up to the
    // parameters' values at once: for new voices, and after a program change.
    void refreshEngine();

    // On the audio thread, between blocks or events: the prepared values go
    // into the parameters without notifications, then the engine follows.
    // A sound keeps the tempo and the metronome; a host state brings its own.
    void applyValuesWhileRendering (const PreparedState& prepared, bool withTempoAndMetronome);

    // While audio runs, a restore or a load hands its values to the audio
    // thread, which applies them at the start of its next block; returns
    // false when no audio runs (the caller then applies them itself).
    bool handToAudioThread (const PreparedState& prepared, bool withTempoAndMetronome);

    // The sounding notes end, as a sound changes under them.
    void stopSoundingNotes();

    // While the host supplies the tempo, "Tempo" shows it again after a
    // sound or an init has put another one there.
    void keepTempoOfHost();

    static juce::File withSoundExtension (const juce::File& file);

    // Puts a tempo into the "Tempo" parameter (snapped by its range).
    void showTempo (double bpm);

    // Applies a tempo the host's play head reports, if any.
    void takeTempoFromHost (bool alsoLockEditor);

    juce::CriticalSection voiceListLock;
    juce::AudioBuffer<float> monoScratch;
    juce::MidiBuffer monoMidi;

    // A program change the audio thread could not apply (the list was being
    // swapped), tried again at the start of the next block; -1 for none.
    std::atomic<int> deferredProgram { -1 };

    // A restore or load waiting for the next block, and its answer.
    struct StateHandover
    {
        std::atomic<const PreparedState*> pending { nullptr };
        std::atomic<bool> withTempoAndMetronome { false };   // written before pending
        juce::WaitableEvent applied;
    };

    StateHandover handover;

public:
    // How many restores and loads the audio thread has applied between
    // blocks (the rest were applied on their own thread, with no audio running).
    std::atomic<int> statesAppliedBetweenBlocks { 0 };

private:
    std::atomic<double> lastBlockEndMs { -1.0e9 };   // when the last block ended, for the handover

    // After a program change inside a block: the message thread replays the
    // sound into the value tree, the listeners and the links.
    struct ProgramReplay : public juce::AsyncUpdater
    {
        explicit ProgramReplay (TrivakII& p) : processor (p) {}
        void handleAsyncUpdate() override;

        TrivakII& processor;
        juce::SpinLock lock;
        juce::String path;   // guarded by lock
    };

    ProgramReplay programReplay { *this };

    // True on the thread that is inside processBlock.
    static thread_local bool renderingOnThisThread;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TrivakII)
};
