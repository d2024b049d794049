/*
 * Builds the voice page of one layer on top of VoicePage and holds the copy, paste, init and
 * tab-strip helpers that both layer pages share. createPanel turns each layout name into a module
 * panel. attachParameters stores the layer's four groups and binds each panel to one of them.
 * Clicks either paste the whole layer, open the modulation page or go to the shared handler. An
 * init request shows a modal box whose InitVoice callback resets the layer on Ok.
 */
#include "GuiVoice.h"

#include "EditHistory.h"
#include "EditorControls.h"
#include "EditorLayout.h"
#include "GuiADSR.h"
#include "GuiLFO.h"
#include "GuiMain.h"
#include "GuiPitch.h"
#include "GuiVCA.h"
#include "GuiVCF.h"
#include "GuiVCO.h"
#include "parameters/PitchParameters.h"
#include "parameters/TVAParameters.h"
#include "parameters/TVFParameters.h"
#include "parameters/VCOParameters.h"
#include "processor/TrivakII.h"

namespace
{
    constexpr int tabStyle = 0x30;   // no images: the tabs are plain, invisible text buttons

    // Names are matched by prefix first, so every LFO_ and ADSR_ name gets its generic panel; any
    // name not matched, such as VCO, gets the oscillator panel.
    std::unique_ptr<ModulePanel> createPanel (const juce::String& name)
    {
        if (name.startsWith ("LFO_"))  return std::make_unique<GuiLFO>();
        if (name.startsWith ("ADSR_")) return std::make_unique<GuiADSR>();
        if (name == "VCF")             return std::make_unique<GuiVCF>();
        if (name == "VCA")             return std::make_unique<GuiVCA>();
        if (name == "Pitch")           return std::make_unique<GuiPitch>();
        return std::make_unique<GuiVCO>();
    }

    // The modulation entry is the tab to the modulation page and gives nullptr as its second
    // image.
    constexpr EditorControls::ButtonFaces voicePageImages[] = {
        { "copyVoice", "Copy__base_png", "Copy_Actif_png" },
        { "pasteVoice", "paste__base_png", "paste_actif_png" },
        { "initVoice", "init__base_png", "Init_actif_blanc_png" },
        { "modulation", "Bouton_Voice_to_Modulation_png", nullptr },
    };
}

//==============================================================================
namespace VoicePageCommands
{
    // Each group goes to the clipboard under its own prefix; pasteVoice reads back with the same
    // four prefixes, so a prefix changed here must change there too.
    void copyVoice (PitchParameters& pitch, VCOParameters& oscillator, TVFParameters& filter, TVAParameters& amplifier)
    {
        pitch.copyToClipboard ("Pitch");
        oscillator.copyToClipboard ("VCO");
        amplifier.copyToClipboard ("TVA");
        filter.copyToClipboard ("TVF");
    }

    // keyFilter narrows each group's paste: the voice page passes an empty string for every key,
    // and the modulation page passes "MOD" and "Link Group MOD".
    void pasteVoice (PitchParameters& pitch, VCOParameters& oscillator, TVFParameters& filter, TVAParameters& amplifier,
                     const juce::String& keyFilter)
    {
        pitch.pasteFromClipboard ("Pitch", keyFilter);
        oscillator.pasteFromClipboard ("VCO", keyFilter);
        amplifier.pasteFromClipboard ("TVA", keyFilter);
        filter.pasteFromClipboard ("TVF", keyFilter);
    }

    void askInitVoice (juce::Component& page, TrivakII& processor, int voiceIndex)
    {
        // JUCE's modal manager owns the new InitVoice callback and deletes it after calling
        // modalStateFinished, so no pointer to it is kept here.
        juce::AlertWindow::showOkCancelBox (juce::MessageBoxIconType::WarningIcon, "Init voice",
                                            "Really initialize voice ? Changes will be lost", "Ok", "Cancel",
                                            &page, new InitVoice (processor, voiceIndex));
    }

    const char* tabStripOf (int voiceIndex)
    {
        constexpr const char* strips[] = { "Onglets_voice_1_png", "Onglets_voice_2_png", "Onglets_voice_3_png", "Onglets_voice_4_png" };
        // Indices 0 to 3 pick a strip; anything else, such as 4 or -1, gives nullptr, which
        // callers must handle.
        return juce::isPositiveAndBelow (voiceIndex, 4) ? strips[voiceIndex] : nullptr;
    }
}

//==============================================================================
GuiVoice::GuiVoice()
    : VoicePage (EditorLayout::voicePanels, createPanel, EditorLayout::voicePageButtons, voicePageImages)
{
    background = DensityImage ("VoicePageBackground_png");
    setSize (EditorLayout::voicePageWidth, EditorLayout::voicePageHeight);

    // Only buttons whose names start with "voice", the voice tabs, get this look.
    tabLook = std::make_unique<TrivakLookNFeel> (tabStyle);

    for (auto& button : buttons)
        if (button->getName().startsWith ("voice"))
            button->setLookAndFeel (tabLook.get());
}

GuiVoice::~GuiVoice()
{
    // The look is cleared from every button before tabLook is destroyed. The buttons belong to the
    // VoicePage base and outlive this class's members, and JUCE complains about a LookAndFeel
    // deleted while a component still uses it.
    for (auto& button : buttons)
        button->setLookAndFeel (nullptr);
}

void GuiVoice::attachParameters (PitchParameters& pitch, VCOParameters& oscillator, TVFParameters& filter,
                                 TVAParameters& amplifier, GuiMain* main)
{
    // setLayer stores the groups and main panel that buttonClicked needs, then each of the eleven
    // panels is bound; every name must exist in the voice layout, as findPanel's result is used
    // without a check.
    setLayer (pitch, oscillator, filter, amplifier, main);

    findPanel ("VCF")->attachParameters (filter);
    findPanel ("VCA")->attachParameters (amplifier);
    findPanel ("Pitch")->attachParameters (pitch);
    findPanel ("VCO")->attachParameters (oscillator);
    // Envelopes and LFOs bind to the group they shape: the VCO envelope and the pitch LFO take the
    // pitch group, and the wave LFO takes the oscillator group.
    findPanel ("ADSR_VCA")->attachParameters (amplifier);
    findPanel ("ADSR_VCF")->attachParameters (filter);
    findPanel ("ADSR_VCO")->attachParameters (pitch);
    findPanel ("LFO_Pitch")->attachParameters (pitch);
    findPanel ("LFO_Wave")->attachParameters (oscillator);
    findPanel ("LFO_VCF")->attachParameters (filter);
    findPanel ("LFO_VCA")->attachParameters (amplifier);
}

void GuiVoice::paint (juce::Graphics& g)
{
    g.setColour (juce::Colours::black);
    // Unlike the modulation page, the image is fitted, centred, into the full page rectangle.
    background.drawWithin (g, { 0.0f, 0.0f, (float) EditorLayout::voicePageWidth, (float) EditorLayout::voicePageHeight }, juce::RectanglePlacement::centred);
    paintTabStrip (g);
}

void GuiVoice::buttonClicked (juce::Button* button)
{
    // Clicks are dropped while hasLayer() is false, because the branches below dereference the
    // stored groups.
    if (button == nullptr || ! hasLayer())
        return;

    const auto name = button->getName();

    // Paste uses an empty filter, so every key of all four groups is pasted in one
    // EditHistory::perform call. "modulation" opens page 2 * voiceIndex + 1, this layer's
    // modulation page, when a main panel is set. Every other name, copy, init and the voice tabs
    // among them, goes to the shared handler.
    if (name == "pasteVoice")
        EditHistory::perform (*amplifierGroup->processor, [this]
        {
            VoicePageCommands::pasteVoice (*pitchGroup, *oscillatorGroup, *filterGroup, *amplifierGroup, {});
        });
    else if (name == "modulation" && mainPanel != nullptr)
        mainPanel->showPage (voiceIndex, true);
    else
        handleSharedButton (name, false);
}

//==============================================================================
InitVoice::InitVoice (TrivakII& p, int voice)
    : processor (p), voiceIndex (voice)
{
}

void InitVoice::modalStateFinished (int result)
{
    // Only Ok (1) acts; Cancel gives 0 and leaves the layer unchanged. The reset runs through
    // EditHistory::perform on the processor.
    if (result == 1)
        EditHistory::perform (processor, [this] { processor.initVoice (voiceIndex); });
}
