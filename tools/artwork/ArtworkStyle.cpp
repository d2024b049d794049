/*
 * Holds the drawing style shared by the artwork functions: a file-wide density, conversion of
 * layout boxes into rectangles, the two fonts, and painters for page fills, section frames,
 * control captions, button faces and the wordmark. Canvas allocates an image density times its
 * design size and scales its Graphics by the same factor, so callers draw in design pixels and
 * area() converts back. setDensity affects only canvases built after the call.
 */
#include "ArtworkStyle.h"

namespace Artwork
{
    namespace
    {
        // Device pixels per design pixel, shared by every Canvas built afterwards.
        int density = 1;
    }

    void setDensity (int pixelsPerDesignPixel)
    {
        // Values below 1, including 0 and negatives, become 1, so a canvas never shrinks below its
        // design size.
        density = juce::jmax (1, pixelsPerDesignPixel);
    }

    // The image is cleared to transparent. g is built on the image, so the image has to be
    // constructed first; after that every drawing call is scaled by density.
    Canvas::Canvas (int designWidth, int designHeight)
        : image (juce::Image::ARGB, designWidth * density, designHeight * density, true),
          g (image)
    {
        g.addTransform (juce::AffineTransform::scale ((float) density));
    }

    juce::Rectangle<float> Canvas::area() const
    {
        // Example: with density 2, a 100 by 50 canvas holds a 200 by 100 image, and area() returns
        // 100 by 50 again.
        return image.getBounds().toFloat() / (float) density;
    }

    juce::Rectangle<float> toRect (const EditorLayout::Box& box, float dx, float dy)
    {
        // dx and dy move the box without resizing it.
        return { (float) box.x + dx, (float) box.y + dy, (float) box.width, (float) box.height };
    }

    juce::Font captionFont (float height)
    {
        return juce::Font (height, juce::Font::plain);
    }

    juce::Font titleFont (float height)
    {
        return juce::Font (height, juce::Font::bold);
    }

    void fillPage (juce::Graphics& g, juce::Rectangle<float> area)
    {
        g.setGradientFill (juce::ColourGradient (Palette::pageTop, area.getX(), area.getY(),
                                                 Palette::pageBottom, area.getX(), area.getBottom(), false));
        g.fillRect (area);

        g.setColour (juce::Colours::white.withAlpha (0.012f));

        // Faint 1 px white lines every 3 px give the page a fine horizontal texture over the
        // gradient.
        for (auto y = area.getY(); y < area.getBottom(); y += 3.0f)
            g.fillRect (area.getX(), y, area.getWidth(), 1.0f);
    }

    void drawSection (juce::Graphics& g, juce::Rectangle<float> frame, const juce::String& title,
                      juce::Rectangle<float> titleArea)
    {
        // Inset by 1.5 px so the strokes stay inside the frame. The dark outline 1 px lower shows
        // as a shadow below the main outline.
        const auto box = frame.reduced (1.5f);
        g.setGradientFill (juce::ColourGradient (Palette::section.brighter (0.08f), box.getX(), box.getY(),
                                                 Palette::section.darker (0.15f), box.getX(), box.getBottom(), false));
        g.fillRoundedRectangle (box, 7.0f);

        g.setColour (juce::Colours::black.withAlpha (0.35f));
        g.drawRoundedRectangle (box.translated (0.0f, 1.0f), 7.0f, 1.0f);
        g.setColour (Palette::sectionLine);
        g.drawRoundedRectangle (box, 7.0f, 1.0f);

        // An empty title leaves only the frame, and titleArea is not used.
        if (title.isEmpty())
            return;

        g.setColour (Palette::sectionTitle);
        g.setFont (titleFont());
        g.drawFittedText (title, titleArea.toNearestInt(), juce::Justification::centred, 1);
    }

    void drawCaption (juce::Graphics& g, const EditorLayout::Control& row, juce::Point<float> origin)
    {
        using EditorLayout::CaptionAt;

        // row.caption is read as a C string and must not be null; an empty string draws nothing.
        if (row.captionAt == CaptionAt::none || *row.caption == 0)
            return;

        const auto bounds = toRect (row.bounds, origin.x, origin.y);
        constexpr float lineHeight = 11.0f;
        juce::Rectangle<float> area;
        auto justification = juce::Justification::centred;

        switch (row.captionAt)
        {
            case CaptionAt::below:
                // Below and above captions reach 12 px past each side of the control, and a below
                // caption overlaps the control's bottom by 2 px. Example: a knob at (100, 50, 40,
                // 40) gets a box at (88, 88, 64, 11).
                area = { bounds.getX() - 12.0f, bounds.getBottom() - 2.0f, bounds.getWidth() + 24.0f, lineHeight };
                break;
            case CaptionAt::above:
                area = { bounds.getX() - 12.0f, bounds.getY() - lineHeight + 1.0f, bounds.getWidth() + 24.0f, lineHeight };
                break;
            case CaptionAt::left:
                if (row.kind == EditorLayout::Kind::twoValue)
                {
                    // Span rows: the note read-out sits left of the slider.
                    area = { origin.x + (float) EditorLayout::spanCaptionX, bounds.getCentreY() - lineHeight / 2.0f, 20.0f, lineHeight };
                    justification = juce::Justification::centredLeft;
                    break;
                }

                // Left captions are 90 px wide and end 2 px before the control, with the text
                // right-aligned towards it.
                area = { bounds.getX() - 92.0f, bounds.getCentreY() - lineHeight / 2.0f, 90.0f, lineHeight };
                justification = juce::Justification::centredRight;
                break;
            case CaptionAt::right:
                area = { bounds.getRight() + 2.0f, bounds.getCentreY() - lineHeight / 2.0f, 90.0f, lineHeight };
                justification = juce::Justification::centredLeft;
                break;
            case CaptionAt::none:
                return;
        }

        g.setColour (Palette::caption);
        g.setFont (captionFont());
        // Captions are decoded as UTF-8.
        g.drawText (juce::String (juce::CharPointer_UTF8 (row.caption)), area, justification, false);
    }

    juce::Image buttonFace (int width, int height, const juce::String& caption, bool pressed, float fontHeight)
    {
        Canvas canvas (width, height);
        auto& g = canvas.g;
        const auto box = juce::Rectangle<float> (0.0f, 0.0f, (float) width, (float) height).reduced (0.5f);
        // The corner radius is the smaller of 5 and 0.3 × height: a height of 10 gives 3, and a
        // height of 20 or more gives 5.
        const auto corner = juce::jmin (5.0f, (float) height * 0.3f);

        if (pressed)
        {
            g.setGradientFill (juce::ColourGradient (Palette::buttonPressed, 0.0f, 0.0f,
                                                     Palette::buttonPressed.brighter (0.15f), 0.0f, (float) height, false));
            g.fillRoundedRectangle (box, corner);
            g.setColour (Palette::blue.withAlpha (0.8f));
            g.drawRoundedRectangle (box, corner, 1.0f);
        }
        else
        {
            g.setGradientFill (juce::ColourGradient (Palette::buttonFace.brighter (0.25f), 0.0f, 0.0f,
                                                     Palette::buttonFace.darker (0.2f), 0.0f, (float) height, false));
            g.fillRoundedRectangle (box, corner);
            g.setColour (juce::Colours::white.withAlpha (0.18f));
            // A 1 px highlight one pixel below the top, running between the corners.
            g.drawLine (box.getX() + corner, box.getY() + 1.0f, box.getRight() - corner, box.getY() + 1.0f, 1.0f);
            g.setColour (juce::Colours::black.withAlpha (0.6f));
            g.drawRoundedRectangle (box, corner, 1.0f);
        }

        g.setColour (pressed ? Palette::lightBlue : juce::Colour (0xfff0f3f4));
        g.setFont (titleFont (fontHeight));
        // One line only; the text may be squeezed horizontally to 80 % before it is shortened.
        g.drawFittedText (caption, 0, 0, width, height, juce::Justification::centred, 1, 0.8f);
        return canvas.image;
    }

    void drawWordmark (juce::Graphics& g, juce::Rectangle<float> area, float fontHeight)
    {
        // The text is laid out as glyphs and turned into a path, so the gradient runs over the
        // letters' own height instead of the whole area.
        juce::GlyphArrangement glyphs;
        const juce::Font font (fontHeight, juce::Font::bold);
        glyphs.addFittedText (font, "TRIVAK II", area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                              juce::Justification::centred, 1);
        juce::Path text;
        glyphs.createPath (text);

        const auto bounds = text.getBounds();
        g.setGradientFill (juce::ColourGradient (Palette::lightBlue, bounds.getX(), bounds.getY(),
                                                 Palette::blue.darker (0.2f), bounds.getX(), bounds.getBottom(), false));
        g.fillPath (text);
    }
}
