#pragma once

#include "processor/EditorRequests.h"
#include "processor/TrivakII.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

namespace testing_support
{
    // Lets posted closures run: the editor requests are asynchronous.
    inline void pumpMessages (int milliseconds = 20)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
    }

    // An editor that counts the requests the engine posts to it.
    class RecordingEditor : public juce::AudioProcessorEditor, public EditorRequests
    {
    public:
        explicit RecordingEditor (TrivakII& p) : juce::AudioProcessorEditor (p), EditorRequests (p.editorLink) { setSize (100, 100); }
        ~RecordingEditor() override { withdraw(); }

        void updateFileName() override { ++fileNameUpdates; }
        void refreshFileList() override { ++fileListRefreshes; }
        void lockTempoToHost() override { ++tempoLocks; }
        void updateVolumeControl() override { ++volumeUpdates; }
        void applySizeFactor (float newScale) override { lastScale = newScale; }

        int fileNameUpdates = 0, fileListRefreshes = 0, tempoLocks = 0, volumeUpdates = 0;
        float lastScale = 0.0f;
    };

    // The real processor, with the recording editor in place of the real one.
    class ProcessorWithRecordingEditor : public TrivakII
    {
    public:
        juce::AudioProcessorEditor* createEditor() override { return new RecordingEditor (*this); }

        RecordingEditor& editor()
        {
            return *dynamic_cast<RecordingEditor*> (createEditorIfNeeded());
        }

        ~ProcessorWithRecordingEditor() override
        {
            delete getActiveEditor();   // its destructor tells the processor
        }
    };

    // Sets a parameter by ID to a value in its own range, as a host would.
    inline void setParameter (TrivakII& processor, const juce::String& id, float value)
    {
        auto* parameter = processor.valueTreeState->getParameter (id);
        ASSERT_NE (parameter, nullptr) << id;
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }

    inline float parameterValue (TrivakII& processor, const juce::String& id)
    {
        auto* parameter = processor.valueTreeState->getParameter (id);
        return parameter == nullptr ? std::numeric_limits<float>::quiet_NaN()
                                    : parameter->convertFrom0to1 (parameter->getValue());
    }
}
