/*
 * Builds the modulation page of one layer on top of VoicePage. The layout table names each panel,
 * and createPanel turns each name into a panel. attachParameters binds each panel to the layer's
 * pitch, oscillator, filter or amplifier group, or to the global group, and stores what clicks
 * need. Clicks paste the modulation keys, switch to the same layer's voice page or go to the
 * shared voice commands.
 */
#include "GuiModVoice.h"

#include "EditHistory.h"
#include "EditorControls.h"
#include "EditorLayout.h"
#include "GUIPitchMod.h"
#include "GUIVCAMod.h"
#include "GUIVCFMod.h"
#include "GuiLFOMod.h"
#include "GuiMain.h"
#include "GuiVoice.h"
#include "TrivakLookNFeel.h"
#include "parameters/PitchParameters.h"
#include "parameters/SynthParameters.h"
#include "parameters/TVAParameters.h"
#include "parameters/TVFParameters.h"
#include "parameters/VCOParameters.h"
#include "processor/TrivakII.h"

namespace
{
    // Any name other than the three listed gets an LFO modulation panel, so the groupLFO names and
    // groupBalanceLFO all land on the last line.
    std::unique_ptr<ModulePanel> createPanel (const juce::String& name)
    {
        if (name == "groupPitchMod") return std::make_unique<GUIPitchMod>();
        if (name == "groupTVFMod")   return std::make_unique<GUIVCFMod>();
        if (name == "groupTVAMod")   return std::make_unique<GUIVCAMod>();
        return std::make_unique<GuiLFOMod>();
    }

    // Each entry pairs a button name from the layout with image names; the voice tab entry gives
    // nullptr as its second image.
    constexpr EditorControls::ButtonFaces modulationPageImages[] = {
        { "copyVoice", "Copy__base_png", "Copy_Actif_png" },
        { "pasteVoice", "paste__base_png", "paste_actif_png" },
        { "initVoice", "init__base_png", "Init_actif_blanc_png" },
        { "voice", "Bouton_Modulation_to_Voice_png", nullptr },
    };
}

GuiModVoice::GuiModVoice()
    : VoicePage (EditorLayout::modulationPanels, createPanel, EditorLayout::modulationPageButtons, modulationPageImages)
{
    background = DensityImage ("ModulationPageBackground_png");

    // Each panel title gets the suffix, so a title T becomes "T modulation".
    for (auto& title : panelTitles)
        title << " modulation";
    setSize (EditorLayout::modulationPageWidth, EditorLayout::modulationPageHeight);
}

GuiModVoice::~GuiModVoice() = default;

void GuiModVoice::attachParameters (PitchParameters& pitch, VCOParameters& oscillator, TVFParameters& filter,
                                    TVAParameters& amplifier, SynthParameters& global, GuiMain* main)
{
    // setLayer stores the four groups and the main panel that buttonClicked later dereferences.
    setLayer (pitch, oscillator, filter, amplifier, main);

    // Each name must exist in the modulation layout, as findPanel's result is used without a
    // check.
    findPanel ("groupLFOPitch")->attachParameters (pitch);
    findPanel ("groupPitchMod")->attachParameters (pitch);
    findPanel ("groupLFOVCO")->attachParameters (oscillator);
    findPanel ("groupLFOTVF")->attachParameters (filter);
    findPanel ("groupTVFMod")->attachParameters (filter);
    findPanel ("groupLFOTVA")->attachParameters (amplifier);
    findPanel ("groupTVAMod")->attachParameters (amplifier);

    // The one balance LFO of the sound, shown on all four pages.
    findPanel ("groupBalanceLFO")->attachParameters (global);
}

void GuiModVoice::paint (juce::Graphics& g)
{
    g.setColour (juce::Colours::black);
    const auto& artwork = EditorLayout::modulationArtwork;
    // The background fills the artwork rectangle, then the tab strip is painted over it.
    background.draw (g, EditorControls::toRectangle (artwork));
    paintTabStrip (g);
}

void GuiModVoice::buttonClicked (juce::Button* button)
{
    // Clicks are dropped while hasLayer() is false, because the branches below dereference the
    // stored groups and processor.
    if (button == nullptr || ! hasLayer())
        return;

    const auto name = button->getName();

    if (name == "pasteVoice")
    {
        // Only the modulation settings and the modulation link selections.
        EditHistory::perform (*amplifierGroup->processor, [this]
        {
            // Two passes, both inside one EditHistory::perform call on the layer's processor: keys
            // whose names begin with "MOD", then those beginning with "Link Group MOD".
            VoicePageCommands::pasteVoice (*pitchGroup, *oscillatorGroup, *filterGroup, *amplifierGroup, "MOD");
            VoicePageCommands::pasteVoice (*pitchGroup, *oscillatorGroup, *filterGroup, *amplifierGroup, "Link Group MOD");
        });
    }
    else if (name == "voice" && mainPanel != nullptr)
    {
        // Page index 2 * voiceIndex: the voice page of this same layer.
        mainPanel->showPage (voiceIndex, false);
    }
    else if (name != "voice")
    {
        // Copy, init and the voice tabs arrive here; "voice" never does, even when no main panel
        // is set.
        handleSharedButton (name, true);
    }
}
