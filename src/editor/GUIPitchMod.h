#pragma once

#include "ModulePanel.h"

// Pitch modulation of a layer by bender and aftertouch, and the hold-pedal release.
class GUIPitchMod : public ModulePanel
{
public:
    GUIPitchMod();
    ~GUIPitchMod() override;

    juce::String idPrefix (const LFOParameters& group) const override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GUIPitchMod)
};
