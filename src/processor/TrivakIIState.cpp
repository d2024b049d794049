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

#include <cmath>
#include <cstdlib>
#include <set>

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

    // A stored value must be a plain finite number; anything else would feed
    // NaN or garbage into the voices.
    bool isFiniteNumber (const juce::String& text)
    {
        const auto trimmed = text.trim();

        if (trimmed.isEmpty())
            return false;

        const auto utf8 = trimmed.toStdString();
        char* end = nullptr;
        const auto value = std::strtod (utf8.c_str(), &end);
        return end == utf8.c_str() + utf8.size() && std::isfinite (value);
    }

    // Drops the parameter entries whose value is not a finite number, so
    // that those parameters keep their current values like missing ones.
    void removeUnusableValues (juce::XmlElement& root)
    {
        for (auto* child = root.getFirstChildElement(); child != nullptr;)
        {
            auto* next = child->getNextElement();

            if (child->hasTagName ("PARAM") && child->hasAttribute ("value")
                && ! isFiniteNumber (child->getStringAttribute ("value")))
                root.removeChildElement (child, true);

            child = next;
        }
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
        {
            removeUnusableValues (*xml);
            keepValuesOfMissingParameters (*xml);
            valueTreeState->replaceState (juce::ValueTree::fromXml (*xml));
        }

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

void TrivakII::showWarning (const juce::String& title, const juce::String& message)
{
    juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::WarningIcon, title, message);
}

void TrivakII::loadSound()
{
    juce::FileChooser chooser ("Load a sound", juce::File(), "*.xsnd", true);

    if (chooser.browseForFileToOpen())
        loadSound (chooser.getResult());
}

void TrivakII::loadSound (const juce::File& file)
{
    juce::MemoryBlock content;

    if (! file.existsAsFile() || ! file.loadFileAsData (content))
    {
        showWarning (TRANS ("Error whilst loading"), TRANS ("Couldn't read from the specified file!"));
        return;
    }

    {
        const juce::ScopedLock sl (stateLock);
        readState (content.getData(), content.getSize(), false);
        currentFile = file.getFullPathName();
        scanSoundFolder();
    }

    requestEditor (EditorRequest::refreshFileList);
}

void TrivakII::saveSound()
{
    if (getCurrentFile().isEmpty())
    {
        saveSoundAs();
        return;
    }

    // Held to the end: a program change on the audio thread may not swap
    // the sound or its file while they are written.
    const juce::ScopedLock sl (stateLock);

    if (currentFile.isEmpty())
        return;

    auto& g = *synthGroup;

    if (g.autosetGain->get())
        setQuietly (*g.autosetGain, 0.0f);

    // Sound files always store size 1.0; the editor keeps its own.
    const auto sizeFactor = normalisedValue (*g.guiSizeFactor);
    g.guiSizeFactor->setValueNotifyingHost (g.guiSizeFactor->convertTo0to1 (1.0f));

    juce::MemoryBlock block;
    writeState (block, false);
    modified = false;
    requestEditor (EditorRequest::updateFileName);

    // Written beside the target and swapped in only once complete, so a
    // failure can never leave a half-written or destroyed sound behind.
    const juce::File target (currentFile);
    juce::TemporaryFile temporary (target, juce::TemporaryFile::useHiddenFile);
    const auto saved = ! target.isDirectory()
                       && temporary.getFile().replaceWithData (block.getData(), block.getSize())
                       && temporary.overwriteTargetFileWithTemporary();

    if (! saved)
    {
        // Nothing was saved, so the sound still differs from its file.
        modified = true;
        requestEditor (EditorRequest::updateFileName);
        showWarning (TRANS ("Error whilst saving"), TRANS ("Couldn't write to the specified file!"));
    }

    g.guiSizeFactor->setValueNotifyingHost (sizeFactor);
}

void TrivakII::saveSoundAs()
{
    juce::FileChooser chooser ("Save sound", juce::File(), "*.xsnd", true);

    if (chooser.browseForFileToSave (true))
        saveSoundAs (chooser.getResult());
}

void TrivakII::saveSoundAs (const juce::File& file)
{
    {
        // The audio thread reads the current file for program changes.
        const juce::ScopedLock sl (stateLock);
        currentFile = file.getFullPathName();
    }

    saveSound();
    scanSoundFolder();
    requestEditor (EditorRequest::refreshFileList);
}

void TrivakII::initSound()
{
    {
        const juce::ScopedLock sl (stateLock);
        resetAllLinks();
        synth->allNotesOff (0, false);   // the sounding notes fade out over 2 ms
        currentFile = {};

        for (auto* parameter : getParameters())
            setQuietly (*parameter, parameter->getDefaultValue());

        modified = false;
        requestEditor (EditorRequest::updateFileName);
        scanSoundFolder();
    }

    requestEditor (EditorRequest::refreshFileList);
}

void TrivakII::initVoice (int layer)
{
    if (! juce::isPositiveAndBelow (layer, 4))
        return;

    const juce::ScopedLock sl (stateLock);
    resetLayerLinks (layer);

    const auto digit = juce::String (layer);

    for (auto* parameter : getParameters())
    {
        const auto name = parameter->getName (1024);

        for (const auto* module : { "PITCH", "VCO", "TVF", "TVA" })
        {
            if (name.startsWith (module + digit))
            {
                setQuietly (*parameter, parameter->getDefaultValue());
                break;
            }
        }
    }
}

void TrivakII::keepValuesOfMissingParameters (juce::XmlElement& root) const
{
    // The value-tree state would give a parameter without an entry its
    // default; a sound that does not mention a setting leaves it as it is.
    std::set<juce::String> present;

    for (auto* child : root.getChildWithTagNameIterator ("PARAM"))
        present.insert (child->getStringAttribute ("id"));

    for (auto* parameter : getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);

        if (ranged == nullptr || present.count (ranged->getParameterID()) != 0)
            continue;

        auto* entry = root.createNewChildElement ("PARAM");
        entry->setAttribute ("id", ranged->getParameterID());
        entry->setAttribute ("value", (double) ranged->convertFrom0to1 (ranged->getValue()));
    }
}

void TrivakII::scanSoundFolder()
{
    // The program list is read by program changes on the audio thread.
    const juce::ScopedLock sl (stateLock);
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

    {
        const juce::ScopedLock ll (linkLock);

        for (auto& group : linkGroups)
            group.clear();
    }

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
