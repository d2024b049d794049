#include "TrivakIIAudioProcessorEditor.h"

#include "EditorLayout.h"
#include "GuiModVoice.h"
#include "GuiVoice.h"
#include "parameters/PitchParameters.h"
#include "parameters/SynthParameters.h"
#include "parameters/TVAParameters.h"
#include "parameters/TVFParameters.h"
#include "parameters/VCOParameters.h"
#include "processor/TrivakII.h"

#include <cmath>

namespace
{
    juce::Point<int> sizeOfFactor (double factor)
    {
        return { (int) (factor * EditorLayout::BASE_WIDTH), (int) (factor * EditorLayout::BASE_HEIGHT) };
    }
}

TrivakIIAudioProcessorEditor::TrivakIIAudioProcessorEditor (TrivakII& p)
    : juce::AudioProcessorEditor (p), EditorRequests (p.editorLink), trivak (p)
{
    juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
    setLookAndFeel (&lookAndFeel);

    mainPanel = std::make_unique<GuiMain>();
    mainPanel->setBounds (0, 0, EditorLayout::BASE_WIDTH, EditorLayout::BASE_HEIGHT);

    for (size_t v = 0; v < GuiMain::numVoices; ++v)
    {
        auto& pitch = *trivak.pitchGroups[v];
        auto& oscillator = *trivak.vcoGroups[v];
        auto& filter = *trivak.tvfGroups[v];
        auto& amplifier = *trivak.tvaGroups[v];
        mainPanel->getVoicePage ((int) v).attachParameters (pitch, oscillator, filter, amplifier, mainPanel.get());
        mainPanel->getModulationPage ((int) v).attachParameters (pitch, oscillator, filter, amplifier, *trivak.synthGroup, mainPanel.get());
    }

    mainPanel->attachParameters (*trivak.synthGroup);

    getConstrainer()->setFixedAspectRatio ((double) EditorLayout::BASE_WIDTH / EditorLayout::BASE_HEIGHT);

    const auto size = sizeOfFactor ((double) trivak.synthGroup->guiSizeFactor->get());
    setSize (size.x, size.y);

    setResizable (true, true);
    setResizeLimits (EditorLayout::minimumWidth, EditorLayout::minimumHeight, EditorLayout::maximumWidth, EditorLayout::maximumHeight);

    addAndMakeVisible (*mainPanel);
}

TrivakIIAudioProcessorEditor::~TrivakIIAudioProcessorEditor()
{
    withdraw();
    setLookAndFeel (nullptr);

    // The panels use the default look while they go; it must still exist.
    mainPanel.reset();

    if (&juce::LookAndFeel::getDefaultLookAndFeel() == &lookAndFeel)
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
}

void TrivakIIAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId));
}

void TrivakIIAudioProcessorEditor::resized()
{
    if (mainPanel == nullptr)
        return;

    const auto factor = (float) getWidth() / (float) EditorLayout::BASE_WIDTH;
    mainPanel->setTransform (juce::AffineTransform::scale (factor));

    auto* sizeFactor = trivak.synthGroup->guiSizeFactor;

    if (sizeFactor->get() != factor)
        *sizeFactor = factor;
}

void TrivakIIAudioProcessorEditor::setScaleFactor (float newScale)
{
    const auto factor = juce::jlimit ((double) EditorLayout::minimumSizeFactor, (double) EditorLayout::maximumSizeFactor, (double) newScale);
    const auto size = sizeOfFactor (factor);

    if (std::abs (size.x - getWidth()) <= 1)
        return;

    setSize (size.x, size.y);
}

void TrivakIIAudioProcessorEditor::updateFileName()      { mainPanel->updateFileName(); }
void TrivakIIAudioProcessorEditor::refreshFileList()     { mainPanel->refreshFileList(); }
void TrivakIIAudioProcessorEditor::lockTempoToHost()     { mainPanel->lockTempoToHost(); }
void TrivakIIAudioProcessorEditor::updateVolumeControl() { mainPanel->updateVolumeControl(); }
void TrivakIIAudioProcessorEditor::applySizeFactor (float factor) { setScaleFactor (factor); }
