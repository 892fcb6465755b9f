// Windows: the event the console's handler sets when an ending comes, so
// that DoorIo::Wait wakes for it as POSIX's ppoll does for a signal.
#pragma once

namespace hosts {

// A manual-reset event (a HANDLE), made once; Take resets it.
void* DoorSignalEvent();

}  // namespace hosts
