// What may cross from another process. A pointer means nothing in another
// address space, so nothing that carries one crosses with it: a private
// message (WM_USER and up) only with lParam 0, and a system message only when
// it is on the allow-list, with its pointer argument cleared.
#pragma once

#include <cstdint>
#include <optional>

#include "win16.h"

namespace win16::ipc {

// The lParam with which a message from another process is delivered, or
// nothing when the message is dropped.
std::optional<LPARAM> admitted_lparam(UINT message, std::int64_t lParam);

}  // namespace win16::ipc
