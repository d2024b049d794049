#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <list>

// Keeps the parameters filed under one key in one link group at the same
// normalised value: when one changes, the others are set to it.
class SingleParameterLinker : public juce::AudioProcessorParameter::Listener
{
public:
    SingleParameterLinker() = default;
    ~SingleParameterLinker() override;

    // A joining parameter takes the value of the first member, except while
    // a state is being restored on this thread.
    void addParameter (juce::RangedAudioParameter* parameter);
    void removeParameter (juce::RangedAudioParameter* parameter);

    void parameterValueChanged (int parameterIndex, float newValue) override;
    void parameterGestureChanged (int, bool) override {}

    std::list<juce::RangedAudioParameter*> linkedParameters;   // not owning, in joining order; guarded by listLock

    // Held only while the list is read or changed, never while parameters
    // are notified: joining runs on the message thread while a host thread
    // may be propagating through the same linker.
    juce::CriticalSection listLock;

    // True while this linker propagates a change, so the echo of its own
    // setValue calls is not propagated again. A change arriving from another
    // thread during a propagation is not propagated either.
    std::atomic<bool> busy { false };

    // A link group holds at most one parameter per group under one key.
    static constexpr size_t maxMembers = 32;

    // While one is alive, the links rebuilt on this thread neither copy nor
    // propagate values: a restored state gives every parameter exactly its
    // stored value, whatever order the values and the selectors arrive in.
    // Other threads keep propagating as usual.
    class ScopedRestore
    {
    public:
        ScopedRestore() noexcept : previous (restoringOnThisThread) { restoringOnThisThread = true; }
        ~ScopedRestore() { restoringOnThisThread = previous; }

    private:
        const bool previous;
        JUCE_DECLARE_NON_COPYABLE (ScopedRestore)
    };

private:
    static thread_local bool restoringOnThisThread;

    JUCE_DECLARE_NON_COPYABLE (SingleParameterLinker)
};
