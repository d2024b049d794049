#pragma once

#include "ModulePanel.h"

// Level modulation of a layer by bender, aftertouch and a chosen controller, and the hold-pedal release.
class GUIVCAMod : public ModulePanel
{
public:
    GUIVCAMod();
    ~GUIVCAMod() override;

    juce::String idPrefix (const LFOParameters& group) const override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GUIVCAMod)
};
