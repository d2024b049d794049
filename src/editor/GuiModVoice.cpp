#include "GuiModVoice.h"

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

namespace
{
    std::unique_ptr<ModulePanel> createPanel (const juce::String& name)
    {
        if (name == "groupPitchMod") return std::make_unique<GUIPitchMod>();
        if (name == "groupTVFMod")   return std::make_unique<GUIVCFMod>();
        if (name == "groupTVAMod")   return std::make_unique<GUIVCAMod>();
        return std::make_unique<GuiLFOMod>();
    }

    constexpr EditorControls::ButtonFaces modulationPageImages[] = {
        { "copyVoice", "Copy__base_png", "Copy_Actif_png" },
        { "pasteVoice", "paste__base_png", "paste_actif_png" },
        { "initVoice", "init__base_png", "Init_actif_blanc_png" },
        { "voice", "Bouton_Modulation_to_Voice_png", nullptr },
    };
}

GuiModVoice::GuiModVoice()
{
    for (const auto& placement : EditorLayout::modulationPanels)
    {
        auto panel = createPanel (placement.name);
        panel->setName (placement.name);
        panel->setBounds (EditorControls::toRectangle (placement.bounds));
        addAndMakeVisible (*panel);
        panels.push_back (std::move (panel));
    }

    for (const auto& row : EditorLayout::modulationPageButtons)
    {
        buttons.push_back (EditorControls::createButton (row, modulationPageImages, *this));
        addAndMakeVisible (*buttons.back());
    }

    background = TrivakLookNFeel::image ("ModulationPageBackground_png");
    setSize (EditorLayout::modulationPageWidth, EditorLayout::modulationPageHeight);
}

GuiModVoice::~GuiModVoice() = default;

ModulePanel* GuiModVoice::findPanel (const juce::String& name) const
{
    for (const auto& panel : panels)
        if (panel->getName() == name)
            return panel.get();

    return nullptr;
}

juce::Component* GuiModVoice::findButton (const juce::String& name) const
{
    return EditorControls::find (buttons, name);
}

void GuiModVoice::attachParameters (PitchParameters& pitch, VCOParameters& oscillator, TVFParameters& filter,
                                    TVAParameters& amplifier, SynthParameters& global, GuiMain* main)
{
    mainPanel = main;

    findPanel ("groupLFOPitch")->attachParameters (pitch);
    findPanel ("groupPitchMod")->attachParameters (pitch);
    pitchGroup = &pitch;

    findPanel ("groupLFOVCO")->attachParameters (oscillator);
    oscillatorGroup = &oscillator;

    findPanel ("groupLFOTVF")->attachParameters (filter);
    findPanel ("groupTVFMod")->attachParameters (filter);
    filterGroup = &filter;

    findPanel ("groupLFOTVA")->attachParameters (amplifier);
    findPanel ("groupTVAMod")->attachParameters (amplifier);
    amplifierGroup = &amplifier;

    // The one balance LFO of the sound, shown on all four pages.
    findPanel ("groupBalanceLFO")->attachParameters (global);

    voiceIndex = amplifier.amplifierIndex;
    const auto* strip = VoicePageCommands::tabStripOf (voiceIndex);
    tabStrip = strip != nullptr ? TrivakLookNFeel::image (strip) : juce::Image();
    repaint();
}

void GuiModVoice::paint (juce::Graphics& g)
{
    g.setColour (juce::Colours::black);
    const auto& artwork = EditorLayout::modulationArtwork;
    g.drawImage (background, artwork.x, artwork.y, artwork.width, artwork.height,
                 0, 0, background.getWidth(), background.getHeight());

    if (tabStrip.isValid())
        g.drawImageAt (tabStrip, 0, -1);
}

void GuiModVoice::buttonClicked (juce::Button* button)
{
    if (button == nullptr || pitchGroup == nullptr)
        return;

    const auto name = button->getName();

    if (name == "copyVoice")
    {
        VoicePageCommands::copyVoice (*pitchGroup, *oscillatorGroup, *filterGroup, *amplifierGroup);
    }
    else if (name == "pasteVoice")
    {
        // Only the modulation settings and the modulation link selections.
        VoicePageCommands::pasteVoice (*pitchGroup, *oscillatorGroup, *filterGroup, *amplifierGroup, "MOD");
        VoicePageCommands::pasteVoice (*pitchGroup, *oscillatorGroup, *filterGroup, *amplifierGroup, "Link Group MOD");
    }
    else if (name == "initVoice")
    {
        VoicePageCommands::askInitVoice (*this, *amplifierGroup->processor, voiceIndex);
    }
    else if (name == "voice" && mainPanel != nullptr)
    {
        mainPanel->showPage (voiceIndex, false);
    }
    else if (name.startsWith ("voice") && mainPanel != nullptr)
    {
        const auto tab = name.getTrailingIntValue() - 1;

        if (tab != voiceIndex)
            mainPanel->showPage (tab, true);
    }
}
