#pragma once

#include "EditorLayout.h"
#include "TrivakLookNFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <span>
#include <vector>

class ParameterAttachments;

// Builds the controls of a layout row with the set-up every panel shares,
// and attaches them by kind. Panels own what this creates.
namespace EditorControls
{
    // A knob or slider worked from the keyboard when it has focus: the arrow
    // keys move it a hundredth of its travel (a thousandth with Shift), or
    // one step of a stepped range. A range slider's low end follows Left and
    // Right, its high end Up and Down.
    class KeyboardSlider : public juce::Slider
    {
    public:
        using juce::Slider::Slider;

        bool keyPressed (const juce::KeyPress& key) override;

        static constexpr double coarseStep = 0.01;
        static constexpr double fineStep = 0.001;
    };

    // An image button whose faces are embedded pictures at both densities:
    // it shows the high-density faces whenever it is drawn larger than its
    // design size in physical pixels.
    class PictureButton : public juce::ImageButton
    {
    public:
        using juce::ImageButton::ImageButton;

        void setPictures (const char* normalImage, const char* downImage, juce::Colour hoverOverlay);

    protected:
        void paintButton (juce::Graphics& g, bool highlighted, bool down) override;

    private:
        void showDensity (bool high);

        DensityImage normalPicture, downPicture;
        juce::Colour overlay;
        bool showingHigh = false;
    };

    // The accessible title of a control: context and label, e.g. "Voice 2
    // filter" and "Cutoff" give "Voice 2 filter cutoff". The label is the
    // row's caption, or its tooltip when preferTooltip is set or there is no
    // caption, or else its component name spelt out ("saveSoundTo": "Save
    // sound to"). Every control also takes keyboard focus from Tab (never
    // from a mouse click, which leaves the focus where it was).
    void setAccessibleTitle (juce::Component& control, const EditorLayout::Control& row,
                             const juce::String& context, bool preferTooltip);

    // A named control with its tooltip, at its bounds, not yet visible.
    // Knobs: rotary drag, no text box, 0..100 in steps of 1 until attached,
    // value pop-up while dragging. Combo boxes: not editable, centred.
    std::unique_ptr<juce::Component> create (const EditorLayout::Control& row);

    // The image-button set-up of the whole editor: images rescaled with the
    // button and kept in proportion; a hovered button shows its normal face
    // under a translucent overlay when hoverOverlay is set.
    void setImages (PictureButton& button, const char* normalImage, const char* downImage, bool hoverOverlay = true);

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
