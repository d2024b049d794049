#include "SingleParameterLinker.h"

#include <algorithm>

SingleParameterLinker::~SingleParameterLinker()
{
    for (auto* parameter : linkedParameters)
        parameter->removeListener (this);
}

void SingleParameterLinker::addParameter (juce::RangedAudioParameter* parameter)
{
    if (std::find (linkedParameters.begin(), linkedParameters.end(), parameter) != linkedParameters.end())
        return;

    if (! linkedParameters.empty())
    {
        const auto value = linkedParameters.front()->getValue();
        parameter->setValue (value);
        parameter->sendValueChangedMessageToListeners (value);
    }

    linkedParameters.push_back (parameter);
    parameter->addListener (this);
}

void SingleParameterLinker::removeParameter (juce::RangedAudioParameter* parameter)
{
    parameter->removeListener (this);
    linkedParameters.remove (parameter);
}

void SingleParameterLinker::parameterValueChanged (int parameterIndex, float newValue)
{
    if (busy)
        return;

    busy = true;

    for (auto* parameter : linkedParameters)
    {
        if (parameter->getParameterIndex() != parameterIndex)
        {
            parameter->setValue (newValue);
            parameter->sendValueChangedMessageToListeners (newValue);
        }
    }

    busy = false;
}
