/*
 * A ModulePanel on the pitch-modulation layout table whose parameter IDs use the module prefix.
 */
#include "GUIPitchMod.h"

#include "parameters/LFOParameters.h"

GUIPitchMod::GUIPitchMod()
    : ModulePanel (EditorLayout::pitchModControls, 0x16, 143, 236)
{
}

GUIPitchMod::~GUIPitchMod() = default;

juce::String GUIPitchMod::idPrefix (const LFOParameters& g) const
{
    return modulePrefix (g);
}
