// Records which messages reached which window procedure in which order, with
// markers the test adds between calls, and compares that with an expected
// sequence. On a mismatch the whole recorded sequence is printed.
//
// Expected sequences are constant tables named after the action, with the
// exact call in a comment above:
//
//   // SendMessage(main_window, WM_SYSCOMMAND, SC_RESTORE, 0) on the icon
//   constexpr ExpectedMessage kRestoreIcon[] = {
//       {.window = "Tapestro", .message = WM_SYSCOMMAND, .wParam = SC_RESTORE},
//       {.window = "Tapestro", .message = WM_QUERYOPEN, .def_window_proc = true},
//   };
#pragma once

#include <optional>
#include <source_location>
#include <span>
#include <string>
#include <vector>

#include "user/message_hook.h"

namespace testing_support {

struct ExpectedMessage {
    const char* window = nullptr;  // class name of the receiving window
    UINT message = 0;
    win16::Delivery delivery = win16::Delivery::sent;
    std::optional<WPARAM> wParam = {};  // checked when given
    std::optional<LPARAM> lParam = {};  // checked when given
    bool def_window_proc = false;  // sent by DefWindowProc (always checked)
    const char* marker = nullptr;  // instead of a message: a mark() text
    bool optional = false;         // may be missing
};

class MessageRecorder {
public:
    MessageRecorder();
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    void mark(std::string text);
    void clear()
    {
        m_events.clear();
        m_messages.clear();
    }

    // The recorded messages, without markers.
    const std::vector<win16::MessageEvent>& messages() const { return m_messages; }

    // Fails the calling test unless the recorded sequence is the expected one
    // (optional entries may be missing).
    void expect(std::span<const ExpectedMessage> expected,
                std::source_location where = std::source_location::current()) const;

private:
    struct Event {
        std::string window;
        win16::MessageEvent message {};
        std::string marker;
    };
    std::vector<Event> m_events;
    std::vector<win16::MessageEvent> m_messages;

    std::string describe() const;
};

}  // namespace testing_support
