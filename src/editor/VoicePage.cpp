#include "VoicePage.h"

#include "GuiMain.h"
#include "GuiVoice.h"
#include "ModulePanel.h"
#include "TrivakLookNFeel.h"
#include "parameters/TVAParameters.h"

VoicePage::VoicePage (std::span<const EditorLayout::Placement> placements, const PanelFactory& createPanel,
                      std::span<const EditorLayout::Control> buttonRows, std::span<const EditorControls::ButtonFaces> faces)
{
    for (const auto& placement : placements)
    {
        auto panel = createPanel (placement.name);
        panel->setName (placement.name);
        panel->setBounds (EditorControls::toRectangle (placement.bounds));
        addAndMakeVisible (*panel);
        panels.push_back (std::move (panel));
    }

    for (const auto& row : buttonRows)
    {
        buttons.push_back (EditorControls::createButton (row, faces, *this));
        addAndMakeVisible (*buttons.back());
    }
}

VoicePage::~VoicePage() = default;

ModulePanel* VoicePage::findPanel (const juce::String& name) const
{
    for (const auto& panel : panels)
        if (panel->getName() == name)
            return panel.get();

    return nullptr;
}

juce::Component* VoicePage::findButton (const juce::String& name) const
{
    return EditorControls::find (buttons, name);
}

void VoicePage::setLayer (PitchParameters& pitch, VCOParameters& oscillator, TVFParameters& filter,
                          TVAParameters& amplifier, GuiMain* main)
{
    mainPanel = main;
    pitchGroup = &pitch;
    oscillatorGroup = &oscillator;
    filterGroup = &filter;
    amplifierGroup = &amplifier;

    voiceIndex = amplifier.amplifierIndex;
    const auto* strip = VoicePageCommands::tabStripOf (voiceIndex);
    tabStrip = strip != nullptr ? TrivakLookNFeel::image (strip) : juce::Image();
    repaint();
}

void VoicePage::paintTabStrip (juce::Graphics& g) const
{
    if (tabStrip.isValid())
        g.drawImageAt (tabStrip, 0, -1);
}

bool VoicePage::handleSharedButton (const juce::String& name, bool onModulationPage)
{
    if (name == "copyVoice")
    {
        VoicePageCommands::copyVoice (*pitchGroup, *oscillatorGroup, *filterGroup, *amplifierGroup);
    }
    else if (name == "initVoice")
    {
        VoicePageCommands::askInitVoice (*this, *amplifierGroup->processor, voiceIndex);
    }
    else if (name.startsWith ("voice"))
    {
        const auto tab = name.getTrailingIntValue() - 1;

        if (mainPanel != nullptr && tab != voiceIndex)
            mainPanel->showPage (tab, onModulationPage);
    }
    else
    {
        return false;
    }

    return true;
}
