#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <atomic>
#include <memory>
#include <vector>

class TrivakII;
class SynthParameters;
class SynthVoice;
class Chorus;
class StereoDelay;
class Metronome;

// The processor's synthesiser. JUCE's block processing splits each block at
// its MIDI events; this class replaces note-on and note-off with its own
// allocation for the four play modes, picks the held note a new note glides
// from, sends every controller to every voice, turns program changes into
// sound loading, and runs the global effects frame after the voices.
class Synth : public juce::Synthesiser
{
public:
    Synth (TrivakII& processor, SynthParameters& synthGroup);
    ~Synth() override;

    void noteOn (int midiChannel, int midiNoteNumber, float velocity) override;
    void noteOff (int midiChannel, int midiNoteNumber, float velocity, bool allowTailOff) override;
    void handleController (int midiChannel, int controllerNumber, int controllerValue) override;
    void handleProgramChange (int midiChannel, int programNumber) override;
    void setCurrentPlaybackSampleRate (double sampleRate) override;

    // Re-reads the effect, gain, play-mode, metronome and tempo parameters.
    // Runs on whichever thread changed one of them.
    void updateParameters();

    // Called by the processor at the start of each block: a play-mode change
    // ends all notes (with tail-off) here, on the audio thread.
    void endNotesIfModeChanged();

    // The voice search with glide-source selection: the last free voice,
    // which takes its glide state from a held note on the same channel.
    SynthVoice* findVoiceForNote (juce::SynthesiserSound* sound, int midiChannel, int midiNoteNumber, bool stealIfNoneAvailable);

    void setMonoVoice (SynthVoice* voice) noexcept { monoVoice = voice; }

    // Deletes every voice and forgets the notes they held, whose entries
    // would otherwise point at deleted voices.
    void removeAllVoices();

    enum PolyMode { poly = 0, mono = 1, monoLegato = 2, polyRinging = 3 };

    struct HeldNote
    {
        int note = 0, channel = 0;
        float velocity = 0.0f;
        SynthVoice* voice = nullptr;   // the voice that started the note; may be null
    };

    // Held notes, oldest first, and those not yet used as a glide source.
    // Sized once; a stream of note-ons without note-offs drops the oldest.
    std::vector<HeldNote> heldNotes, glideSources;
    static constexpr size_t maxHeldNotes = 256;

    // A chorus or delay as two instances: the one heard, and the one that
    // takes structural changes after 0.1 s of quiet and is faded in over 0.1 s.
    template <typename Unit>
    struct EffectPair
    {
        std::array<std::unique_ptr<Unit>, 2> units;
        int active = 0;
        double fadeCount = 0.0;        // samples left in a crossfade
        double fadeLength = 4410.0;    // 0.1 s
        int pending = 0;               // samples until a deferred full update
        double sampleRate = 44100.0;
        juce::CriticalSection lock;    // guards the units and the members above

        // Both units at a new rate (the effects' float-rounded rate), with
        // no crossfade or deferred update under way. Takes `lock`.
        void prepare (double rate);

        // A mix or feedback change reaches the heard unit at once; anything
        // else waits 0.1 s and then goes to the other unit. Takes `lock`.
        void update();

        // One stereo sample through the pair; the caller holds `lock`.
        void process (double& left, double& right) noexcept;
        bool isIdle() const noexcept;
    };

    EffectPair<Chorus> chorus;
    EffectPair<StereoDelay> delay;
    juce::Reverb reverb;
    double outputGain = 1.0;
    bool autosetOn = false;
    bool reverbOn = false;
    int reverbTailSamples = 0;   // samples the reverb still runs after its mix went to 0
    int polyMode = poly;

    SynthParameters* synthGroup;
    SynthVoice* monoVoice = nullptr;

    std::atomic<bool> allNotesOffPending { false };   // set by updateParameters, taken by the audio thread

    std::unique_ptr<Metronome> metronome;
    bool metronomeOn = false;

    // Serialises note handling, parameter application and the effects frame.
    // Taken after JUCE's own synthesiser lock, before any voice or effect lock.
    juce::CriticalSection renderLock;

protected:
    void renderVoices (juce::AudioBuffer<float>& buffer, int startSample, int numSamples) override;
    using juce::Synthesiser::renderVoices;

    // All-notes-off and all-sound-off forget the channel's held notes;
    // all-sound-off also cuts every note with the 2 ms fade. The rest is JUCE's.
    void handleMidiEvent (const juce::MidiMessage& message) override;

private:
    // Removes, from one list, the first entry of a voice together with every
    // entry of the same note and channel.
    static void removeEntriesOf (std::vector<HeldNote>& list, const SynthVoice* voice);
    static void removeNote (std::vector<HeldNote>& list, int note, int channel);
    static void removeChannel (std::vector<HeldNote>& list, int channel);
    static void append (std::vector<HeldNote>& list, const HeldNote& entry);

    TrivakII& processor;

    JUCE_DECLARE_NON_COPYABLE (Synth)
};
