// Top-level windows of other processes of the same user, reached through
// Unix sockets in the runtime directory.
//
// A window of another process is known here by a local stand-in handle. A
// pointer cannot cross processes, so a private message (WM_USER and up) is
// delivered only with lParam 0, and a system message only when it is on the
// allow-list, with its pointer arguments cleared. A peer of another user and
// a malformed record are refused.
#pragma once

#include "win16.h"

namespace win16::ipc {

// Starts listening for records from other processes, once; the window layer
// calls it when the process creates its first top-level window. When the
// runtime directory is removed and made again, or our socket is taken from
// it, the process listens again under the same name and takes its instance
// lock again; it never makes the directory again itself.
void start_listening();

// A stand-in handle for a top-level window of another process with this class
// (and title, when given); 0 when no other process has one.
HWND find_remote_window(LPCSTR class_name, LPCSTR window_name);

bool is_remote(HWND);
BOOL post_remote(HWND, UINT message, WPARAM, LPARAM);
LRESULT send_remote(HWND, UINT message, WPARAM, LPARAM);

// Posts the message to the top-level windows of every other process.
void post_to_other_processes(UINT message, WPARAM, LPARAM);

}  // namespace win16::ipc
