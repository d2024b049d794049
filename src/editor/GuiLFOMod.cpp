/*
 * A ModulePanel on the LFO-modulation layout table whose parameter IDs use the LFO prefix.
 */
#include "GuiLFOMod.h"

#include "parameters/LFOParameters.h"

GuiLFOMod::GuiLFOMod()
    : ModulePanel (EditorLayout::lfoModControls, 0x16, 143, 275)
{
}

GuiLFOMod::~GuiLFOMod() = default;

juce::String GuiLFOMod::idPrefix (const LFOParameters& g) const
{
    return lfoPrefix (g);
}
