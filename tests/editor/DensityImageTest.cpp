#include "editor/TrivakLookNFeel.h"

#include "BinaryData.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

namespace
{
    // A knob of the blue strip, drawn by the look-and-feel at a size factor
    // into an image of that many pixels per design pixel, on black.
    juce::Image renderKnob (TrivakLookNFeel& look, float scale, int designSize)
    {
        const auto pixels = juce::roundToInt ((float) designSize * scale);
        juce::Image image (juce::Image::RGB, pixels, pixels, true);
        juce::Graphics g (image);
        g.fillAll (juce::Colours::black);
        g.addTransform (juce::AffineTransform::scale (scale));
        juce::Slider slider;
        look.drawRotarySlider (g, 0, 0, designSize, designSize, 0.3f, 0.0f, 1.0f, slider);
        return image;
    }

    // The standard strip's frame scaled up by the renderer: how the knobs
    // looked at size 2.0 before there were high-density pictures.
    juce::Image renderUpscaledStandardKnob (const TrivakLookNFeel& look, float scale, int designSize)
    {
        const auto pixels = juce::roundToInt ((float) designSize * scale);
        juce::Image image (juce::Image::RGB, pixels, pixels, true);
        juce::Graphics g (image);
        g.fillAll (juce::Colours::black);
        const auto frame = TrivakLookNFeel::knobFrameIndex (look.getKnobFrameCount(), 0.3);
        const auto size = look.getKnobFrameSize();
        g.drawImage (look.getKnobStrip().getStandard(), 0, 0, pixels, pixels, 0, frame * size, size, size);
        return image;
    }

    // The sharpness of the outline: the largest step of brightness between
    // neighbouring pixels across the knob's left edge, on the centre row,
    // in 0..255.
    int largestEdgeStep (const juce::Image& image)
    {
        const auto y = image.getHeight() / 2;
        int largest = 0;

        for (int x = 0; x + 1 < image.getWidth() / 2; ++x)
        {
            const auto brightness = [&image, y] (int px) { return juce::roundToInt (image.getPixelAt (px, y).getPerceivedBrightness() * 255.0f); };
            const auto step = std::abs (brightness (x + 1) - brightness (x));
            largest = std::max (largest, step);
        }

        return largest;
    }
}

TEST (DensityImage, EveryPictureHasAHighDensityTwinOfTwiceItsSize)
{
    juce::ScopedJuceInitialiser_GUI gui;
    int pictures = 0;

    for (int i = 0; i < BinaryData::namedResourceListSize; ++i)
    {
        const juce::String name (BinaryData::namedResourceList[i]);

        if (! (name.endsWith ("_png") || name.endsWith ("_PNG")) || name.contains ("_2x_"))
            continue;

        SCOPED_TRACE (name);
        ++pictures;
        const DensityImage picture (name.toRawUTF8());
        const auto high = TrivakLookNFeel::image (DensityImage::highDensityName (name).toRawUTF8());
        ASSERT_TRUE (picture.isValid());
        ASSERT_TRUE (high.isValid());
        EXPECT_EQ (high.getWidth(), 2 * picture.getWidth());
        EXPECT_EQ (high.getHeight(), 2 * picture.getHeight());
        EXPECT_TRUE (picture.getHigh().isValid());
    }

    EXPECT_GE (pictures, 60);
}

TEST (DensityImage, KnobEdgesStaySharpAtSizeTwo)
{
    juce::ScopedJuceInitialiser_GUI gui;
    TrivakLookNFeel look (2);   // the blue strip, 40 px frames
    ASSERT_TRUE (look.getKnobStrip().getHigh().isValid());
    constexpr int designSize = 40;

    const auto atOne = largestEdgeStep (renderKnob (look, 1.0f, designSize));
    const auto atTwo = largestEdgeStep (renderKnob (look, 2.0f, designSize));
    const auto upscaled = largestEdgeStep (renderUpscaledStandardKnob (look, 2.0f, designSize));

    // At 2.0 the edge rises over as few physical pixels as at 1.0; the
    // standard picture stretched to 2.0 spreads it over twice as many.
    EXPECT_GT (atOne, 60);
    EXPECT_GE (atTwo, atOne * 8 / 10) << "1.0: " << atOne << ", 2.0: " << atTwo;
    EXPECT_GT (atTwo, upscaled * 13 / 10) << "2.0: " << atTwo << ", stretched: " << upscaled;

    // Size 1.0 draws the standard picture itself, pixel for pixel.
    const auto direct = renderUpscaledStandardKnob (look, 1.0f, designSize);
    const auto drawn = renderKnob (look, 1.0f, designSize);

    for (int y = 0; y < designSize; ++y)
        for (int x = 0; x < designSize; ++x)
            ASSERT_EQ (drawn.getPixelAt (x, y).getARGB(), direct.getPixelAt (x, y).getARGB()) << x << ", " << y;
}
