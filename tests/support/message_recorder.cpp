#include "message_recorder.h"

#include <gtest/gtest.h>

#include "user/message_names.h"
#include "user/window_table.h"

namespace testing_support {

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
                + event.window + " " + win16::message_name(event.message) + "\n";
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
                                           : std::string(want.window) + " " + win16::message_name(want.message))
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
