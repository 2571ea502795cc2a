// The front end without a display.
//
// Message boxes print their caption and text to standard error and read the
// answer there when standard input is a terminal, else take their default
// button; the Open dialog asks for a path there in the same way, and is
// cancelled without a terminal; Ctrl-C closes the main window with WM_CLOSE.
// The wallpaper is recorded and announced by the core but shown nowhere. It
// keeps no record of what it showed: a resident program would only grow.
#pragma once

#include <optional>
#include <string>

#include "driver.h"

namespace win16 {

class HeadlessDriver final : public Driver {
public:
    HeadlessDriver();
    ~HeadlessDriver() override;

    void wait(int timeout_ms, std::span<pollfd> core_fds) override;
    int message_box(const MessageBoxRequest&, ModalLoop&) override;
    bool help(HWND owner, const std::string& file, UINT command, DWORD data) override;
    std::optional<std::string> open_file(const OpenFileRequest&, ModalLoop&) override;

private:
    int answer_at_terminal(const MessageBoxRequest&, ModalLoop&);
    std::optional<std::string> read_line_at_terminal(ModalLoop&);

    std::string m_typed;  // a line being typed at the terminal
    std::optional<std::string> m_typed_line;
    bool m_reading_answer = false;
};

}  // namespace win16
