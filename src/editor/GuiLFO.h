#pragma once

#include "ModulePanel.h"

// An LFO panel (of the pitch, oscillator, filter or amplifier module of a layer): speed, delay and velocity response.
class GuiLFO : public ModulePanel
{
public:
    GuiLFO();
    ~GuiLFO() override;

    juce::String idPrefix (const LFOParameters& group) const override;

protected:
    void copyClicked() override;
    void pasteClicked() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GuiLFO)
};
