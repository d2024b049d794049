#pragma once

#include "ModulePanel.h"

// The modulation of one LFO by bender, mod wheel, aftertouch and a chosen controller; also used for the global balance LFO.
class GuiLFOMod : public ModulePanel
{
public:
    GuiLFOMod();
    ~GuiLFOMod() override;

    juce::String idPrefix (const LFOParameters& group) const override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GuiLFOMod)
};
