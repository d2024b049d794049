#pragma once

#include "EditorLayout.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <span>
#include <vector>

class ParameterAttachments;

// Builds the controls of a layout row with the set-up every panel shares,
// and attaches them by kind. Panels own what this creates.
namespace EditorControls
{
    // A named control with its tooltip, at its bounds, not yet visible.
    // Knobs: rotary drag, no text box, 0..100 in steps of 1 until attached,
    // value pop-up while dragging. Combo boxes: not editable, centred.
    std::unique_ptr<juce::Component> create (const EditorLayout::Control& row);

    // The image-button set-up of the whole editor: images rescaled with the
    // button and kept in proportion; a hovered button shows its normal face
    // under a translucent overlay when hoverOverlay is set.
    void setImages (juce::ImageButton& button, const char* normalImage, const char* downImage, bool hoverOverlay = true);

    // The faces of a page's image buttons, by component name.
    struct ButtonFaces
    {
        const char* button;
        const char* normal;
        const char* down;
    };

    // A button row of a page: created as above, given its faces when it is
    // an image button named in the list, and listened to.
    std::unique_ptr<juce::Component> createButton (const EditorLayout::Control& row, std::span<const ButtonFaces> faces,
                                                   juce::Button::Listener& listener);

    void enableValuePopup (juce::Slider& slider);

    // Attaches the control of a row to the parameter prefix + row.parameter,
    // through the holder's kind-specific operation. Rows without a parameter,
    // and two-value rows (they need a second ID), are skipped.
    void attach (ParameterAttachments& attachments, const EditorLayout::Control& row,
                 juce::Component& control, const juce::String& prefix);

    // The first control of a list with that component name, or nullptr.
    juce::Component* find (const std::vector<std::unique_ptr<juce::Component>>& controls, const juce::String& name);

    juce::Rectangle<int> toRectangle (const EditorLayout::Box& box);
}
