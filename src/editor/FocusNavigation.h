#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

// Tab and Shift+Tab order of the editor: the controls in reading order,
// container by container. Siblings with an explicit focus order come first,
// in that order; the others go in rows, each row left to right. A row starts
// with the topmost sibling not yet placed and takes every sibling whose top
// lies above that one's bottom. A container is entered where it stands in
// its parent's order, so the panels of a page are read one after the other;
// a slider is one stop (its text box is left to the mouse).
class ReadingOrderTraverser : public juce::ComponentTraverser
{
public:
    juce::Component* getDefaultComponent (juce::Component* parent) override;
    juce::Component* getNextComponent (juce::Component* current) override;
    juce::Component* getPreviousComponent (juce::Component* current) override;
    std::vector<juce::Component*> getAllComponents (juce::Component* parent) override;

private:
    juce::Component* step (juce::Component* current, int delta);
};

// Draws the ring around the control that has keyboard focus, for every kind
// of control alike, while the keyboard is in use: a key pressed shows it, a
// click hides it (focus that a click moves needs no ring). Lies over the
// whole editor and takes no clicks.
class FocusRing : public juce::Component,
                  private juce::FocusChangeListener
{
public:
    FocusRing();
    ~FocusRing() override;

    juce::Component* getTarget() const noexcept { return target.getComponent(); }

    void setKeyboardInUse (bool inUse);
    bool isRingShown() const noexcept { return keyboardInUse && target != nullptr; }

    void paint (juce::Graphics& g) override;

    static constexpr juce::uint32 ringArgb = 0xffffc34d;

private:
    void globalFocusChanged (juce::Component* focused) override;

    juce::Component::SafePointer<juce::Component> target;
    bool keyboardInUse = false;
};
