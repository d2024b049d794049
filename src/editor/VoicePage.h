#pragma once

#include "EditorControls.h"
#include "EditorLayout.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <span>
#include <vector>

class GuiMain;
class ModulePanel;
class PitchParameters;
class VCOParameters;
class TVFParameters;
class TVAParameters;

// What the voice page and the modulation page of a layer share: their
// panels and buttons built from layout tables, the layer's four module
// groups, the voice tabs and the voice copy and init commands.
class VoicePage : public juce::Component,
                  public juce::Button::Listener
{
public:
    ~VoicePage() override;

    int getVoiceIndex() const noexcept { return voiceIndex; }
    ModulePanel* findPanel (const juce::String& name) const;
    juce::Component* findButton (const juce::String& name) const;

    void resized() override {}

protected:
    using PanelFactory = std::function<std::unique_ptr<ModulePanel> (const juce::String& name)>;

    // Builds a panel per placement and a button per row, in table order.
    VoicePage (std::span<const EditorLayout::Placement> placements, const PanelFactory& createPanel,
               std::span<const EditorLayout::Control> buttonRows, std::span<const EditorControls::ButtonFaces> faces);

    // Takes the layer's groups (the amplifier's index is the layer) and shows its tab strip.
    void setLayer (PitchParameters& pitch, VCOParameters& oscillator, TVFParameters& filter,
                   TVAParameters& amplifier, GuiMain* main);

    void paintTabStrip (juce::Graphics& g) const;

    // Copy, init and the numbered voice tabs, which lead to the same page
    // of another layer. False for any other button.
    bool handleSharedButton (const juce::String& name, bool onModulationPage);

    bool hasLayer() const noexcept { return pitchGroup != nullptr; }

    int voiceIndex = -1;
    GuiMain* mainPanel = nullptr;
    PitchParameters* pitchGroup = nullptr;
    VCOParameters* oscillatorGroup = nullptr;
    TVFParameters* filterGroup = nullptr;
    TVAParameters* amplifierGroup = nullptr;

    std::vector<std::unique_ptr<ModulePanel>> panels;     // in the order of the layout table
    std::vector<juce::String> panelTitles;                // "filter": the panels' accessible names, in the same order
    std::vector<std::unique_ptr<juce::Component>> buttons;
    DensityImage background;

private:
    DensityImage tabStrip;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VoicePage)
};
