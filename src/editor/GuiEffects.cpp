/*
 * Builds the effects side page from its layout table. The constructor hooks the settings button to
 * this page, names the controls by the effects sections and loads the artwork. attachParameters
 * binds the listed rows to the processor's parameters and stores the main panel, which
 * buttonClicked needs in order to switch the side area to the settings page.
 */
#include "GuiEffects.h"

#include "EditorControls.h"
#include "GuiMain.h"
#include "parameters/SynthParameters.h"

GuiEffects::GuiEffects()
    : SidePage (EditorLayout::effectsControls, (int) EditorLayout::effectsPageStyle)
{
    // With no control named settings, no listener is added and the page cannot switch away on its
    // own.
    if (auto* settings = dynamic_cast<juce::Button*> (findControl ("settings")))
        settings->addListener (this);

    nameControls (EditorLayout::effectsSections, false);
    background = DensityImage ("EffectsBackground_png");
    tabRow = DensityImage ("Onglet_effects_png");
    setSize (EditorLayout::effectsPageWidth, EditorLayout::effectsPageHeight);
}

GuiEffects::~GuiEffects() = default;

void GuiEffects::attachParameters (SynthParameters& globalGroup, GuiMain& main)
{
    globalParameters = &globalGroup;
    mainPanel = &main;
    // The mix levels between neighbouring voices, chorus, reverb and delay rows bound here.
    attachRows (*globalGroup.processor,
                { "lvlVoice1x2", "lvlVoice2x3", "lvlVoice3x4", "lvlVoice1fm2", "lvlVoice2fm3", "lvlVoice3fm4",
                  "chorusDpt", "chorusSpd", "chorusMix", "chrSync",
                  "reverbDamping", "reverbMix", "reverbSize", "reverbWidth",
                  "dlyLeft", "dlyRight", "dlyMix", "dlyFeed", "dlySync" });
}

void GuiEffects::paint (juce::Graphics& g)
{
    // Filled first, so any transparent part of the background shows this colour.
    g.fillAll (juce::Colour (0xff323e44));
    g.setColour (juce::Colours::black);
    background.drawWithin (g, { 0.0f, 0.0f, (float) EditorLayout::effectsPageWidth, (float) EditorLayout::effectsPageHeight },
                           juce::RectanglePlacement::centred);
    tabRow.drawWithin (g, EditorControls::toRectangle (EditorLayout::sideTabRow).toFloat(), juce::RectanglePlacement::centred);
}

void GuiEffects::resized()
{
    placeRows ({ EditorLayout::Kind::knob });
}

void GuiEffects::buttonClicked (juce::Button* button)
{
    // Ignored until attachParameters has stored the main panel.
    if (button != nullptr && button->getName() == "settings" && mainPanel != nullptr)
        mainPanel->showSettings();
}
