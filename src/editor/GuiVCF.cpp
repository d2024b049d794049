#include "GuiVCF.h"

#include "parameters/LFOParameters.h"

GuiVCF::GuiVCF()
    : ModulePanel (EditorLayout::vcfControls, 0, 235, 309)
{
}

GuiVCF::~GuiVCF() = default;

juce::String GuiVCF::idPrefix (const LFOParameters& g) const
{
    return modulePrefix (g);
}

void GuiVCF::copy (const juce::String& prefix)
{
    if (group != nullptr)
        group->copyToClipboard (prefix);
}

void GuiVCF::paste (const juce::String& prefix)
{
    if (group != nullptr)
        group->pasteFromClipboard (prefix, {});
}

void GuiVCF::copyClicked()
{
    copy ("TVF");
}

void GuiVCF::pasteClicked()
{
    paste ("TVF");
}
