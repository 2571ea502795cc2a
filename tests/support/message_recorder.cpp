#include "message_recorder.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "user/message_names.h"
#include "user/window_table.h"

namespace testing_support {

namespace {

std::string hex(unsigned long long value)
{
    char text[24];
    std::snprintf(text, sizeof text, "%#llx", value);
    return text;
}

std::string describe_expected(const ExpectedMessage& want)
{
    if (want.marker)
        return std::string("-- ") + want.marker;
    std::string text = std::string(want.delivery == win16::Delivery::sent ? "sent " : "posted ") + want.window + " "
        + win16::message_name(want.message);
    if (want.wParam)
        text += " wParam=" + hex(*want.wParam);
    if (want.lParam)
        text += " lParam=" + hex(static_cast<unsigned long long>(*want.lParam));
    if (want.def_window_proc)
        text += " (DefWindowProc)";
    return text;
}

}  // namespace

MessageRecorder::MessageRecorder()
{
    win16::set_message_hook([this](const win16::MessageEvent& event) {
        const win16::Window* window = win16::find_window(event.hwnd);
        m_events.push_back(Event {window ? window->class_name : "?", event, {}});
        m_messages.push_back(event);
    });
}

MessageRecorder::~MessageRecorder() { win16::set_message_hook({}); }

void MessageRecorder::mark(std::string text) { m_events.push_back(Event {{}, {}, std::move(text)}); }

std::string MessageRecorder::describe() const
{
    std::string text;
    for (std::size_t i = 0; i < m_events.size(); ++i) {
        const Event& event = m_events[i];
        text += "  " + std::to_string(i) + ": ";
        if (!event.marker.empty()) {
            text += "-- " + event.marker + "\n";
            continue;
        }
        const win16::MessageEvent& m = event.message;
        text += std::string(m.delivery == win16::Delivery::sent ? "sent   " : "posted ") + event.window + " "
            + win16::message_name(m.message) + " wParam=" + hex(m.wParam)
            + " lParam=" + hex(static_cast<unsigned long long>(m.lParam))
            + (m.from_def_window_proc ? " (DefWindowProc)" : "") + "\n";
    }
    return text;
}

void MessageRecorder::expect(std::span<const ExpectedMessage> expected, std::source_location where) const
{
    auto matches = [](const ExpectedMessage& want, const Event& got) {
        if (want.marker)
            return got.marker == want.marker;
        const win16::MessageEvent& m = got.message;
        return got.marker.empty() && got.window == want.window && m.message == want.message
            && m.delivery == want.delivery && (!want.wParam || *want.wParam == m.wParam)
            && (!want.lParam || *want.lParam == m.lParam) && m.from_def_window_proc == want.def_window_proc;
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
            << "expected " << describe_expected(want) << " at position " << next << "; recorded:\n"
            << describe();
        return;
    }
    if (next != m_events.size())
        ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line()))
            << "more was recorded than expected, from position " << next << ":\n"
            << describe();
}

}  // namespace testing_support
