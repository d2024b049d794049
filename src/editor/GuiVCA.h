#pragma once

#include "ModulePanel.h"

// The amplifier panel of a layer: level, its key and velocity follow and the envelope and LFO depths.
class GuiVCA : public ModuleMainPanel
{
public:
    GuiVCA();
    ~GuiVCA() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GuiVCA)
};
