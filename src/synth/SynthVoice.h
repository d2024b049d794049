#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class TrivakII;
class SynthParameters;
class ControllerResponsive;
class LFOModulated;
class TimeVariant;
class Pitch;
class VCO;
class TVF;
class TVA;

// One sounding note with four complete layers (pitch, oscillator, filter,
// amplifier each). Its module lists are ordered like the processor's
// parameter groups, so group n finds its module at entry n.
class SynthVoice : public juce::SynthesiserVoice
{
public:
    SynthVoice (double sampleRate, TrivakII& processor);
    ~SynthVoice() override;

    bool canPlaySound (juce::SynthesiserSound*) override { return true; }
    bool isPlayingChannel (int) const override { return true; }

    void startNote (int midiNoteNumber, float velocity, juce::SynthesiserSound*, int currentPitchWheelPosition) override;
    void stopNote (float velocity, bool allowTailOff) override;
    void pitchWheelMoved (int newPitchWheelValue) override;
    void controllerMoved (int controllerNumber, int newControllerValue) override;
    void aftertouchChanged (int newAftertouchValue) override;
    void channelPressureChanged (int newChannelPressureValue) override;
    void renderNextBlock (juce::AudioBuffer<float>& outputBuffer, int startSample, int numSamples) override;
    using juce::SynthesiserVoice::renderNextBlock;

    // Re-reads the per-layer mix settings of the "Synth" group.
    void refreshLayerSettings();

    // update(0) on LFO-carrying module `index` (group index), under voiceLock.
    void refreshLfo (int index);

    // Every module recomputes all its settings, and the layer mix is read
    // again: the whole sound at once, after a program change.
    void refreshAll();

    enum class ModuleList { pitch, vco, tvf, tva, envelope };

    // update(0) on entry `index` of one module list, under voiceLock.
    void updateModule (ModuleList list, int index);

    // Cuts the voice with a 2 ms fade-out; a running fade is not restarted.
    void startFade();

    // A note stopped without tail-off (a stolen voice, a sound change, all
    // sound off) is not cut in one sample: its last 2 ms, faded out as a cut
    // fades, are rendered at the stop into `tail`, which the next blocks
    // play whether or not the voice has started a new note meanwhile. So
    // the new note starts on its sample while the old one fades under it.
    juce::AudioBuffer<float> tail;   // stereo, 2 ms and two samples at the rate of construction
    int tailPosition = 0, tailLength = 0;

    // Re-keys pitch, filter and amplifier of every layer to a new note
    // without restarting anything (mono legato). The synthesiser then hands
    // the voice the new note through startVoice, which this voice lets pass.
    void changeNoteLegato (int note);

    // Copies the glide state of another voice's pitch modules, so that the
    // next note glides from where that voice is. Called under the
    // synthesiser's render lock; the other voice is read under its own lock.
    void takeGlideFrom (SynthVoice& other);

    // The next note starts at its own pitch.
    void clearGlide();

    // Lets the LFOs run on over the samples this voice was idle.
    void catchUpLfos();

    static constexpr int numLayers = 4;

    bool noteHeld = false;
    bool renderSampleBySample = false;   // never renders module by module (the tests compare the two)
    bool legatoRekeyPending = false;   // the next stop/start pair only records a legato note
    double fadeStep = 0.0;            // per-sample decrement of the cut fade; 0 = none
    double fadeLevel = 0.0;
    double mixNormalisation = 1.0;
    int lastGlideOffset = 0;

    std::vector<std::unique_ptr<Pitch>> pitchModules;
    std::vector<std::unique_ptr<VCO>> vcoModules;
    std::vector<std::unique_ptr<TVF>> tvfModules;
    std::vector<std::unique_ptr<TVA>> tvaModules;
    std::vector<LFOModulated*> lfoModules;                 // balance LFO, then P, V, F, A per layer
    std::vector<TimeVariant*> envelopeModules;             // P, F, A per layer
    std::vector<ControllerResponsive*> controlledModules;  // same order as lfoModules

    SynthParameters* synthGroup;

    std::array<double, numLayers> leftGain {}, rightGain {}, balanceLfoDepth {};
    std::array<double, numLayers - 1> fmDepth {};    // Hz per unit of the previous layer's output
    std::array<double, numLayers - 1> ringDepth {};  // 0..1
    std::array<bool, numLayers> layerActive {};
    std::array<int, numLayers> minNote {}, maxNote {};
    std::uint32_t idleSamples = 0;

    std::unique_ptr<LFOModulated> balanceLfo;

    // Follows the balance LFO's controller-driven depth linearly over 10 ms.
    struct BalanceDepthRamp
    {
        double current = 0.0, target = 0.0, step = 0.0;
        int stepsLeft = 0, rampSteps = 0;

        double next() noexcept
        {
            if (stepsLeft > 0 && --stepsLeft == 0)
                current = target;
            else if (stepsLeft > 0)
                current += step;

            return current;
        }
    } balanceDepthRamp;

    // Guards the voice and its modules. Taken after the synthesiser's locks;
    // never together with another voice's lock.
    juce::CriticalSection voiceLock;

private:
    // Frees the voice at once: no note, sound released.
    void freeVoice();

    // startFade under voiceLock.
    void beginFade() noexcept;

    // Renders the rest of the cut fade into the tail, after what is left of
    // an earlier tail. Under voiceLock.
    void renderTail();

    // Adds the tail's next samples to the output. Under voiceLock.
    void playTail (juce::AudioBuffer<float>& buffer, int startSample, int numSamples) noexcept;

    // Renders the sounding note and frees the voice when it has ended.
    void renderNote (juce::AudioBuffer<float>& buffer, int startSample, int numSamples);

    // Whether an active layer's pitch is gliding, so that the run must be
    // rendered sample by sample.
    bool anyLayerGliding() const noexcept;

    // Whether an active layer's oscillator reads enough tables that the run
    // is rendered module by module, where the oscillator can ask for its
    // table lines long before it reads them.
    bool anyLayerReadsManyTables() const noexcept;

    // The layer's frequency for a pitch in semitones from note 69.
    double layerFrequencyHz (size_t layer, double semitones) noexcept;

    // Whether the note lies within the layer's key range, so that it sounds.
    bool noteInRange (size_t layer) const noexcept;

    // Whether the balance LFO moves the layer's gains; when it does not,
    // they are leftGain and rightGain as they stand.
    bool balanceMovesGains (size_t layer) const noexcept;

    // The layer's left and right gains, moved by the balance LFO.
    std::pair<double, double> layerGains (size_t layer, double balance, double balanceDepth) const noexcept;

    // A layer that does not sound for a sample: its modules' LFOs move on.
    void advanceLayerLfos (size_t layer) noexcept;

    // Adds one sample of the layers' sum to the output (right may be null),
    // normalised and through the cut fade.
    void addToOutput (double sumLeft, double sumRight, float* left, float* right) noexcept;

    // Renders a run of at most VCO::maxChunkSamples samples into left and
    // right (right may be null) module by module, with the bits that sample
    // by sample gives. blockActive turns true once an in-range layer's
    // amplifier is active.
    void renderChunk (float* left, float* right, int numSamples, double nyquist, bool& blockActive) noexcept;

    // Per layer: the last semitone value and its frequency, so the
    // exponential is only computed when the pitch moves.
    std::array<double, numLayers> lastSemitones {}, lastFrequencyHz { 440.0, 440.0, 440.0, 440.0 };

    JUCE_DECLARE_NON_COPYABLE (SynthVoice)
};
