/*
 * Exercises the copy, paste and init commands of voice pages, modulation pages and module panels,
 * checking the processor parameters they change. Commands are issued by clicking buttons through
 * the helper's click path. Settings are written on one layer and read back on another, by
 * expanding '#' patterns to parameter IDs. The init tests call the alert callbacks directly with
 * each answer code.
 */
#include "EditorTestHelpers.h"

#include "editor/GuiModVoice.h"
#include "editor/GuiVoice.h"
#include "editor/ModulePanel.h"

namespace
{
    using namespace EditorTest;

    // Replaces every '#' with the layer index. For example, "TVF#Frequency" on layer 2 gives
    // "TVF2Frequency".
    juce::String id (const char* pattern, int layer)
    {
        return juce::String (pattern).replace ("#", juce::String (layer));
    }

    // Settings of both kinds: voice settings and modulation settings.
    constexpr const char* voiceSettings[] = { "VCO#SineGain", "TVF#Frequency", "PITCH#Coarse", "TVA#Level", "TVF#Attack" };
    // Modulation settings are the ones a modulation page pastes. The voice settings above are the
    // ones it must leave alone.
    constexpr const char* modulationSettings[] = { "TVF#PitchWheelCutoff", "TVA#LevelAftertouch", "VCO#LFOModWheelDepth", "PITCH#PitchWheelDepth" };
}

TEST (EditorCommands, VoiceCopyAndPasteTransferAllModuleSettings)
{
    OpenEditor open;
    // Nine values cover the five voice settings and then the four modulation settings, in the
    // order `n` walks them.
    const float values[] = { 0.31f, 0.62f, 0.73f, 0.24f, 0.45f, 0.86f, 0.17f, 0.58f, 0.39f };
    int n = 0;

    for (const auto* setting : voiceSettings)
        open.set (id (setting, 0), values[n++]);

    for (const auto* setting : modulationSettings)
        open.set (id (setting, 0), values[n++]);

    click (open.main().getVoicePage (0).findButton ("copyVoice"));
    click (open.main().getVoicePage (2).findButton ("pasteVoice"));

    for (const auto* setting : voiceSettings)
    {
        SCOPED_TRACE (setting);
        EXPECT_EQ (open.value (id (setting, 2)), open.value (id (setting, 0)));
        // Layer 1 keeps its start values, which differ from every value written on layer 0.
        EXPECT_NE (open.value (id (setting, 1)), open.value (id (setting, 0)));   // the other voices stay
    }

    for (const auto* setting : modulationSettings)
    {
        SCOPED_TRACE (setting);
        EXPECT_EQ (open.value (id (setting, 2)), open.value (id (setting, 0)));
    }

    // A paste counts as an edit of the sound.
    EXPECT_TRUE (open.processor.modified.load());
}

TEST (EditorCommands, ModulationPagePastesOnlyModulationSettings)
{
    OpenEditor open;
    std::map<juce::String, float> before;

    for (const auto* setting : voiceSettings)
    {
        open.set (id (setting, 0), 0.66f);
        // The values are keyed by pattern, so the comparison below finds each one with the same
        // setting string.
        before[setting] = open.value (id (setting, 1));
    }

    for (const auto* setting : modulationSettings)
        open.set (id (setting, 0), 0.66f);

    click (open.main().getVoicePage (0).findButton ("copyVoice"));
    // The copy comes from a voice page but is pasted on a modulation page, which should take only
    // the modulation part.
    click (open.main().getModulationPage (1).findButton ("pasteVoice"));

    for (const auto* setting : modulationSettings)
    {
        SCOPED_TRACE (setting);
        EXPECT_EQ (open.value (id (setting, 1)), open.value (id (setting, 0)));
    }

    for (const auto* setting : voiceSettings)
    {
        SCOPED_TRACE (setting);
        EXPECT_EQ (open.value (id (setting, 1)), before[setting]);
    }
}

TEST (EditorCommands, PasteBeforeAnyCopyChangesNothing)
{
    OpenEditor open;
    const auto before = open.value ("TVF1Frequency");

    // With nothing copied yet, none of the three paste paths may change anything.
    click (open.main().getVoicePage (1).findButton ("pasteVoice"));
    click (open.main().getModulationPage (1).findButton ("pasteVoice"));
    click (open.main().getVoicePage (1).findPanel ("ADSR_VCF")->findControl ("pasteButton"));

    EXPECT_EQ (open.value ("TVF1Frequency"), before);
}

TEST (EditorCommands, EnvelopeAndLfoPanelsCopyAcrossModulesAndVoices)
{
    OpenEditor open;
    auto& first = open.main().getVoicePage (0);
    auto& second = open.main().getVoicePage (1);

    open.set ("TVF0Attack", 0.41f);
    open.set ("TVF0Release", 0.52f);
    open.set ("TVF0Depth", 0.93f);
    const auto amplifierDepth = open.value ("TVA1Depth");

    // The envelope is copied from the filter panel and pasted into the amplifier panel of another
    // voice.
    click (first.findPanel ("ADSR_VCF")->findControl ("copyButton"));
    click (second.findPanel ("ADSR_VCA")->findControl ("pasteButton"));

    EXPECT_EQ (open.value ("TVA1Attack"), open.value ("TVF0Attack"));
    EXPECT_EQ (open.value ("TVA1Release"), open.value ("TVF0Release"));
    // Depth stays at the target voice's own value.
    EXPECT_EQ (open.value ("TVA1Depth"), amplifierDepth);   // the envelope depth is the module's, not the envelope's

    open.set ("PITCH0LFOFrequency", 0.27f);
    open.set ("PITCH0LFOVeloDepth", 0.81f);
    click (first.findPanel ("LFO_Pitch")->findControl ("copyButton"));
    // An LFO copy crosses modules as well as voices, from pitch on voice 0 to filter on voice 1.
    click (second.findPanel ("LFO_VCF")->findControl ("pasteButton"));

    EXPECT_EQ (open.value ("TVF1LFOFrequency"), open.value ("PITCH0LFOFrequency"));
    EXPECT_EQ (open.value ("TVF1LFOVeloDepth"), open.value ("PITCH0LFOVeloDepth"));
}

TEST (EditorCommands, ModulePanelCopyPasteStaysWithinItsModule)
{
    OpenEditor open;
    open.set ("VCO0SineGain", 0.38f);
    open.set ("TVF0Frequency", 0.29f);
    const auto filterBefore = open.value ("TVF3Frequency");

    // A whole-voice copy feeds a module panel's paste, which takes only that module's part.
    click (open.main().getVoicePage (0).findButton ("copyVoice"));
    click (open.main().getVoicePage (3).findPanel ("VCO")->findControl ("pasteButton"));

    EXPECT_EQ (open.value ("VCO3SineGain"), open.value ("VCO0SineGain"));
    EXPECT_EQ (open.value ("TVF3Frequency"), filterBefore);
}

// The init buttons ask first; these are the answers' callbacks (the alert
// itself is JUCE's and needs a window manager to show).
TEST (EditorCommands, InitCallbacksActOnlyOnOk)
{
    OpenEditor open;
    const auto defaultSine = open.parameter ("VCO1SineGain").getDefaultValue();

    struct Case
    {
        int answer;
        bool expectReset;
    };

    // Answer codes 0 and 2 must leave the setting alone, and only code 1 resets it.
    for (const auto& c : { Case { 0, false }, Case { 2, false }, Case { 1, true } })
    {
        SCOPED_TRACE (testing::Message() << "init voice, answer " << c.answer);
        open.set ("VCO1SineGain", 0.123f);
        open.set ("VCO2SineGain", 0.123f);

        // A temporary callback aimed at voice index 1 is given the answer directly, without
        // showing an alert.
        InitVoice (open.processor, 1).modalStateFinished (c.answer);

        EXPECT_EQ (open.value ("VCO1SineGain"), c.expectReset ? defaultSine : 0.123f);
        EXPECT_EQ (open.value ("VCO2SineGain"), 0.123f);   // other voices are never touched
    }

    // Saving gives the sound a file, so the box has a name to lose when the sound is reset.
    juce::TemporaryFile file (".xsnd");
    open.processor.saveSoundAs (file.getFile());
    OpenEditor::runMessageLoop();
    auto& box = *dynamic_cast<juce::ComboBox*> (open.main().findHeaderControl ("currentFile"));

    for (const auto& c : { Case { 0, false }, Case { 1, true } })
    {
        SCOPED_TRACE (testing::Message() << "init sound, answer " << c.answer);
        open.set ("VCO2SineGain", 0.123f);

        InitSoundCbk (open.main(), open.processor).modalStateFinished (c.answer);

        EXPECT_EQ (open.value ("VCO2SineGain"), c.expectReset ? open.parameter ("VCO2SineGain").getDefaultValue() : 0.123f);
        // The name follows at once: a new sound has no file.
        EXPECT_EQ (box.getText() == "<no file loaded>", c.expectReset);
    }
}
