#pragma once

#include "EditorLayout.h"
#include "ParameterAttachments.h"
#include "TrivakLookNFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>
#include <memory>
#include <vector>

class LFOParameters;

// The shared design of the module panels of the voice and modulation pages:
// controls built from one layout table, each knob look an owned look-and-feel
// instance, every control attached to the parameter its row names. A panel
// paints nothing: the page artwork carries its captions.
class ModulePanel : public juce::Component,
                    public juce::ComboBox::Listener,
                    public juce::Button::Listener
{
public:
    // panelStyle: the look set on the panel itself, which controls without a
    // style of their own inherit; 0 for none.
    ModulePanel (EditorLayout::Controls table, int panelStyle, int width, int height);
    ~ModulePanel() override;

    // Attaches every row to its parameter in the group; called once per
    // panel, again only to re-attach.
    void attachParameters (LFOParameters& group);

    // The control of a row, by component name (the first one with that name).
    juce::Component* findControl (const juce::String& name) const;
    juce::Component* getControl (size_t row) const { return controls[row].get(); }
    EditorLayout::Controls getTable() const noexcept { return table; }

    // The ID prefix the table's suffixes follow for this group.
    virtual juce::String idPrefix (const LFOParameters& group) const = 0;

    void resized() override;
    void comboBoxChanged (juce::ComboBox*) override {}
    void buttonClicked (juce::Button* button) override;

protected:
    // The group's own prefix ("TVF2") and its LFO prefix ("TVF2LFO").
    static juce::String modulePrefix (const LFOParameters& group);
    static juce::String lfoPrefix (const LFOParameters& group);

    virtual void copyClicked() {}
    virtual void pasteClicked() {}

    LFOParameters* group = nullptr;

private:
    TrivakLookNFeel& lookOfStyle (int style);

    const EditorLayout::Controls table;
    std::unique_ptr<ParameterAttachments> attachments;
    std::map<int, std::unique_ptr<TrivakLookNFeel>> looks;
    std::vector<std::unique_ptr<juce::Component>> controls;   // one per table row

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModulePanel)
};

// The main panel of a module (pitch, oscillator, filter, amplifier): its
// copy and paste buttons move the whole module through the processor's
// clipboard under the module's prefix ("Pitch", "VCO", "TVF", "TVA"), the
// same prefix the page's voice copy and paste use.
class ModuleMainPanel : public ModulePanel
{
public:
    ModuleMainPanel (EditorLayout::Controls table, int width, int height, const char* clipboardPrefix);

    juce::String idPrefix (const LFOParameters& group) const override;

protected:
    void copyClicked() override;
    void pasteClicked() override;

private:
    const juce::String clipboardPrefix;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModuleMainPanel)
};
