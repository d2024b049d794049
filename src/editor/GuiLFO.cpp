#include "GuiLFO.h"

#include "parameters/LFOParameters.h"

GuiLFO::GuiLFO()
    : ModulePanel (EditorLayout::lfoControls, 0, 240, 186)
{
}

GuiLFO::~GuiLFO() = default;

juce::String GuiLFO::idPrefix (const LFOParameters& g) const
{
    return lfoPrefix (g);
}

void GuiLFO::copyClicked()
{
    // As the envelope panel: copy the group, paste only the LFO keys.
    if (group != nullptr)
        group->copyToClipboard ({});
}

void GuiLFO::pasteClicked()
{
    if (group == nullptr)
        return;

    group->pasteFromClipboard ({}, "LFO");
    group->pasteFromClipboard ({}, "MOD LFO");
    group->pasteFromClipboard ({}, "Link Group LFO");
}
