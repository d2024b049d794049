/*
 * Renders the editor's static artwork into images: the header, voice and side tabs, the voice,
 * modulation, effects and settings page backgrounds, a signal-flow diagram, a wordmark and an
 * emblem. Each public function builds a Canvas in design pixels, paints with the shared helpers
 * from ArtworkStyle (fillPage, drawSection, drawCaption, drawWordmark) and returns the canvas
 * image. All geometry comes from the EditorLayout tables, so frames, captions and tabs land where
 * the editor places the real controls. Panel pages choose a control table for each panel by its
 * name and pass it to drawPanels. Canvas reads the density at construction, so setDensity must be
 * called before these functions for higher-resolution images.
 */
#include "Artwork.h"
#include "ArtworkStyle.h"

namespace Artwork
{
    namespace
    {
        using EditorLayout::Controls;

        // Picks a voice panel's control table by its name. Names starting "LFO_" or "ADSR_" share
        // one table per kind, and any name that matches no branch falls through to the VCO table,
        // so a new panel name without its own branch gets oscillator captions.
        Controls tableOfVoicePanel (const juce::String& name)
        {
            if (name.startsWith ("LFO_"))  return EditorLayout::lfoControls;
            if (name.startsWith ("ADSR_")) return EditorLayout::adsrControls;
            if (name == "VCF")             return EditorLayout::vcfControls;
            if (name == "VCA")             return EditorLayout::vcaControls;
            if (name == "Pitch")           return EditorLayout::pitchControls;
            return EditorLayout::vcoControls;
        }

        // Same lookup for modulation panels; any unmatched name, not only an LFO one, gets the LFO
        // modulation table.
        Controls tableOfModulationPanel (const juce::String& name)
        {
            if (name == "groupPitchMod") return EditorLayout::pitchModControls;
            if (name == "groupTVFMod")   return EditorLayout::vcfModControls;
            if (name == "groupTVAMod")   return EditorLayout::vcaModControls;
            return EditorLayout::lfoModControls;
        }

        // The title band of a panel: between its link box and its copy
        // button, so the title never runs under a control.
        juce::Rectangle<float> titleAreaOf (const EditorLayout::Placement& panel, Controls table)
        {
            // Margins default to 6 px on each side of the panel. Example: width 200, a groupLink
            // whose right edge is 30 and a copyButton at x 170 give left 34 and right 166, so the
            // band is 132 px wide at panel.x + 34, 4 px below the top and 15 px tall.
            auto left = 6.0f;
            auto right = (float) panel.bounds.width - 6.0f;

            // Row bounds are relative to the panel. If a table holds several rows with the same
            // name, the last one decides the margin.
            for (const auto& row : table)
            {
                const auto name = juce::String (row.name);

                if (name == "groupLink")
                    left = (float) row.bounds.right() + 4.0f;
                else if (name == "copyButton")
                    right = (float) row.bounds.x - 4.0f;
            }

            return { (float) panel.bounds.x + left, (float) panel.bounds.y + 4.0f, right - left, 15.0f };
        }

        // Control bounds in each table are relative to their panel, so each caption is offset by
        // that panel's origin. The table is looked up once per panel and shared by the title band
        // and the captions.
        void drawPanels (juce::Graphics& g, std::span<const EditorLayout::Placement> panels,
                         Controls (*tableOf) (const juce::String&))
        {
            for (const auto& panel : panels)
            {
                const auto table = tableOf (panel.name);
                // The frame is painted before the captions so that the captions stay on top of its
                // fill.
                drawSection (g, toRect (panel.bounds), panel.title, titleAreaOf (panel, table));

                for (const auto& row : table)
                    drawCaption (g, row, { (float) panel.bounds.x, (float) panel.bounds.y });
            }
        }

        // The top band of a voice or modulation page stays transparent: the
        // header's mix strip (the mute captions) shows through beside the tabs.
        void fillPageBelowTabs (juce::Graphics& g, juce::Rectangle<float> page)
        {
            // The top 19 px are left unpainted, so anything drawn behind the page shows through
            // there.
            constexpr float tabBand = 19.0f;
            fillPage (g, page.withTrimmedTop (tabBand));
            g.setColour (juce::Colours::black.withAlpha (0.35f));
            // The edge line starts at x 0 and y tabBand, not at the page's own corner. It
            // therefore lines up only because each caller passes the canvas area, whose origin is
            // 0,0.
            g.fillRect (0.0f, tabBand, page.getWidth(), 1.0f);
        }

        void drawArrow (juce::Graphics& g, juce::Point<float> from, juce::Point<float> to, juce::Colour colour)
        {
            juce::Path arrow;
            // Shaft 1.5 px thick, head 7 px wide and 6 px long, ending at the `to` point.
            arrow.addArrow ({ from, to }, 1.5f, 7.0f, 6.0f);
            g.setColour (colour);
            g.fillPath (arrow);
        }

        // Draws a flow-diagram block: a shadow 2 px below it, a vertical gradient body, an accent
        // outline inset 0.5 px so the 1.2 px stroke stays inside the box, and one line of centred
        // text that is shrunk to fit if needed.
        void drawBlock (juce::Graphics& g, juce::Rectangle<float> box, const juce::String& text, juce::Colour accent)
        {
            g.setColour (juce::Colours::black.withAlpha (0.4f));
            g.fillRoundedRectangle (box.translated (0.0f, 2.0f), 6.0f);
            g.setGradientFill (juce::ColourGradient (Palette::section.brighter (0.15f), 0.0f, box.getY(),
                                                     Palette::section.darker (0.1f), 0.0f, box.getBottom(), false));
            g.fillRoundedRectangle (box, 6.0f);
            g.setColour (accent);
            g.drawRoundedRectangle (box.reduced (0.5f), 6.0f, 1.2f);
            g.setColour (Palette::sectionTitle);
            g.setFont (titleFont (12.0f));
            g.drawFittedText (text, box.toNearestInt(), juce::Justification::centred, 1);
        }
    }

    //==============================================================================
    juce::Image mainHeader()
    {
        const auto& box = EditorLayout::headerImage;
        Canvas canvas (box.width, box.height);
        auto& g = canvas.g;

        // Vertical gradient over the full header height. A faint 1 px highlight on the top row and
        // a dark 1 px line on the bottom row frame it.
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff364248), 0.0f, 0.0f, juce::Colour (0xff20282c), 0.0f, (float) box.height, false));
        g.fillAll();
        g.setColour (juce::Colours::white.withAlpha (0.07f));
        g.fillRect (0, 0, box.width, 1);
        g.setColour (juce::Colours::black.withAlpha (0.6f));
        g.fillRect (0, box.height - 1, box.width, 1);

        // A recessed well behind the file commands and the file list.
        g.setColour (juce::Colours::black.withAlpha (0.25f));
        g.fillRoundedRectangle (5.0f, 5.0f, 682.0f, 30.0f, 6.0f);

        drawWordmark (g, { 690.0f, 6.0f, 80.0f, 28.0f }, 17.0f);

        // A well for the mix strip: the four level knobs with their mutes.
        g.setColour (juce::Colours::black.withAlpha (0.2f));
        g.fillRoundedRectangle (745.0f, 1.0f, 212.0f, 63.0f, 6.0f);

        // Header bounds are already in image coordinates, so drawCaption gets no origin offset
        // here.
        for (const auto& row : EditorLayout::header)
        {
            if (row.kind == EditorLayout::Kind::toggle || row.kind == EditorLayout::Kind::knob)
            {
                // Captions of the mix strip sit tight above the knobs.
                if (row.captionAt == EditorLayout::CaptionAt::above)
                {
                    g.setColour (Palette::caption);
                    g.setFont (captionFont (9.0f));
                    // The caption box reaches 6 px past each side of the control and spans y 0 to
                    // 10 whatever the control's own y is. Example: a knob at x 760 that is 40 wide
                    // gets a box from x 754, 52 wide.
                    g.drawText (row.caption, row.bounds.x - 6, 0, row.bounds.width + 12, 10, juce::Justification::centred, false);
                    // Skips drawCaption, which would otherwise draw this caption a second time at
                    // its usual place above the control.
                    continue;
                }
            }

            drawCaption (g, row, {});
        }

        return canvas.image;
    }

    juce::Image voiceTabs (int highlightedVoice)
    {
        // Only a highlightedVoice from 0 to 3 matches a tab; any other value, such as -1, draws
        // all four tabs unselected.
        Canvas canvas (343, 20);
        auto& g = canvas.g;

        for (int v = 0; v < 4; ++v)
        {
            // The tabs lie where the page's invisible tab buttons are (drawn at y = -1).
            const auto& row = EditorLayout::voicePageButtons[3 + v].bounds;
            // The tabs take their x and width from entries 3 to 6 of voicePageButtons, inset by 1
            // px on each side. Their y and height are fixed so that they fill the 20 px canvas.
            const juce::Rectangle<float> tab ((float) row.x + 1.0f, 1.0f, (float) row.width - 2.0f, 19.0f);
            const auto current = v == highlightedVoice;

            juce::Path shape;
            // Only the two bottom corners are rounded, so each tab hangs down from its top edge.
            shape.addRoundedRectangle (tab.getX(), tab.getY(), tab.getWidth(), tab.getHeight(), 6.0f, 6.0f, false, false, true, true);
            g.setGradientFill (juce::ColourGradient (current ? Palette::blue.darker (0.1f) : juce::Colour (0xff2c363b), 0.0f, 0.0f,
                                                     current ? Palette::blue.darker (0.7f) : juce::Colour (0xff20282c), 0.0f, 20.0f, false));
            g.fillPath (shape);
            g.setColour (current ? Palette::lightBlue : Palette::sectionLine);
            g.strokePath (shape, juce::PathStrokeType (1.0f));

            g.setColour (current ? juce::Colours::white : Palette::dimText);
            g.setFont (titleFont (12.0f));
            g.drawText ("Voice " + juce::String (v + 1), tab, juce::Justification::centred, false);
        }

        return canvas.image;
    }

    juce::Image sideTabs (bool effectsCurrent)
    {
        Canvas canvas (172, 19);
        auto& g = canvas.g;
        const char* captions[] = { "Settings", "Effects" };

        for (int t = 0; t < 2; ++t)
        {
            // Tab 1 is the effects tab. Comparing the two bools makes tab 0 current when
            // effectsCurrent is false and tab 1 current when it is true.
            const auto current = (t == 1) == effectsCurrent;
            // Tabs are 84 px wide and 86 px apart: tab 0 covers x 1 to 85 and tab 1 covers x 87 to
            // 171, inside the 172 px canvas.
            const juce::Rectangle<float> tab ((float) (t * 86) + 1.0f, 0.0f, 84.0f, 18.0f);

            juce::Path shape;
            shape.addRoundedRectangle (tab.getX(), tab.getY(), tab.getWidth(), tab.getHeight(), 6.0f, 6.0f, false, false, true, true);
            g.setColour (current ? juce::Colour (0xff161c1f) : juce::Colour (0xff3a464c));
            g.fillPath (shape);
            g.setColour (current ? Palette::blue : Palette::sectionLine);
            g.strokePath (shape, juce::PathStrokeType (1.0f));
            g.setColour (current ? Palette::lightBlue : juce::Colour (0xffc4cdd1));
            g.setFont (titleFont (11.0f));
            g.drawText (captions[t], tab, juce::Justification::centred, false);
        }

        return canvas.image;
    }

    //==============================================================================
    juce::Image voicePageBackground()
    {
        Canvas canvas (EditorLayout::voicePageWidth, EditorLayout::voicePageHeight);
        auto& g = canvas.g;
        fillPageBelowTabs (g, canvas.area());

        // Voice panels take their control tables from tableOfVoicePanel by panel name.
        drawPanels (g, EditorLayout::voicePanels, tableOfVoicePanel);

        // The empty corner left of the pitch envelope carries the wordmark.
        drawWordmark (g, { 6.0f, 430.0f, 64.0f, 40.0f }, 13.0f);
        return canvas.image;
    }

    juce::Image modulationPageBackground()
    {
        const auto& box = EditorLayout::modulationArtwork;
        Canvas canvas (box.width, box.height);
        auto& g = canvas.g;
        fillPageBelowTabs (g, canvas.area());

        drawPanels (g, EditorLayout::modulationPanels, tableOfModulationPanel);

        // A heading over the grid, aligned with the first panel.
        const auto left = (float) EditorLayout::modulationPanels[0].bounds.x;
        g.setColour (Palette::sectionTitle);
        g.setFont (titleFont (16.0f));
        g.drawText ("Performance modulation", juce::Rectangle<float> (left, 36.0f, 500.0f, 22.0f), juce::Justification::centredLeft, false);
        g.setColour (Palette::dimText);
        g.setFont (captionFont (11.0f));
        g.drawText ("How bender, mod wheel, aftertouch, a chosen controller and the hold pedal act on this voice",
                    juce::Rectangle<float> (left, 58.0f, 720.0f, 16.0f), juce::Justification::centredLeft, false);

        // Row captions: the source of each row, left of the first panel.
        g.setFont (titleFont (11.0f));
        // Centres a 14 px caption on the knob row: panelY + row.y + knobSize / 2 - 7, with integer
        // halving. Example: panelY 80, row.y 20 and knob 49 give centre 124 and a box from y 117.
        // The text is right-aligned in x 12 to 130, and a 5 px tick follows at x 132.
        const auto rowCaption = [&g] (const EditorLayout::RowCaption& row, int panelY, int knobSize)
        {
            const juce::Rectangle<float> area (12.0f, (float) (panelY + row.y + knobSize / 2) - 7.0f, 118.0f, 14.0f);
            g.setColour (Palette::sectionTitle);
            g.drawText (row.text, area, juce::Justification::centredRight, false);
            g.setColour (Palette::sectionLine);
            g.fillRect (area.getRight() + 2.0f, area.getCentreY(), 5.0f, 1.0f);
        };

        // LFO rows are placed relative to panel 0 with 49 px knobs, and module rows relative to
        // panel 5 with 48 px knobs.
        for (const auto& row : EditorLayout::lfoModRows)
            rowCaption (row, EditorLayout::modulationPanels[0].bounds.y, 49);

        for (const auto& row : EditorLayout::moduleModRows)
            rowCaption (row, EditorLayout::modulationPanels[5].bounds.y, 48);

        // A note on the bipolar knobs, in the free column between the pitch
        // and filter panels.
        const auto& pitchPanel = EditorLayout::modulationPanels[5].bounds;
        const auto& filterPanel = EditorLayout::modulationPanels[6].bounds;
        // The note box fills the gap between the pitch panel's right edge and the filter panel's
        // left edge, with a 10 px margin on each side. It starts 60 px below the pitch panel's top
        // and wraps to at most six lines.
        const juce::Rectangle<int> note (pitchPanel.right() + 10, pitchPanel.y + 60, filterPanel.x - pitchPanel.right() - 20, 110);
        g.setColour (Palette::dimText);
        g.setFont (captionFont (10.0f));
        g.drawFittedText ("Knobs with a centre mark act both ways: no effect at the centre, the opposite effect to the left.",
                          note, juce::Justification::centred, 6);
        drawWordmark (g, { 870.0f, 86.0f, 110.0f, 30.0f }, 18.0f);
        return canvas.image;
    }

    juce::Image effectsBackground()
    {
        Canvas canvas (EditorLayout::effectsPageWidth, EditorLayout::effectsPageHeight);
        auto& g = canvas.g;
        // Unlike the voice and modulation pages, this page is filled all the way to its top edge.
        fillPage (g, canvas.area());
        drawWordmark (g, { 182.0f, 1.0f, 98.0f, 20.0f }, 14.0f);

        for (const auto& section : EditorLayout::effectsSections)
        {
            const auto frame = toRect (section.bounds);
            // Each title sits in the frame's top 20 px, moved down by 3 px.
            drawSection (g, frame, section.title, frame.withHeight (20.0f).translated (0.0f, 3.0f));
        }

        for (const auto& row : EditorLayout::effectsControls)
        {
            // Only rows captioned on the left become voice diagrams; every other row gets an
            // ordinary caption.
            if (row.captionAt != EditorLayout::CaptionAt::left)
            {
                drawCaption (g, row, {});
                continue;
            }

            // The voice rows: two voice ovals joined by an arrow (FM) or a
            // product sign (ring), as their captions "V1 > V2", "V1 x V2" say.
            const auto words = juce::StringArray::fromTokens (row.caption, " ", {});
            const auto y = (float) row.bounds.centreY();
            const auto right = (float) row.bounds.x - 8.0f;
            // The target oval is 28 by 14 and ends 8 px left of the control; the source is 50 px
            // further left, which leaves a 22 px gap. Example: a control at x 120 puts the target
            // at 84 to 112 and the source at 34 to 62.
            const juce::Rectangle<float> target (right - 28.0f, y - 7.0f, 28.0f, 14.0f);
            const auto source = target.translated (-50.0f, 0.0f);
            // Any operator other than "x" is drawn as the FM arrow.
            const auto isRing = words[1] == "x";

            for (const auto& [oval, text] : { std::pair { source, words[0] }, std::pair { target, words[2] } })
            {
                g.setColour (juce::Colour (0xff1b2226));
                g.fillRoundedRectangle (oval, 7.0f);
                g.setColour (isRing ? Palette::red.brighter (0.3f) : Palette::orange);
                g.drawRoundedRectangle (oval.reduced (0.5f), 7.0f, 1.0f);
                g.setColour (Palette::sectionTitle);
                g.setFont (titleFont (10.0f));
                g.drawText (text, oval, juce::Justification::centred, false);
            }

            // The connector keeps 3 px away from each oval; in the example above it runs from x 65
            // to x 81.
            const auto from = source.getRight() + 3.0f, to = target.getX() - 3.0f;
            g.setColour (isRing ? Palette::red.brighter (0.3f) : Palette::orange);

            if (isRing)
            {
                // Ring style: the line breaks 5 px either side of the midpoint, and a 7 px cross
                // is drawn in the gap.
                const auto cx = (from + to) / 2.0f;
                g.drawLine (from, y, cx - 5.0f, y, 1.2f);
                g.drawLine (cx + 5.0f, y, to, y, 1.2f);
                g.drawLine (cx - 3.5f, y - 3.5f, cx + 3.5f, y + 3.5f, 1.5f);
                g.drawLine (cx - 3.5f, y + 3.5f, cx + 3.5f, y - 3.5f, 1.5f);
            }
            else
            {
                // drawArrow sets its own colour, so the colour chosen just above matters only for
                // the ring branch.
                drawArrow (g, { from, y }, { to, y }, Palette::orange);
            }
        }

        // What the two sections do, in the free space right of the knobs.
        g.setColour (Palette::dimText);
        g.setFont (captionFont (10.0f));
        // Fixed boxes to the right of the knobs, at most three lines each.
        g.drawFittedText ("Frequency\nmodulation of\nthe next voice", { 178, 96, 92, 90 }, juce::Justification::centredLeft, 3);
        g.drawFittedText ("Ring modulation\ninto the next\nvoice's filter", { 178, 278, 92, 90 }, juce::Justification::centredLeft, 3);
        return canvas.image;
    }

    juce::Image settingsBackground()
    {
        Canvas canvas (EditorLayout::settingsPageWidth, EditorLayout::settingsPageHeight);
        auto& g = canvas.g;
        fillPage (g, canvas.area());

        // The page draws this picture 4 px left of its own origin.
        const auto dx = (float) -EditorLayout::settingsBackgroundX;
        drawWordmark (g, { 182.0f + dx, 1.0f, 98.0f, 20.0f }, 14.0f);

        for (const auto& section : EditorLayout::settingsSections)
        {
            const auto frame = toRect (section.bounds, dx);
            drawSection (g, frame, section.title, frame.withHeight (20.0f).translated (0.0f, 3.0f));
        }

        // Control captions take the same horizontal shift as the frames.
        for (const auto& row : EditorLayout::settingsControls)
            drawCaption (g, row, { dx, 0.0f });

        g.setColour (Palette::caption);
        g.setFont (captionFont());

        for (const auto& caption : EditorLayout::settingsRowCaptions)
            g.drawText (caption.text, toRect (caption.box, dx), juce::Justification::centredLeft, false);

        // Under the span sliders: a faint keyboard ruler, one tick per octave.
        for (const auto& row : EditorLayout::settingsControls)
        {
            // Only two-value (span) rows get the dark strip. It is the control's box shortened by
            // 3 px at the top and at the bottom.
            if (row.kind != EditorLayout::Kind::twoValue)
                continue;

            g.setColour (juce::Colours::black.withAlpha (0.25f));
            g.fillRoundedRectangle (toRect (row.bounds, dx).reduced (0.0f, 3.0f), 4.0f);
        }

        return canvas.image;
    }

    juce::Image portamentoCaption()
    {
        // White text on a transparent canvas, sized exactly to the caption box.
        Canvas canvas (88, 11);
        auto& g = canvas.g;
        g.setColour (juce::Colours::white);
        g.setFont (captionFont (10.0f));
        g.drawText ("Portamento", 0, 0, 88, 11, juce::Justification::centred, false);
        return canvas.image;
    }

    //==============================================================================
    juce::Image infoDiagram()
    {
        const auto& box = EditorLayout::infoDiagram;
        Canvas canvas (box.width, box.height);
        auto& g = canvas.g;
        fillPage (g, canvas.area());

        // The help column on the right.
        drawSection (g, { 636.0f, 88.0f, 350.0f, 556.0f }, {}, {});

        g.setColour (Palette::sectionTitle);
        g.setFont (titleFont (18.0f));
        g.drawText ("Signal flow", 40, 18, 300, 26, juce::Justification::centredLeft, false);

        // Keyboard.
        const juce::Rectangle<float> keyboard (40.0f, 56.0f, 560.0f, 36.0f);
        g.setColour (juce::Colour (0xffe9edef));
        g.fillRoundedRectangle (keyboard, 3.0f);

        // 28 white keys, each 20 px wide (560 / 28). Black keys are skipped where k % 7 is 2 or 6,
        // giving five per seven white keys. Each black key spans x + 13 to x + 21, across the line
        // to the next key; k = 27 is skipped, so no black key runs past the right edge.
        for (int k = 0; k < 28; ++k)
        {
            const auto x = keyboard.getX() + (float) k * keyboard.getWidth() / 28.0f;
            g.setColour (juce::Colour (0xff9aa4a8));
            g.fillRect (x, keyboard.getY(), 1.0f, keyboard.getHeight());

            if (k % 7 != 2 && k % 7 != 6)
            {
                g.setColour (juce::Colour (0xff1a2023));
                g.fillRoundedRectangle (x + 13.0f, keyboard.getY(), 8.0f, 22.0f, 1.5f);
            }
        }

        const char* stages[] = { "Span", "Pitch", "VCO", "TVF", "TVA", "Balance" };
        // Stage s of each column starts at firstRow + s × 60 and is 30 tall, so each 30 px gap
        // holds an arrow. Example: Balance (s = 5) spans y 422 to 452.
        constexpr float columnWidth = 96.0f, blockHeight = 30.0f, rowStep = 60.0f, firstRow = 122.0f;
        const float columnX[] = { 52.0f, 192.0f, 332.0f, 472.0f };
        const juce::Colour accents[] = { Palette::blue, Palette::lightBlue, Palette::green, Palette::khaki };

        for (int v = 0; v < 4; ++v)
        {
            const auto x = columnX[v];
            g.setColour (accents[v]);
            g.setFont (titleFont (11.0f));
            // The voice label sits 24 px above the first block.
            g.drawText ("Voice " + juce::String (v + 1), juce::Rectangle<float> (x, firstRow - 24.0f, columnWidth, 14.0f), juce::Justification::centred, false);

            for (int s = 0; s < 6; ++s)
            {
                const juce::Rectangle<float> block (x, firstRow + (float) s * rowStep, columnWidth, blockHeight);
                drawBlock (g, block, stages[s], accents[v]);

                // Arrows join consecutive stages only, so none leaves the last block.
                if (s < 5)
                    drawArrow (g, { block.getCentreX(), block.getBottom() }, { block.getCentreX(), block.getBottom() + rowStep - blockHeight }, Palette::caption);
            }

            // Voice 1 has no previous voice, so it gets no FM or ring inputs.
            if (v == 0)
                continue;

            // FM: the previous voice's amplifier output into this oscillator.
            const auto previousX = columnX[v - 1];
            // The FM circle sits 22 px left of the column, level with the centre of the VCO row:
            // 122 + 120 + 15 = 257.
            const juce::Point<float> fm (x - 22.0f, firstRow + 2.0f * rowStep + blockHeight / 2.0f);
            g.setColour (Palette::orange);
            g.drawEllipse (fm.x - 11.0f, fm.y - 11.0f, 22.0f, 22.0f, 1.5f);
            g.setFont (titleFont (9.0f));
            g.drawText ("FM", juce::Rectangle<float> (fm.x - 11.0f, fm.y - 6.0f, 22.0f, 12.0f), juce::Justification::centred, false);
            // The feed leaves the previous column's right edge 8 px into its TVA row (y 370). It
            // runs across to the circle's x, then up to the circle's bottom at fm.y + 11.
            const juce::Point<float> previousTva (previousX + columnWidth, firstRow + 4.0f * rowStep + 8.0f);
            g.drawLine (previousTva.x, previousTva.y, fm.x, previousTva.y, 1.2f);
            g.drawLine (fm.x, previousTva.y, fm.x, fm.y + 11.0f, 1.2f);
            drawArrow (g, { fm.x + 11.0f, fm.y }, { x, fm.y }, Palette::orange);

            // Ring: the previous and this voice's filter outputs, mixed into this amplifier.
            const juce::Point<float> ring (x - 22.0f, firstRow + 3.5f * rowStep + blockHeight / 2.0f);
            g.setColour (Palette::red.brighter (0.3f));
            g.drawEllipse (ring.x - 9.0f, ring.y - 9.0f, 18.0f, 18.0f, 1.5f);
            g.drawLine (ring.x - 5.0f, ring.y - 5.0f, ring.x + 5.0f, ring.y + 5.0f, 1.5f);
            g.drawLine (ring.x - 5.0f, ring.y + 5.0f, ring.x + 5.0f, ring.y - 5.0f, 1.5f);
            // The TVF row centre is 317. The feed runs 6 px below it (y 323) from the previous
            // column to the ring's x, then down to the circle's top at 338.
            const auto tvfY = firstRow + 3.0f * rowStep + blockHeight / 2.0f;
            g.drawLine (previousX + columnWidth, tvfY + 6.0f, ring.x, tvfY + 6.0f, 1.2f);
            g.drawLine (ring.x, tvfY + 6.0f, ring.x, ring.y - 9.0f, 1.2f);
            // The arrow ends on the top edge of this voice's TVA block (y 362), 8 px inside its
            // left side.
            drawArrow (g, { ring.x + 9.0f, ring.y }, { x + 8.0f, firstRow + 4.0f * rowStep }, Palette::red.brighter (0.3f));
        }

        // Mix and effects.
        const juce::Rectangle<float> mix (52.0f, 520.0f, 516.0f, 30.0f);

        for (int v = 0; v < 4; ++v)
        {
            const auto cx = columnX[v] + columnWidth / 2.0f;
            // Each column's arrow runs from the bottom of its Balance block (y 452) down to the
            // mix bar's top (y 520).
            drawArrow (g, { cx, firstRow + 5.0f * rowStep + blockHeight }, { cx, mix.getY() }, Palette::caption);
        }

        drawBlock (g, mix, "Voices Mix", Palette::grey);

        const char* effects[] = { "Chorus", "Delay", "Reverb", "Output Volume" };
        const juce::Rectangle<float> first (52.0f, 600.0f, 108.0f, 34.0f);

        for (int e = 0; e < 4; ++e)
        {
            // Blocks are 136 px apart and 108 wide, so the 28 px arrows after the first three
            // blocks fill each gap exactly.
            const auto block = first.translated ((float) e * 136.0f, 0.0f).withWidth (e == 3 ? 108.0f : 108.0f);
            drawBlock (g, block, effects[e], e == 3 ? Palette::orange : Palette::blue);

            if (e < 3)
                drawArrow (g, { block.getRight(), block.getCentreY() }, { block.getRight() + 28.0f, block.getCentreY() }, Palette::caption);
        }

        // Starts at x 106, which is also the first effect's centre (52 + 54), so this arrow runs
        // straight down from the mix bar into Chorus.
        drawArrow (g, { mix.getX() + 54.0f, mix.getBottom() }, { first.getCentreX(), first.getY() }, Palette::caption);
        return canvas.image;
    }

    juce::Image wordmark()
    {
        Canvas canvas (119, 22);
        auto& g = canvas.g;
        drawWordmark (g, { 0.0f, 0.0f, 119.0f, 22.0f }, 20.0f);
        return canvas.image;
    }

    juce::Image emblem (int size)
    {
        Canvas canvas (size, size);
        auto& g = canvas.g;
        // The emblem is designed on a 49-unit square. This scale maps it onto the requested size
        // and adds to the density scale that Canvas has already applied.
        g.addTransform (juce::AffineTransform::scale ((float) size / 49.0f));
        const juce::Point<float> centre (24.5f, 24.5f);

        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff3a464c), 24.5f, 4.0f, juce::Colour (0xff151b1e), 24.5f, 45.0f, false));
        g.fillEllipse (2.0f, 2.0f, 45.0f, 45.0f);

        // Four arcs, one per voice layer.
        const juce::Colour accents[] = { Palette::blue, Palette::lightBlue, Palette::green, Palette::khaki };

        for (int v = 0; v < 4; ++v)
        {
            // Each voice gets a quarter turn, with 0.2 rad trimmed at each end so that 0.4 rad
            // gaps separate the arcs. JUCE measures these angles clockwise from twelve o'clock.
            const auto start = (float) v * juce::MathConstants<float>::halfPi + 0.2f;
            juce::Path arc;
            arc.addCentredArc (centre.x, centre.y, 17.0f, 17.0f, 0.0f, start, start + juce::MathConstants<float>::halfPi - 0.4f, true);
            g.setColour (accents[v]);
            g.strokePath (arc, juce::PathStrokeType (3.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        }

        g.setColour (juce::Colours::white);
        g.setFont (titleFont (14.0f));
        g.drawText ("II", juce::Rectangle<float> (12.0f, 16.0f, 25.0f, 17.0f), juce::Justification::centred, false);
        return canvas.image;
    }
}
