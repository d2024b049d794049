/*
 * Builds the settings side page from its layout table. After SidePage creates the controls, the
 * constructor styles each one by its kind and registers the page as listener of the combos,
 * two-value sliders and buttons. attachParameters must be called before the span sliders and the
 * buttons do anything. It stores the parameter group and the main panel, binds the listed rows and
 * adds a two-value attachment for each voice's note span. sliderValueChanged then keeps the Min
 * and Max note labels of each voice in step with its span slider, and buttonClicked opens the info
 * panel or the effects page through GuiMain.
 */
#include "GUISettings.h"

#include "EditorControls.h"
#include "GuiInfo.h"
#include "GuiMain.h"
#include "parameters/SynthParameters.h"

GUISettings::GUISettings()
    : SidePage (EditorLayout::settingsControls, (int) EditorLayout::settingsPageStyle)
{
    using EditorLayout::Kind;
    setName ("GUISettings");
    nameControls ({}, true);

    // table and controls share indices: controls[i] is the control made from table[i].
    for (size_t i = 0; i < table.size(); ++i)
    {
        auto* control = controls[i].get();

        switch (table[i].kind)
        {
            case Kind::combo:
            {
                auto& box = static_cast<juce::ComboBox&> (*control);
                box.setJustificationType (juce::Justification::centredLeft);
                box.addListener (this);
                break;
            }

            case Kind::linear:
            {
                auto& slider = static_cast<juce::Slider&> (*control);
                // Whole values from 20 to 240.
                slider.setRange (20.0, 240.0, 1.0);
                slider.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 40, 22);
                slider.setColour (juce::Slider::textBoxBackgroundColourId, juce::Colour (0x541f2527));
                slider.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0x008e989b));
                // No popup, since the text box below already shows the value.
                slider.setPopupDisplayEnabled (false, false, nullptr);
                break;
            }

            case Kind::twoValue:
                // Only two-value sliders get this listener, and sliderValueChanged further keeps
                // only those named spanV plus a number.
                static_cast<juce::Slider&> (*control).addListener (this);
                break;

            case Kind::imageButton:
            {
                auto& button = static_cast<EditorControls::PictureButton&> (*control);
                button.setButtonText ("new button");
                // Normal and pressed images are looked up by resource name.
                EditorControls::setImages (button, "Bouton_info_png", "Bouton_info_actif_png");
                button.addListener (this);
                break;
            }

            case Kind::textButton:
                static_cast<juce::Button&> (*control).addListener (this);
                break;

            case Kind::label:
            {
                auto& label = static_cast<juce::Label&> (*control);
                // The labels named lblMinV2 start as "A#9" and every other label starts as "A0",
                // until a span change rewrites them.
                label.setText (juce::String (table[i].name) == "lblMinV2" ? "A#9" : "A0", juce::dontSendNotification);
                label.setFont (juce::Font (15.0f, juce::Font::plain).withTypefaceStyle ("Regular"));
                label.setJustificationType (juce::Justification::centred);
                label.setEditable (false, false, false);
                label.setColour (juce::TextEditor::textColourId, juce::Colours::black);
                label.setColour (juce::TextEditor::backgroundColourId, juce::Colour (0x00000000));
                break;
            }

            // Knobs and toggles need no setup here beyond what SidePage did.
            case Kind::knob:
            case Kind::toggle:
                break;
        }
    }

    // Artwork is loaded by resource name and drawn in paint.
    background = DensityImage ("SettingsBackground_png");
    tabRow = DensityImage ("Onglet_Setting_png");
    portamentoCaption = DensityImage ("PortamentoLabel_png");
    setSize (EditorLayout::settingsPageWidth, EditorLayout::settingsPageHeight);
}

GUISettings::~GUISettings()
{
    // Detach first: a two-value attachment moving its slider would call back here.
    attachments.reset();

    // Every slider is tried; removing a listener that was never added does nothing.
    for (auto& control : controls)
        if (auto* slider = dynamic_cast<juce::Slider*> (control.get()))
            slider->removeListener (this);
}

void GUISettings::attachParameters (SynthParameters& globalGroup, GuiMain& main)
{
    // Stored first because sliderValueChanged and buttonClicked return early while these are null.
    globalParameters = &globalGroup;
    mainPanel = &main;
    // The tempo slider is one of these rows; the four span sliders are attached separately below.
    attachRows (*globalGroup.processor,
                { "balVoice1", "balVoice2", "balVoice3", "balVoice4",
                  "balLFOVoice1", "balLFOVoice2", "balLFOVoice3", "balLFOVoice4",
                  "balLFODelay", "balLFOSpeed", "balLFOVelDelay", "balLFOVelDepth", "balLFOVelSpeed",
                  "volAutoset", "polyCombo", "metronomActivity", "tempoSlider", "portamento" });

    // spanV1 to spanV4 map to minNote and maxNote entries 0 to 3; a missing or non-slider control
    // is skipped.
    for (int v = 0; v < numVoices; ++v)
        if (auto* span = dynamic_cast<juce::Slider*> (findControl ("spanV" + juce::String (v + 1))))
            attachments->addTwoValueSlider (globalGroup.minNote[(size_t) v], globalGroup.maxNote[(size_t) v], *span);
}

void GUISettings::lockTempoToHost()
{
    // Does nothing when no slider named tempoSlider exists.
    if (auto* tempo = dynamic_cast<juce::Slider*> (findControl ("tempoSlider")))
    {
        tempo->setEnabled (false);
        tempo->setTooltip ("Tempo is assigned to the host tempo");
    }
}

juce::Label* GUISettings::spanLabel (const char* side, int voice) const
{
    // Side "Min" with voice 0 gives the name "lblMinV1".
    return dynamic_cast<juce::Label*> (findControl (juce::String ("lbl") + side + "V" + juce::String (voice + 1)));
}

void GUISettings::sliderValueChanged (juce::Slider* slider)
{
    // Ignores every slider but the span sliders, and every change before attachParameters.
    if (slider == nullptr || globalParameters == nullptr || ! slider->getName().startsWith ("spanV"))
        return;

    // "spanV3" gives 3, so voice 2; a name without a trailing number gives 0, so -1, which the
    // next test rejects.
    const auto voice = slider->getName().getTrailingIntValue() - 1;

    if (! juce::isPositiveAndBelow (voice, numVoices))
        return;

    // The slider may be ahead of its parameters (this listener can run before
    // the attachment's), so the names come from the thumbs' own values.
    const auto noteName = [] (juce::RangedAudioParameter& parameter, double value)
    {
        // The thumb's raw value is mapped into the parameter's 0-to-1 range, so getText formats it
        // as that parameter would show it.
        return parameter.getText (parameter.convertTo0to1 ((float) value), 0);
    };

    if (auto* low = spanLabel ("Min", voice))
        low->setText (noteName (*globalParameters->minNote[(size_t) voice], slider->getMinValue()), juce::dontSendNotification);

    if (auto* high = spanLabel ("Max", voice))
        high->setText (noteName (*globalParameters->maxNote[(size_t) voice], slider->getMaxValue()), juce::dontSendNotification);
}

void GUISettings::paint (juce::Graphics& g)
{
    g.setColour (juce::Colours::black);
    // The background starts at settingsBackgroundX rather than at the page's left edge.
    background.draw (g, { EditorLayout::settingsBackgroundX, 0, EditorLayout::settingsPageWidth, EditorLayout::settingsPageHeight });
    tabRow.drawWithin (g, EditorControls::toRectangle (EditorLayout::sideTabRow).toFloat(), juce::RectanglePlacement::centred);

    // The tempo band is filled after the images, so it lies over them.
    g.setColour (juce::Colour (EditorLayout::tempoBandArgb));
    g.fillRect (EditorControls::toRectangle (EditorLayout::tempoBand));

    g.setColour (juce::Colours::black);
    portamentoCaption.drawWithin (g, EditorControls::toRectangle (EditorLayout::portamentoCaption).toFloat(),
                                  juce::RectanglePlacement::centred);
}

void GUISettings::resized()
{
    // These two controls are placed from their table bounds after placeRows, so those bounds
    // replace any placement it gave them.
    placeRows ({ EditorLayout::Kind::knob });

    for (const auto* name : { "metronomActivity", "infos" })
        for (size_t i = 0; i < table.size(); ++i)
            if (juce::String (table[i].name) == name)
                controls[i]->setBounds (EditorControls::toRectangle (table[i].bounds));
}

void GUISettings::buttonClicked (juce::Button* button)
{
    // Clicks before attachParameters are ignored.
    if (button == nullptr || mainPanel == nullptr)
        return;

    // Any other button falls through with no action.
    if (button->getName() == "infos")
        mainPanel->getInfoPanel().setVisible (true);
    else if (button->getName() == "effects")
        mainPanel->showEffects();
}
