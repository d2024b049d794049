#pragma once

#include <juce_core/juce_core.h>

#include <memory>

class EditorRequests;

// Where the engine finds the open editor from any thread. JUCE's own
// active-editor lookup takes a lock that is held while an editor is built,
// and building one adds parameter listeners, so asking for it from inside a
// parameter's listener call could deadlock against a window that opens.
// This link's lock is a leaf: nothing else is ever taken while it is held.
// Shared by the processor and the editor, so either may go first.
class EditorLink
{
public:
    EditorRequests* get() const noexcept
    {
        const juce::SpinLock::ScopedLockType sl (lock);
        return editor;
    }

    void set (EditorRequests* newEditor) noexcept
    {
        const juce::SpinLock::ScopedLockType sl (lock);
        editor = newEditor;
    }

private:
    mutable juce::SpinLock lock;
    EditorRequests* editor = nullptr;
};

// What the engine may ask of the editor. The editor implements it; the
// processor posts each request to the message thread and calls it there
// only if the editor still exists. Engine code never sees the editor class.
// The editor is published on the link for its whole life (editors are built
// and destroyed on the message thread, where the requests run).
class EditorRequests
{
public:
    explicit EditorRequests (std::shared_ptr<EditorLink> linkToPublishOn)
        : link (std::move (linkToPublishOn))
    {
        link->set (this);
    }

    virtual ~EditorRequests() { withdraw(); }

    virtual void updateFileName() = 0;       // the sound name with its "*" mark
    virtual void refreshFileList() = 0;      // the file list, then the name
    virtual void lockTempoToHost() = 0;      // show that the tempo follows the host
    virtual void updateVolumeControl() = 0;  // after "Autoset Gain" changed
    virtual void applySizeFactor (float factor) = 0;   // the window follows the size factor

protected:
    // An editor calls this first in its destructor, so no request reaches
    // its half-destroyed parts.
    void withdraw() noexcept
    {
        if (link->get() == this)
            link->set (nullptr);
    }

private:
    std::shared_ptr<EditorLink> link;

    JUCE_DECLARE_NON_COPYABLE (EditorRequests)
};
