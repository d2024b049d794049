#pragma once

#include "ModulePanel.h"

// The filter panel of a layer: cutoff, resonance, their key and velocity follow, low cut, mid band and the envelope and LFO depths.
class GuiVCF : public ModuleMainPanel
{
public:
    GuiVCF();
    ~GuiVCF() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GuiVCF)
};
