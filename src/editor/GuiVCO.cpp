#include "GuiVCO.h"

#include "parameters/LFOParameters.h"

GuiVCO::GuiVCO()
    : ModulePanel (EditorLayout::vcoControls, 0, 267, 283)
{
}

GuiVCO::~GuiVCO() = default;

juce::String GuiVCO::idPrefix (const LFOParameters& g) const
{
    return modulePrefix (g);
}

void GuiVCO::copy (const juce::String& prefix)
{
    if (group != nullptr)
        group->copyToClipboard (prefix);
}

void GuiVCO::paste (const juce::String& prefix)
{
    if (group != nullptr)
        group->pasteFromClipboard (prefix, {});
}

void GuiVCO::copyClicked()
{
    copy ("VCO");
}

void GuiVCO::pasteClicked()
{
    paste ("VCO");
}
