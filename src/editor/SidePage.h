#pragma once

#include "EditorLayout.h"
#include "ParameterAttachments.h"
#include "TrivakLookNFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>
#include <memory>
#include <vector>

// What the effects and settings pages share: controls built from their
// layout table with the page look set on the page, knob looks owned per
// style code, and attachments by full parameter ID.
class SidePage : public juce::Component
{
public:
    SidePage (EditorLayout::Controls table, int pageStyle);
    ~SidePage() override;

    juce::Component* findControl (const juce::String& name) const;
    EditorLayout::Controls getTable() const noexcept { return table; }

protected:
    // Accessible titles: each control named after the section it lies in
    // ("Chorus mix"), or by its tooltip alone when preferTooltip is set.
    void nameControls (std::span<const EditorLayout::Placement> sections, bool preferTooltip);

    // Attaches the rows, in the order given by their names, to a fresh holder.
    void attachRows (TrivakII& processor, std::initializer_list<const char*> names);
    void placeRows (std::initializer_list<EditorLayout::Kind> kinds);

    const EditorLayout::Controls table;
    std::unique_ptr<ParameterAttachments> attachments;
    std::vector<std::unique_ptr<juce::Component>> controls;   // one per table row

private:
    std::map<int, std::unique_ptr<TrivakLookNFeel>> looks;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SidePage)
};
