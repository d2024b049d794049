/*
 * Draws the editor's control pictures into images: knob faces and the film strips built from them,
 * toggles, the volume slider strip and small buttons. drawKnob paints one knob at a position from
 * 0 to 1, taking its angles from angleOf and its arc colour from arcColourAt, and knobStrip stacks
 * one such face per frame. Each picture is drawn on a Canvas of a fixed size, with colours from
 * Palette and fonts from titleFont.
 */
#include "Artwork.h"
#include "ArtworkStyle.h"

namespace Artwork
{
    namespace
    {
        // The rotary travel of JUCE's sliders (clockwise from 12 o'clock), so
        // the pointer in the strip agrees with where a drag leaves the value.
        constexpr float startAngle = juce::MathConstants<float>::pi * 1.2f;
        // The travel spans 1.6 pi, 288 degrees; its middle, 2 pi, points straight up, where a
        // bipolar knob rests.
        constexpr float endAngle = juce::MathConstants<float>::pi * 2.8f;

        // Linear in position: 0 gives startAngle, 1 gives endAngle and 0.5 gives 2 pi.
        float angleOf (float position) { return startAngle + position * (endAngle - startAngle); }

        juce::Colour arcColourAt (const KnobLook& look, float position)
        {
            // distance is the offset from rest scaled to 0..1: for a bipolar knob positions 0.25
            // and 0.75 both give 0.5, for a unipolar one position 0.25 gives 0.25.
            const auto rest = look.bipolar ? 0.5f : 0.0f;
            const auto distance = std::abs (position - rest) / (look.bipolar ? 0.5f : 1.0f);

            switch (look.arcColour)
            {
                // Times 1.4, the blend reaches full accent at distance 1 / 1.4 ≈ 0.71; at distance
                // 0.5 it is 0.7 of the way from grey.
                case ArcColour::greyToAccent: return Palette::grey.interpolatedWith (look.accent, juce::jlimit (0.0f, 1.0f, distance * 1.4f));
                // Grey only within 1e-4 of rest, so in a strip just the rest frame turns grey;
                // bipolar frame 26, at 0.52, is already 0.04 away.
                case ArcColour::greyAtRest:   return distance < 1.0e-4f ? Palette::grey : look.accent;
                case ArcColour::fixed:        break;
            }

            // Reached by fixed and by any other value of the enum.
            return look.accent;
        }
    }

    void drawKnob (juce::Graphics& g, const KnobLook& look, juce::Rectangle<float> area, float position)
    {
        // Every measure scales with the smaller side, so the face stays round in a non-square
        // area.
        const auto size = juce::jmin (area.getWidth(), area.getHeight());
        const auto centre = area.getCentre();
        // Knobs with a dotted ring get a smaller arc and body, leaving room for the dots at 0.475
        // of the size, just inside the edge.
        const auto arcRadius = size * (look.dottedRing ? 0.385f : 0.41f);
        // At least 2 px so small knobs keep a visible arc.
        const auto arcWidth = juce::jmax (2.0f, size * 0.075f);
        const auto bodyRadius = size * (look.dottedRing ? 0.29f : 0.305f);
        const auto colour = arcColourAt (look, position);

        if (look.dottedRing)
        {
            const auto dotRadius = size * 0.475f;

            // Eleven dots at positions 0, 0.1 up to 1, the ones at both ends and the middle drawn
            // larger.
            for (int i = 0; i <= 10; ++i)
            {
                const auto a = angleOf ((float) i / 10.0f);
                const auto p = centre.getPointOnCircumference (dotRadius, a);
                const auto r = (i == 0 || i == 5 || i == 10) ? size * 0.02f : size * 0.013f;
                g.setColour (Palette::caption.withAlpha (0.8f));
                g.fillEllipse (p.x - r, p.y - r, 2.0f * r, 2.0f * r);
            }
        }

        // Groove of the value arc, then the arc itself.
        juce::Path groove;
        // The groove always spans the full travel, so the unlit part of the scale shows behind the
        // value arc.
        groove.addCentredArc (centre.x, centre.y, arcRadius, arcRadius, 0.0f, startAngle, endAngle, true);
        g.setColour (Palette::groove);
        g.strokePath (groove, juce::PathStrokeType (arcWidth, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

        // A bipolar arc starts at the centre, 2 pi; a unipolar one at the start of travel.
        const auto from = look.bipolar ? angleOf (0.5f) : startAngle;
        const auto to = angleOf (position);

        // Below 0.01 rad the arc would be a speck, so none is drawn; a unipolar knob at zero then
        // shows only the groove.
        if (std::abs (to - from) > 0.01f)
        {
            juce::Path arc;
            // jmin and jmax order the angles, so a bipolar value left of centre, where to is below
            // from, still draws from the lower angle to the higher.
            arc.addCentredArc (centre.x, centre.y, arcRadius, arcRadius, 0.0f, juce::jmin (from, to), juce::jmax (from, to), true);
            // A wider translucent stroke first gives a glow, then a narrower opaque core of the
            // same colour goes over it.
            g.setColour (colour.withAlpha (0.35f));
            g.strokePath (arc, juce::PathStrokeType (arcWidth + 2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
            g.setColour (colour);
            g.strokePath (arc, juce::PathStrokeType (arcWidth * 0.7f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        }
        else if (look.bipolar)
        {
            // The centre itself: a short mark so that rest reads as a value.
            const auto p = centre.getPointOnCircumference (arcRadius, from);
            g.setColour (colour);
            g.fillEllipse (p.x - arcWidth * 0.4f, p.y - arcWidth * 0.4f, arcWidth * 0.8f, arcWidth * 0.8f);
        }

        // Body: shadow, shaded cap, rim light.
        g.setColour (juce::Colours::black.withAlpha (0.55f));
        // The shadow is the body circle moved down by 3% of the size.
        g.fillEllipse (centre.x - bodyRadius, centre.y - bodyRadius + size * 0.03f, bodyRadius * 2.0f, bodyRadius * 2.0f);

        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff5d6a71), centre.x - bodyRadius * 0.5f, centre.y - bodyRadius,
                                                 juce::Colour (0xff1c2226), centre.x + bodyRadius * 0.5f, centre.y + bodyRadius, false));
        g.fillEllipse (centre.x - bodyRadius, centre.y - bodyRadius, bodyRadius * 2.0f, bodyRadius * 2.0f);

        const auto capRadius = bodyRadius * 0.78f;
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff3e494f), centre.x, centre.y - capRadius,
                                                 juce::Colour (0xff262e32), centre.x, centre.y + capRadius, false));
        g.fillEllipse (centre.x - capRadius, centre.y - capRadius, capRadius * 2.0f, capRadius * 2.0f);

        g.setColour (juce::Colours::white.withAlpha (0.12f));
        // Inset by half a pixel so the 1 px rim line lies inside the body's edge.
        g.drawEllipse (centre.x - bodyRadius + 0.5f, centre.y - bodyRadius + 0.5f, bodyRadius * 2.0f - 1.0f, bodyRadius * 2.0f - 1.0f, 1.0f);

        // Pointer.
        const auto angle = angleOf (position);
        // The pointer runs along the same angle as the arc's end, from 30% to 92% of the body
        // radius, at least 1.5 px wide.
        const auto inner = centre.getPointOnCircumference (bodyRadius * 0.3f, angle);
        const auto outer = centre.getPointOnCircumference (bodyRadius * 0.92f, angle);
        g.setColour (juce::Colour (0xfff2f5f6));
        g.drawLine ({ inner, outer }, juce::jmax (1.5f, size * 0.045f));
    }

    juce::Image knobStrip (const KnobLook& look)
    {
        // An odd count for bipolar knobs puts a frame exactly on the centre: frame 25 of 51 sits
        // at 25 / 50 = 0.5.
        const auto frames = look.bipolar ? 51 : 52;
        const auto size = look.frameSize;
        // Frames are stacked top to bottom; a 40 px unipolar knob gives a 40 by 2080 strip.
        Canvas strip (size, size * frames);
        auto& g = strip.g;

        for (int i = 0; i < frames; ++i)
        {
            // Frame i is shown from position i / (frames - 1): draw it there.
            const auto position = (float) i / (float) (frames - 1);
            drawKnob (g, look, { 0.0f, (float) (i * size), (float) size, (float) size }, position);
        }

        return strip.image;
    }

    juce::Image greenToggle (bool on)
    {
        Canvas canvas (19, 19);
        auto& g = canvas.g;
        const juce::Rectangle<float> box (1.5f, 1.5f, 16.0f, 16.0f);

        g.setColour (Palette::groove);
        g.fillEllipse (box);

        if (on)
        {
            g.setColour (Palette::green.withAlpha (0.3f));
            g.drawEllipse (box.reduced (1.0f), 3.0f);
            g.setColour (Palette::green);
            g.drawEllipse (box.reduced (1.5f), 1.8f);
            // Radial gradient centred just above the middle: brighter at the centre, darker
            // towards the edge of the dot.
            g.setGradientFill (juce::ColourGradient (Palette::green.brighter (0.5f), 9.5f, 7.0f, Palette::green.darker (0.4f), 9.5f, 13.0f, true));
            g.fillEllipse (box.reduced (5.0f));
        }
        else
        {
            g.setColour (Palette::grey);
            g.drawEllipse (box.reduced (1.5f), 1.5f);
            g.setColour (juce::Colour (0xff2e373c));
            g.fillEllipse (box.reduced (5.0f));
        }

        return canvas.image;
    }

    juce::Image muteDot (bool muted)
    {
        Canvas canvas (11, 11);
        auto& g = canvas.g;
        const juce::Rectangle<float> box (0.5f, 0.5f, 10.0f, 10.0f);
        // Red when muted, grey otherwise, both shaded by the same radial gradient.
        const auto colour = muted ? Palette::red : Palette::grey;

        g.setColour (Palette::groove);
        g.fillEllipse (box);
        g.setGradientFill (juce::ColourGradient (colour.brighter (0.5f), 4.5f, 3.5f, colour.darker (0.3f), 6.5f, 8.0f, true));
        g.fillEllipse (box.reduced (1.5f));
        return canvas.image;
    }

    juce::Image volumeStrip()
    {
        // 52 frames like the unipolar knobs, each 16 px high in a 196 px wide strip.
        constexpr int width = 196, frameHeight = 16, frames = 52;
        Canvas strip (width, frameHeight * frames);
        auto& g = strip.g;

        for (int i = 0; i < frames; ++i)
        {
            const auto top = (float) (i * frameHeight);
            const auto position = (float) i / (float) (frames - 1);
            // The track is inset 8 px on each side, 180 px long, so the 10 px thumb stays inside
            // the image at both ends.
            const juce::Rectangle<float> track (8.0f, top + 5.5f, (float) width - 16.0f, 5.0f);

            g.setColour (Palette::groove);
            g.fillRoundedRectangle (track, 2.5f);

            // Frame 0 puts the thumb centre at x = 8, frame 51 at x = 188.
            const auto thumbX = track.getX() + position * track.getWidth();
            auto filled = track.withRight (thumbX);
            // The gradient spans the whole track, so any x keeps the same colour however far the
            // fill reaches.
            g.setGradientFill (juce::ColourGradient (Palette::blue.darker (0.3f), track.getX(), 0.0f, Palette::lightBlue, track.getRight(), 0.0f, false));
            g.fillRoundedRectangle (filled, 2.5f);

            const juce::Rectangle<float> thumb (thumbX - 5.0f, top + 1.5f, 10.0f, 13.0f);
            g.setColour (juce::Colours::black.withAlpha (0.5f));
            // Shadow: the thumb shape moved down 1 px.
            g.fillRoundedRectangle (thumb.translated (0.0f, 1.0f), 3.0f);
            g.setGradientFill (juce::ColourGradient (juce::Colour (0xffe8edf0), 0.0f, thumb.getY(), juce::Colour (0xff8d9aa1), 0.0f, thumb.getBottom(), false));
            g.fillRoundedRectangle (thumb, 3.0f);
            g.setColour (Palette::blue);
            g.fillRect (thumb.getCentreX() - 0.75f, thumb.getY() + 3.0f, 1.5f, 7.0f);
        }

        return strip.image;
    }

    juce::Image roundLetterButton (const juce::String& letter, bool active)
    {
        Canvas canvas (18, 19);
        auto& g = canvas.g;
        const juce::Rectangle<float> box (1.0f, 1.5f, 16.0f, 16.0f);
        // Active buttons are green with dark lettering; inactive ones use a lighter button face
        // with light lettering.
        const auto colour = active ? Palette::green : Palette::buttonFace.brighter (0.2f);

        g.setGradientFill (juce::ColourGradient (colour.brighter (0.3f), 9.0f, 2.0f, colour.darker (0.35f), 9.0f, 17.0f, false));
        g.fillEllipse (box);
        g.setColour (juce::Colours::black.withAlpha (0.6f));
        g.drawEllipse (box, 1.0f);
        g.setColour (active ? Palette::groove : juce::Colour (0xfff0f3f4));
        g.setFont (titleFont (10.0f));
        g.drawText (letter, box.translated (0.0f, 0.5f), juce::Justification::centred, false);
        return canvas.image;
    }

    juce::Image sizeButton (bool plus)
    {
        Canvas canvas (14, 14);
        auto& g = canvas.g;
        const juce::Rectangle<float> box (1.0f, 1.0f, 12.0f, 12.0f);

        g.setColour (Palette::buttonFace);
        g.fillRoundedRectangle (box, 2.5f);
        g.setColour (juce::Colours::black.withAlpha (0.6f));
        g.drawRoundedRectangle (box, 2.5f, 1.0f);
        g.setColour (juce::Colour (0xfff0f3f4));
        // Both bars are 6 by 1.5 px and centred on (7, 7): the horizontal one always, the vertical
        // one added for plus.
        g.fillRect (4.0f, 6.25f, 6.0f, 1.5f);

        if (plus)
            g.fillRect (6.25f, 4.0f, 1.5f, 6.0f);

        return canvas.image;
    }

    juce::Image groupIcon()
    {
        Canvas canvas (32, 18);
        auto& g = canvas.g;
        g.setColour (juce::Colour (0xff263238));
        g.fillRoundedRectangle (0.5f, 0.5f, 31.0f, 17.0f, 3.0f);
        g.setColour (Palette::sectionLine);
        g.drawRoundedRectangle (0.5f, 0.5f, 31.0f, 17.0f, 3.0f, 1.0f);
        g.setColour (juce::Colours::white);
        g.setFont (titleFont (11.0f));
        g.drawText ("1 v", 0, 0, 32, 18, juce::Justification::centred, false);
        return canvas.image;
    }
}
