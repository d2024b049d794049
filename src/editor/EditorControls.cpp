#include "EditorControls.h"

#include "ParameterAttachments.h"
#include "TrivakLookNFeel.h"

namespace EditorControls
{
    juce::Rectangle<int> toRectangle (const EditorLayout::Box& box)
    {
        return { box.x, box.y, box.width, box.height };
    }

    void enableValuePopup (juce::Slider& slider)
    {
        slider.setPopupDisplayEnabled (true, false, nullptr, 2000);
    }

    std::unique_ptr<juce::Component> create (const EditorLayout::Control& row)
    {
        using EditorLayout::Kind;
        std::unique_ptr<juce::Component> control;
        const juce::String tooltip (juce::CharPointer_UTF8 (row.tooltip));

        const auto makeSlider = [&] (juce::Slider::SliderStyle style, double minimum, double maximum, int textBoxWidth)
        {
            auto slider = std::make_unique<juce::Slider> (row.name);
            slider->setSliderStyle (style);
            slider->setRange (minimum, maximum, 1.0);
            slider->setTextBoxStyle (juce::Slider::NoTextBox, false, textBoxWidth, 20);
            slider->setTooltip (tooltip);
            return slider;
        };

        switch (row.kind)
        {
            case Kind::knob:
            case Kind::linear:
            {
                auto slider = makeSlider (row.kind == Kind::knob ? juce::Slider::RotaryHorizontalVerticalDrag
                                                                 : juce::Slider::LinearHorizontal,
                                          0.0, 100.0, 40);
                enableValuePopup (*slider);
                control = std::move (slider);
                break;
            }

            case Kind::twoValue:
                control = makeSlider (juce::Slider::TwoValueHorizontal, 21.0, 108.0, 80);
                break;

            case Kind::toggle:
            {
                auto toggle = std::make_unique<juce::ToggleButton> (juce::String());
                toggle->setName (row.name);
                toggle->setTooltip (tooltip);
                control = std::move (toggle);
                break;
            }

            case Kind::combo:
            {
                auto box = std::make_unique<juce::ComboBox> (row.name);
                box->setEditableText (false);
                box->setJustificationType (juce::Justification::centred);
                box->setTextWhenNothingSelected ({});
                box->setTextWhenNoChoicesAvailable ("(no choices)");
                box->setTooltip (tooltip);
                control = std::move (box);
                break;
            }

            case Kind::imageButton:
            {
                auto button = std::make_unique<juce::ImageButton> (row.name);
                button->setTooltip (tooltip);
                control = std::move (button);
                break;
            }

            case Kind::textButton:
            {
                auto button = std::make_unique<juce::TextButton> (row.name);
                button->setButtonText ({});
                button->setColour (juce::TextButton::buttonColourId, juce::Colour (EditorLayout::transparentButtonArgb));
                button->setTooltip (tooltip);
                control = std::move (button);
                break;
            }

            case Kind::label:
            {
                auto label = std::make_unique<juce::Label> (row.name, juce::String());
                control = std::move (label);
                break;
            }
        }

        control->setBounds (toRectangle (row.bounds));
        return control;
    }

    std::unique_ptr<juce::Component> createButton (const EditorLayout::Control& row, std::span<const ButtonFaces> faces,
                                                   juce::Button::Listener& listener)
    {
        auto control = create (row);

        if (auto* image = dynamic_cast<juce::ImageButton*> (control.get()))
            for (const auto& face : faces)
                if (image->getName() == face.button)
                    setImages (*image, face.normal, face.down);

        if (auto* button = dynamic_cast<juce::Button*> (control.get()))
            button->addListener (&listener);

        return control;
    }

    void setImages (juce::ImageButton& button, const char* normalImage, const char* downImage, bool hoverOverlay)
    {
        const auto overlay = hoverOverlay ? juce::Colour (EditorLayout::hoverOverlayArgb) : juce::Colour();
        button.setImages (false, true, true,
                          TrivakLookNFeel::image (normalImage), 1.0f, juce::Colour(),
                          juce::Image(), 1.0f, overlay,
                          downImage != nullptr ? TrivakLookNFeel::image (downImage) : juce::Image(), 1.0f, juce::Colour(),
                          0.0f);
    }

    void attach (ParameterAttachments& attachments, const EditorLayout::Control& row,
                 juce::Component& control, const juce::String& prefix)
    {
        using EditorLayout::Kind;

        if (*row.parameter == 0)
            return;

        auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (attachments.getState().getParameter (prefix + row.parameter));

        switch (row.kind)
        {
            case Kind::knob:
            case Kind::linear:
                if (auto* slider = dynamic_cast<juce::Slider*> (&control))
                    attachments.addSlider (parameter, *slider);
                break;

            case Kind::toggle:
                if (auto* button = dynamic_cast<juce::Button*> (&control))
                    attachments.addButton (parameter, *button);
                break;

            case Kind::combo:
                if (auto* box = dynamic_cast<juce::ComboBox*> (&control))
                    attachments.addComboBox (dynamic_cast<juce::AudioParameterChoice*> (parameter), *box);
                break;

            case Kind::twoValue:
            case Kind::imageButton:
            case Kind::textButton:
            case Kind::label:
                break;
        }
    }

    juce::Component* find (const std::vector<std::unique_ptr<juce::Component>>& controls, const juce::String& name)
    {
        for (const auto& control : controls)
            if (control != nullptr && control->getName() == name)
                return control.get();

        return nullptr;
    }
}
