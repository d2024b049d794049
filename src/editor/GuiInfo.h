#pragma once

#include "EditorControls.h"
#include "TrivakLookNFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

// The help screen over the page area: the signal-flow chart on the left,
// short explanations of link groups, copy / paste, volume autoset, the
// metronome and the controls on the right, and a button that hides it.
class GuiInfo : public juce::Component,
                public juce::Button::Listener
{
public:
    GuiInfo();
    ~GuiInfo() override;

    juce::Label& getVersionLabel() noexcept { return version; }
    juce::Button& getCloseButton() noexcept { return close; }

    void paint (juce::Graphics& g) override;
    void resized() override {}
    void buttonClicked (juce::Button* button) override;

private:
    std::unique_ptr<TrivakLookNFeel> look;
    EditorControls::PictureButton close { "close" };
    juce::Label version { "version" };
    std::vector<std::unique_ptr<juce::Label>> texts;
    juce::Label credits { "credits" };
    DensityImage diagram;
    DensityImage emblem;
    DensityImage copyIcon, pasteIcon, groupIcon, toggleIcon, knobIcon;
    DensityImage wordmark;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GuiInfo)
};
