#pragma once

#include "ModulePanel.h"

// The oscillator panel of a layer: seven waveform gains, pulse width, phases, harmonics, jitter and the LFO depth.
class GuiVCO : public ModuleMainPanel
{
public:
    GuiVCO();
    ~GuiVCO() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GuiVCO)
};
