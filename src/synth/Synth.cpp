#include "Synth.h"
#include "SynthVoice.h"
#include "processor/TrivakII.h"

Synth::Synth (TrivakII& owner, SynthParameters& group) : synthGroup (&group), processor (owner) {}
Synth::~Synth() = default;
void Synth::handleProgramChange (int, int programNumber) { processor.setCurrentProgram (programNumber); }
void Synth::updateParameters() {}
