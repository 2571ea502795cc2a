/*
 * Waits with poll and puts the program's questions as lines on the terminal. Only wait() reads
 * standard input and the Ctrl-C pipe. A question sets m_reading_answer and runs the caller's modal
 * loop; the typed line comes back through m_typed_line, which wait() fills while that loop runs.
 */
#include "headless/headless_driver.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>

#include "headless/interrupt.h"
#include "kernel/code_page_1252.h"
#include "user/message_box.h"
#include "user/window_table.h"

namespace win16 {

namespace {

// The pipe's read end, shared by every driver in the process; -1 until it is installed, and wait()
// then does without it.
int g_interrupt_fd = -1;

// The names are also what the user types. Their first letters all differ, so one letter is enough
// for typed_button().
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
    // Blanks are dropped wherever they stand, so " Y es" is read as "yes".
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
    // No match, as for "ye", makes answer_at_terminal() ask again.
    return std::nullopt;
}

// Posted and not sent, so the window handles it from the message queue and not inside wait().
// Without a top-level window the press has no effect.
void close_main_window()
{
    const std::vector<HWND> windows = top_level_windows();
    if (!windows.empty())
        PostMessage(windows.front(), WM_CLOSE, 0, 0);
}

}  // namespace

HeadlessDriver::HeadlessDriver()
{
    // The signal handler belongs to the whole process, so a later driver keeps the pipe that is
    // there.
    if (g_interrupt_fd < 0)
        g_interrupt_fd = install_interrupt_pipe();
}

HeadlessDriver::~HeadlessDriver() = default;

void HeadlessDriver::wait(int timeout_ms, std::span<pollfd> core_fds)
{
    // The caller's descriptors come first in the copy, so their results can be copied back by
    // position and the driver's own start at index own.
    std::vector<pollfd> fds(core_fds.begin(), core_fds.end());
    const std::size_t own = fds.size();
    if (g_interrupt_fd >= 0)
        fds.push_back(pollfd {g_interrupt_fd, POLLIN, 0});
    // Outside a question, standard input is not polled and what is typed stays unread.
    if (m_reading_answer)
        fds.push_back(pollfd {STDIN_FILENO, POLLIN, 0});
    // A signal interrupts poll even with SA_RESTART. After Ctrl-C the pipe already holds a byte,
    // so the repeated call returns at once; after another signal the full timeout starts again.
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
            // A line may arrive in pieces: "ye" and then "s\n" give "yes", without the newline.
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
    // The terminal speaks UTF-8, the program 1252.
    std::fprintf(stderr, "[%s]\n%s\n", cp1252::to_utf8(request.caption).c_str(), cp1252::to_utf8(request.text).c_str());
    // Without a terminal the loop is not run at all, so an unattended program does not stop here.
    if (isatty(STDIN_FILENO))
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
        // WM_QUIT ended the loop; 0 is no button's id.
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
    // A line left from an earlier question would end the loop at once.
    m_typed_line.reset();
    m_reading_answer = true;
    const bool answered = loop.run_until([this] { return m_typed_line.has_value(); });
    m_reading_answer = false;
    if (!answered)
        return std::nullopt;
    return m_typed_line;
}

// When there are filters, filter_index must be a valid index into them, counted from 0.
std::optional<std::string> HeadlessDriver::open_file(const OpenFileRequest& request, ModalLoop& loop)
{
    if (!isatty(STDIN_FILENO))
        return std::nullopt;
    // At the terminal: the title, where it looks and for what, then a typed
    // path; an empty line cancels.
    const OpenFileRequest::Filter* filter =
        request.filters.empty() ? nullptr : &request.filters[static_cast<std::size_t>(request.filter_index)];
    std::fprintf(stderr, "[%s]\nIn %s%s%s\nFile name (empty to cancel)? ", cp1252::to_utf8(request.title).c_str(),
                 cp1252::to_utf8(request.directory).c_str(), filter ? ", " : "",
                 filter ? cp1252::to_utf8(filter->description).c_str() : "");
    std::fflush(stderr);
    std::optional<std::string> line = read_line_at_terminal(loop);
    // The end of input arrives as an empty line too, so it also cancels.
    if (!line || line->empty())
        return std::nullopt;
    return cp1252::from_utf8(*line);
}

bool HeadlessDriver::help(HWND /*owner*/, const std::string& file, UINT command, DWORD /*data*/)
{
    if (command == HELP_QUIT)
        return true;  // nothing was open
    std::fprintf(stderr, "Help: %s (no help viewer without a display)\n", file.c_str());
    return false;
}

}  // namespace win16
