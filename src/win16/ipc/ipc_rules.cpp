#include "ipc/ipc_rules.h"

namespace win16::ipc {

namespace {

struct Admission {
    UINT message;
    bool keeps_lparam;
};

// The system messages another process may send. WM_SYSCOMMAND's lParam is a
// screen position and stays; the others carry no value there, or a pointer
// (WM_WININICHANGE's section name), and get 0.
constexpr Admission allowed_system_messages[] = {
    {WM_NULL, false},
    {WM_CLOSE, false},
    {WM_QUERYOPEN, false},
    {WM_SYSCOMMAND, true},
    {WM_WININICHANGE, false},
};

}  // namespace

std::optional<LPARAM> admitted_lparam(UINT message, std::int64_t lParam)
{
    if (message >= WM_USER) {
        if (lParam != 0)
            return std::nullopt;
        return 0;
    }
    for (const Admission& allowed : allowed_system_messages)
        if (allowed.message == message)
            return allowed.keeps_lparam ? static_cast<LPARAM>(lParam) : 0;
    return std::nullopt;
}

}  // namespace win16::ipc
