/*
 * Holds the editor's whole layout as constexpr data: plain aggregate rows of name, kind, box,
 * style, parameter suffix, tooltip and caption, grouped per panel into arrays that convert to the
 * Controls span. A panel hands each row to EditorControls::create or createButton, then to attach,
 * which joins the panel's prefix and the row's suffix into a parameter ID. Placement rows position
 * whole panels on a page and give their frame titles, and the page sizes, areas and colours sit
 * beside the tables. Nothing here holds state, so every table is read-only and shared.
 */
#pragma once

#include <cstdint>
#include <span>

// The one layout table of the editor: every control of every panel with its
// component name, bounds (design pixels of the panel that holds it), knob
// style, parameter, tooltip and the caption printed beside it. The panels
// build themselves from these rows, the tests walk them, and the artwork
// generator prints captions and section frames from the same numbers, so a
// control and its caption cannot drift apart.
namespace EditorLayout
{
    // A rectangle in design pixels of its panel, turned into a juce::Rectangle by
    // EditorControls::toRectangle.
    struct Box
    {
        int x, y, width, height;

        // right() and bottom() are one past the last pixel: a box at x 10 with width 5 gives
        // right() 15.
        constexpr int right() const noexcept { return x + width; }
        constexpr int bottom() const noexcept { return y + height; }
        // Integer division rounds the centre down: lvlVoice1 at x 777, width 42 gives 798, the
        // same centre as its mute toggle at 790 + 16 / 2.
        constexpr int centreX() const noexcept { return x + width / 2; }
        // Same rounding as centreX: the balance LFO depth knobs at y 246, height 46, centre on
        // 269.
        constexpr int centreY() const noexcept { return y + height / 2; }
    };

    // create makes one component class per kind and attach chooses the holder operation from it;
    // only knob, linear, toggle and combo rows are bound there.
    enum class Kind
    {
        knob,          // rotary slider
        toggle,        // on/off button
        combo,         // choice box
        linear,        // horizontal slider with a text box
        // attach skips these rows; the high-note ID of each comes from settingsSpanMaximum.
        twoValue,      // two-thumb horizontal slider (note span)
        // Gets its faces through setImages; createButton matches them to ButtonFaces entries by
        // component name.
        imageButton,
        textButton,    // transparent tab button
        // create gives it empty text, and setAccessibleTitle leaves it out of keyboard focus.
        label          // read-out, no parameter
    };

    // Where the artwork prints a control's caption, relative to its bounds.
    enum class CaptionAt
    {
        // The artwork prints nothing; knobs named only by row and column captions, such as
        // lfoModWheelDpt, use it.
        none,
        below,
        above,
        left,
        right
    };

    // Knob looks and toggle pairs (see TrivakLookNFeel for the bit fields).
    namespace Style
    {
        // Zero means the knob takes the look of the panel or page that holds it, as most knobs of
        // the modulation panels and the effects page do.
        constexpr std::uint32_t inherited = 0;
        constexpr std::uint32_t bigBlue = 1;
        constexpr std::uint32_t blue = 2;
        constexpr std::uint32_t blueLight = 3;
        constexpr std::uint32_t green = 5;
        constexpr std::uint32_t blue0Grey = 8;
        // The WithToggle looks differ from their bases only by bit 0x10: 0x11 is 0x10 | 1
        // (bigBlue), 0x16 is 0x10 | 6, the low bits of grey2BlueBipolar.
        constexpr std::uint32_t bigBlueWithToggle = 0x11;
        constexpr std::uint32_t grey2BlueWithToggle = 0x16;
        // Bipolar and centred looks keep a base's low bits and add the top bit 0x80000000:
        // blueBipolar is blue (2) with that bit, blue0GreyCentred is blue0Grey (8) with it.
        constexpr std::uint32_t blueBipolar = 0x80000002;
        constexpr std::uint32_t blueLightBipolar = 0x80000003;
        constexpr std::uint32_t greenBipolar = 0x80000005;
        constexpr std::uint32_t grey2BlueBipolar = 0x80000006;
        constexpr std::uint32_t blue0GreyCentred = 0x80000008;
        // Its low value 9 has no plain look among these constants; every envelope and LFO depth
        // knob of the voice module tables uses it.
        constexpr std::uint32_t caki0GreyCentred = 0x80000009;
    }

    // Aggregate row, brace-initialised in field order in the tables below; all its strings are
    // literals, so rows can sit in constexpr arrays and be copied freely.
    struct Control
    {
        // find() and createButton's face list look controls up by this name, and
        // setAccessibleTitle spells it out when a row has neither caption nor a tooltip it may
        // use, e.g. "saveSoundTo" becomes "Save sound to".
        const char* name;
        Kind kind;
        // Relative to the holding panel; in a modulation panel placed at x 137, a knob at x 96
        // stands at 137 + 96 = 233 on the page.
        Box bounds;
        std::uint32_t style;      // look of the control itself; inherited = the panel's
        // attach tests the first character against 0, so "" skips the row; otherwise the ID is
        // prefix + parameter, e.g. "VCO0" and "SawGain" give "VCO0SawGain".
        const char* parameter;    // ID suffix after the panel's prefix, or the full ID on the
                                  // main panel and the side pages; "" for none
        const char* tooltip;
        // Also the accessible label unless the caller prefers the tooltip; an empty caption lets a
        // row that is not a button fall back to its tooltip.
        const char* caption;      // printed on the background by the artwork
        // Read only by the artwork; create and attach ignore it.
        CaptionAt captionAt;
    };

    // A panel placed on a page: its component name, bounds on the page and
    // the title printed in its section frame.
    struct Placement
    {
        // Component name of the panel, also the key by which a page can tell its panels apart.
        const char* name;
        // In page pixels; the voice panels stay inside the 997 x 754 voice page, e.g. VCA ends at
        // 743 + 240 = 983.
        Box bounds;
        // May be empty, as for the settings page's "play" section.
        const char* title;
    };

    using Controls = std::span<const Control>;

    //==============================================================================
    // The design size of the window content; every size factor scales it.
    constexpr int BASE_WIDTH = 1275;
    // With BASE_WIDTH 1275 the design aspect is 1275 : 800; each bound below is this size times
    // one of the two size factors.
    constexpr int BASE_HEIGHT = 800;
    // 0.5 gives the minimum sizes: 1275 x 0.5 = 637.5, held as 637, and 800 x 0.5 = 400.
    constexpr float minimumSizeFactor = 0.5f;
    // 2.0 gives the maximum sizes: 1275 x 2 = 2550 and 800 x 2 = 1600.
    constexpr float maximumSizeFactor = 2.0f;
    // Steps of 0.1 from 0.5 to 2.0 give 16 size factors, both bounds included.
    constexpr double sizeFactorStep = 0.1;
    constexpr int minimumWidth = 637;      // half the design size, rounded down
    constexpr int minimumHeight = 400;
    constexpr int maximumWidth = 2550;
    constexpr int maximumHeight = 1600;
    // The main panel is laid out a little larger than it is shown: the page
    // and side areas run off its right and bottom edges.
    constexpr int mainPanelWidth = 1280;
    // 816 is 16 more than the design height; pageArea (45 + 771) and sideArea (65 + 751) both end
    // exactly there, and sideArea's right edge 993 + 287 = 1280 is the main panel's width.
    constexpr int mainPanelHeight = 816;

    // Its right edge 994 passes sideArea's left edge 993 by one pixel; its width 994 is also how
    // much of the 1000-wide modulation page shows.
    constexpr Box pageArea { 0, 45, 994, 771 };
    // Starts at y 65, one pixel inside the header image, whose bottom is 0 + 66 = 66.
    constexpr Box sideArea { 993, 65, 287, 751 };
    // Sized to the info panel, infoWidth x infoHeight (1000 x 733), reaching from y 64 down to
    // 797.
    constexpr Box infoArea { 0, 64, 1000, 733 };
    // Spans the main panel's full 1280 width, not the 1275 design width.
    constexpr Box headerImage { 0, 0, 1280, 66 };

    // Shared set-up of image buttons: the overlay shown while hovered.
    constexpr std::uint32_t hoverOverlayArgb = 0x80313131;
    // Tab buttons are drawn invisible: only the tab row of the artwork shows.
    constexpr std::uint32_t transparentButtonArgb = 0x00a45c94;

    //==============================================================================
    // Main panel header. Level knobs and toggles carry the full parameter IDs.
    inline constexpr Control header[] = {
        { "currentFile", Kind::combo, { 446, 9, 234, 20 }, 0, "", "List of loaded files", "", CaptionAt::none },
        { "initSound", Kind::imageButton, { 11, 10, 103, 20 }, 0, "", "Init Sound", "", CaptionAt::none },
        { "loadSound", Kind::imageButton, { 117, 10, 103, 20 }, 0, "", "", "", CaptionAt::none },
        { "saveSound", Kind::imageButton, { 225, 10, 103, 20 }, 0, "", "", "", CaptionAt::none },
        { "saveSoundTo", Kind::imageButton, { 331, 10, 103, 20 }, 0, "", "", "", CaptionAt::none },
        { "lvlVoice1", Kind::knob, { 777, 10, 42, 42 }, 0, "SynthVoice0Depth", "Voice 1 level in ouput mix", "Voice 1", CaptionAt::above },
        { "lvlVoice2", Kind::knob, { 822, 10, 42, 42 }, 0, "SynthVoice1Depth", "Voice 2 level in ouput mix", "Voice 2", CaptionAt::above },
        { "lvlVoice3", Kind::knob, { 866, 10, 42, 42 }, 0, "SynthVoice2Depth", "Voice 3 level in ouput mix", "Voice 3", CaptionAt::above },
        { "lvlVoice4", Kind::knob, { 909, 10, 42, 42 }, 0, "SynthVoice3Depth", "Voice 4 level in ouput mix", "Voice 4", CaptionAt::above },
        { "volume", Kind::linear, { 1003, 20, 214, 24 }, 0, "SynthGain", "Output volume", "Volume", CaptionAt::above },
        { "activateVoice1", Kind::toggle, { 790, 46, 16, 16 }, 0, "SynthVoice0Activate", "Activate / mute voice 1", "Mute", CaptionAt::left },
        { "activateVoice2", Kind::toggle, { 834, 46, 16, 16 }, 0, "SynthVoice1Activate", "Activate / mute voice 2", "", CaptionAt::none },
        { "activateVoice3", Kind::toggle, { 879, 46, 16, 16 }, 0, "SynthVoice2Activate", "Activate / mute voice 3", "", CaptionAt::none },
        { "activateVoice4", Kind::toggle, { 922, 46, 16, 16 }, 0, "SynthVoice3Activate", "Activate / mute voice 4", "", CaptionAt::none },
        { "size_minus", Kind::imageButton, { 1261, 0, 14, 14 }, 0, "", "Smaller window", "", CaptionAt::none },
        { "size_plus", Kind::imageButton, { 1248, 0, 14, 14 }, 0, "", "Bigger window", "", CaptionAt::none },
    };

    // The same text as the volume row's tooltip in the header table.
    constexpr const char* volumeTooltip = "Output volume";
    // Refers to the settings page's volAutoset toggle, the row whose parameter is
    // SynthAutosetGain.
    constexpr const char* volumeAutosetTooltip = "Disable volume autoset in settings to adjust volume manually";
    constexpr const char* noFileText = "<no file loaded>";

    //==============================================================================
    // Voice page (997 x 754): its module panels, then its own buttons.
    constexpr int voicePageWidth = 997;
    // Three pixels wider than pageArea (997 against 994); its panels reach x 983 and y 549 + 186 =
    // 735.
    constexpr int voicePageHeight = 754;

    // The envelope and LFO boxes, 239 x 185 and 240 x 186, form two rows at y 362 and 549, so the
    // lower row starts 2 pixels below the upper row's bottom at 362 + 185 = 547.
    inline constexpr Placement voicePanels[] = {
        { "LFO_VCA", { 742, 549, 240, 186 }, "AMP LFO" },
        { "ADSR_VCO", { 73, 362, 239, 185 }, "PITCH ENVELOPE" },
        { "ADSR_VCF", { 501, 362, 239, 185 }, "FILTER ENVELOPE" },
        { "ADSR_VCA", { 743, 362, 239, 185 }, "AMP ENVELOPE" },
        { "LFO_Pitch", { 2, 549, 240, 186 }, "PITCH LFO" },
        { "LFO_Wave", { 244, 549, 240, 186 }, "WAVE LFO" },
        { "LFO_VCF", { 500, 549, 240, 186 }, "FILTER LFO" },
        { "VCF", { 502, 31, 235, 309 }, "FILTER" },
        { "VCA", { 743, 30, 240, 311 }, "AMPLIFIER" },
        { "Pitch", { 2, 56, 211, 284 }, "PITCH" },
        { "VCO", { 216, 57, 267, 283 }, "OSCILLATOR" },
    };

    // The four tab buttons are 86 wide at a pitch of about 85 (3, 88, 173, 257), so neighbours
    // overlap by a pixel; as textButton rows they are created textless and transparent over the
    // artwork's tabs.
    inline constexpr Control voicePageButtons[] = {
        { "copyVoice", Kind::imageButton, { 517, 4, 61, 21 }, 0, "", "Copy the voice parameters so you can paste them in another voice. Also copies the voice mod. parameters.", "", CaptionAt::none },
        { "pasteVoice", Kind::imageButton, { 584, 4, 61, 21 }, 0, "", "Paste the voice parameters", "", CaptionAt::none },
        { "initVoice", Kind::imageButton, { 660, 4, 61, 21 }, 0, "", "Reinit the voice parameters", "", CaptionAt::none },
        { "voice1", Kind::textButton, { 3, 0, 86, 18 }, 0, "", "", "", CaptionAt::none },
        { "voice2", Kind::textButton, { 88, 0, 86, 18 }, 0, "", "", "", CaptionAt::none },
        { "voice3", Kind::textButton, { 173, 0, 86, 18 }, 0, "", "", "", CaptionAt::none },
        { "voice4", Kind::textButton, { 257, 0, 86, 18 }, 0, "", "", "", CaptionAt::none },
        { "modulation", Kind::imageButton, { 366, 4, 97, 21 }, 0, "", "", "", CaptionAt::none },
    };

    // Modulation page (1000 x 1000, of which the page area shows 994 x 771).
    constexpr int modulationPageWidth = 1000;
    // Only 771 of its 1000 rows, and 994 of its 1000 columns, show in pageArea.
    constexpr int modulationPageHeight = 1000;
    // Covers the page's top-left 991 x 753, smaller than the page itself.
    constexpr Box modulationArtwork { 0, 0, 991, 753 };

    // The four LFO columns are 143 wide at a pitch of 144 from x 137 (137, 281, 425, 569), the pan
    // LFO follows at 715, and the module row starts at y 395 or 396.
    inline constexpr Placement modulationPanels[] = {
        { "groupLFOPitch", { 137, 86, 143, 275 }, "PITCH LFO" },
        { "groupLFOVCO", { 281, 86, 143, 275 }, "WAVE LFO" },
        { "groupLFOTVF", { 425, 86, 143, 275 }, "FILTER LFO" },
        { "groupLFOTVA", { 569, 86, 143, 275 }, "AMP LFO" },
        { "groupBalanceLFO", { 715, 86, 143, 275 }, "PAN LFO" },
        { "groupPitchMod", { 137, 395, 143, 236 }, "PITCH" },
        { "groupTVFMod", { 423, 396, 146, 236 }, "FILTER" },
        { "groupTVAMod", { 569, 396, 143, 236 }, "AMPLIFIER" },
    };

    // The same names as voicePageButtons except the last, "voice" in place of "modulation"; the
    // tab boxes sit up to 3 pixels further left (0, 85, 170, 254).
    inline constexpr Control modulationPageButtons[] = {
        { "copyVoice", Kind::imageButton, { 517, 4, 61, 21 }, 0, "", "Copy the voice modulation parameters so you can paste them in another voice. Also copy the voice parameters.", "", CaptionAt::none },
        { "pasteVoice", Kind::imageButton, { 584, 4, 61, 21 }, 0, "", "Paste the voice modulation parameters", "", CaptionAt::none },
        { "initVoice", Kind::imageButton, { 660, 4, 61, 21 }, 0, "", "Reinit the voice parameters", "", CaptionAt::none },
        { "voice1", Kind::textButton, { 0, 0, 86, 18 }, 0, "", "", "", CaptionAt::none },
        { "voice2", Kind::textButton, { 85, 0, 86, 18 }, 0, "", "", "", CaptionAt::none },
        { "voice3", Kind::textButton, { 170, 0, 86, 18 }, 0, "", "", "", CaptionAt::none },
        { "voice4", Kind::textButton, { 254, 0, 86, 18 }, 0, "", "", "", CaptionAt::none },
        { "voice", Kind::imageButton, { 365, 4, 97, 21 }, 0, "", "", "", CaptionAt::none },
    };

    //==============================================================================
    // Module panels of the voice page. Suffixes follow the group's own prefix
    // ("VCO0"); LFO parameters of a module read "LFO" + suffix.
    constexpr Box copyButtonSize { 0, 0, 17, 17 };

    // Five 58-pixel mixer knobs share x 47 at a pitch of about 50 (22, 72, 121, 170, 221), so
    // their boxes overlap; the phase knobs at x 167 line up by centre, e.g. Saw 72 + 29 = 101
    // against its phase 79 + 21 = 100.
    inline constexpr Control vcoControls[] = {
        { "squareSlider", Kind::knob, { 47, 170, 58, 58 }, Style::bigBlueWithToggle, "PWMGain", "Amount of Square wave in output", "Square", CaptionAt::left },
        { "subSlider", Kind::knob, { 47, 121, 58, 58 }, Style::bigBlueWithToggle, "SubGain", "Amount of Sub Square Wave in Output", "Sub", CaptionAt::left },
        { "SawSlider", Kind::knob, { 47, 72, 58, 58 }, Style::bigBlueWithToggle, "SawGain", "Amount of sawtooth wave in output", "Saw", CaptionAt::left },
        { "sineSlider", Kind::knob, { 47, 22, 58, 58 }, Style::bigBlueWithToggle, "SineGain", "Amount of sine wave in output", "Sine", CaptionAt::left },
        { "pwmSlider", Kind::knob, { 113, 177, 42, 42 }, Style::blue, "PWMRate", "Pulse width of square wave", "Width", CaptionAt::above },
        { "sliderHOdd", Kind::knob, { 142, 30, 42, 42 }, Style::blue, "OddGain", "Amount of Odd harmonics in sine wave", "Odd", CaptionAt::above },
        { "sliderHEven", Kind::knob, { 195, 30, 42, 42 }, Style::blue, "EvenGain", "Amont of Even harmonics in sine wave", "Even", CaptionAt::above },
        { "sawPhaseSlider", Kind::knob, { 167, 79, 42, 42 }, Style::blueLight, "SawPhase", "Phase of sawtooth wave / sine wave", "Phase", CaptionAt::right },
        { "subPhaseSlider", Kind::knob, { 167, 128, 42, 42 }, Style::blueLight, "SubPhase", "Phase of sub square wave / sine", "Phase", CaptionAt::right },
        { "squarePhaseSlider", Kind::knob, { 167, 177, 42, 42 }, Style::blueLight, "PWMPhase", "Phase of square wave / sine", "Phase", CaptionAt::right },
        { "sliderNoise", Kind::knob, { 47, 221, 58, 58 }, Style::bigBlueWithToggle, "NoiseGain", "Amount of white noise in output", "Noise", CaptionAt::left },
        { "vcoJitter", Kind::knob, { 167, 229, 42, 42 }, Style::blueLight, "PhaseJitter", "Jitter amount of VCO phase", "Jitter", CaptionAt::right },
        { "groupLink", Kind::combo, { 10, 3, 30, 16 }, 0, "LinkGroup", "Group to which the VCO of this voice is linked. All voices of a group have the same VCO parameters.", "", CaptionAt::none },
        { "lfoDepth", Kind::knob, { 117, 245, 38, 38 }, Style::caki0GreyCentred, "LFODepth", "LFO depth. Positive and negative values are in phase opposition.", "LFO", CaptionAt::above },
        { "octaveSaw", Kind::toggle, { 106, 93, 14, 14 }, Style::bigBlueWithToggle, "OctaveSaw", "Saw waveform is one octave above others", "+1 oct", CaptionAt::right },
        { "copyButton", Kind::imageButton, { 218, 2, 17, 17 }, 0, "", "Copy the oscillator settings of this voice", "", CaptionAt::none },
        { "pasteButton", Kind::imageButton, { 241, 2, 17, 17 }, 0, "", "Paste copied oscillator settings into this voice", "", CaptionAt::none },
    };

    // The coarse knob is the largest here at 70 pixels; the copy and paste buttons use the 17 x 17
    // of copyButtonSize, 23 pixels apart.
    inline constexpr Control pitchControls[] = {
        { "coarseSlider", Kind::knob, { 25, 56, 70, 70 }, Style::bigBlue, "Coarse", "Transposition in semitones. 0 plays the note at its own pitch (A4 = 440 Hz).", "Coarse", CaptionAt::below },
        { "fineSlider", Kind::knob, { 135, 59, 58, 58 }, Style::bigBlue, "Fine", "Fine pitch in cents of semi-tones.", "Fine", CaptionAt::below },
        { "kfSlider", Kind::knob, { 94, 151, 44, 44 }, Style::greenBipolar, "KeyFollow", "Pitch KeyFollow in cents of semitone per note. 100 is one semi-tone per note (normal pitch).", "Key follow", CaptionAt::below },
        { "groupLink", Kind::combo, { 13, 4, 30, 16 }, 0, "LinkGroup", "Group to which the pitch of this voice is linked. All voices of a group have the same pitch parameters.", "", CaptionAt::none },
        { "adsrDepth", Kind::knob, { 136, 244, 40, 40 }, Style::caki0GreyCentred, "Depth", "Envelope depth. 0 is a shortcut for square envelope (ADSR parameters are not used).", "Env", CaptionAt::above },
        { "lfoDepth", Kind::knob, { 63, 245, 40, 40 }, Style::caki0GreyCentred, "LFODepth", "LFO depth. Positive and negative values are in phase opposition.", "LFO", CaptionAt::above },
        { "copyButton", Kind::imageButton, { 165, 3, 17, 17 }, 0, "", "Copy the pitch settings of this voice", "", CaptionAt::none },
        { "pasteButton", Kind::imageButton, { 188, 3, 17, 17 }, 0, "", "Paste copied pitch settings into this voice", "", CaptionAt::none },
    };

    // Key and velocity knobs come in pairs at x 17/71 and 129/185; the " : " in freqKF's tooltip
    // is cut by setAccessibleTitle, leaving "Influence of note on filter frequency".
    inline constexpr Control vcfControls[] = {
        { "frequency", Kind::knob, { 32, 46, 64, 64 }, Style::bigBlue, "Frequency", "Filter cutoff frequency", "Cutoff", CaptionAt::above },
        { "frequency", Kind::knob, { 145, 46, 64, 64 }, Style::bigBlue, "Resonance", "Filter cutoff resonance", "Resonance", CaptionAt::above },
        { "freqKF", Kind::knob, { 17, 135, 43, 43 }, Style::greenBipolar, "KeyFollowCutoff", "Key Follow : Influence of note on filter frequency", "Key", CaptionAt::below },
        { "freqVel", Kind::knob, { 71, 135, 43, 43 }, Style::green, "VelocityCutoff", "Influence of velocity on filter frequency. The louder the brighter.", "Velo", CaptionAt::below },
        { "resKF", Kind::knob, { 129, 135, 43, 43 }, Style::greenBipolar, "KeyFollowResonance", "Key Follow : Influence of note on filter resonance", "Key", CaptionAt::below },
        { "resVel", Kind::knob, { 185, 135, 43, 43 }, Style::green, "VelocityResonance", "Influence of velocity on the filter resonance.", "Velo", CaptionAt::below },
        { "lowCutFreq", Kind::knob, { 17, 211, 42, 42 }, Style::blue, "LowCutFrequency", "Low cut  frequency", "Low cut", CaptionAt::below },
        { "midFreq", Kind::knob, { 72, 211, 42, 42 }, Style::blue, "MidFrequency", "Mid EQ Frequency", "Mid freq", CaptionAt::below },
        { "midQ", Kind::knob, { 185, 211, 42, 42 }, Style::blue, "MidQ", "Mid EQ Quality factor", "Mid Q", CaptionAt::below },
        { "midGain", Kind::knob, { 128, 211, 42, 42 }, Style::blueBipolar, "MidGain", "Mid EQ Gain", "Mid gain", CaptionAt::below },
        { "groupLink", Kind::combo, { 11, 5, 30, 16 }, 0, "LinkGroup", "Group to which the TVF of this voice is linked. All voices of a group have the same TVF parameters.", "", CaptionAt::none },
        { "adsrDepth", Kind::knob, { 149, 268, 40, 40 }, Style::caki0GreyCentred, "Depth", "Envelope depth. 0 is a shortcut for square envelope (ADSR parameters are not used).", "Env", CaptionAt::left },
        { "lfoDepth", Kind::knob, { 5, 265, 40, 40 }, Style::caki0GreyCentred, "LFODepth", "LFO depth. Positive and negative values are in phase opposition.", "LFO", CaptionAt::right },
        { "copyButton", Kind::imageButton, { 187, 3, 17, 17 }, 0, "", "Copy VCF Parameters", "", CaptionAt::none },
        { "pasteButton", Kind::imageButton, { 210, 3, 17, 17 }, 0, "", "Paste VCF parameters", "", CaptionAt::none },
    };

    // The level knob is centred on its 240-wide panel: 83 + 76 / 2 = 121 against the panel's
    // middle at 120.
    inline constexpr Control vcaControls[] = {
        { "level", Kind::knob, { 83, 44, 76, 76 }, Style::bigBlue, "Level", "Output level", "Level", CaptionAt::above },
        { "levelKF", Kind::knob, { 48, 167, 42, 42 }, Style::greenBipolar, "LevelKeyFollow", "Influence of note on level.", "Key", CaptionAt::below },
        { "levelVelo", Kind::knob, { 149, 167, 42, 42 }, Style::green, "LevelVelocity", "Influence of velocity on level.", "Velo", CaptionAt::below },
        { "groupLink", Kind::combo, { 12, 6, 30, 16 }, 0, "LinkGroup", "Group to which the TVA of this voice is linked. All voices of a group have the same TVA parameters.", "", CaptionAt::none },
        { "adsrDepth", Kind::knob, { 100, 269, 40, 40 }, Style::caki0GreyCentred, "Depth", "Envelope depth. 0 is a shortcut for square envelope (ADSR parameters are not used).", "Env", CaptionAt::left },
        { "lfoDepth", Kind::knob, { 196, 266, 40, 40 }, Style::caki0GreyCentred, "LFODepth", "LFO depth. Positive and negative values are in phase opposition.", "LFO", CaptionAt::left },
        { "copyButton", Kind::imageButton, { 188, 4, 17, 17 }, 0, "", "Copy the amplifier settings of this voice", "", CaptionAt::none },
        { "pasteButton", Kind::imageButton, { 211, 4, 17, 17 }, 0, "", "Paste copied amplifier settings into this voice", "", CaptionAt::none },
    };

    // The four 64-pixel stage knobs sit at a pitch of 56 from x 4 (4, 60, 116, 172) and overlap by
    // 8; the link combo's "ADSRLinkGroup" still contains "LinkGroup", so EditHistory restores it
    // before the other values.
    inline constexpr Control adsrControls[] = {
        { "attack", Kind::knob, { 4, 44, 64, 64 }, Style::bigBlue, "Attack", "Attack time", "Attack", CaptionAt::below },
        { "decay", Kind::knob, { 60, 44, 64, 64 }, Style::bigBlue, "Decay", "Decay time", "Decay", CaptionAt::below },
        { "sustain", Kind::knob, { 116, 44, 64, 64 }, Style::bigBlue, "Sustain", "Sustain level", "Sustain", CaptionAt::below },
        { "release", Kind::knob, { 172, 44, 64, 64 }, Style::bigBlue, "Release", "Release time", "Release", CaptionAt::below },
        { "delaySlider", Kind::knob, { 14, 138, 42, 42 }, Style::blue, "Delay", "Delay before attack starts", "Delay", CaptionAt::above },
        { "veloADSRSlider", Kind::knob, { 72, 144, 34, 34 }, Style::blue, "VeloDepth", "Defines how velocity affects envelope depth.", "Vel depth", CaptionAt::above },
        { "veloAttackSlider", Kind::knob, { 123, 145, 34, 34 }, Style::blue, "VeloSpeed", "Influence of velocity on envelope speed.\nThe higher the velocity, the shorter the envelope.", "Vel speed", CaptionAt::above },
        { "kfAttackSlider", Kind::knob, { 179, 138, 42, 42 }, Style::blue, "KFSpeed", "Influence of key on envelope speed. The higher the note, the shorter the envelope.", "Key speed", CaptionAt::above },
        { "groupLink", Kind::combo, { 13, 6, 30, 16 }, 0, "ADSRLinkGroup", "Group to which this envelope is linked. All envelopes of a group have the same parameters.", "", CaptionAt::none },
        { "copyButton", Kind::imageButton, { 189, 5, 17, 17 }, 0, "", "Copy enveloppe Parameters", "", CaptionAt::none },
        { "pasteButton", Kind::imageButton, { 212, 5, 17, 17 }, 0, "", "Paste envelope parameters", "", CaptionAt::none },
    };

    // LFO panels: suffixes follow the group's LFO prefix ("VCO0LFO").
    inline constexpr Control lfoControls[] = {
        { "lfoDelay", Kind::knob, { 14, 138, 42, 42 }, Style::blue, "Delay", "LFO delay between note on & LFO triggering", "Delay", CaptionAt::above },
        { "lfoSpeed", Kind::knob, { 88, 45, 64, 64 }, Style::bigBlue, "Frequency", "LFO speed", "Speed", CaptionAt::below },
        { "lfoVelDly", Kind::knob, { 77, 144, 34, 34 }, Style::blueBipolar, "VeloDelay", "Influence of note velocity on LFO delay", "Vel delay", CaptionAt::above },
        { "lfoVelDpt", Kind::knob, { 134, 144, 34, 34 }, Style::blueBipolar, "VeloDepth", "Influence of note velocity on LFO depth", "Vel depth", CaptionAt::above },
        { "lfoVelSpd", Kind::knob, { 195, 144, 34, 34 }, Style::blue, "VeloFreq", "Influence of note velocity on LFO speed", "Vel speed", CaptionAt::above },
        { "groupLink", Kind::combo, { 14, 7, 30, 16 }, 0, "LFOLinkGroup", "Group to which this LFO is linked. All LFO of a group have the same parameters.", "", CaptionAt::none },
        { "copyButton", Kind::imageButton, { 189, 5, 17, 17 }, 0, "", "Copy LFO Parameters", "", CaptionAt::none },
        { "pasteButton", Kind::imageButton, { 212, 5, 17, 17 }, 0, "", "Paste LFO parameters", "", CaptionAt::none },
    };

    //==============================================================================
    // Modulation panels. Their knobs inherit the panel's grey-to-blue look
    // (Style::grey2BlueWithToggle); the bipolar ones carry their own.
    inline constexpr Control lfoModControls[] = {
        { "lfoBenderSpd", Kind::knob, { 96, 38, 49, 49 }, Style::inherited, "PitchWheelFreq", "Influence of Bender on LFO speed", "Speed", CaptionAt::above },
        { "lfoModWheelDpt", Kind::knob, { 48, 80, 49, 49 }, Style::grey2BlueBipolar, "ModWheelDepth", "Influence of Modulation Wheel on LFO depth", "", CaptionAt::none },
        { "lfoBenderDly", Kind::knob, { 0, 38, 49, 49 }, Style::inherited, "PitchWheelDelay", "Influence of Bender on LFO delay", "Delay", CaptionAt::above },
        { "lfoBenderDpt", Kind::knob, { 48, 38, 49, 49 }, Style::inherited, "PitchWheelDepth", "Influence of Bender on LFO depth", "Depth", CaptionAt::above },
        { "lfoModWheelDly", Kind::knob, { 0, 80, 49, 49 }, Style::grey2BlueBipolar, "ModWheelDelay", "Influence of Modulation Wheel on LFO delay", "", CaptionAt::none },
        { "lfoModWheelSpd", Kind::knob, { 96, 80, 49, 49 }, Style::inherited, "ModWheelFreq", "Influence of Modulation Wheel on LFO speed", "", CaptionAt::none },
        { "lfoCtrlDelay", Kind::knob, { 0, 196, 49, 49 }, Style::inherited, "ControlDelay", "Influence of controller on LFO delay", "", CaptionAt::none },
        { "lfoAftrDpt", Kind::knob, { 48, 122, 49, 49 }, Style::grey2BlueBipolar, "AfterTouchDepth", "Influence of aftertouch on LFO depth.", "", CaptionAt::none },
        { "controllerCombo", Kind::combo, { 8, 177, 129, 16 }, 0, "ControlNumber", "Additionnal controller to drive LFO", "", CaptionAt::none },
        { "lfoAftrSpd", Kind::knob, { 96, 122, 49, 49 }, Style::inherited, "AfterTouchFreq", "Influence of aftertouch on LFO speed.", "", CaptionAt::none },
        { "lfoCtrlDepth", Kind::knob, { 48, 196, 49, 49 }, Style::grey2BlueBipolar, "ControlDepth", "Influence of controller on LFO depth", "", CaptionAt::none },
        { "lfoCtrlSpd", Kind::knob, { 96, 196, 49, 49 }, Style::inherited, "ControlFreq", "Influence of controller on LFO speed", "", CaptionAt::none },
        { "syncToggle", Kind::toggle, { 63, 253, 19, 19 }, Style::inherited, "Sync", "Synchronize LFO speed to host tempo", "Sync", CaptionAt::left },
        { "groupLink", Kind::combo, { 4, 3, 29, 16 }, 0, "MODLFOLinkGroup", "Group to which this LFO Mod is linked. All LFO Mod of a group have the same  parameters.", "", CaptionAt::none },
    };

    // Knob rows line up with moduleModRows within a pixel: bender at 41 and aftertouch at 80
    // against 40 and 79; holdReleaseLevel at x 97 is alone in the right column.
    inline constexpr Control pitchModControls[] = {
        { "benderPitch", Kind::knob, { 1, 41, 48, 48 }, Style::inherited, "PitchWheelDepth", "Influence of bender of pitch (in semitones)", "Pitch", CaptionAt::above },
        { "aftrPitch", Kind::knob, { 1, 80, 48, 48 }, Style::grey2BlueBipolar, "AfterTouchDepth", "Influence of atertouch on pitch (in semitones)", "", CaptionAt::none },
        { "groupLink", Kind::combo, { 2, 2, 29, 16 }, 0, "MODLinkGroup", "Group to which this voice Pitch MOD is linked. All voices of a group have the same Pitch Mod parameters.", "", CaptionAt::none },
        { "holdReleaseLevel", Kind::knob, { 97, 121, 48, 48 }, Style::inherited, "HoldRelease", "Influence of hold pedal on pitch release", "Hold rel.", CaptionAt::above },
    };

    // The controller row comes last in y: combo at 171, knobs at 193 against moduleModRows' 192;
    // the "MODLinkGroup" combo counts as a link selector in EditHistory, like every groupLink row.
    inline constexpr Control vcfModControls[] = {
        { "benderFreq", Kind::knob, { 2, 39, 48, 48 }, Style::inherited, "PitchWheelCutoff", "Influence of bender on filter frequency", "Cutoff", CaptionAt::above },
        { "aftrFreq", Kind::knob, { 2, 79, 48, 48 }, Style::grey2BlueBipolar, "AftertouchCutoff", "Influence of atertouch on filter frequency", "", CaptionAt::none },
        { "controllerTVFCombo", Kind::combo, { 2, 171, 136, 16 }, 0, "ControlNumber", "Additionnal controller to drive TVF", "", CaptionAt::none },
        { "ctrlFreq", Kind::knob, { 2, 193, 48, 48 }, Style::inherited, "ControllerCutoff", "Influence of controller on filter frequency", "", CaptionAt::none },
        { "benderReso", Kind::knob, { 51, 39, 48, 48 }, Style::inherited, "PitchWheelResonance", "Influence of bender on filter resonance", "Reso", CaptionAt::above },
        { "aftrReso", Kind::knob, { 50, 79, 48, 48 }, Style::grey2BlueBipolar, "AftertouchResonance", "Influence of atertouch on filter resonance", "", CaptionAt::none },
        { "ctrlReso", Kind::knob, { 51, 193, 48, 48 }, Style::inherited, "ControllerResonance", "Influence of controller on filter resonance", "", CaptionAt::none },
        { "groupLink", Kind::combo, { 6, 2, 29, 16 }, 0, "MODLinkGroup", "Group to which this voice TVF MOD is linked. All voices of a group have the same TVF Mod parameters.", "", CaptionAt::none },
        { "holdReleaseLevel", Kind::knob, { 99, 119, 48, 48 }, Style::inherited, "HoldRelease", "Influence of hold pedal on VCF release", "Hold rel.", CaptionAt::above },
    };

    // The controller combo is 14 high against 16 in the other modulation panels; the bender knob
    // at y 40 matches moduleModRows exactly.
    inline constexpr Control vcaModControls[] = {
        { "controllerTVACombo", Kind::combo, { 6, 172, 133, 14 }, 0, "ControlNumber", "Additionnal controller to drive TVA", "", CaptionAt::none },
        { "aftrLevel", Kind::knob, { 1, 79, 48, 48 }, Style::grey2BlueBipolar, "LevelAftertouch", "Influence of atertouch on level", "", CaptionAt::none },
        { "ctrlLevel", Kind::knob, { 1, 191, 48, 48 }, Style::inherited, "LevelController", "Influence of controller on level", "", CaptionAt::none },
        { "holdReleaseLevel", Kind::knob, { 97, 120, 48, 48 }, Style::inherited, "HoldRelease", "Influence of hold pedal on TVA release", "Hold rel.", CaptionAt::above },
        { "benderTVA", Kind::knob, { 1, 40, 48, 48 }, Style::inherited, "LevelPitchWheel", "Influence of bender on level", "Level", CaptionAt::above },
        { "groupLink", Kind::combo, { 6, 2, 29, 16 }, 0, "MODLinkGroup", "Group to which this voice TVA MOD is linked. All voices of a group have the same TVA Mod parameters.", "", CaptionAt::none },
    };

    // Row captions printed left of the modulation panels, at these y offsets
    // within a panel (the source rows of the LFO modulation grid).
    struct RowCaption
    {
        // Printed beside a row whose knobs carry no caption of their own (CaptionAt::none).
        const char* text;
        // Offset within the panel, so on the page it adds the panel's Placement y: Bender in
        // groupLFOPitch lands at 86 + 38 = 124.
        int y;
    };

    // Each y equals the first knob of that row in lfoModControls: 38 for lfoBenderDly, 80 for
    // lfoModWheelDly, 122 for lfoAftrDpt, 196 for lfoCtrlDelay.
    inline constexpr RowCaption lfoModRows[] = { { "Bender", 38 }, { "Mod wheel", 80 }, { "Aftertouch", 122 }, { "Controller", 196 } };
    // Serves the three module modulation tables, whose rows sit within a pixel or two of these:
    // bender at 39 to 41, aftertouch at 79 or 80, controller at 191 to 193.
    inline constexpr RowCaption moduleModRows[] = { { "Bender", 40 }, { "Aftertouch", 79 }, { "Controller", 192 } };

    //==============================================================================
    // Effects page (284 x 735): full parameter IDs.
    constexpr int effectsPageWidth = 284;
    // The same height as the settings page, so the side pages share one vertical extent.
    constexpr int effectsPageHeight = 735;
    // The page's own knob look, taken by rows with Style::inherited such as the FM, ring and mix
    // knobs.
    constexpr std::uint32_t effectsPageStyle = 0x118;
    // 172 wide, the width of two 86-wide tab buttons side by side.
    constexpr Box sideTabRow { 3, 0, 172, 19 };

    // Rows are in no visual order; their bounds place them inside the frames of effectsSections,
    // e.g. the reverb knobs at y 660 sit inside the reverb frame from 626 to 730, and the ring
    // knobs at x 124 inside 226 to 396.
    inline constexpr Control effectsControls[] = {
        { "lvlVoice1x2", Kind::knob, { 124, 262, 45, 45 }, Style::inherited, "SynthVoice0RingDepth", "% of Voice 1 x voice 2 in voice 2 TVF input", "V1 x V2", CaptionAt::left },
        { "lvlVoice1fm2", Kind::knob, { 124, 80, 45, 45 }, Style::inherited, "SynthVoice0FMDepth", "Intensity of voice 2 frequency modulation by voice 1", "V1 > V2", CaptionAt::left },
        { "lvlVoice2x3", Kind::knob, { 124, 298, 45, 45 }, Style::inherited, "SynthVoice1RingDepth", "% of Voice 2 x voice 3 in voice 3 TVF input", "V2 x V3", CaptionAt::left },
        { "lvlVoice3x4", Kind::knob, { 124, 338, 45, 45 }, Style::inherited, "SynthVoice2RingDepth", "% of Voice 3 x voice 4 in voice 4 TVF input", "V3 x V4", CaptionAt::left },
        { "lvlVoice2fm3", Kind::knob, { 124, 118, 45, 45 }, Style::inherited, "SynthVoice1FMDepth", "Intensity of voice 3 frequency modulation by voice 2", "V2 > V3", CaptionAt::left },
        { "lvlVoice3fm4", Kind::knob, { 124, 156, 45, 45 }, Style::inherited, "SynthVoice2FMDepth", "Intensity of voice 4 frequency modulation by voice 3", "V3 > V4", CaptionAt::left },
        { "reverbDamping", Kind::knob, { 84, 660, 45, 45 }, Style::blueLight, "SynthReverbDamping", "Reverb damping", "Damping", CaptionAt::below },
        { "reverbSize", Kind::knob, { 26, 660, 45, 45 }, Style::blueLight, "SynthReverbSize", "Reverb room size", "Size", CaptionAt::below },
        { "reverbMix", Kind::knob, { 198, 660, 45, 45 }, Style::inherited, "SynthReverbMix", "Amount of reverb in output", "Mix", CaptionAt::below },
        { "reverbWidth", Kind::knob, { 140, 660, 45, 45 }, Style::blueLight, "SynthReverbWidth", "Reverb width", "Width", CaptionAt::below },
        { "dlyMix", Kind::knob, { 167, 552, 45, 45 }, Style::inherited, "SynthDelayMix", "Amount of delay in output", "Mix", CaptionAt::below },
        { "dlyLeft", Kind::knob, { 24, 552, 45, 45 }, Style::blueLight, "SynthDelayLeftTime", "Left delay time", "Left", CaptionAt::below },
        { "dlyRight", Kind::knob, { 72, 552, 45, 45 }, Style::blueLight, "SynthDelayRightTime", "Right delay time", "Right", CaptionAt::below },
        { "dlySync", Kind::toggle, { 227, 567, 19, 19 }, Style::inherited, "SynthDelaySync", "Sync delay to host tempo", "Sync", CaptionAt::below },
        { "dlyFeed", Kind::knob, { 120, 552, 45, 45 }, Style::blueLight, "SynthDelayFeed", "Delay Feedback", "Feedback", CaptionAt::below },
        { "chorusDpt", Kind::knob, { 26, 444, 45, 45 }, Style::blueLight, "SynthChorusDepth", "Chorus depth level", "Depth", CaptionAt::below },
        { "chorusSpd", Kind::knob, { 88, 444, 45, 45 }, Style::blueLight, "SynthChorusFreq", "Chorus speed", "Speed", CaptionAt::below },
        { "chorusMix", Kind::knob, { 150, 444, 45, 45 }, Style::inherited, "SynthChorusMix", "Amount of chorus in output", "Mix", CaptionAt::below },
        { "chrSync", Kind::toggle, { 227, 458, 19, 19 }, Style::inherited, "SynthChorusSync", "Sync chorus LFO to host tempo", "Sync", CaptionAt::below },
        { "settings", Kind::textButton, { 0, 0, 86, 18 }, 0, "", "", "", CaptionAt::none },
    };

    // Section frames of the effects page artwork: title and box.
    inline constexpr Placement effectsSections[] = {
        { "fm", { 8, 44, 268, 170 }, "FM" },
        { "ring", { 8, 226, 268, 170 }, "A x B" },
        { "chorus", { 8, 410, 268, 100 }, "Chorus" },
        { "delay", { 8, 518, 268, 100 }, "Stereo Delay" },
        { "reverb", { 8, 626, 268, 104 }, "Reverb" },
    };

    //==============================================================================
    // Settings page (288 x 735): full parameter IDs; two-value sliders name
    // the low-note ID, their high-note ID is settingsSpanMaximum[n].
    constexpr int settingsPageWidth = 288;
    // Both side pages are 735 high; the settings page is 4 pixels wider than the effects page (288
    // against 284).
    constexpr int settingsPageHeight = 735;
    // Like effectsPageStyle, supplies the look of inherited rows; it also carries the top bit
    // 0x80000000 that the bipolar and centred knob looks use.
    constexpr std::uint32_t settingsPageStyle = 0x80000113;
    constexpr int settingsBackgroundX = -4;
    // Lies across the top of tempoSlider's box (x 29 to 248, y 617 to 664) and stops at x 240,
    // left of the metronome toggle at 248.
    constexpr Box tempoBand { 40, 616, 200, 24 };
    // The alpha byte 0xe0 makes the band mostly opaque, 224 of 255.
    constexpr std::uint32_t tempoBandArgb = 0xe01f2527;
    // The portamento row has no caption of its own (CaptionAt::none); this box, from y 65 to 76,
    // overlaps the bottom of the knob, which ends at 23 + 46 = 69.
    constexpr Box portamentoCaption { 215, 65, 55, 11 };

    // Each span slider is framed by its two labels: spanV1 runs from 60 to 264, lblMinV1 from 33
    // to 62 and lblMaxV1 from 255 to 287.
    inline constexpr Control settingsControls[] = {
        { "balVoice1", Kind::knob, { 51, 162, 46, 46 }, Style::blueBipolar, "SynthVoice0Balance", "Voice 1 balance", "Bal. 1", CaptionAt::below },
        { "balVoice2", Kind::knob, { 95, 162, 46, 46 }, Style::blueBipolar, "SynthVoice1Balance", "Voice 2 balance", "Bal. 2", CaptionAt::below },
        { "balVoice3", Kind::knob, { 140, 162, 46, 46 }, Style::blueBipolar, "SynthVoice2Balance", "Voice 3 balance", "Bal. 3", CaptionAt::below },
        { "balVoice4", Kind::knob, { 184, 162, 46, 46 }, Style::blueBipolar, "SynthVoice3Balance", "Voice 4 balance", "Bal. 4", CaptionAt::below },
        { "balLFOVoice1", Kind::knob, { 49, 246, 46, 46 }, Style::blue0GreyCentred, "SynthVoice0BalLFODepth", "Voice 1 Balance LFO  depth", "V1", CaptionAt::below },
        { "balLFOVoice2", Kind::knob, { 95, 246, 46, 46 }, Style::blue0GreyCentred, "SynthVoice1BalLFODepth", "Voice 2 Balance LFO  depth", "V2", CaptionAt::below },
        { "balLFOVoice3", Kind::knob, { 140, 246, 46, 46 }, Style::blue0GreyCentred, "SynthVoice2BalLFODepth", "Voice 3 Balance LFO  depth", "V3", CaptionAt::below },
        { "balLFOVoice4", Kind::knob, { 183, 246, 46, 46 }, Style::blue0GreyCentred, "SynthVoice3BalLFODepth", "Voice 4 Balance LFO  depth", "V4", CaptionAt::below },
        { "volAutoset", Kind::toggle, { 133, 92, 19, 19 }, Style::inherited, "SynthAutosetGain", "Autoset volume in order not to clip.", "Volume autoset", CaptionAt::left },
        { "polyCombo", Kind::combo, { 46, 36, 150, 24 }, 0, "SynthPolyMode", "Polyphony mode :\nPoly stops a ringing note when retriggered,\nMono retriggers a new note at each press,\nMono legato just changes current note height.\nPoly ringing doesn't stop a ringing note when retriggered", "Play mode", CaptionAt::above },
        { "metronomActivity", Kind::toggle, { 248, 619, 19, 19 }, Style::inherited, "SynthMetronomOn", "Activate / mute metronom", "", CaptionAt::none },
        { "tempoSlider", Kind::linear, { 29, 617, 219, 47 }, 0, "SynthTempo", "Metronom tempo. Always sync'ed to host.", "", CaptionAt::none },
        { "spanV1", Kind::twoValue, { 60, 465, 204, 20 }, 0, "SynthVoice0MinNote", "Note span of voice 1", "V1", CaptionAt::left },
        { "spanV2", Kind::twoValue, { 60, 490, 204, 20 }, 0, "SynthVoice1MinNote", "Note span of voice 2", "V2", CaptionAt::left },
        { "spanV3", Kind::twoValue, { 60, 516, 204, 20 }, 0, "SynthVoice2MinNote", "Note span of voice 3", "V3", CaptionAt::left },
        { "spanV4", Kind::twoValue, { 60, 542, 204, 20 }, 0, "SynthVoice3MinNote", "Note span of voice 4", "V4", CaptionAt::left },
        { "infos", Kind::imageButton, { 112, 672, 64, 28 }, 0, "", "", "", CaptionAt::none },
        { "balLFODelay", Kind::knob, { 74, 296, 46, 46 }, Style::blueLight, "SynthPANLFODelay", "Balance LFO  delay", "Delay", CaptionAt::left },
        { "balLFOSpeed", Kind::knob, { 160, 296, 46, 46 }, Style::blueLight, "SynthPANLFOFrequency", "Balance LFO speed", "Speed", CaptionAt::right },
        { "balLFOVelDelay", Kind::knob, { 65, 370, 42, 42 }, Style::blueLight, "SynthPANLFOVeloDelay", "Influence of velocity on balance LFO delay", "Delay", CaptionAt::above },
        { "balLFOVelDepth", Kind::knob, { 120, 370, 42, 42 }, Style::blueLight, "SynthPANLFOVeloDepth", "Influence of velocity on balance LFO depth", "Depth", CaptionAt::above },
        { "balLFOVelSpeed", Kind::knob, { 178, 370, 42, 42 }, Style::blueLight, "SynthPANLFOVeloFreq", "Influence of velocity on balance LFO speed", "Speed", CaptionAt::above },
        { "effects", Kind::textButton, { 85, 1, 86, 18 }, 0, "", "", "", CaptionAt::none },
        { "lblMinV1", Kind::label, { 33, 465, 29, 20 }, 0, "", "", "", CaptionAt::none },
        { "lblMinV2", Kind::label, { 33, 490, 29, 20 }, 0, "", "", "", CaptionAt::none },
        { "lblMinV3", Kind::label, { 33, 515, 29, 20 }, 0, "", "", "", CaptionAt::none },
        { "lblMinV4", Kind::label, { 33, 541, 29, 20 }, 0, "", "", "", CaptionAt::none },
        { "lblMaxV1", Kind::label, { 255, 465, 32, 20 }, 0, "", "", "", CaptionAt::none },
        { "lblMaxV2", Kind::label, { 255, 490, 32, 20 }, 0, "", "", "", CaptionAt::none },
        { "lblMaxV3", Kind::label, { 255, 515, 32, 20 }, 0, "", "", "", CaptionAt::none },
        { "lblMaxV4", Kind::label, { 255, 541, 32, 20 }, 0, "", "", "", CaptionAt::none },
        { "portamento", Kind::knob, { 221, 23, 46, 46 }, Style::blue0Grey, "SynthPortamento", "Portamento time in seconds", "", CaptionAt::none },
    };

    // Indexed by voice, 0 for spanV1 up to 3 for spanV4, in the same order as the span rows;
    // attach skips those rows, so these are the only high-note IDs named in the layout.
    inline constexpr const char* settingsSpanMaximum[] = { "SynthVoice0MaxNote", "SynthVoice1MaxNote", "SynthVoice2MaxNote", "SynthVoice3MaxNote" };

    // Frames stack from y 21 to 668 with gaps of 8, 4, 10 and 10: 124 to 132, 222 to 226, 422 to
    // 432, 572 to 582.
    inline constexpr Placement settingsSections[] = {
        { "play", { 8, 21, 272, 103 }, "" },
        { "balance", { 8, 132, 272, 90 }, "Voices Balance" },
        { "balanceLfo", { 8, 226, 272, 196 }, "Balance LFO" },
        { "span", { 8, 432, 272, 140 }, "Span" },
        { "metronome", { 8, 582, 272, 86 }, "Metronome" },
    };

    // Row captions of the balance LFO section, and the column left of the
    // note read-outs where the span rows are named.
    struct BoxCaption
    {
        const char* text;
        // In page pixels, unlike RowCaption's offset within a panel.
        Box box;
    };

    // Each caption is centred on its row of knobs: Depth at 263 + 6 = 269 equals 246 + 23, and
    // Velocity at 385 + 6 = 391 equals 370 + 21.
    inline constexpr BoxCaption settingsRowCaptions[] = {
        { "Depth", { 12, 263, 34, 12 } },
        { "Velocity", { 12, 385, 50, 12 } },
    };

    // The same x as the balance LFO row captions, left of the lblMin labels at 33.
    constexpr int spanCaptionX = 12;

    //==============================================================================
    // Info panel (1000 x 733).
    constexpr int infoWidth = 1000;
    // Matches infoArea's size, 1000 x 733.
    constexpr int infoHeight = 733;
    // The same 64 x 28 size as the settings page's infos button.
    constexpr Box infoClose { 892, 655, 64, 28 };
    // Full panel height, 5 pixels narrower than the 1000-pixel panel width.
    constexpr Box infoDiagram { 0, 0, 995, 733 };
    constexpr const char* versionText = "24.08.03";
}
