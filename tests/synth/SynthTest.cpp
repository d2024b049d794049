#include "RenderHelpers.h"
#include "parameters/SynthParameters.h"
#include "synth/Synth.h"
#include "synth/SynthVoice.h"

using namespace testing_support;

TEST (SynthSmoke, DefaultSoundPlaysA440)
{
    TrivakII processor;
    processor.prepareToPlay (48000.0, 256);
    setParameter (processor, "VCO0PhaseJitter", 0.0f);
    const auto out = render (processor, 48000, { { 0, on (69) } });
    std::cout << "peak " << peak (out.left) << " f " << frequencyOf (out.left, 48000.0, 4800, 48000) << "\n";
}
