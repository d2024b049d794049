/*
 * Implements the linker. A joining parameter takes the value of the first member. Each change that
 * is reported is written to every other member, and a busy flag stops the echoes. The member list
 * is only touched under listLock, and parameters are always notified outside the lock.
 */
#include "SingleParameterLinker.h"

#include <algorithm>
#include <array>

thread_local bool SingleParameterLinker::restoringOnThisThread = false;

SingleParameterLinker::~SingleParameterLinker()
{
    for (auto* parameter : linkedParameters)
        parameter->removeListener (this);
}

void SingleParameterLinker::addParameter (juce::RangedAudioParameter* parameter)
{
    juce::RangedAudioParameter* first = nullptr;

    {
        const juce::ScopedLock sl (listLock);

        if (std::find (linkedParameters.begin(), linkedParameters.end(), parameter) != linkedParameters.end())
            return;

        if (! linkedParameters.empty())
            first = linkedParameters.front();
    }

    // The newcomer is not yet in the list and not yet listened to, so this copy does not come back
    // into parameterValueChanged.
    if (first != nullptr && ! restoringOnThisThread)
    {
        const auto value = first->getValue();
        parameter->setValue (value);
        parameter->sendValueChangedMessageToListeners (value);
    }

    {
        const juce::ScopedLock sl (listLock);
        linkedParameters.push_back (parameter);
    }

    parameter->addListener (this);
}

void SingleParameterLinker::removeParameter (juce::RangedAudioParameter* parameter)
{
    parameter->removeListener (this);

    const juce::ScopedLock sl (listLock);
    linkedParameters.remove (parameter);
}

void SingleParameterLinker::parameterValueChanged (int parameterIndex, float newValue)
{
    // exchange sets busy and returns its old value in one step, so only the first change to arrive
    // starts a propagation. The echoes of the setValue calls below see true and return at once.
    if (restoringOnThisThread || busy.exchange (true))
        return;

    // A copy of the members, taken under the lock and used outside it,
    // without allocating: this may run on the audio thread.
    std::array<juce::RangedAudioParameter*, maxMembers> members {};
    size_t count = 0;

    {
        const juce::ScopedLock sl (listLock);

        for (auto* parameter : linkedParameters)
            if (count < members.size())
                members[count++] = parameter;
    }

    for (size_t i = 0; i < count; ++i)
    {
        auto* parameter = members[i];

        // The parameter that reported the change already holds newValue, so it is matched by index
        // and skipped.
        if (parameter->getParameterIndex() != parameterIndex)
        {
            parameter->setValue (newValue);
            parameter->sendValueChangedMessageToListeners (newValue);
        }
    }

    busy = false;
}
