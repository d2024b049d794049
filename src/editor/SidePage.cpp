/*
 * Builds one control per layout-table row for a page. The page look is always created and set on
 * the page, and rows with their own style code get an instance shared per code through the looks
 * map. A row whose code equals pageStyle therefore shares the page's instance. Subclasses call
 * attachRows to bind named rows by full parameter ID, placeRows to lay out rows of chosen kinds,
 * and nameControls for accessible titles. The destructor drops the attachments and clears look
 * pointers before the looks are destroyed.
 */
#include "SidePage.h"

#include "EditorControls.h"

SidePage::SidePage (EditorLayout::Controls rows, int pageStyle)
    : table (rows)
{
    // The page look is created even for code 0.
    auto& pageLook = looks[pageStyle];
    pageLook = std::make_unique<TrivakLookNFeel> (pageStyle);
    setLookAndFeel (pageLook.get());

    for (const auto& row : table)
    {
        auto control = EditorControls::create (row);
        addAndMakeVisible (*control);
        controls.push_back (std::move (control));
    }

    for (size_t i = 0; i < table.size(); ++i)
    {
        const auto style = (int) table[i].style;

        // Inherited rows set no look and draw with the page's.
        if (style == (int) EditorLayout::Style::inherited)
            continue;

        auto& look = looks[style];

        if (look == nullptr)
            look = std::make_unique<TrivakLookNFeel> (style);

        controls[i]->setLookAndFeel (look.get());
    }
}

void SidePage::nameControls (std::span<const EditorLayout::Placement> sections, bool preferTooltip)
{
    for (size_t i = 0; i < table.size(); ++i)
    {
        // Each control's section is chosen by its centre point. When sections overlap, the last
        // matching one in the list wins.
        const auto centre = EditorControls::toRectangle (table[i].bounds).getCentre();
        juce::String context;

        for (const auto& section : sections)
            if (EditorControls::toRectangle (section.bounds).contains (centre))
                context = section.title;

        EditorControls::setAccessibleTitle (*controls[i], table[i], context, preferTooltip);
    }
}

SidePage::~SidePage()
{
    // Member order destroys the looks first and the attachments last, so the attachments are reset
    // and every look pointer cleared here.
    attachments.reset();
    setLookAndFeel (nullptr);

    for (auto& control : controls)
        control->setLookAndFeel (nullptr);
}

juce::Component* SidePage::findControl (const juce::String& name) const
{
    return EditorControls::find (controls, name);
}

// A fresh holder replaces the previous one. Every row matching a name is attached, and rows not
// named stay unbound. The empty prefix means the table's names serve as full IDs.
void SidePage::attachRows (TrivakII& processor, std::initializer_list<const char*> names)
{
    attachments = std::make_unique<ParameterAttachments> (processor);

    for (const auto* name : names)
        for (size_t i = 0; i < table.size(); ++i)
            if (juce::String (table[i].name) == name)
                EditorControls::attach (*attachments, table[i], *controls[i], {});
}

// Only rows of the listed kinds get bounds; the others keep theirs.
void SidePage::placeRows (std::initializer_list<EditorLayout::Kind> kinds)
{
    for (size_t i = 0; i < table.size(); ++i)
        for (auto kind : kinds)
            if (table[i].kind == kind)
                controls[i]->setBounds (EditorControls::toRectangle (table[i].bounds));
}
