#pragma once

#include "editor/EditorLayout.h"

#include <juce_graphics/juce_graphics.h>

// The palette and drawing helpers of the artwork generator. Every picture
// of the editor is drawn from these, so the pages, knobs and buttons share
// one dark, blue-accented look that matches the look-and-feel colours.
namespace Artwork
{
    namespace Palette
    {
        const juce::Colour window { 0xff323e44 };        // JUCE's dark window background
        const juce::Colour pageTop { 0xff2b353a };
        const juce::Colour pageBottom { 0xff1d2428 };
        const juce::Colour section { 0xff262f34 };
        const juce::Colour sectionLine { 0xff46555d };
        const juce::Colour sectionTitle { 0xffe3e3e3 };
        const juce::Colour caption { 0xffa9b6bc };
        const juce::Colour dimText { 0xff7d8a90 };
        const juce::Colour groove { 0xff0f1417 };
        const juce::Colour blue { 0xff3d9bf0 };
        const juce::Colour lightBlue { 0xff79cdf7 };
        const juce::Colour khaki { 0xffcbb878 };
        const juce::Colour green { 0xff5ccf8c };
        const juce::Colour orange { 0xffff9b3d };
        const juce::Colour grey { 0xff6c7980 };
        const juce::Colour red { 0xffe0483e };
        const juce::Colour buttonFace { 0xff4a5960 };
        const juce::Colour buttonPressed { 0xff1c2327 };
    }

    // Pictures are drawn in design pixels at a density: 1 gives the standard
    // images, 2 the high-density ones of twice the width and height, for
    // displays and size factors above 1. The drawing code is the same.
    void setDensity (int pixelsPerDesignPixel);

    // An empty picture of a design size at the current density, with a
    // Graphics that draws on it in design pixels.
    struct Canvas
    {
        Canvas (int designWidth, int designHeight);

        // The whole picture in design pixels.
        juce::Rectangle<float> area() const;

        juce::Image image;
        juce::Graphics g;
    };

    juce::Rectangle<float> toRect (const EditorLayout::Box& box, float dx = 0.0f, float dy = 0.0f);

    juce::Font captionFont (float height = 10.0f);
    juce::Font titleFont (float height = 11.0f);

    // The page ground: a soft vertical gradient with a faint grain of lines.
    void fillPage (juce::Graphics& g, juce::Rectangle<float> area);

    // A module's section: rounded frame, slightly lighter ground, title in
    // the top band (titleArea, in the same coordinates).
    void drawSection (juce::Graphics& g, juce::Rectangle<float> frame, const juce::String& title,
                      juce::Rectangle<float> titleArea);

    // Prints a control's caption beside its bounds as its row says, with the
    // panel's origin added.
    void drawCaption (juce::Graphics& g, const EditorLayout::Control& row, juce::Point<float> origin);

    // A rounded button face with a caption; pressed faces are dark with an
    // accent-coloured caption.
    juce::Image buttonFace (int width, int height, const juce::String& caption, bool pressed, float fontHeight = 11.0f);

    // The wordmark "TRIVAK II" fitted into an area.
    void drawWordmark (juce::Graphics& g, juce::Rectangle<float> area, float fontHeight);
}
