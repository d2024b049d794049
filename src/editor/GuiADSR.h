#pragma once

#include "ModulePanel.h"

// An envelope panel (pitch, filter or amplifier envelope of a layer): times, sustain, delay and velocity and key response.
class GuiADSR : public ModulePanel
{
public:
    GuiADSR();
    ~GuiADSR() override;

    juce::String idPrefix (const LFOParameters& group) const override;

protected:
    void copyClicked() override;
    void pasteClicked() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GuiADSR)
};
