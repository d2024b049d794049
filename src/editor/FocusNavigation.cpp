/*
 * Works out the Tab and Shift+Tab order of the editor and draws the keyboard focus ring. collect
 * walks the component tree depth first. It takes each parent's visible, enabled children in the
 * order inReadingOrder gives, keeps those that want focus, and goes down into every child except
 * focus containers and sliders. ReadingOrderTraverser builds that flat list again on every call
 * and steps through it, wrapping at both ends. FocusRing listens to global focus changes and keeps
 * a safe pointer to the focused descendant of its parent. It paints an outline around that
 * descendant only while the keyboard is marked as in use.
 */
#include "FocusNavigation.h"

#include <algorithm>

namespace
{
    // collect only goes down into children that pass this test, so a hidden or disabled parent
    // hides its whole subtree from Tab.
    bool isReachable (const juce::Component& c)
    {
        return c.isVisible() && c.isEnabled();
    }

    // The children of one parent in reading order (see the class comment).
    std::vector<juce::Component*> inReadingOrder (const juce::Component& parent)
    {
        // Children with an explicit focus order above zero go to ordered; those left at zero or
        // below are placed by position.
        std::vector<juce::Component*> ordered, unordered;

        for (auto* child : parent.getChildren())
            if (isReachable (*child))
                (child->getExplicitFocusOrder() > 0 ? ordered : unordered).push_back (child);

        // A stable sort keeps children that share an explicit order in their child-list order.
        std::stable_sort (ordered.begin(), ordered.end(), [] (auto* a, auto* b)
                          { return a->getExplicitFocusOrder() < b->getExplicitFocusOrder(); });
        // This first pass by top edge, then left edge, makes the first unplaced entry at each row
        // start the topmost remaining sibling.
        std::stable_sort (unordered.begin(), unordered.end(), [] (auto* a, auto* b)
                          { return a->getY() != b->getY() ? a->getY() < b->getY() : a->getX() < b->getX(); });

        // Example: A at y 0 (bottom 30, x 200), B at y 10 (x 50), C at y 40. The row started by A
        // takes B because 10 < 30, but not C. Sorting the row by x gives B, A, and then C alone.
        // Only the first member's bottom bounds a row; a taller later member does not stretch it.
        for (size_t rowStart = 0; rowStart < unordered.size();)
        {
            auto rowEnd = rowStart + 1;
            const auto bottom = unordered[rowStart]->getBottom();

            while (rowEnd < unordered.size() && unordered[rowEnd]->getY() < bottom)
                ++rowEnd;

            // The row bounds are size_t indices, so they are cast to the iterator difference type
            // for the arithmetic.
            std::stable_sort (unordered.begin() + (std::ptrdiff_t) rowStart, unordered.begin() + (std::ptrdiff_t) rowEnd,
                              [] (auto* a, auto* b) { return a->getX() < b->getX(); });
            rowStart = rowEnd;
        }

        // Every sibling with an explicit order comes before every row.
        ordered.insert (ordered.end(), unordered.begin(), unordered.end());
        return ordered;
    }

    // Appends in pre-order, so a container that itself wants focus comes before its own contents.
    void collect (const juce::Component& parent, std::vector<juce::Component*>& found)
    {
        for (auto* child : inReadingOrder (parent))
        {
            // Wanting focus and being descended into are independent, so a component can be a stop
            // and still have its children listed after it.
            if (child->getWantsKeyboardFocus())
                found.push_back (child);

            // A slider's text box is typed into with the mouse; from the
            // keyboard the arrow keys change the slider itself.
            if (! child->isKeyboardFocusContainer() && dynamic_cast<juce::Slider*> (child) == nullptr)
                collect (*child, found);
        }
    }
}

//==============================================================================
std::vector<juce::Component*> ReadingOrderTraverser::getAllComponents (juce::Component* parent)
{
    // A null parent yields an empty list.
    std::vector<juce::Component*> found;

    if (parent != nullptr)
        collect (*parent, found);

    return found;
}

juce::Component* ReadingOrderTraverser::getDefaultComponent (juce::Component* parent)
{
    // The whole list is built only to take its first entry; an empty list gives nullptr.
    const auto all = getAllComponents (parent);
    return all.empty() ? nullptr : all.front();
}

juce::Component* ReadingOrderTraverser::getNextComponent (juce::Component* current)
{
    // Moves one stop forward; see step.
    return step (current, 1);
}

juce::Component* ReadingOrderTraverser::getPreviousComponent (juce::Component* current)
{
    // Moves one stop back; see step.
    return step (current, -1);
}

juce::Component* ReadingOrderTraverser::step (juce::Component* current, int delta)
{
    if (current == nullptr)
        return nullptr;

    // From the editor itself (it holds the focus between walks) Tab goes
    // into it, not on to whatever lies around it.
    auto* container = current->isKeyboardFocusContainer() ? current : current->findKeyboardFocusContainer();

    // With no focus-container ancestor, the whole window is walked.
    if (container == nullptr)
        container = current->getTopLevelComponent();

    // The list is rebuilt on each key press, so controls hidden or disabled since the last step
    // are skipped at once.
    const auto all = getAllComponents (container);

    if (all.empty())
        return nullptr;

    const auto it = std::find (all.begin(), all.end(), current);

    // From the container itself (nothing inside focused yet), Tab starts at
    // the first control and Shift+Tab at the last; the ends wrap around.
    if (it == all.end())
        return delta > 0 ? all.front() : all.back();

    // Worked wraparound with 5 stops: from index 0 with delta -1, index is -1; -1 % 5 is -1 in
    // C++, and (-1 + 5) % 5 gives 4, the last stop. From index 4 with +1, 5 % 5 gives 0.
    const auto index = (std::ptrdiff_t) (it - all.begin()) + delta;
    const auto count = (std::ptrdiff_t) all.size();
    return all[(size_t) ((index % count + count) % count)];
}

//==============================================================================
FocusRing::FocusRing()
{
    // The ring covers the editor but passes every click through to the controls beneath, and stays
    // out of the accessibility tree.
    setInterceptsMouseClicks (false, false);
    setAccessible (false);
    // Registered for the ring's whole lifetime; the destructor unregisters it so the desktop never
    // calls a destroyed listener.
    juce::Desktop::getInstance().addFocusChangeListener (this);
}

FocusRing::~FocusRing()
{
    juce::Desktop::getInstance().removeFocusChangeListener (this);
}

void FocusRing::globalFocusChanged (juce::Component* focused)
{
    // The ring's parent is the editor it lies over; only focus inside that editor gets a ring.
    auto* editor = getParentComponent();

    // The editor itself holds the focus between Tab walks: no ring then.
    target = editor != nullptr && focused != nullptr && focused != editor && editor->isParentOf (focused) ? focused : nullptr;
    // Raises the ring above siblings added after it, without taking focus, so the outline is drawn
    // over them.
    toFront (false);
    repaint();
}

void FocusRing::setKeyboardInUse (bool inUse)
{
    // Repaints only on a real change.
    if (inUse != keyboardInUse)
    {
        keyboardInUse = inUse;
        repaint();
    }
}

void FocusRing::paint (juce::Graphics& g)
{
    // The SafePointer reads as null once the target component is deleted.
    auto* focused = target.getComponent();

    // isShowing is false when the target or any ancestor is hidden, for example a page that has
    // just been swapped out.
    if (! keyboardInUse || focused == nullptr || ! focused->isShowing())
        return;

    // The target's bounds are mapped into the ring's own coordinates and grown by 2 px on each
    // side, so the 2 px stroke lies around the control rather than over its edge.
    const auto area = getLocalArea (focused, focused->getLocalBounds().toFloat()).expanded (2.0f);
    g.setColour (juce::Colour (ringArgb));
    g.drawRoundedRectangle (area, 4.0f, 2.0f);
}
