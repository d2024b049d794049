#pragma once

#include "ModulePanel.h"

// The pitch panel of a layer: transposition, fine tune, key follow and the envelope and LFO depths.
class GuiPitch : public ModuleMainPanel
{
public:
    GuiPitch();
    ~GuiPitch() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GuiPitch)
};
