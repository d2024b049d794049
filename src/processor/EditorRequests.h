#pragma once

// What the engine may ask of the editor. The editor implements it; the
// processor posts each request to the message thread and calls it there
// only if the editor still exists. Engine code never sees the editor class.
class EditorRequests
{
public:
    virtual ~EditorRequests() = default;

    virtual void updateFileName() = 0;       // the sound name with its "*" mark
    virtual void refreshFileList() = 0;      // the file list, then the name
    virtual void lockTempoToHost() = 0;      // show that the tempo follows the host
    virtual void updateVolumeControl() = 0;  // after "Autoset Gain" changed
};
