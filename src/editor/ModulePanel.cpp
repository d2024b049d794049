/*
 * Builds one control per layout-table row, gives each the look its row's style code names, and
 * later binds every control to a parameter of an LFO parameter group. Looks are created on first
 * use and kept in a map keyed by style code, so rows with the same code share one instance. The
 * destructor drops the attachments first and clears every look pointer before the members holding
 * the controls and looks are destroyed. Copy and paste image buttons reach buttonClicked, which
 * dispatches by component name to the subclass hooks. ModuleMainPanel supplies the module ID
 * prefix and the clipboard prefix.
 */
#include "ModulePanel.h"

#include "EditHistory.h"
#include "EditorControls.h"
#include "parameters/LFOParameters.h"
#include "processor/TrivakII.h"

ModulePanel::ModulePanel (EditorLayout::Controls rows, int panelStyle, int width, int height)
    : table (rows)
{
    using EditorLayout::Kind;

    for (const auto& row : table)
    {
        auto control = EditorControls::create (row);

        // Toggles start switched on; dontSendNotification keeps this from reaching any listener.
        if (auto* toggle = dynamic_cast<juce::ToggleButton*> (control.get()))
            toggle->setToggleState (true, juce::dontSendNotification);

        if (auto* box = dynamic_cast<juce::ComboBox*> (control.get()))
        {
            if (juce::String (row.parameter) == "ControlNumber")
                box->setJustificationType (juce::Justification::centredLeft);

            box->addListener (this);
        }

        // The static_cast relies on EditorControls::create returning a PictureButton for every
        // imageButton row. The row named copyButton gets the copy images; every other image button
        // gets the paste images.
        if (row.kind == Kind::imageButton)
        {
            auto& button = static_cast<EditorControls::PictureButton&> (*control);
            const auto isCopy = juce::String (row.name) == "copyButton";
            EditorControls::setImages (button, isCopy ? "Bouton_copy_png" : "Boutons_paste_png",
                                       isCopy ? "Bouton_copy_actif_png" : "Boutons_paste_actif_png");
            button.addListener (this);
        }

        addAndMakeVisible (*control);
        controls.push_back (std::move (control));
    }

    setSize (width, height);

    // With panelStyle 0 the panel sets no look, so rows with an inherited style draw with whatever
    // look the panel's parents give.
    if (panelStyle != 0)
        setLookAndFeel (&lookOfStyle (panelStyle));

    // A row with its own style gets the shared instance for that code, which is also the panel's
    // instance when the codes are equal.
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i].style != EditorLayout::Style::inherited)
            controls[i]->setLookAndFeel (&lookOfStyle ((int) table[i].style));
}

ModulePanel::~ModulePanel()
{
    // Member order would destroy the controls before the attachments that reference them, so the
    // attachments go first.
    attachments.reset();

    // No control may outlive the look it draws with.
    setLookAndFeel (nullptr);

    for (auto& control : controls)
        control->setLookAndFeel (nullptr);
}

// operator[] inserts an empty entry on first use, which is then filled. Two rows with style 3
// therefore get the same instance.
TrivakLookNFeel& ModulePanel::lookOfStyle (int style)
{
    auto& look = looks[style];

    if (look == nullptr)
        look = std::make_unique<TrivakLookNFeel> (style);

    return *look;
}

// Cuts the 5 characters of "Depth" from the depth ID: "TVF2LFODepth" gives "TVF2LFO". modulePrefix
// cuts the 8 of "LFODepth", giving "TVF2". Both rely on the depth ID ending in these suffixes.
juce::String ModulePanel::lfoPrefix (const LFOParameters& g)
{
    return g.depth->paramID.dropLastCharacters (juce::String ("Depth").length());
}

juce::String ModulePanel::modulePrefix (const LFOParameters& g)
{
    return g.depth->paramID.dropLastCharacters (juce::String ("LFODepth").length());
}

// The new holder replaces any earlier one, so the old attachments are destroyed and re-attaching
// does not bind a control twice. Row i is paired with control i.
void ModulePanel::attachParameters (LFOParameters& newGroup)
{
    group = &newGroup;
    attachments = std::make_unique<ParameterAttachments> (*group->processor);
    const auto prefix = idPrefix (*group);

    for (size_t i = 0; i < table.size(); ++i)
        EditorControls::attach (*attachments, table[i], *controls[i], prefix);
}

juce::Component* ModulePanel::findControl (const juce::String& name) const
{
    return EditorControls::find (controls, name);
}

void ModulePanel::resized()
{
    for (size_t i = 0; i < table.size(); ++i)
        controls[i]->setBounds (EditorControls::toRectangle (table[i].bounds));
}

// Clicks are ignored until attachParameters has set a group. Paste runs inside
// EditHistory::perform for the group's processor; copy is called directly.
void ModulePanel::buttonClicked (juce::Button* button)
{
    if (group == nullptr || button == nullptr)
        return;

    if (button->getName() == "copyButton")
        copyClicked();
    else if (button->getName() == "pasteButton")
        EditHistory::perform (*group->processor, [this] { pasteClicked(); });
}

//==============================================================================
ModuleMainPanel::ModuleMainPanel (EditorLayout::Controls rows, int width, int height, const char* prefix)
    : ModulePanel (rows, 0, width, height), clipboardPrefix (prefix)
{
}

// Table suffixes follow the module prefix ("TVF2"), not the LFO prefix.
juce::String ModuleMainPanel::idPrefix (const LFOParameters& g) const
{
    return modulePrefix (g);
}

void ModuleMainPanel::copyClicked()
{
    if (group != nullptr)
        group->copyToClipboard (clipboardPrefix);
}

void ModuleMainPanel::pasteClicked()
{
    if (group != nullptr)
        group->pasteFromClipboard (clipboardPrefix, {});
}
