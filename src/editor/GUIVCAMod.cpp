/*
 * A ModulePanel on the amplifier-modulation layout table whose parameter IDs use the module
 * prefix.
 */
#include "GUIVCAMod.h"

#include "parameters/LFOParameters.h"

GUIVCAMod::GUIVCAMod()
    : ModulePanel (EditorLayout::vcaModControls, 0x16, 143, 236)
{
}

GUIVCAMod::~GUIVCAMod() = default;

juce::String GUIVCAMod::idPrefix (const LFOParameters& g) const
{
    return modulePrefix (g);
}
