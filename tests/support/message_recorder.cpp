#include "message_recorder.h"

#include <gtest/gtest.h>

#include "user/window_table.h"

namespace testing_support {

std::string message_name(UINT message)
{
    switch (message) {
    case WM_CREATE: return "WM_CREATE";
    case WM_DESTROY: return "WM_DESTROY";
    case WM_CLOSE: return "WM_CLOSE";
    case WM_QUIT: return "WM_QUIT";
    case WM_QUERYOPEN: return "WM_QUERYOPEN";
    case WM_WININICHANGE: return "WM_WININICHANGE";
    case WM_COMMAND: return "WM_COMMAND";
    case WM_SYSCOMMAND: return "WM_SYSCOMMAND";
    case WM_TIMER: return "WM_TIMER";
    case WM_DROPFILES: return "WM_DROPFILES";
    default: break;
    }
    if (message >= WM_USER)
        return "WM_USER+" + std::to_string(message - WM_USER);
    return "message " + std::to_string(message);
}

MessageRecorder::MessageRecorder()
{
    win16::set_message_hook([this](const win16::MessageEvent& event) {
        const win16::Window* window = win16::find_window(event.hwnd);
        m_events.push_back(Event {window ? window->class_name : "?", event.message, event.delivery, {}});
        m_messages.push_back(event);
    });
}

MessageRecorder::~MessageRecorder() { win16::set_message_hook({}); }

void MessageRecorder::mark(std::string text) { m_events.push_back(Event {{}, 0, {}, std::move(text)}); }

std::string MessageRecorder::describe() const
{
    std::string text;
    for (const Event& event : m_events) {
        if (!event.marker.empty())
            text += "  -- " + event.marker + "\n";
        else
            text += std::string("  ") + (event.delivery == win16::Delivery::sent ? "sent   " : "posted ")
                + event.window + " " + message_name(event.message) + "\n";
    }
    return text;
}

void MessageRecorder::expect(std::span<const ExpectedMessage> expected, std::source_location where) const
{
    auto matches = [](const ExpectedMessage& want, const Event& got) {
        if (want.marker)
            return got.marker == want.marker;
        return got.marker.empty() && got.window == want.window && got.message == want.message
            && got.delivery == want.delivery;
    };
    std::size_t next = 0;
    for (const ExpectedMessage& want : expected) {
        if (next < m_events.size() && matches(want, m_events[next])) {
            ++next;
            continue;
        }
        if (want.optional)
            continue;
        ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line()))
            << "expected " << (want.marker ? std::string("-- ") + want.marker
                                           : std::string(want.window) + " " + message_name(want.message))
            << " at position " << next << "; recorded:\n"
            << describe();
        return;
    }
    if (next != m_events.size())
        ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line()))
            << "more was recorded than expected, from position " << next << ":\n"
            << describe();
}

}  // namespace testing_support
