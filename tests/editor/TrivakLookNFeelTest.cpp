/*
 * Checks the look-and-feel's pure maths and its resources. The static helpers are tested without
 * an instance: frame indices for knob and linear strips, and image lookup by resource name. Other
 * tests build an instance from a style code and check which strip, frame count, frame size and
 * toggle pair it picks. Further tests cover combo box text layout, popup menu item sizes, the
 * embedded Comfortaa typeface, the pixel sizes of every embedded picture, and whether a bipolar
 * strip rests on an unlit centre frame.
 */
#include "editor/TrivakLookNFeel.h"

#include <gtest/gtest.h>

#include <cmath>

TEST (LookAndFeel, KnobFrameIndexTruncatesThePosition)
{
    struct Case
    {
        int frames;
        double position;
        int expectedFrame;
    };

    // Each expected frame equals position × (frames − 1), truncated. With 52 frames, 1.0 gives 51
    // and the double just below 1.0 gives 50.999…, which truncates to 50. With 51 frames, 0.5
    // gives 25, and just below 0.5 gives 24.
    const Case cases[] = {
        { 52, 1.0, 51 },
        { 52, std::nextafter (1.0, 0.0), 50 },
        { 52, 0.0, 0 },
        { 51, 0.5, 25 },                       // the centre frame of a bipolar strip
        { 51, std::nextafter (0.5, 0.0), 24 },
        { 51, 1.0, 50 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.frames << " frames at " << c.position);
        EXPECT_EQ (TrivakLookNFeel::knobFrameIndex (c.frames, c.position), c.expectedFrame);
    }
}

TEST (LookAndFeel, LinearFrameIndexMapsTheValueWithoutSkew)
{
    struct Case
    {
        double value, start, end;
        int expectedFrame;
    };

    // The value is mapped linearly into 0..51 and truncated: 0.75 in 0..1.5 is 0.5, ×51 = 25.5,
    // which gives 25. A range whose start equals its end is expected to give frame 0.
    const Case cases[] = {
        { 0.75, 0.0, 1.5, 25 },
        { 1.5, 0.0, 1.5, 51 },
        { 20.0, 20.0, 240.0, 0 },
        { 5.0, 5.0, 5.0, 0 },                  // an empty range shows the first frame
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.value << " in " << c.start << ".." << c.end);
        EXPECT_EQ (TrivakLookNFeel::linearFrameIndex (52, c.value, c.start, c.end), c.expectedFrame);
    }
}

TEST (LookAndFeel, StyleCodesSelectStripsWithTheirFrameCounts)
{
    struct Case
    {
        std::uint32_t style;
        int frames;        // 0: no strip, a vector knob
        int frameSize;
    };

    // The table expects 52 frames for small codes with a strip, and 51 for codes with 0x80000000
    // set. Some codes, such as 0, 0x30 and 0x80000007, expect no strip at all. Frame sizes of 80,
    // 40 and 44 match the widths of the knob images checked further down.
    const Case cases[] = {
        { 0, 0, 0 }, { 0x30, 0, 0 }, { 0x80000007, 0, 0 }, { 0x127, 52, 40 },
        { 1, 52, 80 }, { 2, 52, 40 }, { 3, 52, 40 }, { 4, 52, 40 }, { 5, 52, 44 }, { 6, 52, 40 }, { 7, 52, 40 }, { 8, 52, 40 },
        { 0x11, 52, 80 }, { 0x16, 52, 40 }, { 0x118, 52, 40 },
        { 0x80000001, 51, 80 }, { 0x80000002, 51, 40 }, { 0x80000003, 51, 40 }, { 0x80000004, 51, 40 },
        { 0x80000005, 51, 44 }, { 0x80000006, 51, 40 }, { 0x80000008, 51, 40 }, { 0x80000009, 51, 40 },
        { 0x80000113, 51, 40 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << std::hex << "style 0x" << c.style);
        // Casting to int makes codes with the top bit set negative, so the constructor sees them
        // as negative values.
        TrivakLookNFeel look ((int) c.style);
        // hasKnobStrip must agree with a nonzero frame count, and a style with no strip reports
        // size 0 too.
        EXPECT_EQ (look.hasKnobStrip(), c.frames > 0);
        EXPECT_EQ (look.getKnobFrameCount(), c.frames);
        EXPECT_EQ (look.getKnobFrameSize(), c.frameSize);
    }
}

TEST (LookAndFeel, TogglePairsAndVolumeStrip)
{
    // Equal pixel-data pointers mean the toggle shares the very image that image() loads, not just
    // a copy with the same pixels. An invalid image never matches.
    const auto samePicture = [] (const juce::Image& a, const char* resource)
    {
        const auto b = TrivakLookNFeel::image (resource);
        return a.isValid() && a.getPixelData() == b.getPixelData();
    };

    TrivakLookNFeel mute (0x127);
    // "Activate" on is the quiet grey dot; muted (off) is the red one.
    EXPECT_TRUE (samePicture (mute.getToggleImage (true), "Bouton_Mute_Inactif_PNG"));
    EXPECT_TRUE (samePicture (mute.getToggleImage (false), "Bouton_Mute_Actif_PNG"));
    EXPECT_TRUE (mute.hasLinearStrip());
    // 16 splits the 832-pixel height of LinearKnobVolume_png into 52 frames, the same count
    // linearFrameIndex is tested with.
    EXPECT_EQ (mute.getLinearFrameHeight(), 16);

    TrivakLookNFeel ring (0x11);
    EXPECT_TRUE (samePicture (ring.getToggleImage (true), "GreenButton_B_Actif_png"));
    EXPECT_TRUE (samePicture (ring.getToggleImage (false), "GreenButton_B_png"));
    EXPECT_FALSE (ring.hasLinearStrip());

    // Style 0 is the vector-knob case, with neither a toggle pair nor a linear strip.
    TrivakLookNFeel plain (0);
    EXPECT_FALSE (plain.hasTogglePair());
    EXPECT_FALSE (plain.hasLinearStrip());
}

TEST (LookAndFeel, ComboBoxTextLeavesRoomForTheArrow)
{
    TrivakLookNFeel look (0);
    juce::ComboBox box;
    box.setSize (234, 20);
    juce::Label label;
    look.positionComboBoxText (box, label);

    // The label is inset one pixel on each side. Its right edge, at 224, leaves 10 pixels of the
    // 234-wide box free for the arrow, and 20 − 2 gives the height of 18.
    EXPECT_EQ (label.getBounds(), juce::Rectangle<int> (1, 1, 223, 18));
    EXPECT_FLOAT_EQ (label.getFont().getHeight(), 16.0f);
    EXPECT_TRUE (label.getFont().isBold());

    box.setSize (30, 16);
    // A box only 16 pixels high gets the font scaled by 0.85, 13.6 pixels instead of 16.
    EXPECT_FLOAT_EQ (look.getComboBoxFont (box).getHeight(), 16.0f * 0.85f);
}

TEST (LookAndFeel, FontRolesUseTheEmbeddedTypeface)
{
    TrivakLookNFeel look (0);

    struct Case
    {
        int styleFlags;
        const char* expectedStyle;
    };

    // All four plain, bold and italic combinations must resolve to a named face of the same
    // embedded family.
    for (const auto& c : { Case { juce::Font::plain, "Regular" }, Case { juce::Font::bold, "Bold" },
                           Case { juce::Font::italic, "Italic" }, Case { juce::Font::bold | juce::Font::italic, "Bold Italic" } })
    {
        SCOPED_TRACE (c.expectedStyle);
        auto typeface = look.getTypefaceForFont (juce::Font (14.0f, c.styleFlags));
        ASSERT_NE (typeface, nullptr);
        EXPECT_EQ (typeface->getName(), "Comfortaa");
        EXPECT_EQ (typeface->getStyle(), juce::String (c.expectedStyle));
    }
}

TEST (LookAndFeel, PopupMenuItemsAreSizedFromTheBoldFont)
{
    TrivakLookNFeel look (0);
    int width = 0, height = 0;

    // The standard height of 30 that is passed in does not decide the result: a normal item is 18
    // high. Its width is the bold popup font's text width, rounded up, plus 36.
    look.getIdealPopupMenuItemSize ("Mono legato", false, 30, width, height);
    EXPECT_EQ (height, 18);
    EXPECT_EQ (width, (int) std::ceil (look.getPopupMenuFont().getStringWidthFloat ("Mono legato")) + 36);

    // A separator item, with empty text, is a fixed 50 by 3.
    look.getIdealPopupMenuItemSize ({}, true, 30, width, height);
    EXPECT_EQ (width, 50);
    EXPECT_EQ (height, 3);
}

TEST (LookAndFeel, EmbeddedArtworkHasThePixelSizesTheEditorDrawsWith)
{
    struct Case
    {
        const char* resource;
        int width, height;
    };

    // Knob strips stack square frames vertically, so a strip is one frame wide and frames × size
    // high. Frame sizes here are 80, 40 or 44, with 52 or 51 frames.
    const Case cases[] = {
        { "KnobBigBlue_png", 80, 80 * 52 }, { "KnobBlue_png", 40, 40 * 52 }, { "KnobBlueLight_png", 40, 40 * 52 },
        { "KnobCaki_png", 40, 40 * 52 }, { "KnobGreen_png", 44, 44 * 52 }, { "KnobGrey2Blue_png", 40, 40 * 52 },
        { "KnobOrange_png", 40, 40 * 52 }, { "KnobBlue0Grey_png", 40, 40 * 52 },
        { "KnobBigBlueBipolar_png", 80, 80 * 51 }, { "KnobBlueBipolar_png", 40, 40 * 51 },
        { "KnobBlueLightBipolar_png", 40, 40 * 51 }, { "KnobCakiBipolar_png", 40, 40 * 51 },
        { "KnobGreenBipolar_png", 44, 44 * 51 }, { "KnobGrey2BlueBipolar_png", 40, 40 * 51 },
        { "KnobBlue0GreyCentered_png", 40, 40 * 51 }, { "KnobCaki0GreyCentered_png", 40, 40 * 51 },
        { "GreenButton_B_Actif_png", 19, 19 }, { "GreenButton_B_png", 19, 19 },
        { "Bouton_Mute_Inactif_PNG", 11, 11 }, { "Bouton_Mute_Actif_PNG", 11, 11 },
        { "LinearKnobVolume_png", 196, 832 },
        { "MainHeader_png", 1280, 66 },
        { "init_sound__base_png", 97, 20 }, { "init_sound_actif_png", 97, 20 },
        { "Load_sound__base_png", 97, 20 }, { "Load_sound_actif_png", 97, 20 },
        { "Save_sound__base_png", 97, 20 }, { "Save_sound_actif_png", 97, 20 },
        { "Save_sound_to__base_png", 98, 20 }, { "Save_sound_to_actif_png", 98, 20 },
        { "Bouton_moins_png", 14, 14 }, { "Bouton_plus_png", 14, 14 },
        { "VoicePageBackground_png", 997, 754 }, { "ModulationPageBackground_png", 991, 753 },
        { "Onglets_voice_1_png", 343, 20 }, { "Onglets_voice_2_png", 343, 20 },
        { "Onglets_voice_3_png", 343, 20 }, { "Onglets_voice_4_png", 343, 20 },
        { "Bouton_Voice_to_Modulation_png", 97, 21 }, { "Bouton_Modulation_to_Voice_png", 97, 21 },
        { "Copy__base_png", 61, 21 }, { "Copy_Actif_png", 61, 21 },
        { "paste__base_png", 62, 21 }, { "paste_actif_png", 62, 21 },
        { "init__base_png", 61, 21 }, { "Init_actif_blanc_png", 61, 21 },
        { "Bouton_copy_png", 18, 19 }, { "Bouton_copy_actif_png", 18, 19 },
        { "Boutons_paste_png", 18, 19 }, { "Boutons_paste_actif_png", 18, 19 },
        { "EffectsBackground_png", 284, 735 }, { "Onglet_effects_png", 172, 19 },
        { "SettingsBackground_png", 288, 735 }, { "Onglet_Setting_png", 172, 19 },
        { "PortamentoLabel_png", 88, 11 },
        { "Bouton_info_png", 64, 28 }, { "Bouton_info_actif_png", 64, 28 },
        { "InfoDiagram_png", 995, 733 },
        { "Bouton_Close_png", 64, 28 }, { "Bouton_Close_Actif_png", 64, 28 },
        { "InfoWordmark_png", 119, 22 }, { "InfoEmblem_png", 49, 49 },
        { "InfoGroupIcon_png", 32, 18 }, { "InfoKnobIcon_png", 40, 40 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.resource);
        const auto picture = TrivakLookNFeel::image (c.resource);
        ASSERT_TRUE (picture.isValid());
        EXPECT_EQ (picture.getWidth(), c.width);
        EXPECT_EQ (picture.getHeight(), c.height);
    }
}

TEST (LookAndFeel, BipolarStripsRestAtTheirCentreFrame)
{
    // At rest a bipolar knob shows no arc; a step away from the centre lights
    // it. Compares whole frames of the embedded strip, not single pixels.
    const auto strip = TrivakLookNFeel::image ("KnobBlueBipolar_png");
    ASSERT_TRUE (strip.isValid());
    const auto size = strip.getWidth();

    // Counts the clearly blue pixels in one frame: blue above 180 and more than 80 above red.
    // Frame f fills rows f × size through f × size + size − 1 of the strip.
    const auto litPixels = [&] (int frame)
    {
        int lit = 0;

        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                if (const auto c = strip.getPixelAt (x, frame * size + y); c.getBlue() > 180 && c.getBlue() > c.getRed() + 80)
                    ++lit;

        return lit;
    };

    // The centre frame, 25 of 51, must light fewer pixels than either neighbour.
    EXPECT_LT (litPixels (25), litPixels (24));
    EXPECT_LT (litPixels (25), litPixels (26));
    // The two end frames must light nearly as many pixels as each other, within a fifth of frame
    // 50's count.
    EXPECT_NEAR (litPixels (0), litPixels (50), litPixels (50) / 5);   // symmetric travel
}
