/*
 * Registers a listener for each given parameter ID and passes the values to a subclass's setValue
 * on the message thread. Every ID gets an empty var in lastValues at construction, and
 * handleAsyncUpdate shows 0 for an ID that has never reported. Off-thread changes only store their
 * value and trigger an async update, which then redraws all IDs from the stored values.
 * removeListener undoes the registrations.
 */
#include "MultiValueAttachedControlBase.h"

MultiValueAttachedControlBase::MultiValueAttachedControlBase (juce::AudioProcessorValueTreeState& s, const juce::StringArray& ids)
    : state (s), parameterIDs (ids)
{
    for (const auto& id : parameterIDs)
    {
        state.addParameterListener (id, this);
        const juce::ScopedLock sl (lastValuesLock);
        lastValues.set (juce::Identifier (id), juce::var());
    }
}

MultiValueAttachedControlBase::~MultiValueAttachedControlBase() = default;

void MultiValueAttachedControlBase::removeListener()
{
    for (const auto& id : parameterIDs)
        state.removeParameterListener (id, this);
}

void MultiValueAttachedControlBase::setNewDenormalisedValue (const juce::String& parameterID, float value)
{
    if (auto* parameter = state.getParameter (parameterID))
    {
        // For example, a range of 0..200 and a value of 50 gives 0.25. The host is notified only
        // when the normalised value actually differs.
        const auto normalised = parameter->getNormalisableRange().convertTo0to1 (value);

        if (parameter->getValue() != normalised)
            parameter->setValueNotifyingHost (normalised);
    }
}

// Raw values go through parameterChanged, so on the message thread the control shows them at once.
void MultiValueAttachedControlBase::sendInitialUpdate()
{
    for (const auto& id : parameterIDs)
        if (auto* raw = state.getRawParameterValue (id))
            parameterChanged (id, raw->load());
}

void MultiValueAttachedControlBase::parameterChanged (const juce::String& parameterID, float newValue)
{
    {
        const juce::ScopedLock sl (lastValuesLock);
        // The value is stored before either branch, so an async pass always reads the newest one.
        lastValues.set (juce::Identifier (parameterID), newValue);
    }

    if (juce::MessageManager::getInstance()->isThisTheMessageThread())
    {
        // This call shows the value directly, so any pending async pass is dropped.
        cancelPendingUpdate();
        setValue (parameterID, newValue);
    }
    else
    {
        // Several triggers before the callback runs lead to one handleAsyncUpdate.
        triggerAsyncUpdate();
    }
}

void MultiValueAttachedControlBase::handleAsyncUpdate()
{
    // Every ID is shown again, not only the one that changed.
    for (const auto& id : parameterIDs)
    {
        float value = 0.0f;

        {
            const juce::ScopedLock sl (lastValuesLock);

            if (const auto* stored = lastValues.getVarPointer (juce::Identifier (id)); stored != nullptr && ! stored->isVoid())
                value = (float) *stored;
        }

        setValue (id, value);
    }
}
