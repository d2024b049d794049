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

    // The host hears only of real changes: a repeated value would reach a
    // host's wrapper as an edit and could be handed back to us later.
    void setNotifyingHostIfChanged (Parameter& parameter, float normalised)
    {
        if (parameter.getValue() != normalised)
            parameter.setValueNotifyingHost (normalised);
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
    // No lock that rendering takes: the parameters are read from their
    // atomic values (through the value-tree state's own lock) and the file
    // name is copied under a pointer-swap's lock.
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

        lastFile->setAttribute ("path", getCurrentFile());
    }
    else if (lastFile != nullptr)
    {
        xml->removeChildElement (lastFile, true);
    }

    destination.reset();
    copyXmlToBinary (*xml, destination);
}

TrivakII::PreparedState TrivakII::prepareState (const void* data, size_t sizeInBytes) const
{
    PreparedState prepared;
    prepared.values.assign ((size_t) getParameters().size(), std::numeric_limits<float>::quiet_NaN());

    auto xml = sizeInBytes > 8 && sizeInBytes < (size_t) std::numeric_limits<int>::max()
                   ? getXmlFromBinary (data, (int) sizeInBytes)
                   : nullptr;

    if (xml == nullptr)
        return prepared;

    if (auto* lastFile = xml->getChildByName ("LastFile"))
        prepared.lastFilePath = lastFile->getStringAttribute ("path");

    prepared.isSound = xml->getTagName().equalsIgnoreCase (valueTreeState->state.getType().toString());

    if (prepared.isSound)
    {
        removeUnusableValues (*xml);

        for (auto* child : xml->getChildWithTagNameIterator ("PARAM"))
            if (auto* parameter = valueTreeState->getParameter (child->getStringAttribute ("id")))
                prepared.values[(size_t) parameter->getParameterIndex()]
                    = parameter->convertTo0to1 ((float) child->getDoubleAttribute ("value"));
    }

    prepared.xml = std::move (xml);
    return prepared;
}

void TrivakII::readState (const void* data, size_t sizeInBytes, bool takePath)
{
    // Parsed before any lock is taken: nothing waits while the text is read.
    const auto prepared = prepareState (data, sizeInBytes);

    // The engine takes the values at a block boundary, where audio runs;
    // the value tree, the listeners, the links and the file follow here.
    const juce::ScopedLock sl (stateLock);
    const auto engineHasIt = handToAudioThread (prepared, takePath);
    applyState (prepared, takePath, engineHasIt);
}

void TrivakII::applyState (const PreparedState& prepared, bool takePath, bool engineHasIt)
{
    const juce::ScopedLock sl (stateLock);

    resetAllLinks();

    if (! engineHasIt)
        stopSoundingNotes();

    const auto tempoBefore = normalisedValue (*synthGroup->tempoBpm);
    const auto metronomeBefore = normalisedValue (*synthGroup->metronomOn);
    auto hostStateRestored = false;

    if (prepared.isSound)
    {
        auto xml = std::make_unique<juce::XmlElement> (*prepared.xml);   // unusable values already removed
        keepValuesOfMissingParameters (*xml, prepared.values);

        // Every parameter gets exactly its stored value; the selectors
        // among them rebuild the links without copying values around. When
        // the audio thread has applied the values already, the voices are
        // left alone.
        const SingleParameterLinker::ScopedRestore restoring;
        const juce::ScopedValueSetter<bool> engineCurrent (engineAlreadyCurrent, engineHasIt);
        valueTreeState->replaceState (juce::ValueTree::fromXml (*xml));

        // The value-tree state leaves a parameter alone when its plain
        // value already matches, so a switch a host had set to a raw 0.3
        // would still read 0.3, not the stored 0: set those exactly.
        const auto& parameters = getParameters();

        for (size_t i = 0; i < prepared.values.size() && i < (size_t) parameters.size(); ++i)
            if (! std::isnan (prepared.values[i]))
                setNotifyingHostIfChanged (*parameters[(int) i], prepared.values[i]);

        hostStateRestored = takePath;
    }

    if (takePath && prepared.lastFilePath.isNotEmpty())
    {
        {
            const juce::ScopedLock pl (programLock);
            currentFile = juce::File::getCurrentWorkingDirectory().getChildFile (prepared.lastFilePath).getFullPathName();
        }

        scanSoundFolder();
    }

    synthGroup->updateActivity();

    if (synthGroup->autosetGain->get())
        setQuietly (*synthGroup->autosetGain, 0.0f);

    setNotifyingHostIfChanged (*synthGroup->depth, synthGroup->depth->convertTo0to1 (1.0f));

    // A sound never changes the tempo or the metronome; a host's session
    // brings back its own, whether or not a sound file was loaded in it.
    if (! hostStateRestored)
    {
        setNotifyingHostIfChanged (*synthGroup->tempoBpm, tempoBefore);
        setNotifyingHostIfChanged (*synthGroup->metronomOn, metronomeBefore);
    }

    keepTempoOfHost();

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

    // A file that holds no sound changes nothing: it must not become the
    // current file, or the next save would write the old sound over it.
    const auto prepared = prepareState (content.getData(), content.getSize());

    if (! prepared.isSound)
    {
        showWarning (TRANS ("Error whilst loading"), TRANS ("Couldn't read from the specified file!"));
        return;
    }

    {
        const juce::ScopedLock sl (stateLock);
        const auto engineHasIt = handToAudioThread (prepared, false);
        applyState (prepared, false, engineHasIt);

        {
            const juce::ScopedLock pl (programLock);
            currentFile = file.getFullPathName();
        }

        scanSoundFolder();
    }

    requestEditor (EditorRequest::refreshFileList);
}

void TrivakII::saveSound()
{
    const auto path = getCurrentFile();

    if (path.isEmpty())
    {
        saveSoundAs();
        return;
    }

    // One state change at a time among the threads that make them. The
    // audio thread never takes this lock, so the disk write below keeps no
    // block waiting.
    const juce::ScopedLock sl (stateLock);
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
    const juce::File target (path);
    juce::TemporaryFile temporary (target, juce::TemporaryFile::useHiddenFile);
    const auto saved = ! target.isDirectory()
                       && temporary.getFile().replaceWithData (block.getData(), block.getSize())
                       && temporary.overwriteTargetFileWithTemporary();

    if (saved)
    {
        // A program change back to this sound must bring what was just
        // saved, not what the folder held when it was read. The entry it
        // replaces is freed after the lock is given back.
        auto prepared = prepareState (block.getData(), block.getSize());
        const juce::ScopedLock pl (programLock);
        const auto index = fileList.indexOf (path, true);

        if (index >= 0 && index < juce::jmin ((int) programSounds.size(), maxPreparedPrograms))
            std::swap (programSounds[(size_t) index], prepared);
    }
    else
    {
        // Nothing was saved, so the sound still differs from its file.
        modified = true;
        requestEditor (EditorRequest::updateFileName);
        showWarning (TRANS ("Error whilst saving"), TRANS ("Couldn't write to the specified file!"));
    }

    g.guiSizeFactor->setValueNotifyingHost (sizeFactor);
}

juce::File TrivakII::withSoundExtension (const juce::File& file)
{
    // Only ".xsnd" files are listed and loaded: a name typed without it
    // would make the sound invisible.
    return file.getFileExtension().equalsIgnoreCase (".xsnd") ? file : file.getSiblingFile (file.getFileName() + ".xsnd");
}

bool TrivakII::confirmOverwrite (const juce::File& file)
{
    return juce::AlertWindow::showOkCancelBox (juce::MessageBoxIconType::QuestionIcon, TRANS ("Save sound"),
                                               TRANS ("A file named \"FILE\" already exists. Do you want to replace it?")
                                                   .replace ("FILE", file.getFileName()),
                                               TRANS ("Replace"), TRANS ("Cancel"), nullptr, nullptr);
}

void TrivakII::saveSoundAs()
{
    juce::FileChooser chooser ("Save sound", juce::File(), "*.xsnd", true);

    if (! chooser.browseForFileToSave (true))
        return;

    // The dialog asked about the name as typed; a name that gains the
    // extension may meet another file, which is asked about here.
    const auto chosen = chooser.getResult();
    const auto target = withSoundExtension (chosen);

    if (target != chosen && target.exists() && ! confirmOverwrite (target))
        return;

    saveSoundAs (target);
}

void TrivakII::saveSoundAs (const juce::File& file)
{
    {
        // The audio thread reads the current file for program changes.
        const juce::ScopedLock pl (programLock);
        currentFile = withSoundExtension (file).getFullPathName();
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
        stopSoundingNotes();

        {
            const juce::ScopedLock pl (programLock);
            currentFile = {};
        }

        for (auto* parameter : getParameters())
            setQuietly (*parameter, parameter->getDefaultValue());

        keepTempoOfHost();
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

void TrivakII::keepValuesOfMissingParameters (juce::XmlElement& root, const std::vector<float>& stored) const
{
    // The value-tree state would give a parameter without an entry its
    // default; a sound that does not mention a setting leaves it as it is.
    for (auto* parameter : getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);

        if (ranged == nullptr || ! std::isnan (stored[(size_t) parameter->getParameterIndex()]))
            continue;

        auto* entry = root.createNewChildElement ("PARAM");
        entry->setAttribute ("id", ranged->getParameterID());
        entry->setAttribute ("value", (double) ranged->convertFrom0to1 (ranged->getValue()));
    }
}

void TrivakII::scanSoundFolder()
{
    // Every sound of the folder is read and checked here, off the audio
    // thread, so that a program change only has to apply prepared values.
    const auto current = getCurrentFile();
    juce::StringArray paths;
    std::vector<PreparedState> sounds;
    auto program = 0;

    if (current.isNotEmpty())
    {
        for (const auto& entry : juce::RangedDirectoryIterator (juce::File (current).getParentDirectory(), false, "*", juce::File::findFiles))
            if (entry.getFile().getFileExtension().equalsIgnoreCase (".xsnd"))
                paths.add (entry.getFile().getFullPathName());

        paths.sort (true);
        program = -1;

        for (int i = 0; i < paths.size(); ++i)
        {
            if (paths[i].equalsIgnoreCase (current))
                program = i;

            juce::MemoryBlock content;
            sounds.push_back (i < maxPreparedPrograms && juce::File (paths[i]).loadFileAsData (content)
                                  ? prepareState (content.getData(), content.getSize())
                                  : PreparedState());
        }
    }

    {
        // A swap, so the audio thread never waits for more than that.
        const juce::ScopedLock pl (programLock);
        fileList.swapWith (paths);
        programSounds.swap (sounds);
        currentProgram = program;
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
