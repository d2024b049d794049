#include "GuiVCA.h"

#include "parameters/LFOParameters.h"

GuiVCA::GuiVCA()
    : ModulePanel (EditorLayout::vcaControls, 0, 240, 311)
{
}

GuiVCA::~GuiVCA() = default;

juce::String GuiVCA::idPrefix (const LFOParameters& g) const
{
    return modulePrefix (g);
}

void GuiVCA::copy (const juce::String& prefix)
{
    if (group != nullptr)
        group->copyToClipboard (prefix);
}

void GuiVCA::paste (const juce::String& prefix)
{
    if (group != nullptr)
        group->pasteFromClipboard (prefix, {});
}

void GuiVCA::copyClicked()
{
    copy ("TVA");
}

void GuiVCA::pasteClicked()
{
    paste ("TVA");
}
