#include "GuiADSR.h"

#include "parameters/LFOParameters.h"

GuiADSR::GuiADSR()
    : ModulePanel (EditorLayout::adsrControls, 0, 239, 185)
{
}

GuiADSR::~GuiADSR() = default;

juce::String GuiADSR::idPrefix (const LFOParameters& g) const
{
    return modulePrefix (g);
}

void GuiADSR::copyClicked()
{
    // The whole group goes to the clipboard; paste takes only the envelope
    // keys, so an envelope can move to another module of any voice.
    if (group != nullptr)
        group->copyToClipboard ({});
}

void GuiADSR::pasteClicked()
{
    if (group == nullptr)
        return;

    group->pasteFromClipboard ({}, "ADSR");
    group->pasteFromClipboard ({}, "Link Group ADSR");
}
