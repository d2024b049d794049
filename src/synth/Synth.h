#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

class TrivakII;
class SynthParameters;
class SynthVoice;

class Synth : public juce::Synthesiser
{
public:
    Synth (TrivakII& processor, SynthParameters& synthGroup);
    ~Synth() override;

    void handleProgramChange (int midiChannel, int programNumber) override;
    void updateParameters();
    void setMonoVoice (SynthVoice* voice) noexcept { monoVoice = voice; }

    SynthParameters* synthGroup;
    SynthVoice* monoVoice = nullptr;
    juce::CriticalSection renderLock;

private:
    TrivakII& processor;
};
