#pragma once

#include "ModulePanel.h"

// The amplifier panel of a layer: level, its key and velocity follow and the envelope and LFO depths.
class GuiVCA : public ModulePanel
{
public:
    GuiVCA();
    ~GuiVCA() override;

    juce::String idPrefix (const LFOParameters& group) const override;

    // Module copy and paste through the processor's clipboard, shared with
    // the page's voice copy and paste (same prefix).
    void copy (const juce::String& prefix);
    void paste (const juce::String& prefix);

protected:
    void copyClicked() override;
    void pasteClicked() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GuiVCA)
};
