#include "TVF.h"
#include "parameters/AudioParameterFloatFreq.h"
#include "parameters/ParameterTexts.h"
#include "parameters/TVFParameters.h"

#include <algorithm>
#include <cmath>

namespace
{
    // The peaking section's coefficients as JUCE normalises them.
    std::array<double, 5> peakCoefficients (double rate, double frequencyHz, double q, double gainFactor)
    {
        const auto raw = juce::dsp::IIR::ArrayCoefficients<double>::makePeakFilter (rate, frequencyHz, q, gainFactor);
        const auto a0Inverse = raw[3] != 0.0 ? 1.0 / raw[3] : 0.0;
        return { raw[0] * a0Inverse, raw[1] * a0Inverse, raw[2] * a0Inverse, raw[4] * a0Inverse, raw[5] * a0Inverse };
    }
}

TVF::TVF (TVFParameters& group, double limit)
    : TimeVariant (group, limit), ownGroup (&group)
{
    midFilter.c = peakCoefficients (44100.0, 1000.0, 1.0, 1.0);
}

void TVF::finishChunk (Chunk& chunk, int numSamples) noexcept
{
    jassert (numSamples > 0 && numSamples <= maxChunkSamples);
    const auto count = (size_t) juce::jlimit (1, maxChunkSamples, numSamples);

    if (chunk.cutoffMoved)
    {
        // Every sample noted the argument it is filtered with; the last one
        // is the filter's own, so its coefficients are the filter's from now on.
        FilterCoefficients::forRun (chunk.arguments.data(), mainFilter.r2, chunk.g.data(), chunk.h.data(), count);
        mainFilter.g = chunk.g[count - 1];
        mainFilter.h = chunk.h[count - 1];
    }
    else
    {
        std::fill_n (chunk.g.begin(), count, mainFilter.g);
        std::fill_n (chunk.h.begin(), count, mainFilter.h);
    }
}

int TVF::selectedFilterController() const noexcept
{
    return ParameterTexts::controllerNumberOfChoice ((float) ownGroup->filterControlNumber->getIndex());
}

void TVF::setSampleRate (double newRate)
{
    TimeVariant::setSampleRate (newRate);

    maximumCutoffHz = maximumCutoffHzAt (newRate);
    baseCutoffHz = maximumCutoffHz;

    // The cutoff's text shows the hertz used at this rate.
    ownGroup->cutoffExponent->setHzAtExponentZero (cutoffHzAtExponentZero (newRate));

    // The mid coefficients depend on the rate: forget the settings they were made from.
    midExponent = midGainDb = midQ = 0.0f;

    mainFilter.reset();
    lowCutFilter.reset();
    midFilter.reset();

    update (updateAll);
}

void TVF::update (int code)
{
    TimeVariant::update (code);

    // The mod wheel reaches the cutoff only through the LFO.
    const auto controller = selectedFilterController();

    if (code != updateAll && code != updateAftertouch && code != updatePitchWheel && code != controller)
        return;

    const auto& g = *ownGroup;
    const auto controllerValue = controllerValues[(size_t) controller];

    // "Frequency" 0 is a thousandth of the maximum cutoff and 3 the maximum;
    // key follow is centred on note 56.
    const auto decadeHz = maximumCutoffHz * 0.001;
    baseCutoffHz = std::pow (10.0, (noteNumber - 56.0) * (double) g.keyFollowCutoff->get()
                                       + (double) g.cutoffExponent->get()
                                       + (double) g.velocityCutoff->get() * velocity)
                 * decadeHz;

    // A negative amount lowers the cutoff with half the exponent.
    const auto offsetExponent = (double) g.pitchWheelCutoff->get() * pitchWheel
                              + (double) g.aftertouchCutoff->get() * aftertouch
                              + (double) g.controllerCutoff->get() * controllerValue;
    cutoffOffsetHz = (float) (offsetExponent >= 0.0 ? (std::pow (10.0, offsetExponent) - 1.0) * decadeHz
                                                    : (std::pow (10.0, -0.5 * offsetExponent) - 1.0) * (maximumCutoffHz * -0.001));

    if (baseCutoffHz > maximumCutoffHz)
        baseCutoffHz = maximumCutoffHz;
    else if (baseCutoffHz < 10.0)
        baseCutoffHz = 10.0;

    // The resonance product has always been a float one.
    q = (noteNumber - 56.0) * (double) g.keyFollowResonance->get()
      + (double) (g.resonance->get() * inverseSqrt2)
      + (double) g.velocityResonance->get() * velocity
      + (double) g.aftertouchResonance->get() * aftertouch
      + (double) g.pitchWheelResonance->get() * pitchWheel
      + (double) g.controllerResonance->get() * controllerValue;

    if (q > 10.0)
        q = 10.0;
    else if (q < butterworthQ)
        q = butterworthQ;

    setMainCutoff (baseCutoffHz);

    // Low cut and mid band are settings, not performance: only a parameter change reaches them.
    if (code != updateAll)
        return;

    lowCutHz = std::pow (10.0, (double) g.lowCutExponent->get()) * lowCutHzAtExponentZero;

    if (lowCutHz >= 10.0)
        lowCutFilter.setCutoff (sampleRate, lowCutHz, butterworthQ);

    const auto newMidExponent = g.midExponent->get();
    const auto newMidGainDb = g.midGainDb->get();
    const auto newMidQ = g.midQ->get();

    if (newMidExponent == midExponent && newMidGainDb == midGainDb && newMidQ == midQ)
        return;

    midExponent = newMidExponent;
    midGainDb = newMidGainDb;
    midQ = newMidQ;

    const auto gainFactor = midGainDb > -100.0f ? std::pow (10.0f, midGainDb * 0.05f) : 0.0f;

    // A peak at or above half the rate has poles outside the unit circle: the
    // band stops just below it (which only low rates reach; 20 kHz is the top).
    const auto midHz = std::min (midHzAtExponentZero * std::pow (10.0, (double) midExponent), 0.49 * sampleRate);
    midFilter.c = peakCoefficients (sampleRate, midHz, (double) midQ, (double) gainFactor);
}
