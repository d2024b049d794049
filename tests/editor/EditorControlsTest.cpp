/*
 * Checks each row of the editor's layout tables against the controls of a freshly opened editor,
 * covering position, name, tooltip and a two-way binding to the parameter the row names. Voice and
 * modulation pages are checked once per layer: the panel found by name gets its bounds compared,
 * then `checkModulePanel` walks the panel's own table. It turns each row's parameter suffix into a
 * full ID through `prefixFor`. Header, effects and settings rows are looked up by name and bound
 * with the row's parameter used as the whole ID. `expectBoundBothWays` picks its checks from the
 * control's runtime type: slider, combo box or button.
 */
#include "EditorTestHelpers.h"

#include "editor/GUISettings.h"
#include "editor/GuiEffects.h"
#include "editor/GuiModVoice.h"
#include "editor/GuiVoice.h"
#include "editor/ModulePanel.h"

// Every row of the layout table against the editor that was built from it:
// the control exists under its name, sits at its bounds, carries its tooltip
// and is bound both ways to the parameter its row names. The expected IDs are
// spelled out here, not taken from the panels, so a panel that attaches to
// the wrong group or layer fails.
namespace
{
    using namespace EditorTest;
    using EditorLayout::Kind;

    // Pairs a panel name with the parameter-ID prefix its rows append to. The panel names do not
    // always match the prefixes, for example "VCF" maps to "TVF#".
    struct PanelPrefix
    {
        const char* panel;
        const char* pattern;   // '#' stands for the layer
    };

    // The envelope panels reuse their module's prefix, so an envelope row's suffix must already
    // name the envelope stage. For example, "ADSR_VCF" on layer 2 gives "TVF2" and a row suffix
    // "Attack" gives "TVF2Attack".
    constexpr PanelPrefix voicePagePrefixes[] = {
        { "Pitch", "PITCH#" }, { "VCO", "VCO#" }, { "VCF", "TVF#" }, { "VCA", "TVA#" },
        { "ADSR_VCO", "PITCH#" }, { "ADSR_VCF", "TVF#" }, { "ADSR_VCA", "TVA#" },
        { "LFO_Pitch", "PITCH#LFO" }, { "LFO_Wave", "VCO#LFO" }, { "LFO_VCF", "TVF#LFO" }, { "LFO_VCA", "TVA#LFO" },
    };

    // "groupBalanceLFO" has no '#', so all four layers expect the same "SynthPANLFO" parameters.
    constexpr PanelPrefix modulationPagePrefixes[] = {
        { "groupLFOPitch", "PITCH#LFO" }, { "groupLFOVCO", "VCO#LFO" }, { "groupLFOTVF", "TVF#LFO" },
        { "groupLFOTVA", "TVA#LFO" }, { "groupBalanceLFO", "SynthPANLFO" },
        { "groupPitchMod", "PITCH#" }, { "groupTVFMod", "TVF#" }, { "groupTVAMod", "TVA#" },
    };

    // Returns the first entry whose panel name matches exactly, with every '#' replaced by the
    // decimal layer index. For example, "VCO#LFO" on layer 3 gives "VCO3LFO".
    juce::String prefixFor (std::span<const PanelPrefix> prefixes, const juce::String& panel, int layer)
    {
        for (const auto& p : prefixes)
            if (panel == p.panel)
                return juce::String (p.pattern).replace ("#", juce::String (layer));

        // A panel missing from the table is a non-fatal failure, and the empty prefix lets the
        // rest of the test go on.
        ADD_FAILURE() << "no prefix for " << panel;
        return {};
    }

    // Checks name, bounds and tooltip of one control against its layout row. Because this helper
    // returns void, the ASSERT only leaves the helper, not the calling test.
    void expectPlacedWithTooltip (juce::Component* control, const EditorLayout::Control& row)
    {
        ASSERT_NE (control, nullptr) << row.name;
        EXPECT_EQ (control->getName(), juce::String (row.name));
        EXPECT_EQ (control->getBounds(), rectangleOf (row.bounds));

        // Only controls that carry a settable tooltip have it compared; other controls are checked
        // for name and bounds alone.
        if (auto* client = dynamic_cast<juce::SettableTooltipClient*> (control))
        {
            // The row's tooltip is read as UTF-8, so non-ASCII text in the table compares equal to
            // the control's string.
            EXPECT_EQ (client->getTooltip(), juce::String (juce::CharPointer_UTF8 (row.tooltip)));
        }
    }

    // Moves the parameter and sees the control follow; moves the control and
    // sees the parameter follow.
    void expectBoundBothWays (OpenEditor& open, juce::Component& control, const juce::String& id)
    {
        SCOPED_TRACE (id.toStdString());
        auto& parameter = open.parameter (id);
        // Re-reads the parameter on each call, giving its current value in the parameter's own
        // units.
        const auto denormalised = [&parameter] { return parameter.convertFrom0to1 (parameter.getValue()); };

        if (auto* slider = dynamic_cast<juce::Slider*> (&control))
        {
            const auto& range = parameter.getNormalisableRange();
            // The tolerance is a fixed share of the full span. For example, a 20 to 20000 range
            // allows about 2.0.
            const auto tolerance = 1.0e-4 * (range.end - range.start);

            // Two distinct positions are used, so a control that ignores parameter changes cannot
            // pass by chance at its start value.
            for (auto normalised : { 0.2f, 0.8f })
            {
                parameter.setValueNotifyingHost (normalised);
                EXPECT_NEAR (slider->getValue(), denormalised(), tolerance);
            }

            EXPECT_DOUBLE_EQ (slider->getMinimum(), range.start);
            EXPECT_DOUBLE_EQ (slider->getMaximum(), range.end);

            const auto target = parameter.convertFrom0to1 (0.35f);
            // A synchronous notification lets the attachment write the parameter before the next
            // line reads it back.
            slider->setValue (target, juce::sendNotificationSync);
            // Stepped parameters snap to their grid: half a step at most.
            EXPECT_NEAR (denormalised(), target, juce::jmax (tolerance, 0.5 * range.interval + tolerance));
        }
        else if (auto* box = dynamic_cast<juce::ComboBox*> (&control))
        {
            auto* choice = dynamic_cast<juce::AudioParameterChoice*> (&parameter);
            ASSERT_NE (choice, nullptr);
            // The box must list exactly the parameter's choices; an empty row parameter or a
            // non-choice parameter fails here.
            EXPECT_EQ (box->getNumItems(), choice->choices.size());

            // Choice index 2 is expected to show as item ID 3, since the box's IDs run one above
            // the choice indices.
            choice->setValueNotifyingHost (choice->convertTo0to1 (2.0f));
            EXPECT_EQ (box->getSelectedId(), 3);

            // Selecting item ID 2 must set choice index 1, and item ID 1 then puts the box back on
            // the first entry.
            box->setSelectedId (2, juce::sendNotificationSync);
            EXPECT_EQ (choice->getIndex(), 1);
            box->setSelectedId (1, juce::sendNotificationSync);
        }
        else if (auto* button = dynamic_cast<juce::Button*> (&control))
        {
            // The two extremes set the toggle state off and then on. The toggle is then cleared
            // from the button side, which must write exactly 0.
            parameter.setValueNotifyingHost (0.0f);
            EXPECT_FALSE (button->getToggleState());
            parameter.setValueNotifyingHost (1.0f);
            EXPECT_TRUE (button->getToggleState());

            button->setToggleState (false, juce::sendNotificationSync);
            EXPECT_EQ (parameter.getValue(), 0.0f);
        }
        else
        {
            // Anything other than a slider, box or button is reported, because its binding cannot
            // be checked.
            ADD_FAILURE() << "control of unknown kind";
        }
    }

    // Pairs each table row with the control at the same index, so the panel's control order must
    // follow its table. A row whose parameter string is empty is checked for placement only.
    void checkModulePanel (OpenEditor& open, ModulePanel& panel, const juce::String& prefix)
    {
        const auto table = panel.getTable();

        for (size_t i = 0; i < table.size(); ++i)
        {
            const auto& row = table[i];
            SCOPED_TRACE (testing::Message() << panel.getName() << "." << row.name);
            expectPlacedWithTooltip (panel.getControl (i), row);

            if (*row.parameter != 0)
                expectBoundBothWays (open, *panel.getControl (i), prefix + row.parameter);
        }
    }
}

TEST (EditorControls, VoicePagePanelsArePlacedAndBoundForEveryLayer)
{
    OpenEditor open;

    // Each of the four layers has its own voice page, and every one must carry the full set of
    // panels.
    for (int layer = 0; layer < 4; ++layer)
    {
        auto& page = open.main().getVoicePage (layer);

        for (const auto& placement : EditorLayout::voicePanels)
        {
            // The trace shows the layer one-based, while `layer` itself is zero-based.
            SCOPED_TRACE (testing::Message() << "voice page " << layer + 1 << ", " << placement.name);
            auto* panel = page.findPanel (placement.name);
            // A missing panel ends the whole test, since everything after it needs the panel.
            ASSERT_NE (panel, nullptr);
            EXPECT_EQ (panel->getBounds(), rectangleOf (placement.bounds));
            checkModulePanel (open, *panel, prefixFor (voicePagePrefixes, placement.name, layer));
        }

        // Page-level buttons are checked for placement and tooltip only, without any parameter
        // binding.
        for (const auto& row : EditorLayout::voicePageButtons)
            expectPlacedWithTooltip (page.findButton (row.name), row);
    }
}

// Mirrors the voice-page test on each layer's modulation page, using that page's own panel table
// and prefixes.
TEST (EditorControls, ModulationPagePanelsArePlacedAndBoundForEveryLayer)
{
    OpenEditor open;

    for (int layer = 0; layer < 4; ++layer)
    {
        auto& page = open.main().getModulationPage (layer);

        for (const auto& placement : EditorLayout::modulationPanels)
        {
            SCOPED_TRACE (testing::Message() << "modulation page " << layer + 1 << ", " << placement.name);
            auto* panel = page.findPanel (placement.name);
            ASSERT_NE (panel, nullptr);
            EXPECT_EQ (panel->getBounds(), rectangleOf (placement.bounds));
            checkModulePanel (open, *panel, prefixFor (modulationPagePrefixes, placement.name, layer));
        }

        for (const auto& row : EditorLayout::modulationPageButtons)
            expectPlacedWithTooltip (page.findButton (row.name), row);
    }
}

// Header and side-page rows name their full parameter ID, so no prefix is added.
TEST (EditorControls, HeaderAndSidePagesArePlacedAndBound)
{
    OpenEditor open;
    // The volume's tooltip depends on autoset, which is off by default.
    ASSERT_FALSE (open.processor.valueTreeState->getRawParameterValue ("SynthAutosetGain")->load() >= 0.5f);

    // Bundles a row table with the lookup that finds its controls by name on one part of the
    // editor.
    struct Table
    {
        const char* name;
        EditorLayout::Controls rows;
        std::function<juce::Component* (const char*)> find;
    };

    const Table tables[] = {
        { "header", EditorLayout::header, [&] (const char* n) { return open.main().findHeaderControl (n); } },
        { "effects", EditorLayout::effectsControls, [&] (const char* n) { return open.main().getEffectsPage().findControl (n); } },
        { "settings", EditorLayout::settingsControls, [&] (const char* n) { return open.main().getSettingsPage().findControl (n); } },
    };

    for (const auto& table : tables)
    {
        for (const auto& row : table.rows)
        {
            SCOPED_TRACE (testing::Message() << table.name << "." << row.name);
            auto* control = table.find (row.name);
            expectPlacedWithTooltip (control, row);

            // Rows without a parameter, two-value controls and controls that were not found are
            // left out of the binding check. A missing control has already been reported by the
            // placement check.
            if (*row.parameter != 0 && row.kind != Kind::twoValue && control != nullptr)
                expectBoundBothWays (open, *control, row.parameter);
        }
    }
}

// Compares the page area, side area and info panel with the layout boxes and expected names, and
// checks the info panel's initial state.
TEST (EditorControls, PageAreasAndInfoPanelSitWhereTheLayoutSays)
{
    OpenEditor open;
    auto& main = open.main();

    EXPECT_EQ (main.getPageArea().getBounds(), rectangleOf (EditorLayout::pageArea));
    EXPECT_EQ (main.getPageArea().getName(), "tabComponent");
    EXPECT_EQ (main.getSideArea().getBounds(), rectangleOf (EditorLayout::sideArea));
    EXPECT_EQ (main.getSideArea().getName(), "sideTabView");
    EXPECT_EQ (main.getInfoPanel().getBounds(), rectangleOf (EditorLayout::infoArea));
    // The info panel starts hidden and is shown only on request.
    EXPECT_FALSE (main.getInfoPanel().isVisible());
    EXPECT_EQ (main.getInfoPanel().getVersionLabel().getText(), "24.08.03");
}
