#include "EditHistory.h"

#include "parameters/SynthParameters.h"
#include "parameters/Trivak1Parameters.h"
#include "processor/TrivakII.h"

namespace
{
    std::vector<float> valuesOf (TrivakII& processor)
    {
        std::vector<float> values;
        values.reserve ((size_t) processor.getParameters().size());

        for (auto* parameter : processor.getParameters())
            values.push_back (parameter->getValue());

        return values;
    }

    bool isLinkSelector (const juce::AudioProcessorParameter& parameter)
    {
        const auto* ranged = dynamic_cast<const juce::RangedAudioParameter*> (&parameter);
        return ranged != nullptr && ranged->getParameterID().contains ("LinkGroup");
    }

    // One step: the parameters it changed, by index, with their normalised
    // values before and after.
    class ParameterStep : public juce::UndoableAction
    {
    public:
        struct Change
        {
            int index;
            float before, after;
        };

        ParameterStep (TrivakII& p, std::vector<Change> changesMade)
            : processor (p), changes (std::move (changesMade))
        {
        }

        bool perform() override
        {
            // The undo manager performs a step when it is added; the edit
            // itself has happened already.
            if (! done)
            {
                done = true;
                return true;
            }

            apply (false);
            return true;
        }

        bool undo() override
        {
            apply (true);
            return true;
        }

        int getSizeInUnits() override { return (int) changes.size(); }

    private:
        void apply (bool before)
        {
            const juce::ScopedLock sl (processor.stateLock);
            const auto& parameters = processor.getParameters();

            const auto set = [&] (const Change& c)
            {
                if (auto* parameter = parameters[c.index])
                    Trivak1Parameters::setQuietly (*parameter, before ? c.before : c.after);
            };

            for (const auto& c : changes)
                if (isLinkSelector (*parameters[c.index]))
                    set (c);

            for (const auto& c : changes)
                if (! isLinkSelector (*parameters[c.index]))
                    set (c);

            // A value set in a link group moves its partners; one of them may
            // be a parameter set earlier in this pass. Its own value wins.
            for (const auto& c : changes)
                if (parameters[c.index]->getValue() != (before ? c.before : c.after))
                    set (c);
        }

        TrivakII& processor;
        const std::vector<Change> changes;
        bool done = false;
    };

    // The voices' activity flags follow from their levels, mutes and
    // modulation depths, and are set again whenever those change: a step
    // leaves them to that.
    bool isDerived (TrivakII& processor, int index)
    {
        for (const auto* flag : processor.synthGroup->activity)
            if (flag != nullptr && flag->getParameterIndex() == index)
                return true;

        return false;
    }

    void addStep (TrivakII& processor, const std::vector<float>& before, const std::vector<float>& after)
    {
        std::vector<ParameterStep::Change> changes;

        for (size_t i = 0; i < before.size() && i < after.size(); ++i)
            if (before[i] != after[i] && ! isDerived (processor, (int) i))
                changes.push_back ({ (int) i, before[i], after[i] });

        if (changes.empty())
            return;

        processor.undoManager.beginNewTransaction();
        processor.undoManager.perform (new ParameterStep (processor, std::move (changes)));
        processor.undoManager.beginNewTransaction();
    }
}

//==============================================================================
EditHistory::EditHistory (TrivakII& p)
    : processor (p)
{
    for (auto* parameter : processor.getParameters())
        parameter->addListener (this);
}

EditHistory::~EditHistory()
{
    for (auto* parameter : processor.getParameters())
        parameter->removeListener (this);
}

void EditHistory::parameterGestureChanged (int, bool gestureIsStarting)
{
    // Gestures come from the editor, on the message thread; anything else
    // is a host's and stays out of the history.
    if (! juce::MessageManager::existsAndIsCurrentThread())
        return;

    if (gestureIsStarting)
    {
        // Overlapping gestures (both thumbs of a range slider) make one step.
        if (openGestures++ == 0)
            valuesBeforeGesture = valuesOf (processor);

        return;
    }

    if (openGestures == 0 || --openGestures > 0)
        return;

    addStep (processor, valuesBeforeGesture, valuesOf (processor));
}

//==============================================================================
void EditHistory::perform (TrivakII& processor, const std::function<void()>& command)
{
    const auto before = valuesOf (processor);
    command();
    addStep (processor, before, valuesOf (processor));
}

bool EditHistory::undo (TrivakII& processor)     { return processor.undoManager.undo(); }
bool EditHistory::redo (TrivakII& processor)     { return processor.undoManager.redo(); }
bool EditHistory::canUndo (TrivakII& processor)  { return processor.undoManager.canUndo(); }
bool EditHistory::canRedo (TrivakII& processor)  { return processor.undoManager.canRedo(); }
