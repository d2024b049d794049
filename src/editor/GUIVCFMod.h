#pragma once

#include "ModulePanel.h"

// Filter modulation of a layer by bender, aftertouch and a chosen controller, and the hold-pedal release.
class GUIVCFMod : public ModulePanel
{
public:
    GUIVCFMod();
    ~GUIVCFMod() override;

    juce::String idPrefix (const LFOParameters& group) const override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GUIVCFMod)
};
