/*
 * Tests for link groups, in which modules whose link selectors show the same group number keep
 * their matching settings equal. Each test builds a processor and sets selectors in plain units
 * through setParameter. It then writes and reads normalised values through the value tree state to
 * check four behaviours: joining copies values, later changes spread both ways, leaving keeps
 * values, and initSound clears links that reloading a saved state brings back. Selector value 0
 * shows "-" and joins nothing, and value n files the module under linkGroups[n - 1], so setting 3
 * shows up in group index 2.
 */
#include "TestHelpers.h"
#include "parameters/PitchParameters.h"
#include "parameters/SingleParameterLinker.h"
#include "parameters/SynthParameters.h"
#include "parameters/TVAParameters.h"
#include "parameters/TVFParameters.h"

using namespace testing_support;

namespace
{
    // Reads the 0..1 value a host sees, so two linked parameters can be compared as identical
    // numbers rather than through unit conversions.
    float normalised (TrivakII& processor, const juce::String& id)
    {
        return processor.valueTreeState->getParameter (id)->getValue();
    }

    // Goes through setValueNotifyingHost so the parameter's listeners run; that notification is
    // what carries a change to the other members of a group.
    void setNormalised (TrivakII& processor, const juce::String& id, float value)
    {
        processor.valueTreeState->getParameter (id)->setValueNotifyingHost (value);
    }

    // Counts the value changes one parameter receives.
    struct ChangeCounter : public juce::AudioProcessorParameter::Listener
    {
        // Registers on construction and unregisters on destruction, so a counter must be destroyed
        // before its parameter; the tests declare counters after the processor for that reason.
        explicit ChangeCounter (juce::AudioProcessorParameter& p) : parameter (p) { parameter.addListener (this); }
        ~ChangeCounter() override { parameter.removeListener (this); }

        // Counts every value callback whatever its index or value, so an echo back to the source
        // would show up as a second count.
        void parameterValueChanged (int, float) override { ++changes; }
        void parameterGestureChanged (int, bool) override {}

        juce::AudioProcessorParameter& parameter;
        int changes = 0;
    };
}

// TVF0 joins group "1" before TVF2 does, so TVF2 is expected to take TVF0's values; Frequency is
// never set and only has to match at its default.
TEST (LinkGroups, JoiningCopiesTheFirstMembersValuesAndChangesPropagate)
{
    TrivakII processor;
    processor.prepareToPlay (44100.0, 256);
    setParameter (processor, "TVF0Resonance", 7.0f);
    setParameter (processor, "TVF0MidQ", 2.0f);
    setParameter (processor, "TVF0Depth", -0.5f);
    setParameter (processor, "TVF0LFODepth", 0.25f);
    setParameter (processor, "TVF2AftertouchCutoff", 1.5f);

    setParameter (processor, "TVF0LinkGroup", 1.0f);   // "1"
    setParameter (processor, "TVF2LinkGroup", 1.0f);

    for (const auto* suffix : { "Resonance", "MidQ", "Depth", "LFODepth", "Frequency" })
        EXPECT_EQ (normalised (processor, juce::String ("TVF2") + suffix), normalised (processor, juce::String ("TVF0") + suffix)) << suffix;

    // Its key starts with "MOD", so the plain link selector leaves it alone and TVF2 keeps its own
    // 1.5.
    EXPECT_FLOAT_EQ (parameterValue (processor, "TVF2AftertouchCutoff"), 1.5f);   // a "MOD" setting: not this selector's

    // One write in each direction shows that propagation does not depend on which member joined
    // first.
    setNormalised (processor, "TVF0Resonance", 0.3f);
    EXPECT_FLOAT_EQ (normalised (processor, "TVF2Resonance"), 0.3f);
    setNormalised (processor, "TVF2Resonance", 0.9f);
    EXPECT_FLOAT_EQ (normalised (processor, "TVF0Resonance"), 0.9f);

    // The voices follow the linked value too.
    EXPECT_FLOAT_EQ (processor.tvfGroups[2]->resonance->get(), processor.tvfGroups[0]->resonance->get());
}

// PITCH0 joins group 2 first, so TVA1 takes its envelope times and velocity and key settings. The
// Depth and Hold Release keys carry the module name, so those two are not shared between a pitch
// and an amplifier envelope. TVA1 therefore keeps its defaults: depth 1 and hold release 0.
TEST (LinkGroups, EnvelopeLinksCrossModuleKindsWithoutDepthsOrHoldRelease)
{
    TrivakII processor;
    setParameter (processor, "PITCH0Attack", 1.0f);
    setParameter (processor, "PITCH0Depth", 6.0f);
    setParameter (processor, "PITCH0HoldRelease", 3.0f);
    setParameter (processor, "PITCH0ADSRLinkGroup", 2.0f);
    setParameter (processor, "TVA1ADSRLinkGroup", 2.0f);

    for (const auto* suffix : { "Delay", "Attack", "Decay", "Sustain", "Release", "VeloDepth", "VeloSpeed", "KFSpeed" })
        EXPECT_EQ (normalised (processor, juce::String ("TVA1") + suffix), normalised (processor, juce::String ("PITCH0") + suffix)) << suffix;

    EXPECT_FLOAT_EQ (parameterValue (processor, "TVA1Depth"), 1.0f);
    EXPECT_FLOAT_EQ (parameterValue (processor, "TVA1HoldRelease"), 0.0f);
}

TEST (LinkGroups, SelectorsMoveBetweenGroupsLeaveAndIgnoreRepeats)
{
    TrivakII processor;
    auto& group = *processor.tvaGroups[0];
    auto* level = processor.valueTreeState->getParameter ("TVA0Level");

    // Counts how often TVA0Level appears under the "TVA Level" key of linkGroups[n], returning 0
    // when the key is absent, so a duplicate entry would give 2.
    const auto membersOf = [&processor, level] (int n)
    {
        const auto& links = processor.linkGroups[(size_t) n];
        const auto found = links.find ("TVA Level");
        if (found == links.end())
            return 0;
        return (int) std::count (found->second->linkedParameters.begin(), found->second->linkedParameters.end(), level);
    };

    setParameter (processor, "TVA0LinkGroup", 1.0f);
    EXPECT_EQ (membersOf (0), 1);
    // Both a repeated selector notification and a direct setLinkGroup call for the same group must
    // leave exactly one entry.
    setParameter (processor, "TVA0LinkGroup", 1.0f);   // notified again: no second membership
    group.setLinkGroup (0, "TVA");
    EXPECT_EQ (membersOf (0), 1);

    // Value 3 moves the module from group index 0 to index 2, removing it from the old group in
    // the same step.
    setParameter (processor, "TVA0LinkGroup", 3.0f);
    EXPECT_EQ (membersOf (0), 0);
    EXPECT_EQ (membersOf (2), 1);
    EXPECT_EQ (group.linkGroupOfCategory["TVA"], 2);

    setParameter (processor, "TVA0LinkGroup", 0.0f);
    EXPECT_EQ (membersOf (2), 0);
    EXPECT_EQ (group.linkGroupOfCategory["TVA"], -1);

    // Leaving keeps the values.
    setParameter (processor, "TVA1LinkGroup", 3.0f);
    // TVA0 joins after TVA1 and so copies it; TVA1's later 0.8 then reaches TVA0, which keeps 0.8
    // after leaving with selector 0.
    setParameter (processor, "TVA0LinkGroup", 3.0f);
    setNormalised (processor, "TVA1Level", 0.8f);
    setParameter (processor, "TVA0LinkGroup", 0.0f);
    EXPECT_FLOAT_EQ (normalised (processor, "TVA0Level"), 0.8f);
}

// All three modules join group "5" before the counters are attached, so the values copied on
// joining are not counted.
TEST (LinkGroups, OneChangeReachesEachOtherMemberOnce)
{
    TrivakII processor;

    for (const auto* selector : { "TVF0LinkGroup", "TVF1LinkGroup", "TVF3LinkGroup" })
        setParameter (processor, selector, 5.0f);

    ChangeCounter first (*processor.valueTreeState->getParameter ("TVF0MidGain"));
    ChangeCounter second (*processor.valueTreeState->getParameter ("TVF1MidGain"));
    ChangeCounter third (*processor.valueTreeState->getParameter ("TVF3MidGain"));

    setNormalised (processor, "TVF1MidGain", 0.7f);
    EXPECT_EQ (first.changes, 1);
    EXPECT_EQ (second.changes, 1);   // the change itself, not echoed back
    EXPECT_EQ (third.changes, 1);
}

// Two separate groups are built, one for filters and one for LFOs of different module kinds, so
// the reload is checked for both kinds of link.
TEST (LinkGroups, InitEndsAllLinksAndLoadingRebuildsThem)
{
    TrivakII processor;
    setParameter (processor, "TVF0LinkGroup", 1.0f);
    setParameter (processor, "TVF2LinkGroup", 1.0f);
    setParameter (processor, "VCO3LFOLFOLinkGroup", 4.0f);
    setParameter (processor, "PITCH1LFOLFOLinkGroup", 4.0f);

    juce::MemoryBlock sound;
    processor.writeState (sound, false);

    // initSound is expected to empty every link group and put every selector back to "-".
    processor.initSound();

    for (const auto& group : processor.linkGroups)
        EXPECT_TRUE (group.empty());

    for (auto* p : processor.getParameters())
        if (p->getName (100).contains ("Link Group"))
            EXPECT_EQ (p->getValue(), 0.0f) << p->getName (100);

    setNormalised (processor, "TVF0Resonance", 0.2f);
    // Resonance ranges from 1 to 10 and defaults to 1, so an unlinked TVF2 still reads a
    // normalised 0.
    EXPECT_EQ (normalised (processor, "TVF2Resonance"), 0.0f);

    // Loading the sound brings the links back.
    processor.readState (sound.getData(), sound.getSize(), false);
    setNormalised (processor, "TVF0Resonance", 0.6f);
    EXPECT_FLOAT_EQ (normalised (processor, "TVF2Resonance"), 0.6f);
    // Both LFOs sit in group 4 through their LFO selectors, and their Frequency rows share the key
    // "LFO Frequency".
    setNormalised (processor, "VCO3LFOFrequency", 0.4f);
    EXPECT_FLOAT_EQ (normalised (processor, "PITCH1LFOFrequency"), 0.4f);
}

TEST (LinkGroups, RestoringAStateGivesEveryParameterItsStoredValueAndRelinks)
{
    // As a host's validator does: random values everywhere (link selectors
    // included, so links form and propagate while the values arrive), save,
    // other random values, restore. Each parameter must come back exactly,
    // whatever order the restore sets values and selectors in.
    TrivakII processor;
    processor.prepareToPlay (44100.0, 256);
    // A fixed seed makes the random values the same on every run.
    juce::Random random (77);

    for (auto* p : processor.getParameters())
        p->setValueNotifyingHost (random.nextFloat());

    // One link that surely exists, to check that it is live after the restore.
    setParameter (processor, "PITCH2LFOLFOLinkGroup", 3.0f);
    setParameter (processor, "TVA3LFOLFOLinkGroup", 3.0f);

    // In each parameter's own units: a switch's raw 0.3 is stored as "off".
    const auto plainValues = [&processor]
    {
        std::vector<float> values;
        for (auto* p : processor.getParameters())
            values.push_back (dynamic_cast<juce::RangedAudioParameter*> (p)->convertFrom0to1 (p->getValue()));
        return values;
    };

    const auto saved = plainValues();

    juce::MemoryBlock state;
    processor.getStateInformation (state);

    for (auto* p : processor.getParameters())
        p->setValueNotifyingHost (random.nextFloat());

    processor.setStateInformation (state.getData(), (int) state.getSize());

    const auto& g = *processor.synthGroup;
    const auto restored = plainValues();

    for (auto* p : processor.getParameters())
    {
        // The index serves as a position into saved and restored, which relies on
        // getParameterIndex matching the order of getParameters.
        const auto index = p->getParameterIndex();

        // Set by every load, by design: the automatic gain goes off, the
        // balance LFO's depth to 1, and a layer's activity follows its mix.
        if (index == g.autosetGain->getParameterIndex() || index == g.depth->getParameterIndex()
            || p->getName (100).endsWith ("Activity"))
            continue;

        const auto expected = saved[(size_t) index];
        // The tolerance grows with the value: for a stored tempo of 120 it is 1.0e-5 × 121, about
        // 0.0012.
        EXPECT_NEAR (restored[(size_t) index], expected, 1.0e-5f * (1.0f + std::abs (expected))) << p->getName (100);

        // What a host reads is the stored value too, not a leftover raw
        // number that happens to mean the same (a switch at 0.3 is "off").
        EXPECT_NEAR (p->getValue(), dynamic_cast<juce::RangedAudioParameter*> (p)->convertTo0to1 (expected), 1.0e-5f) << p->getName (100);
    }

    // The link made before saving must still carry a change after the restore.
    setNormalised (processor, "PITCH2LFOFrequency", 0.42f);
    EXPECT_FLOAT_EQ (normalised (processor, "TVA3LFOFrequency"), 0.42f);
}
