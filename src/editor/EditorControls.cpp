/*
 * Builds editor components from EditorLayout rows and wires them up. create switches on the row's
 * kind to make a slider, button, combo box or label with shared defaults, then sets its bounds and
 * gives it an accessible title. createButton adds image faces and a listener on top of create, and
 * attach later binds a knob, toggle or combo box to its parameter through ParameterAttachments.
 * KeyboardSlider turns each arrow key press into one complete drag gesture, and PictureButton
 * swaps its faces between standard and high density whenever the drawing scale changes.
 */
#include "EditorControls.h"

#include "ParameterAttachments.h"
#include "TrivakLookNFeel.h"

namespace EditorControls
{
    // Returns false for keys it does not handle, including any Command, Ctrl or Alt chord, so
    // those keys travel on to parent components as shortcuts.
    bool KeyboardSlider::keyPressed (const juce::KeyPress& key)
    {
        const auto modifiers = key.getModifiers();

        if (modifiers.isCommandDown() || modifiers.isCtrlDown() || modifiers.isAltDown())
            return false;

        const auto code = key.getKeyCode();
        // Up and Right both raise the value and Down and Left lower it; on a range slider the axis
        // of the key also picks which thumb moves.
        const auto up = code == juce::KeyPress::upKey || code == juce::KeyPress::rightKey;
        const auto down = code == juce::KeyPress::downKey || code == juce::KeyPress::leftKey;

        if (! up && ! down)
            return false;

        // Moves a value by a share of the travel, measured in proportion of length so that skewed
        // ranges step evenly along the track: in 0..100 with step 1, the value 50 with Shift goes
        // to 50.1, which the step rule below raises to 51.
        const auto moved = [&] (double value)
        {
            const auto interval = getInterval();
            const auto proportion = valueToProportionOfLength (value) + (up ? 1.0 : -1.0) * (modifiers.isShiftDown() ? fineStep : coarseStep);
            auto newValue = proportionOfLengthToValue (juce::jlimit (0.0, 1.0, proportion));

            // A stepped range moves at least one step.
            if (interval > 0.0 && std::abs (newValue - value) < interval)
                newValue = value + (up ? interval : -interval);

            // The clamp comes after the step rule: at the top of 0..100, Up makes 100, the forced
            // step makes 101, and the clamp brings it back to 100.
            return juce::jlimit (getMinimum(), getMaximum(), newValue);
        };

        // One key press is one complete change, as a click would be.
        const ScopedDragNotification gesture (*this);

        if (isTwoValue())
        {
            const auto horizontal = code == juce::KeyPress::leftKey || code == juce::KeyPress::rightKey;

            // Each thumb is held on its own side of the other: with both ends at 60, Right leaves
            // the low end at 60 instead of passing the high end.
            if (horizontal)
                setMinValue (juce::jmin (moved (getMinValue()), getMaxValue()), juce::sendNotificationSync);
            else
                setMaxValue (juce::jmax (moved (getMaxValue()), getMinValue()), juce::sendNotificationSync);
        }
        else
        {
            // Synchronous notification lets the attachment and listeners see the new value before
            // the gesture object above ends the drag.
            setValue (moved (getValue()), juce::sendNotificationSync);
        }

        // The key is consumed even when the value already sits at an end and nothing changes.
        return true;
    }

    // A null downImage leaves the pressed face empty; the button shows standard density until its
    // first paint finds a higher scale.
    void PictureButton::setPictures (const char* normalImage, const char* downImage, juce::Colour hoverOverlay)
    {
        normalPicture = DensityImage (normalImage);
        downPicture = downImage != nullptr ? DensityImage (downImage) : DensityImage();
        overlay = hoverOverlay;
        showDensity (false);
    }

    void PictureButton::showDensity (bool high)
    {
        showingHigh = high;
        // Both faces switch together; setImages rescales them with the button and keeps
        // proportions, and because the hover image is left empty, hovering shows the normal face
        // under the overlay colour while the pressed face gets no overlay.
        const auto& normal = high ? normalPicture.forScale (2.0f) : normalPicture.getStandard();
        const auto& down = high ? downPicture.forScale (2.0f) : downPicture.getStandard();
        setImages (false, true, true, normal, 1.0f, juce::Colour(), juce::Image(), 1.0f, overlay, down, 1.0f, juce::Colour(), 0.0f);
    }

    void PictureButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
    {
        // Checked on every paint because the scale is only known from the graphics context; faces
        // are replaced only when the density flips, not on each repaint.
        const auto high = g.getInternalContext().getPhysicalPixelScaleFactor() > 1.0f;

        if (high != showingHigh)
            showDensity (high);

        juce::ImageButton::paintButton (g, highlighted, down);
    }

    void setAccessibleTitle (juce::Component& control, const EditorLayout::Control& row,
                             const juce::String& context, bool preferTooltip)
    {
        // Row strings are read as UTF-8 through CharPointer_UTF8, so non-ASCII characters in
        // captions and tooltips come through intact.
        const juce::String caption (juce::CharPointer_UTF8 (row.caption));
        // The first sentence of a tooltip, without a heading before " : "
        // ("Key Follow : Influence of note on ...") or its full stop.
        auto tooltip = juce::String (juce::CharPointer_UTF8 (row.tooltip)).upToFirstOccurrenceOf ("\n", false, false);

        if (tooltip.contains (" : "))
            tooltip = tooltip.fromFirstOccurrenceOf (" : ", false, false);

        // Traces: "Polyphony mode :\nPoly stops..." keeps only its first line, contains no " : ",
        // and trims to "Polyphony mode"; "Low cut  frequency" has its double space reduced to one.
        tooltip = tooltip.upToFirstOccurrenceOf (". ", false, false).trimCharactersAtEnd (" :.").replace ("  ", " ");
        juce::String label;

        const auto isButton = row.kind == EditorLayout::Kind::imageButton || row.kind == EditorLayout::Kind::textButton;

        // A button without a caption takes its tooltip only when preferTooltip is set, so a
        // "copyButton" row falls through to its spelt-out name and is titled "Copy button".
        if (tooltip.isNotEmpty() && (preferTooltip || (caption.isEmpty() && ! isButton)))
        {
            label = tooltip;
        }
        else if (caption.isNotEmpty())
        {
            label = caption;
        }
        else
        {
            // "saveSoundTo" -> "save sound to", "voice2" -> "voice 2"
            const juce::String name (row.name);

            // Splits before a capital that follows a non-capital and before a digit that follows a
            // non-digit, lowercases everything and turns '_' into a space: "groupLFOPitch" gives
            // "group lfopitch", "size_minus" gives "size minus".
            for (int i = 0; i < name.length(); ++i)
            {
                const auto ch = name[i];
                const auto previous = i > 0 ? name[i - 1] : juce::juce_wchar (0);

                if (i > 0 && ((juce::CharacterFunctions::isUpperCase (ch) && ! juce::CharacterFunctions::isUpperCase (previous))
                              || (juce::CharacterFunctions::isDigit (ch) && ! juce::CharacterFunctions::isDigit (previous))))
                    label << ' ';

                label << (ch == '_' ? juce::juce_wchar (' ') : juce::CharacterFunctions::toLowerCase (ch));
            }
        }

        // Inside a title a label reads in lower case, unless it starts with
        // a capitalised abbreviation ("LFO", "V1 x V2").
        const auto keepsCase = label.length() > 1 && (juce::CharacterFunctions::isUpperCase (label[1])
                                                       || juce::CharacterFunctions::isDigit (label[1]));
        // With context "FM" and label "V1 > V2", the second character is a digit, so the label
        // keeps its case and the title reads "FM V1 > V2".
        auto title = context.isEmpty() ? label
                                       : context + " " + (keepsCase ? label : label.substring (0, 1).toLowerCase() + label.substring (1));
        // Only the first character of the whole title is raised, so a spelt-out name such as
        // "voice 2" becomes "Voice 2" and the rest keeps its case.
        title = title.substring (0, 1).toUpperCase() + title.substring (1);
        control.setTitle (title);

        if (row.kind != EditorLayout::Kind::label)
        {
            control.setWantsKeyboardFocus (true);
            control.setMouseClickGrabsKeyboardFocus (false);
        }
    }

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

        // Every slider starts in whole-number steps; textBoxWidth is stored with the style
        // although NoTextBox shows no box.
        const auto makeSlider = [&] (juce::Slider::SliderStyle style, double minimum, double maximum, int textBoxWidth)
        {
            auto slider = std::make_unique<KeyboardSlider> (row.name);
            slider->setSliderStyle (style);
            slider->setRange (minimum, maximum, 1.0);
            slider->setTextBoxStyle (juce::Slider::NoTextBox, false, textBoxWidth, 20);
            slider->setTooltip (tooltip);
            return slider;
        };

        // Each Kind value has a case below, so control is never null when setBounds is called
        // after the switch.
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
                // Span sliders get 21 to 108 in steps of 1 and, unlike knobs, no value pop-up.
                control = makeSlider (juce::Slider::TwoValueHorizontal, 21.0, 108.0, 80);
                break;

            case Kind::toggle:
            {
                // ToggleButton's constructor takes the button text, so the component name is set
                // separately and the text stays empty.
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
                // An empty string shows nothing in the box until an item is chosen.
                box->setTextWhenNothingSelected ({});
                box->setTextWhenNoChoicesAvailable ("(no choices)");
                box->setTooltip (tooltip);
                control = std::move (box);
                break;
            }

            case Kind::imageButton:
            {
                auto button = std::make_unique<PictureButton> (row.name);
                button->setTooltip (tooltip);
                control = std::move (button);
                break;
            }

            case Kind::textButton:
            {
                auto button = std::make_unique<juce::TextButton> (row.name);
                button->setButtonText ({});
                // A transparent colour hides the button body so the artwork's tab shows through;
                // the button text is empty as well.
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
        setAccessibleTitle (*control, row, {}, false);
        return control;
    }

    std::unique_ptr<juce::Component> createButton (const EditorLayout::Control& row, std::span<const ButtonFaces> faces,
                                                   juce::Button::Listener& listener)
    {
        auto control = create (row);

        // Every face entry whose name matches is applied in turn, so with duplicate entries the
        // last one wins; rows that are not image buttons get no faces.
        if (auto* image = dynamic_cast<PictureButton*> (control.get()))
            for (const auto& face : faces)
                if (image->getName() == face.button)
                    setImages (*image, face.normal, face.down);

        // Any button kind gets the listener, toggles and text buttons included; sliders, combo
        // boxes and labels get none.
        if (auto* button = dynamic_cast<juce::Button*> (control.get()))
            button->addListener (&listener);

        return control;
    }

    void setImages (PictureButton& button, const char* normalImage, const char* downImage, bool hoverOverlay)
    {
        // Without a hover overlay, the default Colour(), which is fully transparent, is passed
        // instead.
        button.setPictures (normalImage, downImage, hoverOverlay ? juce::Colour (EditorLayout::hoverOverlayArgb) : juce::Colour());
    }

    void attach (ParameterAttachments& attachments, const EditorLayout::Control& row,
                 juce::Component& control, const juce::String& prefix)
    {
        using EditorLayout::Kind;

        // A row with no parameter holds "", whose first character is the terminator, so such rows
        // return before any lookup.
        if (*row.parameter == 0)
            return;

        // The cast gives nullptr when getParameter finds no parameter with that ID or the
        // parameter is not ranged; that pointer reaches the holder unchanged.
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
                // Combo boxes take a choice parameter, hence the second, narrower cast.
                if (auto* box = dynamic_cast<juce::ComboBox*> (&control))
                    attachments.addComboBox (dynamic_cast<juce::AudioParameterChoice*> (parameter), *box);
                break;

            // Span sliders need both a low and a high ID, and labels and buttons have no value to
            // bind, so these kinds attach nothing here.
            case Kind::twoValue:
            case Kind::imageButton:
            case Kind::textButton:
            case Kind::label:
                break;
        }
    }

    juce::Component* find (const std::vector<std::unique_ptr<juce::Component>>& controls, const juce::String& name)
    {
        // Linear search that passes over null entries; when two controls share a name, only the
        // earlier one is ever returned.
        for (const auto& control : controls)
            if (control != nullptr && control->getName() == name)
                return control.get();

        return nullptr;
    }
}
