/*
 * Builds the panels and buttons that a layer's voice page and modulation page share, then attaches
 * them to a layer. The constructor creates one panel per placement through the factory, named and
 * placed from the table, and one button per row. setLayer stores the layer's four parameter
 * groups, picks the tab strip for the layer's voice index and gives every panel control an
 * accessible title. handleSharedButton dereferences those groups, so it needs setLayer to have run
 * first.
 */
#include "VoicePage.h"

#include "GuiMain.h"
#include "GuiVoice.h"
#include "ModulePanel.h"
#include "TrivakLookNFeel.h"
#include "parameters/TVAParameters.h"

#include <algorithm>

VoicePage::VoicePage (std::span<const EditorLayout::Placement> placements, const PanelFactory& createPanel,
                      std::span<const EditorLayout::Control> buttonRows, std::span<const EditorControls::ButtonFaces> faces)
{
    for (const auto& placement : placements)
    {
        // The panel takes the placement's name, which findPanel later matches.
        auto panel = createPanel (placement.name);
        panel->setName (placement.name);
        panel->setBounds (EditorControls::toRectangle (placement.bounds));
        addAndMakeVisible (*panel);
        panels.push_back (std::move (panel));
        // A title such as "MOD LFO Depth" becomes "mod LFO depth": lower case, except that LFO
        // stays upper case.
        panelTitles.push_back (juce::String (placement.title).toLowerCase().replace ("lfo", "LFO"));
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
    // A voice with no strip gets an empty image, which paintTabStrip then skips.
    tabStrip = strip != nullptr ? DensityImage (strip) : DensityImage();

    // "Voice 2 filter cutoff": the voice and the panel name every control.
    for (size_t p = 0; p < panels.size(); ++p)
    {
        const auto table = panels[p]->getTable();
        // With voiceIndex 1 and the title "filter", the context is "Voice 2 filter".
        const auto context = "Voice " + juce::String (voiceIndex + 1) + " " + panelTitles[p];

        // A caption printed more than once in a panel ("Key" under both the
        // cutoff and the resonance) names none of them: the tooltip does.
        for (size_t row = 0; row < table.size(); ++row)
        {
            const juce::String caption (table[row].caption);
            // An empty caption never counts as repeated; two rows both captioned "Key" give a
            // count of 2, so both are marked repeated.
            const auto repeated = caption.isNotEmpty()
                               && std::count_if (table.begin(), table.end(), [&caption] (const auto& r) { return caption == r.caption; }) > 1;
            EditorControls::setAccessibleTitle (*panels[p]->getControl (row), table[row], context, repeated);
        }
    }

    repaint();
}

void VoicePage::paintTabStrip (juce::Graphics& g) const
{
    if (tabStrip.isValid())
        tabStrip.draw (g, { 0, -1, tabStrip.getWidth(), tabStrip.getHeight() });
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
        // "voice3" gives tab 2, because the tabs count from 1 and voice indices from 0.
        const auto tab = name.getTrailingIntValue() - 1;

        // Clicking the tab of the layer already shown does nothing, but still counts as handled.
        if (mainPanel != nullptr && tab != voiceIndex)
            mainPanel->showPage (tab, onModulationPage);
    }
    else
    {
        // Any other name is left for the caller to handle.
        return false;
    }

    return true;
}
