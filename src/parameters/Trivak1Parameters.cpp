/*
 * Holds the machinery shared by the parameter groups. Factory helpers build a parameter from a
 * prefix and a literal, hand it to the processor's value-tree state, file it under a key and
 * subscribe the group to it. On top of that sit link-group membership per category and module copy
 * and paste through the processor's clipboard. Keys tie these together: link groups and paste
 * choose parameters by key prefix, and each linker and clipboard entry is addressed by key. The
 * instance counters are class-wide, so resetInstanceCounters must run before the first group is
 * built.
 */
#include "Trivak1Parameters.h"
#include "AudioParameterControllerChoice.h"
#include "AudioParameterFloatFreq.h"
#include "AudioParameterFloatScaled.h"
#include "AudioParameterFloatSync.h"
#include "AudioParameterFloatUnit.h"
#include "SingleParameterLinker.h"
#include "processor/TrivakII.h"

#include <cmath>

// Each subclass constructor takes its index with a post-increment, so the first group of a kind
// gets 0 and the next gets 1.
int Trivak1Parameters::lfoInstances = 0;
int Trivak1Parameters::envelopeInstances = 0;
int Trivak1Parameters::pitchInstances = 0;
int Trivak1Parameters::vcoInstances = 0;
int Trivak1Parameters::filterInstances = 0;
int Trivak1Parameters::amplifierInstances = 0;

namespace
{
    // Every Scaled parameter shows a percentage with one decimal.
    constexpr float percentWithOneDecimal = 1000.0f;
}

// Only stores the processor. Subclasses create their parameters in their own constructors through
// the factories below.
Trivak1Parameters::Trivak1Parameters (TrivakII& owner)
    : processor (&owner)
{
}

Trivak1Parameters::~Trivak1Parameters() = default;

// setValue only stores the value. The explicit send that follows is what reaches the listeners'
// parameterValueChanged, this group among them.
void Trivak1Parameters::setQuietly (juce::AudioProcessorParameter& parameter, float normalisedValue)
{
    parameter.setValue (normalisedValue);
    parameter.sendValueChangedMessageToListeners (normalisedValue);
}

void Trivak1Parameters::resetInstanceCounters()
{
    lfoInstances = envelopeInstances = pitchInstances = 0;
    vcoInstances = filterInstances = amplifierInstances = 0;
}

// The state takes ownership. The key map and the listener keep the raw pointer it returns. A
// second parameter with the same key replaces the earlier map entry. Because the group listens to
// everything it registers, its parameterValueChanged sees every parameter it created.
void Trivak1Parameters::registerParameter (std::unique_ptr<juce::RangedAudioParameter> parameter, const juce::String& key)
{
    auto* added = processor->valueTreeState->createAndAddParameter (std::move (parameter));
    parametersByKey[key] = added;
    added->addListener (this);
}

// For example, prefix "VCO0" and literal "Sine Gain" give the ID "VCO0SineGain" and the name "VCO0
// Sine Gain".
Trivak1Parameters::Identity Trivak1Parameters::identity (const juce::String& prefix, const juce::String& literal)
{
    return { (prefix + literal).removeCharacters (" "), prefix + " " + literal };
}

juce::NormalisableRange<float> Trivak1Parameters::range (float min, float max, float interval, float skew, bool symmetricSkew)
{
    return { min, max, interval, skew, symmetricSkew };
}

AudioParameterFloatUnit* Trivak1Parameters::unit (const juce::String& prefix, const juce::String& literal,
                                                  const juce::String& key, juce::NormalisableRange<float> r,
                                                  float defaultValue, const juce::String& unitWord,
                                                  float textScale, float textStep)
{
    const auto [id, name] = identity (prefix, literal);
    return registerParameter (std::make_unique<AudioParameterFloatUnit> (id, name, r, defaultValue, unitWord, textScale, textStep), key);
}

AudioParameterFloatScaled* Trivak1Parameters::scaled (const juce::String& prefix, const juce::String& literal,
                                                      const juce::String& key, juce::NormalisableRange<float> r,
                                                      float defaultValue)
{
    const auto [id, name] = identity (prefix, literal);

    // Through the short constructor where the range is plain, so that a
    // default outside it (the resonance's 0) is clamped the same way.
    if (r.interval == 0.0f && r.skew == 1.0f && ! r.symmetricSkew)
        return registerParameter (std::make_unique<AudioParameterFloatScaled> (id, name, r.start, r.end, defaultValue, percentWithOneDecimal), key);

    return registerParameter (std::make_unique<AudioParameterFloatScaled> (id, name, r, defaultValue, percentWithOneDecimal), key);
}

AudioParameterFloatFreq* Trivak1Parameters::freq (const juce::String& prefix, const juce::String& literal,
                                                  const juce::String& key, juce::NormalisableRange<float> r,
                                                  float defaultValue, double hzAtExponentZero)
{
    const auto [id, name] = identity (prefix, literal);
    return registerParameter (std::make_unique<AudioParameterFloatFreq> (id, name, r, defaultValue, hzAtExponentZero), key);
}

AudioParameterFloatSync* Trivak1Parameters::tempoSynced (const juce::String& prefix, const juce::String& literal,
                                                  const juce::String& key, juce::NormalisableRange<float> r,
                                                  float defaultValue, bool isFrequency)
{
    const auto [id, name] = identity (prefix, literal);
    return registerParameter (std::make_unique<AudioParameterFloatSync> (id, name, r, defaultValue, isFrequency), key);
}

AudioParameterControllerChoice* Trivak1Parameters::controller (const juce::String& prefix, const juce::String& literal,
                                                               const juce::String& key, int controllerNumber)
{
    const auto [id, name] = identity (prefix, literal);
    return registerParameter (std::make_unique<AudioParameterControllerChoice> (id, name, controllerNumber), key);
}

juce::AudioParameterBool* Trivak1Parameters::toggle (const juce::String& prefix, const juce::String& literal,
                                                     const juce::String& key, bool defaultValue)
{
    const auto [id, name] = identity (prefix, literal);
    return registerParameter (std::make_unique<juce::AudioParameterBool> (juce::ParameterID { id, 0 }, name, defaultValue), key);
}

juce::AudioParameterChoice* Trivak1Parameters::linkSelector (const juce::String& prefix, const juce::String& literal,
                                                             const juce::String& key)
{
    // Index 0 is "-", so the default leaves the group unlinked. Choices "1" to "8" become groups 0
    // to 7 through selectorValue.
    static const juce::StringArray choices { "-", "1", "2", "3", "4", "5", "6", "7", "8" };
    const auto [id, name] = identity (prefix, literal);
    return registerParameter (std::make_unique<juce::AudioParameterChoice> (juce::ParameterID { id, 0 }, name, choices, 0), key);
}

int Trivak1Parameters::selectorValue (const juce::AudioParameterChoice& selector) noexcept
{
    return selector.getIndex() - 1;
}

bool Trivak1Parameters::indexWithin (int index, const juce::AudioProcessorParameter* first,
                                     const juce::AudioProcessorParameter* last) noexcept
{
    // The test holds only if the parameters of a range were created one after another. Any
    // parameter registered between first and last would count as inside.
    return first->getParameterIndex() <= index && index <= last->getParameterIndex();
}

void Trivak1Parameters::markModified()
{
    // Sets the processor's modified flag and asks the editor, if one is open, to redraw the sound
    // name.
    processor->modified = true;
    processor->requestEditor (TrivakII::EditorRequest::updateFileName);
}

//==============================================================================
void Trivak1Parameters::setLinkGroup (int n, juce::String category)
{
    // The message thread moves selectors while a program change on the audio
    // thread may reset them: the group's own record of its links is guarded
    // with the link groups.
    const juce::ScopedLock sl (processor->linkLock);

    // Choosing the same group again does nothing, so repeated notifications never add a parameter
    // to a linker twice. A different group is left first. leaveLinkGroup takes linkLock again,
    // which a juce::CriticalSection allows on the same thread.
    if (const auto it = linkGroupOfCategory.find (category); it != linkGroupOfCategory.end())
    {
        if (it->second == n)
            return;

        leaveLinkGroup (category);
    }

    // This is the "-" choice, which ends here after any leave.
    if (n < 0)
        return;

    linkGroupOfCategory[category] = n;

    // Each key gets its own linker in group n, so the same key from every group that chose n ends
    // up in one linker. For example, two VCO groups both set to "1" both join linkerFor (0, "VCO
    // Sine Gain"). linkerFor clamps n into the range of link groups.
    const auto members = collectByKeyPrefix (category);

    for (int i = 0; i < members.parameters.size(); ++i)
        processor->linkerFor (n, members.keys[i]).addParameter (members.parameters[i]);
}

void Trivak1Parameters::leaveLinkGroup (juce::String category)
{
    const juce::ScopedLock sl (processor->linkLock);
    const auto it = linkGroupOfCategory.find (category);

    // Nothing is done if the category never joined or has already left.
    if (it == linkGroupOfCategory.end() || it->second < 0)
        return;

    const auto members = collectByKeyPrefix (category);

    // A linker that is gone (the link groups were emptied) has nothing to remove.
    for (int i = 0; i < members.parameters.size(); ++i)
        if (auto* linker = processor->findLinker (it->second, members.keys[i]))
            linker->removeParameter (members.parameters[i]);

    // The entry is kept at -1 rather than erased. Choosing "-" again then returns at the equality
    // check, while any group number rejoins.
    it->second = -1;
}

Trivak1Parameters::KeyedParameters Trivak1Parameters::collectByKeyPrefix (const juce::String& prefix) const
{
    KeyedParameters found;

    // std::map walks keys in sorted order, so parameters[i] and keys[i] stay paired and sorted. An
    // empty prefix matches every key.
    for (const auto& [key, parameter] : parametersByKey)
    {
        if (key.startsWith (prefix))
        {
            found.parameters.add (parameter);
            found.keys.add (key);
        }
    }

    return found;
}

//==============================================================================
void Trivak1Parameters::copyToClipboard (juce::String prefix)
{
    // Stores the normalised value of every parameter of this group, overwriting entries with the
    // same name. For example, prefix "A" with key "VCO Sine Gain" is stored as "A VCO Sine Gain",
    // so copies under different prefixes coexist.
    for (const auto& [key, parameter] : parametersByKey)
        processor->clipboard[prefix.isNotEmpty() ? prefix + " " + key : key] = parameter->getValue();
}

void Trivak1Parameters::pasteFromClipboard (juce::String prefix, juce::String filter)
{
    for (const auto& [key, parameter] : parametersByKey)
    {
        // The filter is tested against the bare key, before the prefix is added.
        if (! key.startsWith (filter))
            continue;

        const auto stored = processor->clipboard.find (prefix.isNotEmpty() ? prefix + " " + key : key);

        if (stored == processor->clipboard.end())
            continue;

        // Keys missing from the clipboard keep their value. setQuietly reaches this group's
        // listener, so each pasted value goes to the voices as an edit would.
        setQuietly (*parameter, stored->second);
    }
}
