/*
 * A ModulePanel on the filter-modulation layout table whose parameter IDs use the module prefix.
 */
#include "GUIVCFMod.h"

#include "parameters/LFOParameters.h"

GUIVCFMod::GUIVCFMod()
    : ModulePanel (EditorLayout::vcfModControls, 0x16, 146, 236)
{
}

GUIVCFMod::~GUIVCFMod() = default;

juce::String GUIVCFMod::idPrefix (const LFOParameters& g) const
{
    return modulePrefix (g);
}
