/*
 * Supplies the plug-in's look: an embedded font family with synthesised italics, and filmstrip
 * pictures for knobs, toggles and a linear volume slider, picked by bit fields of a style code.
 * DensityImage pairs each standard picture with an optional double-resolution copy named with
 * "_2x" before the resource suffix, loaded on first need and used when the graphics context has
 * more than one physical pixel per design pixel. The constructor decodes the style code once into
 * pictures and frame sizes; the draw overrides turn a slider value into a frame index and copy
 * that frame's source rectangle, falling back to JUCE's V4 drawing when no picture applies. The
 * fonts are built once per process and shared by every instance.
 */
#include "TrivakLookNFeel.h"

#include "BinaryData.h"

#include <cmath>
#include <mutex>

namespace
{
    // Pairs the knob field of a style code with the resource holding that knob's filmstrip.
    struct KnobStrip
    {
        std::uint32_t code;
        const char* resource;
    };

    // Unipolar strips have 52 frames, the centred (bipolar) ones 51, so that
    // frame 25 is exactly the middle of the travel.
    constexpr KnobStrip knobStrips[] = {
        { 1, "KnobBigBlue_png" },
        { 2, "KnobBlue_png" },
        { 3, "KnobBlueLight_png" },
        { 4, "KnobCaki_png" },
        { 5, "KnobGreen_png" },
        { 6, "KnobGrey2Blue_png" },
        { 7, "KnobOrange_png" },
        { 8, "KnobBlue0Grey_png" },
        { 0x80000001, "KnobBigBlueBipolar_png" },
        { 0x80000002, "KnobBlueBipolar_png" },
        { 0x80000003, "KnobBlueLightBipolar_png" },
        { 0x80000004, "KnobCakiBipolar_png" },
        { 0x80000005, "KnobGreenBipolar_png" },
        { 0x80000006, "KnobGrey2BlueBipolar_png" },
        { 0x80000008, "KnobBlue0GreyCentered_png" },
        { 0x80000009, "KnobCaki0GreyCentered_png" },
    };

    // The knob field keeps the top nibble, which marks the bipolar strips, and the low nibble,
    // which numbers the knob. Example: style 0x80000112 masks to 0x80000002 (the blue bipolar
    // knob), 0x10 (green ring toggles) and 0x100 (volume strip).
    constexpr std::uint32_t knobMask = 0xF000000Fu;
    constexpr std::uint32_t toggleMask = 0xF0u;
    constexpr std::uint32_t linearMask = 0xF00u;
    constexpr std::uint32_t greenRingToggles = 0x10u;
    constexpr std::uint32_t muteDotToggles = 0x20u;
    constexpr std::uint32_t volumeStrip = 0x100u;

    // The family has no italic faces: the italic roles get the upright
    // outlines slanted by 12 degrees, built once from the embedded files.
    juce::Typeface::Ptr slanted (juce::Typeface::Ptr upright, bool bold)
    {
        // The typeface is handed to a reference-counted pointer on return, which then owns it.
        auto oblique = new juce::CustomTypeface();
        oblique->setCharacteristics (upright->getName(), bold ? "Bold Italic" : "Italic", upright->getAscent(), L' ');
        // Glyph outlines have y negative above the baseline, so moving x by -0.21 times y pushes
        // the tops of letters to the right; 0.21 is close to tan 12°.
        const auto shear = juce::AffineTransform::shear (-0.21f, 0.0f);

        // Only code points 32 to 0x24F get slanted glyphs; characters beyond that range are absent
        // from the italic faces.
        for (juce::juce_wchar c = 32; c < 0x250; ++c)
        {
            juce::Array<int> glyphs;
            juce::Array<float> offsets;
            upright->getGlyphPositions (juce::String::charToString (c), glyphs, offsets);

            // Offsets mark glyph boundaries, so a single glyph comes with two offsets whose
            // difference is its advance; characters mapping to no glyph or several are skipped.
            if (glyphs.size() != 1 || offsets.size() < 2)
                continue;

            juce::Path outline;
            upright->getOutlineForGlyph (glyphs[0], outline);
            outline.applyTransform (shear);
            oblique->addGlyph (c, outline, offsets[1] - offsets[0]);
        }

        return juce::Typeface::Ptr (oblique);
    }

    juce::Typeface::Ptr embeddedTypeface (const char* resourceName)
    {
        int size = 0;

        // An unknown resource name gives a null pointer here and an empty typeface, which
        // getTypefaceForFont later replaces with the default.
        if (const auto* data = BinaryData::getNamedResource (resourceName, size))
            return juce::Typeface::createSystemTypefaceFor (data, (size_t) size);

        return {};
    }

    struct Typefaces
    {
        juce::Typeface::Ptr regular, italic, bold, boldItalic;
    };

    const Typefaces& typefaces()
    {
        // call_once makes the build run once even when several editors ask at the same time; the
        // faces then live until the process ends.
        static Typefaces faces;
        static std::once_flag built;

        std::call_once (built, []
        {
            faces.regular = embeddedTypeface ("ComfortaaRegular_ttf");
            faces.bold = embeddedTypeface ("ComfortaaBold_ttf");

            // A face that failed to load leaves its italic empty as well, so both fall back.
            if (faces.regular != nullptr)
                faces.italic = slanted (faces.regular, false);

            if (faces.bold != nullptr)
                faces.boldItalic = slanted (faces.bold, true);
        });

        return faces;
    }
}

//==============================================================================
DensityImage::DensityImage (const char* resourceName)
    : standard (TrivakLookNFeel::image (resourceName)),
      highName (highDensityName (resourceName))
{
}

const juce::Image& DensityImage::getHigh() const
{
    // The flag is set before loading, so a missing or rejected picture is not looked up again.
    if (! highLoaded)
    {
        highLoaded = true;
        high = TrivakLookNFeel::image (highName.toRawUTF8());

        // A high-density picture that is not exactly twice the standard one
        // would be drawn with the wrong source areas: leave it unused.
        if (high.getWidth() != 2 * standard.getWidth() || high.getHeight() != 2 * standard.getHeight())
            high = {};
    }

    return high;
}

juce::String DensityImage::highDensityName (const juce::String& resourceName)
{
    const auto suffix = resourceName.lastIndexOfChar ('_');
    // Example: "KnobBlue_png" becomes "KnobBlue_2x_png"; a name without an underscore just gets
    // "_2x" appended.
    return suffix < 0 ? resourceName + "_2x" : resourceName.substring (0, suffix) + "_2x" + resourceName.substring (suffix);
}

const juce::Image& DensityImage::forScale (float physicalPixelsPerDesignPixel) const
{
    // The standard picture is used at a scale of 1 or below, and whenever the high picture is
    // missing or was rejected.
    return physicalPixelsPerDesignPixel > 1.0f && getHigh().isValid() ? high : standard;
}

void DensityImage::draw (juce::Graphics& g, juce::Rectangle<int> destination, juce::Rectangle<int> source) const
{
    const auto& picture = forScale (g.getInternalContext().getPhysicalPixelScaleFactor());
    // Source rectangles are given in standard pixels and doubled for the high picture: a frame at
    // {0, 120, 60, 60} is read from {0, 240, 120, 120}.
    const auto density = &picture == &high ? 2 : 1;
    g.drawImage (picture, destination.getX(), destination.getY(), destination.getWidth(), destination.getHeight(),
                 source.getX() * density, source.getY() * density, source.getWidth() * density, source.getHeight() * density);
}

void DensityImage::draw (juce::Graphics& g, juce::Rectangle<int> destination) const
{
    // Standard bounds are right for either picture, since the other overload doubles them.
    draw (g, destination, standard.getBounds());
}

void DensityImage::drawWithin (juce::Graphics& g, juce::Rectangle<float> area, juce::RectanglePlacement placement) const
{
    if (! isValid())
        return;

    // Fitting against the standard size places the picture identically at both densities; the
    // scale then maps the chosen picture's own pixels onto that area, so a high picture twice as
    // wide gets half the scale.
    const auto fitted = placement.appliedTo (standard.getBounds().toFloat(), area);
    const auto& picture = forScale (g.getInternalContext().getPhysicalPixelScaleFactor());
    g.drawImageTransformed (picture, juce::AffineTransform::scale (fitted.getWidth() / (float) picture.getWidth(),
                                                                   fitted.getHeight() / (float) picture.getHeight())
                                         .translated (fitted.getX(), fitted.getY()));
}

//==============================================================================
TrivakLookNFeel::TrivakLookNFeel (int styleCode)
    : style (styleCode)
{
    // These colours serve the JUCE drawing used whenever no picture applies.
    setColour (juce::TabbedButtonBar::frontTextColourId, juce::Colour (0xffff0000));
    setColour (juce::Slider::backgroundColourId, juce::Colour (0xff000000));
    setColour (juce::Slider::trackColourId, juce::Colour (0xff909090));
    setColour (juce::Slider::rotarySliderFillColourId, juce::Colour (0xff555555));
    setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colour (0xff808080));
    setColour (juce::Slider::thumbColourId, juce::Colour (0xffd3d3d3));
    setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0x00000000));
    setColour (juce::ToggleButton::tickDisabledColourId, juce::Colour (0xff000000));
    setColour (juce::ToggleButton::tickColourId, juce::Colour (0xff008000));

    // Read as unsigned so the top-bit bipolar codes compare equal to the table entries.
    const auto bits = (std::uint32_t) style;

    // A knob field matching no entry leaves the strip empty, and rotary sliders are drawn as
    // vectors.
    for (const auto& strip : knobStrips)
        if (strip.code == (bits & knobMask))
            knobStrip = DensityImage (strip.resource);

    if ((bits & toggleMask) == greenRingToggles)
    {
        toggleOn = DensityImage ("GreenButton_B_Actif_png");
        toggleOff = DensityImage ("GreenButton_B_png");
    }
    else if ((bits & toggleMask) == muteDotToggles)
    {
        // The parameter is "Activate": on shows the quiet grey dot, off (muted) the red one.
        toggleOn = DensityImage ("Bouton_Mute_Inactif_PNG");
        toggleOff = DensityImage ("Bouton_Mute_Actif_PNG");
    }

    if ((bits & linearMask) == volumeStrip)
    {
        linearStrip = DensityImage ("LinearKnobVolume_png");
        // The volume strip has a fixed frame count, and its frame height is the picture height
        // divided by that count.
        linearFrameCount = linearFrameCountOfStrip;
        linearFrameWidth = linearStrip.getWidth();
        linearFrameHeight = linearStrip.getHeight() / linearFrameCountOfStrip;
    }

    if ((bits & knobMask) != 0 && knobStrip.isValid())
    {
        // Knob frames are square and stacked vertically: a strip 60 wide and 3120 tall holds 52
        // frames.
        knobFrameCount = knobStrip.getHeight() / knobStrip.getWidth();
        knobFrameWidth = knobStrip.getWidth();
        knobFrameHeight = knobStrip.getWidth();
    }
}

TrivakLookNFeel::~TrivakLookNFeel() = default;

juce::Image TrivakLookNFeel::image (const char* resourceName)
{
    int size = 0;

    // An unknown name returns an invalid image, which isValid checks downstream; known ones come
    // through JUCE's image cache.
    if (const auto* data = BinaryData::getNamedResource (resourceName, size))
        return juce::ImageCache::getFromMemory (data, size);

    return {};
}

int TrivakLookNFeel::knobFrameIndex (int frameCount, double sliderPosition) noexcept
{
    // Truncation maps position 1.0 to the last frame; position 0.5 gives frame 25 both with 51
    // frames (25.0) and with 52 (25.5).
    return (int) ((frameCount - 1) * sliderPosition);
}

int TrivakLookNFeel::linearFrameIndex (int frameCount, double value, double rangeStart, double rangeEnd) noexcept
{
    // The value maps linearly, without the slider's skew; a zero-width range
    // shows the first frame rather than dividing by zero.
    const auto width = std::max (rangeEnd, rangeStart) - rangeStart;

    if (width <= 0.0)
        return 0;

    // Example: 52 frames and a value a quarter of the way along the range give 51 × 0.25 = 12.75,
    // so frame 12.
    return (int) ((frameCount - 1) * (value - rangeStart) / width);
}

//==============================================================================
juce::Typeface::Ptr TrivakLookNFeel::getTypefaceForFont (const juce::Font& font)
{
    // The face is chosen by the bold and italic flags; any face that failed to build falls back to
    // the V4 default.
    const auto& faces = typefaces();
    juce::Typeface::Ptr chosen;

    if (font.isBold() && font.isItalic())
        chosen = faces.boldItalic;
    else if (font.isBold())
        chosen = faces.bold;
    else if (font.isItalic())
        chosen = faces.italic;
    else
        chosen = faces.regular;

    return chosen != nullptr ? chosen : juce::LookAndFeel_V4::getTypefaceForFont (font);
}

void TrivakLookNFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                                            bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    // Edges joined to a neighbouring button are inset by 0.1 px, and the lozenge is drawn flat on
    // those sides.
    const auto left = button.isConnectedOnLeft() ? 0.1f : 0.0f;
    const auto top = button.isConnectedOnTop() ? 0.1f : 0.0f;
    const auto width = (float) button.getWidth() - left - (button.isConnectedOnRight() ? 0.1f : 0.0f);
    const auto height = (float) button.getHeight() - top - (button.isConnectedOnBottom() ? 0.1f : 0.0f);

    // Focus raises saturation to 1.3 against 0.9 otherwise; pressing contrasts twice as much as
    // hovering, and a disabled button is drawn at half alpha.
    auto colour = backgroundColour.withMultipliedSaturation (button.hasKeyboardFocus (true) ? 1.3f : 0.9f);

    if (shouldDrawButtonAsDown)
        colour = colour.contrasting (0.2f);
    else if (shouldDrawButtonAsHighlighted)
        colour = colour.contrasting (0.1f);

    if (! button.isEnabled())
        colour = colour.withMultipliedAlpha (0.5f);

    juce::LookAndFeel_V2::drawGlassLozenge (g, left, top, width, height, colour, 0.0f, -1.0f,
                                            button.isConnectedOnLeft(), button.isConnectedOnRight(),
                                            button.isConnectedOnTop(), button.isConnectedOnBottom());
}

void TrivakLookNFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button,
                                        bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    // Styles with no toggle field have no pictures and get JUCE's tick box.
    if (! toggleOn.isValid())
    {
        juce::LookAndFeel_V4::drawToggleButton (g, button, shouldDrawButtonAsHighlighted, shouldDrawButtonAsDown);
        return;
    }

    const auto& picture = button.getToggleState() ? toggleOn : toggleOff;
    // Toggle pictures are read as the top-left square whose side is the picture width, stretched
    // over the whole button.
    const auto side = picture.getWidth();
    picture.draw (g, button.getLocalBounds(), { 0, 0, side, side });
}

juce::Font TrivakLookNFeel::getPopupMenuFont()
{
    return juce::Font (14.0f, juce::Font::bold);
}

void TrivakLookNFeel::getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                                 int& idealWidth, int& idealHeight)
{
    if (isSeparator)
    {
        idealWidth = 50;
        // A separator is a tenth of the standard item height, or 10 when no standard height is
        // given.
        idealHeight = standardMenuItemHeight > 0 ? standardMenuItemHeight / 10 : 10;
        return;
    }

    const auto font = getPopupMenuFont();
    // With the 14-point font the height is round(18.2) = 18, and the width is the text width plus
    // 36.
    idealHeight = juce::roundToInt (font.getHeight() * 1.3f);
    idealWidth = (int) std::ceil (font.getStringWidthFloat (text)) + idealHeight * 2;
}

void TrivakLookNFeel::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int, juce::ComboBox& box)
{
    // Corners stay square inside property panels and are rounded by 3 px elsewhere.
    const auto cornerSize = box.findParentComponentOfClass<juce::ChoicePropertyComponent>() != nullptr ? 0.0f : 3.0f;
    const juce::Rectangle<int> boxBounds (0, 0, width, height);

    g.setColour (box.findColour (juce::ComboBox::backgroundColourId));
    g.fillRoundedRectangle (boxBounds.toFloat(), cornerSize);

    g.setColour (box.findColour (juce::ComboBox::outlineColourId));
    g.drawRoundedRectangle (boxBounds.toFloat().reduced (0.5f, 0.5f), cornerSize, 1.0f);

    // The arrow is a small V in the rightmost 8 pixels, centred on half the height rounded down.
    const auto middle = (float) (height / 2);
    juce::Path arrow;
    arrow.startNewSubPath ((float) width - 8.0f, middle - 2.0f);
    arrow.lineTo ((float) width - 6.0f, middle + 3.0f);
    arrow.lineTo ((float) width - 3.0f, middle - 2.0f);

    g.setColour (box.findColour (juce::ComboBox::arrowColourId).withAlpha (box.isEnabled() ? 0.9f : 0.2f));
    g.strokePath (arrow, juce::PathStrokeType (2.0f));
}

juce::Font TrivakLookNFeel::getComboBoxFont (juce::ComboBox& box)
{
    // The font takes 85% of the box height, capped at 16: a 20 px box gets 16, a 12 px box 10.2.
    return juce::Font (juce::jmin (16.0f, (float) box.getHeight() * 0.85f), juce::Font::bold);
}

void TrivakLookNFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // The right 11 px are left free for the arrow.
    label.setBounds (1, 1, box.getWidth() - 11, box.getHeight() - 2);
    label.setFont (getComboBoxFont (box));
}

void TrivakLookNFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height,
                                        float sliderPos, float minSliderPos, float maxSliderPos,
                                        juce::Slider::SliderStyle sliderStyle, juce::Slider& slider)
{
    // Only horizontal sliders with the volume strip use the picture; every other linear style
    // takes the V4 drawing.
    if (sliderStyle == juce::Slider::LinearHorizontal && linearStrip.isValid())
    {
        // The raw value is used instead of sliderPos, so the frame follows the value without the
        // slider's skew.
        const auto frame = linearFrameIndex (linearFrameCount, slider.getValue(), slider.getMinimum(), slider.getMaximum());
        linearStrip.draw (g, { x, y, width, height }, { 0, frame * linearFrameHeight, linearFrameWidth, linearFrameHeight });
        return;
    }

    juce::LookAndFeel_V4::drawLinearSlider (g, x, y, width, height, sliderPos, minSliderPos, maxSliderPos, sliderStyle, slider);
}

void TrivakLookNFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPosProportional,
                                        float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider)
{
    // The editor's own instance is built with style 0, so it always takes the drawn knob below.
    if (style != 0 && knobStrip.isValid())
    {
        const auto frame = knobFrameIndex (knobFrameCount, sliderPosProportional);
        knobStrip.draw (g, { x, y, width, height }, { 0, frame * knobFrameHeight, knobFrameWidth, knobFrameHeight });
        return;
    }

    // The drawn knob has a radius of 40% of the smaller side minus 4 px, a black shadow 3 px down
    // and to the right, and a 2 px pointer covering the outer half of the radius, which points
    // straight up at angle 0.
    const auto radius = juce::jmin ((float) height / 2.5f, (float) width / 2.5f) - 4.0f;
    const auto centreX = (float) x + (float) width * 0.5f;
    const auto centreY = (float) y + (float) height * 0.5f;
    const auto angle = rotaryStartAngle + sliderPosProportional * (rotaryEndAngle - rotaryStartAngle);

    g.setColour (juce::Colours::black);
    g.fillEllipse (centreX - radius + 3.0f, centreY - radius + 3.0f, radius * 2.0f, radius * 2.0f);

    g.setColour (slider.findColour (juce::Slider::rotarySliderFillColourId));
    g.fillEllipse (centreX - radius, centreY - radius, radius * 2.0f, radius * 2.0f);
    g.setColour (slider.findColour (juce::Slider::rotarySliderOutlineColourId));
    g.drawEllipse (centreX - radius, centreY - radius, radius * 2.0f, radius * 2.0f, 1.0f);

    juce::Path pointer;
    pointer.addRectangle (-1.0f, -radius, 2.0f, radius * 0.5f);
    pointer.applyTransform (juce::AffineTransform::rotation (angle).translated (centreX, centreY));
    g.setColour (slider.findColour (juce::Slider::thumbColourId));
    g.fillPath (pointer);
}

juce::Slider::SliderLayout TrivakLookNFeel::getSliderLayout (juce::Slider& slider)
{
    auto layout = juce::LookAndFeel_V4::getSliderLayout (slider);

    if (slider.getSliderStyle() == juce::Slider::Rotary)
        layout.textBoxBounds.setY ((int) (layout.textBoxBounds.getY() * 3.5 * 0.25));

    return layout;
}
