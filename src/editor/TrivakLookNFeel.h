#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

// An embedded picture drawn at the density that suits where it lands: the
// standard image ("KnobBlue_png") or the one of twice its width and height
// ("KnobBlue_2x_png") when a design pixel covers more than one physical pixel
// (size factor times the display's scale above 1), so that edges stay sharp
// at any size. Sizes and source areas are given in standard pixels.
class DensityImage
{
public:
    DensityImage() = default;
    explicit DensityImage (const char* resourceName);

    bool isValid() const noexcept { return standard.isValid(); }
    int getWidth() const noexcept { return standard.getWidth(); }
    int getHeight() const noexcept { return standard.getHeight(); }
    const juce::Image& getStandard() const noexcept { return standard; }
    // Decoded on first use: on a standard display at size factor 1 or less
    // the high-density pictures are never drawn.
    const juce::Image& getHigh() const;

    // The image for that many physical pixels per design pixel.
    const juce::Image& forScale (float physicalPixelsPerDesignPixel) const;

    // Draws a source area (standard pixels) of the picture, or all of it,
    // into a destination, from the image that suits g.
    void draw (juce::Graphics& g, juce::Rectangle<int> destination, juce::Rectangle<int> source) const;
    void draw (juce::Graphics& g, juce::Rectangle<int> destination) const;
    void drawWithin (juce::Graphics& g, juce::Rectangle<float> area, juce::RectanglePlacement placement) const;

    // "KnobBlue_png" -> "KnobBlue_2x_png": the generator writes the pair.
    static juce::String highDensityName (const juce::String& resourceName);

private:
    juce::Image standard;
    juce::String highName;
    mutable juce::Image high;
    mutable bool highLoaded = false;
};

// The editor's look: knobs and the volume slider drawn from pre-rendered
// image strips, toggles from image pairs, all text in the embedded rounded
// typeface. A style code chosen at construction picks the images:
//   style & 0xF000000F  knob strip (bit 31 marks the centred, bipolar strips)
//   style & 0x000000F0  toggle pair (0x10 green ring, 0x20 mute dot)
//   style & 0x00000F00  linear strip (0x100 volume)
// An instance is immutable after construction and must outlive the
// components that use it.
class TrivakLookNFeel : public juce::LookAndFeel_V4
{
public:
    explicit TrivakLookNFeel (int style);
    ~TrivakLookNFeel() override;

    // Embedded resources, looked up by name. A missing name gives a null
    // image, never a failure.
    static juce::Image image (const char* resourceName);

    // Which strip frame a knob or the volume slider shows; public so that
    // the frame arithmetic can be checked without pixels.
    static int knobFrameIndex (int frameCount, double sliderPosition) noexcept;
    static int linearFrameIndex (int frameCount, double value, double rangeStart, double rangeEnd) noexcept;

    int getStyle() const noexcept { return style; }
    int getKnobFrameCount() const noexcept { return knobFrameCount; }
    int getKnobFrameSize() const noexcept { return knobFrameWidth; }
    int getLinearFrameHeight() const noexcept { return linearFrameHeight; }
    bool hasKnobStrip() const noexcept { return knobStrip.isValid(); }
    bool hasTogglePair() const noexcept { return toggleOn.isValid(); }
    bool hasLinearStrip() const noexcept { return linearStrip.isValid(); }
    const juce::Image& getToggleImage (bool on) const noexcept { return on ? toggleOn.getStandard() : toggleOff.getStandard(); }
    const DensityImage& getKnobStrip() const noexcept { return knobStrip; }

    static constexpr int linearFrameCountOfStrip = 52;

    //==============================================================================
    juce::Typeface::Ptr getTypefaceForFont (const juce::Font& font) override;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawToggleButton (juce::Graphics& g, juce::ToggleButton& button,
                           bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    juce::Font getPopupMenuFont() override;
    void getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                    int& idealWidth, int& idealHeight) override;

    void drawComboBox (juce::Graphics& g, int width, int height, bool isButtonDown,
                       int buttonX, int buttonY, int buttonW, int buttonH, juce::ComboBox& box) override;
    juce::Font getComboBoxFont (juce::ComboBox& box) override;
    void positionComboBoxText (juce::ComboBox& box, juce::Label& label) override;

    void drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height,
                           float sliderPos, float minSliderPos, float maxSliderPos,
                           juce::Slider::SliderStyle sliderStyle, juce::Slider& slider) override;
    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;
    juce::Slider::SliderLayout getSliderLayout (juce::Slider& slider) override;

private:
    const int style;

    DensityImage knobStrip;
    int knobFrameCount = 0;
    int knobFrameWidth = 0;
    int knobFrameHeight = 0;

    DensityImage toggleOn;
    DensityImage toggleOff;

    DensityImage linearStrip;
    int linearFrameCount = 0;
    int linearFrameWidth = 0;
    int linearFrameHeight = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TrivakLookNFeel)
};
