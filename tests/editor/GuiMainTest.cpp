/*
 * Drives the main panel through its tabs, side tabs and info panel with real button clicks. It
 * also checks that the header follows processor notifications delivered through the message loop.
 * Clicks go through each button's own click path and are then followed by a short message-loop
 * run. Pages are addressed as 2 * voice + modulation, so even indices are voice pages and odd ones
 * are modulation pages.
 */
#include "EditorTestHelpers.h"

#include "editor/GUISettings.h"
#include "editor/GuiEffects.h"
#include "editor/GuiInfo.h"
#include "editor/GuiModVoice.h"
#include "editor/GuiVoice.h"

namespace
{
    using namespace EditorTest;

    // The page area should hold exactly one child, the page shown. Any other count yields null, so
    // the caller's comparison fails instead of seeing an arbitrary child.
    juce::Component* shownPage (OpenEditor& open)
    {
        auto& area = open.main().getPageArea();
        EXPECT_EQ (area.getNumChildComponents(), 1);
        return area.getNumChildComponents() == 1 ? area.getChildComponent (0) : nullptr;
    }

    juce::Component* shownSidePage (OpenEditor& open)
    {
        auto& area = open.main().getSideArea();
        EXPECT_EQ (area.getNumChildComponents(), 1);
        return area.getNumChildComponents() == 1 ? area.getChildComponent (0) : nullptr;
    }

    // Looks up the header's file selector by its control name.
    juce::ComboBox& fileBox (OpenEditor& open)
    {
        return *dynamic_cast<juce::ComboBox*> (open.main().findHeaderControl ("currentFile"));
    }
}

TEST (EditorPages, TabsSwitchBetweenVoiceAndModulationPages)
{
    OpenEditor open;
    auto& main = open.main();
    EXPECT_EQ (shownPage (open), main.getPage (0));

    struct Case
    {
        int fromPage;             // index 2 * voice + modulation
        const char* button;
        int expectedPage;
    };

    // Worked example: from page 5, voice index 2 on its modulation page, "voice1" leads to 2 * 0 +
    // 1 = 1. The plain "voice" tab leads to the voice page of the same voice, 4.
    const Case cases[] = {
        { 2, "voice2", 2 },       // the tab of the voice shown does nothing
        { 2, "voice4", 6 },
        { 2, "modulation", 3 },
        { 5, "voice1", 1 },       // from a modulation page, tabs stay on modulation pages
        { 5, "voice3", 5 },
        { 5, "voice", 4 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "page " << c.fromPage << ", " << c.button);
        // For example, page 5 becomes voice 5 / 2 = 2, with 5 % 2 = 1 selecting its modulation
        // page.
        main.showPage (c.fromPage / 2, c.fromPage % 2 == 1);
        ASSERT_EQ (shownPage (open), main.getPage (c.fromPage));

        auto* page = main.getPage (c.fromPage);
        // The page's parity decides its type, so the cast matches the page kind.
        auto* button = c.fromPage % 2 == 0 ? static_cast<GuiVoice*> (page)->findButton (c.button)
                                           : static_cast<GuiModVoice*> (page)->findButton (c.button);
        click (button);
        EXPECT_EQ (shownPage (open), main.getPage (c.expectedPage));
        EXPECT_TRUE (main.getPage (c.expectedPage)->isVisible());
    }
}

// Voice and modulation pages both report the zero-based index they were built for.
TEST (EditorPages, PagesKnowTheirLayer)
{
    OpenEditor open;

    for (int v = 0; v < 4; ++v)
    {
        EXPECT_EQ (open.main().getVoicePage (v).getVoiceIndex(), v);
        EXPECT_EQ (open.main().getModulationPage (v).getVoiceIndex(), v);
    }
}

TEST (EditorPages, SideTabsAndInfoPanel)
{
    OpenEditor open;
    auto& main = open.main();
    // The settings page is the side page shown at start.
    EXPECT_EQ (shownSidePage (open), &main.getSettingsPage());

    // Each side page holds the button that switches to the other one.
    click (main.getSettingsPage().findControl ("effects"));
    EXPECT_EQ (shownSidePage (open), &main.getEffectsPage());
    EXPECT_TRUE (main.getEffectsPage().isVisible());

    click (main.getEffectsPage().findControl ("settings"));
    EXPECT_EQ (shownSidePage (open), &main.getSettingsPage());
    EXPECT_TRUE (main.getSettingsPage().isVisible());

    auto* pageBefore = shownPage (open);
    click (main.getSettingsPage().findControl ("infos"));
    EXPECT_TRUE (main.getInfoPanel().isVisible());
    // A second "infos" click leaves the panel shown, so the button does not toggle it.
    click (main.getSettingsPage().findControl ("infos"));
    EXPECT_TRUE (main.getInfoPanel().isVisible());

    // Closing the info panel hides it without changing the main page shown.
    click (&main.getInfoPanel().getCloseButton());
    EXPECT_FALSE (main.getInfoPanel().isVisible());
    EXPECT_EQ (shownPage (open), pageBefore);
}

// The file box starts empty with saving disabled. After two saves it lists both files and shows
// the last one saved. A later parameter change adds a '*' mark to the shown name.
TEST (EditorNotifications, FileBoxFollowsTheCurrentFileAndItsModifiedMark)
{
    OpenEditor open;
    auto& box = fileBox (open);
    auto* save = open.main().findHeaderControl ("saveSound");

    EXPECT_EQ (box.getText(), "<no file loaded>");
    EXPECT_EQ (box.getNumItems(), 0);
    EXPECT_FALSE (save->isEnabled());

    // The temporary file's path is used as a folder. Because the folder ends up holding files, it
    // is removed recursively at the end of the test.
    juce::TemporaryFile folder;
    ASSERT_TRUE (folder.getFile().createDirectory());
    open.processor.saveSoundAs (folder.getFile().getChildFile ("Bass.xsnd"));
    open.processor.saveSoundAs (folder.getFile().getChildFile ("Pad.xsnd"));
    OpenEditor::runMessageLoop();   // the posted list refresh

    EXPECT_TRUE (save->isEnabled());
    EXPECT_EQ (box.getNumItems(), 2);
    EXPECT_EQ (box.getText(), "Pad");
    EXPECT_EQ (box.getItemText (box.getSelectedItemIndex()), "Pad");

    open.set ("TVF0Resonance", 0.77f);
    OpenEditor::runMessageLoop();   // the posted name refresh

    EXPECT_EQ (box.getText(), "Pad*");
    // Selected ID 0 means the marked text matches no list item.
    EXPECT_EQ (box.getSelectedId(), 0);

    folder.getFile().deleteRecursively();
}

// Switching autoset on disables the volume slider and changes its tooltip, and switching it off
// restores both. The volume checks need a message-loop run, while the tempo lock is checked
// immediately after the direct call.
TEST (EditorNotifications, VolumeFollowsAutosetAndTempoLocksToHost)
{
    OpenEditor open;
    auto& volume = *dynamic_cast<juce::Slider*> (open.main().findHeaderControl ("volume"));
    EXPECT_TRUE (volume.isEnabled());

    open.set ("SynthAutosetGain", 1.0f);
    OpenEditor::runMessageLoop();
    EXPECT_FALSE (volume.isEnabled());
    EXPECT_EQ (volume.getTooltip(), "Disable volume autoset in settings to adjust volume manually");

    open.set ("SynthAutosetGain", 0.0f);
    OpenEditor::runMessageLoop();
    EXPECT_TRUE (volume.isEnabled());
    EXPECT_EQ (volume.getTooltip(), "Output volume");

    auto& tempo = *dynamic_cast<juce::Slider*> (open.main().getSettingsPage().findControl ("tempoSlider"));
    EXPECT_TRUE (tempo.isEnabled());
    open.editor->lockTempoToHost();
    EXPECT_FALSE (tempo.isEnabled());
    EXPECT_EQ (tempo.getTooltip(), "Tempo is assigned to the host tempo");
}
