#pragma once

#include "ParameterAttachments.h"
#include "TrivakLookNFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>
#include <vector>

class TrivakII;
class SynthParameters;
class GuiVoice;
class GuiModVoice;
class GuiEffects;
class GUISettings;
class GuiInfo;

// The main panel, in design pixels (1280 x 816, shown as 1275 x 800): the
// header with the sound-file commands, the voice levels and mutes, the output
// volume and the size buttons; the page area showing one of the eight voice
// and modulation pages; the side area showing the effects or the settings
// page; and the info panel over the page area when asked for.
class GuiMain : public juce::Component,
                public juce::ComboBox::Listener,
                public juce::Button::Listener
{
public:
    GuiMain();
    ~GuiMain() override;

    void attachParameters (SynthParameters& globalGroup);

    // Page index 2 * voice + (modulation ? 1 : 0); showing the page already
    // shown does nothing.
    void showPage (int voice, bool modulation);
    void showEffects();
    void showSettings();

    void refreshFileList();
    void updateFileName();
    void updateVolumeControl();
    void lockTempoToHost();

    static constexpr int numVoices = 4;

    GuiVoice& getVoicePage (int voice) const { return *voicePages[(size_t) voice]; }
    GuiModVoice& getModulationPage (int voice) const { return *modulationPages[(size_t) voice]; }
    juce::Component* getPage (int index) const;
    juce::Component* getCurrentPage() const { return currentPage.getComponent(); }
    GuiEffects& getEffectsPage() const { return *effectsPage; }
    GUISettings& getSettingsPage() const { return *settingsPage; }
    GuiInfo& getInfoPanel() const { return *info; }
    juce::Component& getPageArea() noexcept { return pageArea; }
    juce::Component& getSideArea() noexcept { return sideArea; }
    TrivakII* getProcessor() const noexcept { return processor; }

    // A header control by component name (the header rows of the layout).
    juce::Component* findHeaderControl (const juce::String& name) const;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void buttonClicked (juce::Button* button) override;
    void comboBoxChanged (juce::ComboBox* box) override;

private:
    void changeSizeFactor (double step);

    TrivakII* processor = nullptr;
    SynthParameters* globalParameters = nullptr;
    std::unique_ptr<ParameterAttachments> attachments;
    std::unique_ptr<TrivakLookNFeel> panelLook;

    std::array<std::unique_ptr<GuiVoice>, numVoices> voicePages;
    std::array<std::unique_ptr<GuiModVoice>, numVoices> modulationPages;
    juce::Component::SafePointer<juce::Component> currentPage;
    std::unique_ptr<GuiEffects> effectsPage;
    std::unique_ptr<GUISettings> settingsPage;

    juce::Component pageArea { "tabComponent" };
    std::vector<std::unique_ptr<juce::Component>> headerControls;   // one per header row
    juce::Component sideArea { "sideTabView" };
    std::unique_ptr<GuiInfo> info;
    DensityImage headerImage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GuiMain)
};

// Answers the "Init sound" question: "Ok" (result 1) resets the sound.
class InitSoundCbk : public juce::ModalComponentManager::Callback
{
public:
    InitSoundCbk (GuiMain& mainPanel, TrivakII& processor);
    void modalStateFinished (int result) override;

private:
    juce::Component::SafePointer<GuiMain> mainPanel;
    TrivakII& processor;
};
