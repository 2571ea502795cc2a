// Tells a process when what it keeps in the runtime directory may need
// putting back: a name in the directory was removed or replaced, or the
// directory went and has come back. The kernel reports these (inotify), so an
// idle process is never woken by the watch.
#pragma once

#include <functional>

namespace win16::ipc {

// Starts the watch, once. on_change runs on the pump's thread when the
// directory has been quiet for a moment after a change, so that a removal in
// progress (rm -r) is over before anything is put back; it looks for itself
// at what it relies on. Without inotify nothing is watched.
void watch_runtime_dir(std::function<void()> on_change);

}  // namespace win16::ipc
