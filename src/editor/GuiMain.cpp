/*
 * Builds the main editor panel: a header row of controls made from EditorLayout::header, a page
 * area that shows one voice or modulation page at a time, a side area that switches between the
 * effects and settings pages, and the info overlay. The constructor builds every page once, and
 * showPage, showEffects and showSettings only reparent them. attachParameters must follow before
 * the header controls, file list and side pages work: it binds them to the processor. Button and
 * combo handlers forward to the processor, wrap loads, program changes and init in
 * EditHistory::perform, and then refresh the file name box.
 */
#include "GuiMain.h"

#include "EditorControls.h"
#include "EditHistory.h"
#include "EditorLayout.h"
#include "GUISettings.h"
#include "GuiEffects.h"
#include "GuiInfo.h"
#include "GuiModVoice.h"
#include "GuiVoice.h"
#include "parameters/SynthParameters.h"
#include "processor/TrivakII.h"

#include <cmath>

namespace
{
    constexpr int panelStyle = 0x127;   // orange level knobs, mute dots, volume strip

    // Images for one header button, matched by its name.
    struct HeaderImages
    {
        const char* button;
        const char* normal;
        const char* down;
        bool hoverOverlay;
    };

    // The size buttons have no pressed image and no hover overlay.
    constexpr HeaderImages headerImages[] = {
        { "initSound", "init_sound__base_png", "init_sound_actif_png", true },
        { "loadSound", "Load_sound__base_png", "Load_sound_actif_png", true },
        { "saveSound", "Save_sound__base_png", "Save_sound_actif_png", true },
        { "saveSoundTo", "Save_sound_to__base_png", "Save_sound_to_actif_png", true },
        { "size_minus", "Bouton_moins_png", nullptr, false },
        { "size_plus", "Bouton_plus_png", nullptr, false },
    };
}

//==============================================================================
GuiMain::GuiMain()
{
    using EditorLayout::Kind;

    // The page area is added before the header controls, so those lie above it.
    pageArea.setBounds (EditorControls::toRectangle (EditorLayout::pageArea));
    addAndMakeVisible (pageArea);

    // Created before the header loop because the loop adds it.
    info = std::make_unique<GuiInfo>();
    info->setName ("info");
    info->setBounds (EditorControls::toRectangle (EditorLayout::infoArea));
    sideArea.setBounds (EditorControls::toRectangle (EditorLayout::sideArea));

    // headerControls[i] is made from header[i]; resized and attachParameters rely on that matching
    // index.
    for (const auto& row : EditorLayout::header)
    {
        // Side area and info panel lie above the header controls but below
        // the size buttons.
        if (juce::String (row.name) == "size_minus")
        {
            // Added once, when the loop reaches size_minus, so controls created earlier lie below
            // them and the size buttons above.
            addAndMakeVisible (sideArea);
            addAndMakeVisible (*info);
        }

        // The concrete class of each control is tested below to decide its setup.
        auto control = EditorControls::create (row);

        if (auto* box = dynamic_cast<juce::ComboBox*> (control.get()))
        {
            box->setJustificationType (juce::Justification::centredLeft);
            box->setTextWhenNoChoicesAvailable (EditorLayout::noFileText);
            box->addListener (this);
        }
        else if (auto* toggle = dynamic_cast<juce::ToggleButton*> (control.get()))
        {
            // Toggles start on without notifying listeners.
            toggle->setToggleState (true, juce::dontSendNotification);
        }
        else if (auto* button = dynamic_cast<EditorControls::PictureButton*> (control.get()))
        {
            for (const auto& images : headerImages)
                if (button->getName() == images.button)
                    EditorControls::setImages (*button, images.normal, images.down, images.hoverOverlay);

            button->addListener (this);
        }

        // Gives each header control an accessible title from its table row.
        EditorControls::setAccessibleTitle (*control, row, {}, true);
        addAndMakeVisible (*control);
        headerControls.push_back (std::move (control));
    }

    // Tab order of the header: the sound commands, each voice's level then
    // its mute, the volume, the size buttons; then the page, then the side.
    constexpr const char* headerFocusOrder[] = { "initSound", "loadSound", "saveSound", "saveSoundTo", "currentFile",
                                                 "lvlVoice1", "activateVoice1", "lvlVoice2", "activateVoice2",
                                                 "lvlVoice3", "activateVoice3", "lvlVoice4", "activateVoice4",
                                                 "volume", "size_minus", "size_plus" };
    // With all 16 names found, initSound gets 1 and size_plus 16, then the page area 17 and the
    // side area 18. A name not found uses no number.
    int order = 0;

    for (const auto* name : headerFocusOrder)
        if (auto* control = findHeaderControl (name))
            control->setExplicitFocusOrder (++order);

    // The page and side areas come after every header control in Tab order, because explicit
    // orders come first and in rising order.
    pageArea.setExplicitFocusOrder (++order);
    sideArea.setExplicitFocusOrder (++order);

    headerImage = DensityImage ("MainHeader_png");

    for (size_t v = 0; v < numVoices; ++v)
    {
        // All eight pages are built now; showPage parents only one at a time.
        voicePages[v] = std::make_unique<GuiVoice>();
        modulationPages[v] = std::make_unique<GuiModVoice>();
    }

    effectsPage = std::make_unique<GuiEffects>();
    settingsPage = std::make_unique<GUISettings>();
    // Both side pages sit at the side area's origin, since only one is a child at a time.
    effectsPage->setTopLeftPosition (0, 0);
    settingsPage->setTopLeftPosition (0, 0);

    // Hidden until the settings page's info button shows it.
    info->setVisible (false);

    panelLook = std::make_unique<TrivakLookNFeel> (panelStyle);
    // Children without a look of their own use this one.
    setLookAndFeel (panelLook.get());

    setSize (EditorLayout::mainPanelWidth, EditorLayout::mainPanelHeight);

    // The editor opens on voice 1's main page with the settings page in the side area.
    showPage (0, false);
    showSettings();
}

GuiMain::~GuiMain()
{
    // Pages leave their areas first. The header attachments go while their controls still exist,
    // and the look is cleared while panelLook is still alive.
    pageArea.removeAllChildren();
    sideArea.removeAllChildren();
    attachments.reset();
    setLookAndFeel (nullptr);

    for (auto& page : voicePages)
        page.reset();

    for (auto& page : modulationPages)
        page.reset();

    effectsPage.reset();
    settingsPage.reset();
}

juce::Component* GuiMain::findHeaderControl (const juce::String& name) const
{
    return EditorControls::find (headerControls, name);
}

juce::Component* GuiMain::getPage (int index) const
{
    // Valid indices are 0 to 7. Even indices give voice pages and odd ones modulation pages, so 5
    // gives voice 2's modulation page.
    if (! juce::isPositiveAndBelow (index, 2 * numVoices))
        return nullptr;

    const auto voice = (size_t) (index / 2);
    return index % 2 == 0 ? static_cast<juce::Component*> (voicePages[voice].get())
                          : static_cast<juce::Component*> (modulationPages[voice].get());
}

void GuiMain::attachParameters (SynthParameters& globalGroup)
{
    // Set first, because refreshFileList returns early while the processor is null.
    processor = globalGroup.processor;
    refreshFileList();

    globalParameters = &globalGroup;
    // Each call replaces the previous attachments.
    attachments = std::make_unique<ParameterAttachments> (*processor);

    // Header row i is bound to headerControls[i].
    for (size_t i = 0; i < std::size (EditorLayout::header); ++i)
        EditorControls::attach (*attachments, EditorLayout::header[i], *headerControls[i], {});

    effectsPage->attachParameters (globalGroup, *this);
    settingsPage->attachParameters (globalGroup, *this);

    // Opening the editor shows the autoset state at once rather than only
    // after the next change of it.
    updateVolumeControl();
}

//==============================================================================
void GuiMain::showPage (int voice, bool modulation)
{
    // Voice 1 with modulation gives index 3.
    auto* page = getPage (2 * voice + (modulation ? 1 : 0));

    // Asking for the page already shown does nothing, so it is never removed and added again.
    if (page == nullptr || page == currentPage.getComponent())
        return;

    if (auto* shown = currentPage.getComponent())
    {
        shown->setVisible (false);
        pageArea.removeChildComponent (shown);
    }

    // The SafePointer becomes null if the shown page is deleted.
    currentPage = page;
    pageArea.addAndMakeVisible (page);
}

void GuiMain::showEffects()
{
    // removeAllChildren only detaches the shown page; addAndMakeVisible then makes the chosen one
    // visible again.
    settingsPage->setVisible (false);
    sideArea.removeAllChildren();
    sideArea.addAndMakeVisible (*effectsPage);
}

void GuiMain::showSettings()
{
    effectsPage->setVisible (false);
    sideArea.removeAllChildren();
    sideArea.addAndMakeVisible (*settingsPage);
}

//==============================================================================
void GuiMain::refreshFileList()
{
    auto* box = dynamic_cast<juce::ComboBox*> (findHeaderControl ("currentFile"));

    if (box == nullptr || processor == nullptr)
        return;

    // Cleared without notification, so comboBoxChanged does not fire and no program changes.
    box->clear (juce::dontSendNotification);

    // The list is filled only while a current file exists; otherwise the box shows the no-file
    // text.
    if (processor->getCurrentFile().isNotEmpty())
    {
        const auto names = processor->getFileNames();

        for (int i = 0; i < names.size(); ++i)
            box->addItem (names[i], i + 1);
    }

    updateFileName();
}

void GuiMain::updateFileName()
{
    auto* box = dynamic_cast<juce::ComboBox*> (findHeaderControl ("currentFile"));

    if (box == nullptr || processor == nullptr)
        return;

    const auto path = processor->getCurrentFile();

    // Saving in place needs a path, so the button is disabled without one.
    if (auto* save = findHeaderControl ("saveSound"))
        save->setEnabled (path.isNotEmpty());

    // A current file "Pad.xml" that has been modified shows as "Pad*".
    const auto text = path.isEmpty() ? juce::String (EditorLayout::noFileText)
                                     : juce::File (path).getFileNameWithoutExtension() + (processor->modified ? "*" : "");
    // Set without notification, so the text change triggers no program change.
    box->setText (text, juce::dontSendNotification);
}

void GuiMain::updateVolumeControl()
{
    auto* volume = dynamic_cast<juce::Slider*> (findHeaderControl ("volume"));

    if (volume == nullptr || globalParameters == nullptr)
        return;

    // While autoset is on, the volume slider is disabled and shows the autoset tooltip.
    const auto autoset = globalParameters->autosetGain->get();
    volume->setEnabled (! autoset);
    volume->setTooltip (autoset ? EditorLayout::volumeAutosetTooltip : EditorLayout::volumeTooltip);
}

void GuiMain::lockTempoToHost()
{
    settingsPage->lockTempoToHost();
}

//==============================================================================
void GuiMain::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff323e44));
    g.setColour (juce::Colours::black);
    const auto& box = EditorLayout::headerImage;
    headerImage.draw (g, EditorControls::toRectangle (box));
}

void GuiMain::resized()
{
    using EditorLayout::Kind;

    for (size_t i = 0; i < std::size (EditorLayout::header); ++i)
    {
        const auto& row = EditorLayout::header[i];

        // Only knob and toggle rows are laid out here; other header controls keep the bounds they
        // already have.
        if (row.kind == Kind::knob || row.kind == Kind::toggle)
            headerControls[i]->setBounds (EditorControls::toRectangle (row.bounds));
    }
}

void GuiMain::buttonClicked (juce::Button* button)
{
    if (button == nullptr)
        return;

    const auto name = button->getName();

    if (name == "size_minus")
    {
        // The size buttons work before attachParameters, since they need no processor.
        changeSizeFactor (-EditorLayout::sizeFactorStep);
        return;
    }

    if (name == "size_plus")
    {
        changeSizeFactor (EditorLayout::sizeFactorStep);
        return;
    }

    if (processor == nullptr)
        return;

    if (name == "initSound")
    {
        // The heap-allocated callback goes to JUCE's modal manager, which deletes it after calling
        // modalStateFinished.
        juce::AlertWindow::showOkCancelBox (juce::MessageBoxIconType::WarningIcon, "Init sound",
                                            "Really initialize sound ? Changes will be lost", "Ok", "Cancel",
                                            this, new InitSoundCbk (*this, *processor));
    }
    else if (name == "loadSound")
    {
        // Loading runs inside EditHistory::perform, and the file name box is refreshed afterwards.
        EditHistory::perform (*processor, [this] { processor->loadSound(); });
        updateFileName();
    }
    else if (name == "saveSound")
    {
        processor->saveSound();
    }
    else if (name == "saveSoundTo")
    {
        // Saving under a new name changes the current file, so the name box is refreshed.
        processor->saveSoundAs();
        updateFileName();
    }
}

void GuiMain::changeSizeFactor (double step)
{
    auto* editor = findParentComponentOfClass<juce::AudioProcessorEditor>();

    if (editor == nullptr)
        return;

    // The factor shown now, to one decimal (round half to even).
    const auto factor = std::rint (editor->getWidth() * 10.0 / EditorLayout::BASE_WIDTH) / 10.0;

    // Shrinking stops when the factor is already at or below the minimum, and growing when it is
    // at or above the maximum. A width of 1.25 times BASE_WIDTH gives 12.5, which rounds to 12, so
    // the factor is 1.2.
    if (step < 0.0 ? factor <= (double) EditorLayout::minimumSizeFactor
                   : factor >= (double) EditorLayout::maximumSizeFactor)
        return;

    const auto newFactor = factor + step;
    // Both sides are truncated to whole pixels.
    editor->setSize ((int) (newFactor * EditorLayout::BASE_WIDTH), (int) (newFactor * EditorLayout::BASE_HEIGHT));
}

void GuiMain::comboBoxChanged (juce::ComboBox* box)
{
    if (box == nullptr || processor == nullptr || box->getName() != "currentFile")
        return;

    // ID 0 means nothing is selected; ID 3 selects program 2.
    if (const auto id = box->getSelectedId(); id > 0)
        EditHistory::perform (*processor, [this, id] { processor->setCurrentProgram (id - 1); });
}

//==============================================================================
InitSoundCbk::InitSoundCbk (GuiMain& main, TrivakII& p)
    : mainPanel (&main), processor (p)
{
}

// A result of 1 is the Ok button; Cancel or dismissing the box gives 0.
void InitSoundCbk::modalStateFinished (int result)
{
    if (result != 1)
        return;

    // The main panel is held through a SafePointer, so the name refresh is skipped if the panel is
    // gone by the time the box closes.
    EditHistory::perform (processor, [this] { processor.initSound(); });

    if (auto* main = mainPanel.getComponent())
        main->updateFileName();
}
