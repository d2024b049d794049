// The processor's state: the binary blob shared by host state and sound
// files, the program list of the current folder, and the link resets that
// go with loading a sound.

#include "TrivakII.h"
#include "parameters/PitchParameters.h"
#include "parameters/SingleParameterLinker.h"
#include "parameters/SynthParameters.h"
#include "parameters/TVAParameters.h"
#include "parameters/TVFParameters.h"
#include "parameters/VCOParameters.h"
#include "synth/Synth.h"

namespace
{
    using Parameter = juce::AudioProcessorParameter;

    void setQuietly (Parameter& parameter, float normalisedValue)
    {
        Trivak1Parameters::setQuietly (parameter, normalisedValue);
    }

    float normalisedValue (const Parameter& parameter)
    {
        return parameter.getValue();
    }
}

void TrivakII::getStateInformation (juce::MemoryBlock& destData)
{
    writeState (destData, true);
}

void TrivakII::setStateInformation (const void* data, int sizeInBytes)
{
    readState (data, (size_t) juce::jmax (0, sizeInBytes), true);
}

void TrivakII::writeState (juce::MemoryBlock& destination, bool withPath)
{
    const juce::ScopedLock sl (stateLock);

    auto xml = valueTreeState->copyState().createXml();

    if (xml == nullptr)
        return;

    juce::XmlElement* lastFile = nullptr;

    for (auto* child : xml->getChildIterator())
        if (child->getTagName().equalsIgnoreCase ("LastFile"))
            lastFile = child;

    if (withPath)
    {
        if (lastFile == nullptr)
            lastFile = xml->createNewChildElement ("LastFile");

        lastFile->setAttribute ("path", currentFile);
    }
    else if (lastFile != nullptr)
    {
        xml->removeChildElement (lastFile, true);
    }

    destination.reset();
    copyXmlToBinary (*xml, destination);
}

void TrivakII::readState (const void* data, size_t sizeInBytes, bool takePath)
{
    const juce::ScopedLock sl (stateLock);

    resetAllLinks();

    const auto xml = sizeInBytes > 8 && sizeInBytes < (size_t) std::numeric_limits<int>::max()
                         ? getXmlFromBinary (data, (int) sizeInBytes)
                         : nullptr;

    synth->allNotesOff (0, false);

    const auto tempoBefore = normalisedValue (*synthGroup->tempoBpm);
    const auto metronomeBefore = normalisedValue (*synthGroup->metronomOn);
    auto pathTaken = false;

    if (xml != nullptr)
    {
        if (xml->getTagName().equalsIgnoreCase (valueTreeState->state.getType().toString()))
            valueTreeState->replaceState (juce::ValueTree::fromXml (*xml));

        if (takePath)
        {
            if (auto* lastFile = xml->getChildByName ("LastFile"))
            {
                const auto path = lastFile->getStringAttribute ("path");

                if (path.isNotEmpty())
                {
                    currentFile = juce::File::getCurrentWorkingDirectory().getChildFile (path).getFullPathName();
                    pathTaken = true;
                    scanSoundFolder();
                }
            }
        }
    }

    synthGroup->updateActivity();

    if (synthGroup->autosetGain->get())
        setQuietly (*synthGroup->autosetGain, 0.0f);

    synthGroup->depth->setValueNotifyingHost (synthGroup->depth->convertTo0to1 (1.0f));

    if (! pathTaken)
    {
        synthGroup->tempoBpm->setValueNotifyingHost (tempoBefore);
        synthGroup->metronomOn->setValueNotifyingHost (metronomeBefore);
    }

    modified = false;
    requestEditor (EditorRequest::updateFileName);
}

void TrivakII::scanSoundFolder()
{
    fileList.clear();

    if (currentFile.isNotEmpty())
    {
        const juce::File current (currentFile);
        juce::StringArray paths;

        for (const auto& entry : juce::RangedDirectoryIterator (current.getParentDirectory(), false, "*", juce::File::findFiles))
            if (entry.getFile().getFileExtension().equalsIgnoreCase (".xsnd"))
                paths.add (entry.getFile().getFullPathName());

        paths.sort (true);
        fileList = paths;

        currentProgram = -1;

        for (int i = 0; i < fileList.size(); ++i)
            if (fileList[i].equalsIgnoreCase (currentFile))
                currentProgram = i;
    }
    else
    {
        currentProgram = 0;
    }

    requestEditor (EditorRequest::refreshFileList);
}

void TrivakII::resetAllLinks()
{
    const juce::ScopedLock sl (stateLock);

    for (auto& group : linkGroups)
        group.clear();

    for (int layer = 0; layer < 4; ++layer)
        resetLayerLinks (layer);
}

void TrivakII::resetLayerLinks (int layer)
{
    const juce::ScopedLock sl (stateLock);

    if (! juce::isPositiveAndBelow (layer, (int) pitchGroups.size()))
        return;

    const auto l = (size_t) layer;
    auto& pitch = *pitchGroups[l];
    auto& vco = *vcoGroups[l];
    auto& tvf = *tvfGroups[l];
    auto& tva = *tvaGroups[l];

    for (auto* selector : { pitch.linkGroup, pitch.modLinkGroup, pitch.adsrLinkGroup, pitch.lfoLinkGroup, pitch.modLfoLinkGroup,
                            vco.linkGroup, vco.lfoLinkGroup, vco.modLfoLinkGroup,
                            tvf.linkGroup, tvf.modLinkGroup, tvf.adsrLinkGroup, tvf.lfoLinkGroup, tvf.modLfoLinkGroup,
                            tva.linkGroup, tva.modLinkGroup, tva.adsrLinkGroup, tva.lfoLinkGroup, tva.modLfoLinkGroup })
        setQuietly (*selector, 0.0f);
}
