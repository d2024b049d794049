#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <map>

// Listens to several parameters of the value-tree state and hands their
// latest values to a control on the message thread. A change made on the
// message thread reaches the control at once; one made on any other thread
// is recorded and delivered on the next message-loop turn, so only the
// latest of several quick changes is shown.
class MultiValueAttachedControlBase : public juce::AudioProcessorValueTreeState::Listener,
                                      public juce::AsyncUpdater
{
public:
    MultiValueAttachedControlBase (juce::AudioProcessorValueTreeState& state, const juce::StringArray& parameterIDs);
    ~MultiValueAttachedControlBase() override;

    // Any thread.
    void parameterChanged (const juce::String& parameterID, float newValue) override;

    // Message thread: shows a parameter's (denormalised) value on the control.
    virtual void setValue (const juce::String& parameterID, float newValue) = 0;

    void handleAsyncUpdate() override;

protected:
    void removeListener();
    void setNewDenormalisedValue (const juce::String& parameterID, float value);
    void sendInitialUpdate();

    juce::AudioProcessorValueTreeState& state;
    const juce::StringArray parameterIDs;

private:
    // Written by whichever thread changes a parameter, read on the message
    // thread by handleAsyncUpdate; both under lastValuesLock.
    juce::CriticalSection lastValuesLock;
    juce::NamedValueSet lastValues;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MultiValueAttachedControlBase)
};
