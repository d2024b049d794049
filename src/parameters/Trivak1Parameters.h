#pragma once

#include "AudioParameterControllerChoice.h"
#include "AudioParameterFloatFreq.h"
#include "AudioParameterFloatScaled.h"
#include "AudioParameterFloatSync.h"
#include "AudioParameterFloatUnit.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <map>
#include <memory>
#include <vector>

class TrivakII;

// Base of the 17 parameter groups. A group creates its parameters, hands
// them to the processor's value-tree state, files them under their keys (for
// link groups and module copy and paste) and listens to all of them; a
// change is forwarded synchronously, on the thread that made it, into the
// matching module of every voice.
class Trivak1Parameters : public juce::AudioProcessorParameter::Listener
{
public:
    explicit Trivak1Parameters (TrivakII& owner);
    ~Trivak1Parameters() override;

    void parameterValueChanged (int parameterIndex, float newValue) override = 0;
    void parameterGestureChanged (int, bool) override {}

    // Joins link group n (0..7) for a category, leaving any other first;
    // n < 0 only leaves.
    void setLinkGroup (int n, juce::String category);
    void leaveLinkGroup (juce::String category);

    struct KeyedParameters
    {
        juce::Array<juce::RangedAudioParameter*> parameters;
        juce::StringArray keys;
    };

    // Every parameter whose key begins with the prefix, in key order.
    KeyedParameters collectByKeyPrefix (const juce::String& prefix) const;

    // Module copy and paste through the processor's clipboard. A non-empty
    // prefix is put before each key; paste takes only keys that begin with
    // the filter (an empty filter takes all).
    void copyToClipboard (juce::String prefix);
    void pasteFromClipboard (juce::String prefix, juce::String filter);

    TrivakII* processor;
    std::map<juce::String, juce::RangedAudioParameter*> parametersByKey;   // not owning
    std::map<juce::String, int> linkGroupOfCategory;                       // -1 after leaving

    // Sets a normalised value and informs the listeners (groups, links),
    // without telling the host.
    static void setQuietly (juce::AudioProcessorParameter& parameter, float normalisedValue);

    // The six class-wide instance counters, reset by the processor before it
    // creates its groups so that they are numbered from 0.
    static void resetInstanceCounters();

protected:
    // Hands the parameter to the processor, files it under its key and
    // listens to it. Returns it typed, for the group's member.
    template <typename Parameter>
    Parameter* registerParameter (std::unique_ptr<Parameter> parameter, const juce::String& key)
    {
        auto* raw = parameter.get();
        registerParameter (std::unique_ptr<juce::RangedAudioParameter> (parameter.release()), key);
        return raw;
    }

    void registerParameter (std::unique_ptr<juce::RangedAudioParameter> parameter, const juce::String& key);

    // Factories for the catalogue tables. The ID is prefix + literal without
    // blanks, the display name prefix + " " + literal.
    struct Identity
    {
        juce::String id, name;
    };
    static Identity identity (const juce::String& prefix, const juce::String& literal);

    static juce::NormalisableRange<float> range (float min, float max, float interval = 0.0f,
                                                 float skew = 1.0f, bool symmetricSkew = false);

    AudioParameterFloatUnit* unit (const juce::String& prefix, const juce::String& literal, const juce::String& key,
                                   juce::NormalisableRange<float> r, float defaultValue,
                                   const juce::String& unitWord, float textScale, float textStep);
    AudioParameterFloatScaled* scaled (const juce::String& prefix, const juce::String& literal, const juce::String& key,
                                       juce::NormalisableRange<float> r, float defaultValue);
    AudioParameterFloatFreq* freq (const juce::String& prefix, const juce::String& literal, const juce::String& key,
                                   juce::NormalisableRange<float> r, float defaultValue, double hzAtExponentZero);
    AudioParameterFloatSync* tempoSynced (const juce::String& prefix, const juce::String& literal, const juce::String& key,
                                   juce::NormalisableRange<float> r, float defaultValue, bool isFrequency);
    AudioParameterControllerChoice* controller (const juce::String& prefix, const juce::String& literal,
                                                const juce::String& key, int controllerNumber);
    juce::AudioParameterBool* toggle (const juce::String& prefix, const juce::String& literal,
                                      const juce::String& key, bool defaultValue);
    juce::AudioParameterChoice* linkSelector (const juce::String& prefix, const juce::String& literal,
                                              const juce::String& key);

    // The selector's choice index minus 1: "-" gives -1, "1" gives 0.
    static int selectorValue (const juce::AudioParameterChoice& selector) noexcept;

    static bool indexWithin (int index, const juce::AudioProcessorParameter* first,
                             const juce::AudioProcessorParameter* last) noexcept;

    void markModified();

    static int lfoInstances, envelopeInstances, pitchInstances, vcoInstances, filterInstances, amplifierInstances;

private:
    JUCE_DECLARE_NON_COPYABLE (Trivak1Parameters)
};
