#include "GuiPitch.h"

#include "parameters/LFOParameters.h"

GuiPitch::GuiPitch()
    : ModulePanel (EditorLayout::pitchControls, 0, 211, 284)
{
}

GuiPitch::~GuiPitch() = default;

juce::String GuiPitch::idPrefix (const LFOParameters& g) const
{
    return modulePrefix (g);
}

void GuiPitch::copy (const juce::String& prefix)
{
    if (group != nullptr)
        group->copyToClipboard (prefix);
}

void GuiPitch::paste (const juce::String& prefix)
{
    if (group != nullptr)
        group->pasteFromClipboard (prefix, {});
}

void GuiPitch::copyClicked()
{
    copy ("Pitch");
}

void GuiPitch::pasteClicked()
{
    paste ("Pitch");
}
