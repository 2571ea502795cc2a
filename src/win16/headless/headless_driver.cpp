#include "headless/headless_driver.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>

#include "headless/interrupt.h"
#include "user/message_box.h"
#include "user/window_table.h"

namespace win16 {

namespace {

int g_interrupt_fd = -1;

const char* button_name(int button)
{
    switch (button) {
    case IDOK: return "OK";
    case IDCANCEL: return "Cancel";
    case IDABORT: return "Abort";
    case IDRETRY: return "Retry";
    case IDIGNORE: return "Ignore";
    case IDYES: return "Yes";
    case IDNO: return "No";
    default: return "?";
    }
}

// The button a typed line names: its name or first letter, any case; an
// empty line is the default button.
std::optional<int> typed_button(const std::string& line, UINT style)
{
    std::string word;
    for (char c : line)
        if (!std::isspace(static_cast<unsigned char>(c)))
            word.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    if (word.empty())
        return message_box_default(style);
    for (int button : message_box_buttons(style)) {
        std::string name = button_name(button);
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        if (word == name || word == name.substr(0, 1))
            return button;
    }
    return std::nullopt;
}

void close_main_window()
{
    const std::vector<HWND> windows = top_level_windows();
    if (!windows.empty())
        PostMessage(windows.front(), WM_CLOSE, 0, 0);
}

}  // namespace

std::uint64_t image_digest(const Image& image)
{
    std::uint64_t hash = 0xcbf29ce484222325ull;
    auto mix = [&hash](std::uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8) {
            hash ^= (value >> shift) & 0xFF;
            hash *= 0x100000001b3ull;
        }
    };
    mix(static_cast<std::uint32_t>(image.width));
    mix(static_cast<std::uint32_t>(image.height));
    for (std::uint32_t pixel : image.pixels)
        mix(pixel);
    return hash;
}

HeadlessDriver::HeadlessDriver()
{
    if (g_interrupt_fd < 0)
        g_interrupt_fd = install_interrupt_pipe();
}

HeadlessDriver::HeadlessDriver(FakeClock& clock) : m_clock(&clock), m_last_event_ticks(clock.ticks()), m_echo(false) { }

HeadlessDriver::~HeadlessDriver() = default;

void HeadlessDriver::script_event(DWORD after_ms, std::function<void()> action)
{
    m_events.push_back(Event {after_ms, std::move(action)});
}

void HeadlessDriver::wait(int timeout_ms, std::span<pollfd> core_fds)
{
    if (m_clock)
        wait_scripted(timeout_ms, core_fds);
    else
        wait_terminal(timeout_ms, core_fds);
}

void HeadlessDriver::wait_scripted(int timeout_ms, std::span<pollfd> core_fds)
{
    // Records from other processes come first and take no fake time.
    if (!core_fds.empty() && poll(core_fds.data(), core_fds.size(), 0) > 0)
        return;
    if (timeout_ms == 0)
        return;
    // What the script holds next: an event or a delayed answer.
    const DWORD now = m_clock->ticks();
    std::optional<DWORD> next_in;
    if (!m_events.empty())
        next_in = m_last_event_ticks + m_events.front().after_ms - now;
    if (m_answer_due)
        next_in = std::min(next_in.value_or(UINT32_MAX), *m_answer_due - now);
    if (!next_in) {
        // Nothing is left to happen but the program's own timers: the test is over.
        PostQuitMessage(script_ended_code);
        return;
    }
    if (timeout_ms > 0 && static_cast<DWORD>(timeout_ms) < *next_in) {
        m_clock->advance(static_cast<DWORD>(timeout_ms));
        return;
    }
    m_clock->advance(*next_in);
    if (m_answer_due && *m_answer_due == m_clock->ticks())
        return;  // the box's loop sees its answer has come
    m_last_event_ticks = m_clock->ticks();
    Event event = std::move(m_events.front());
    m_events.pop_front();
    event.action();
}

void HeadlessDriver::wait_terminal(int timeout_ms, std::span<pollfd> core_fds)
{
    std::vector<pollfd> fds(core_fds.begin(), core_fds.end());
    const std::size_t own = fds.size();
    if (g_interrupt_fd >= 0)
        fds.push_back(pollfd {g_interrupt_fd, POLLIN, 0});
    if (m_reading_answer)
        fds.push_back(pollfd {STDIN_FILENO, POLLIN, 0});
    while (poll(fds.data(), fds.size(), timeout_ms) < 0 && errno == EINTR) {
    }
    std::copy(fds.begin(), fds.begin() + static_cast<std::ptrdiff_t>(own), core_fds.begin());
    for (std::size_t i = own; i < fds.size(); ++i) {
        if (!fds[i].revents)
            continue;
        if (fds[i].fd == g_interrupt_fd && take_interrupt(g_interrupt_fd)) {
            close_main_window();
        } else if (fds[i].fd == STDIN_FILENO) {
            char buffer[256];
            const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
            if (n <= 0) {
                m_typed_line = std::string();  // end of input: the default button
                continue;
            }
            m_typed.append(buffer, static_cast<std::size_t>(n));
            if (const std::size_t end = m_typed.find('\n'); end != std::string::npos) {
                m_typed_line = m_typed.substr(0, end);
                m_typed.clear();
            }
        }
    }
}

int HeadlessDriver::message_box(const MessageBoxRequest& request, ModalLoop& loop)
{
    m_boxes.push_back(request);
    if (m_echo)
        std::fprintf(stderr, "[%s]\n%s\n", request.caption.c_str(), request.text.c_str());
    if (m_clock && !m_answers.empty()) {
        const Answer answer = m_answers.front();
        m_answers.pop_front();
        if (answer.after_ms) {
            const DWORD until = m_clock->ticks() + answer.after_ms;
            const std::optional<DWORD> outer = m_answer_due;  // a box under this one
            m_answer_due = until;
            const bool answered = loop.run_until([&] { return static_cast<std::int32_t>(m_clock->ticks() - until) >= 0; });
            m_answer_due = outer;
            if (!answered)
                return 0;
        }
        return answer.button;
    }
    if (!m_clock && isatty(STDIN_FILENO))
        return answer_at_terminal(request, loop);
    return message_box_default(request.style);
}

int HeadlessDriver::answer_at_terminal(const MessageBoxRequest& request, ModalLoop& loop)
{
    std::string choices;
    for (int button : message_box_buttons(request.style))
        choices += std::string(choices.empty() ? "" : "/") + button_name(button);
    for (;;) {
        std::fprintf(stderr, "%s [%s]? ", choices.c_str(), button_name(message_box_default(request.style)));
        std::fflush(stderr);
        const std::optional<std::string> line = read_line_at_terminal(loop);
        if (!line)
            return 0;
        if (const auto button = typed_button(*line, request.style))
            return *button;
    }
}

// A line typed at the terminal while loop runs; empty at the end of input,
// nothing when WM_QUIT came first.
std::optional<std::string> HeadlessDriver::read_line_at_terminal(ModalLoop& loop)
{
    m_typed_line.reset();
    m_reading_answer = true;
    const bool answered = loop.run_until([this] { return m_typed_line.has_value(); });
    m_reading_answer = false;
    if (!answered)
        return std::nullopt;
    return m_typed_line;
}

std::optional<std::string> HeadlessDriver::open_file(const OpenFileRequest& request, ModalLoop& loop)
{
    m_open_requests.push_back(request);
    if (m_clock) {
        if (m_open_answers.empty())
            return std::nullopt;
        std::optional<std::string> answer = std::move(m_open_answers.front());
        m_open_answers.pop_front();
        return answer;
    }
    if (!isatty(STDIN_FILENO))
        return std::nullopt;
    // At the terminal: the title, where it looks and for what, then a typed
    // path; an empty line cancels.
    const OpenFileRequest::Filter* filter =
        request.filters.empty() ? nullptr : &request.filters[static_cast<std::size_t>(request.filter_index)];
    std::fprintf(stderr, "[%s]\nIn %s%s%s\nFile name (empty to cancel)? ", request.title.c_str(),
                 request.directory.c_str(), filter ? ", " : "", filter ? filter->description.c_str() : "");
    std::fflush(stderr);
    std::optional<std::string> line = read_line_at_terminal(loop);
    if (!line || line->empty())
        return std::nullopt;
    return line;
}

void HeadlessDriver::set_wallpaper(const Image& image, bool tiled)
{
    m_wallpaper = Wallpaper {image.width, image.height, image_digest(image), tiled};
    ++m_wallpaper_changes;
}

bool HeadlessDriver::help(HWND /*owner*/, const std::string& file, UINT command, DWORD /*data*/)
{
    m_help.push_back(HelpRequest {file, command});
    if (m_echo && command != HELP_QUIT)
        std::fprintf(stderr, "Help: %s (no help viewer without a display)\n", file.c_str());
    return true;
}

}  // namespace win16
