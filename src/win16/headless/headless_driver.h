// The front end without a display.
//
// In a terminal, message boxes print their caption and text to standard error
// and read the answer there when standard input is a terminal, else take their
// default button; the Open dialog asks for a path there in the same way, and
// is cancelled without a terminal; Ctrl-C closes the main window with
// WM_CLOSE; the wallpaper is recorded and announced but painted nowhere.
//
// In tests the same front end is scripted: it runs on a fake clock that it
// moves instead of sleeping, answers message boxes and Open dialogs from
// lists, runs events at given times, and keeps what it was shown.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "driver.h"
#include "kernel/clock.h"

namespace win16 {

// A digest of an image's size and pixels (FNV-1a).
std::uint64_t image_digest(const Image&);

class HeadlessDriver final : public Driver {
public:
    // The terminal front end, on the real clock.
    HeadlessDriver();
    // The scripted front end, on a fake clock that wait() moves forward.
    explicit HeadlessDriver(FakeClock& clock);
    ~HeadlessDriver() override;

    // Answers for the next message boxes, in order; each may come after a
    // delay, during which the box's nested loop runs. With none left a box
    // takes its default button.
    struct Answer {
        int button;
        DWORD after_ms = 0;
    };
    void script_answers(std::initializer_list<Answer> answers) { m_answers.insert(m_answers.end(), answers); }
    // Runs action after_ms after the previous scripted event (or the start).
    // When the script has run out and the program would wait, WM_QUIT is
    // posted with script_ended_code.
    void script_event(DWORD after_ms, std::function<void()> action);
    static constexpr int script_ended_code = 0x5E;
    // Answers for the next Open dialogs, in order: a DOS path, or nothing
    // for Cancel. With none left the dialog is cancelled.
    void script_open_files(std::initializer_list<std::optional<std::string>> answers)
    {
        m_open_answers.insert(m_open_answers.end(), answers);
    }
    // Whether boxes print to standard error (on for the terminal).
    void set_echo(bool echo) { m_echo = echo; }

    // What the last wallpaper was. Only a digest is kept: a resident program
    // has no use for a second copy of a large picture.
    struct Wallpaper {
        int width = 0;
        int height = 0;
        std::uint64_t digest = 0;  // image_digest() of its pixels
        bool tiled = false;
    };
    const std::optional<Wallpaper>& wallpaper() const { return m_wallpaper; }
    int wallpaper_changes() const { return m_wallpaper_changes; }
    const std::vector<MessageBoxRequest>& shown_boxes() const { return m_boxes; }
    const std::vector<UINT>& beeps() const { return m_beeps; }
    struct HelpRequest {
        std::string file;
        UINT command;
    };
    const std::vector<HelpRequest>& help_requests() const { return m_help; }
    const std::vector<OpenFileRequest>& open_requests() const { return m_open_requests; }

    void wait(int timeout_ms, std::span<pollfd> core_fds) override;
    int message_box(const MessageBoxRequest&, ModalLoop&) override;
    void beep(UINT type) override { m_beeps.push_back(type); }
    void set_wallpaper(const Image&, bool tiled) override;
    bool help(HWND owner, const std::string& file, UINT command, DWORD data) override;
    std::optional<std::string> open_file(const OpenFileRequest&, ModalLoop&) override;

private:
    struct Event {
        DWORD after_ms;
        std::function<void()> action;
    };

    void wait_scripted(int timeout_ms, std::span<pollfd> core_fds);
    void wait_terminal(int timeout_ms, std::span<pollfd> core_fds);
    int answer_at_terminal(const MessageBoxRequest&, ModalLoop&);
    std::optional<std::string> read_line_at_terminal(ModalLoop&);

    FakeClock* m_clock = nullptr;  // null: the terminal
    std::deque<Answer> m_answers;
    std::deque<Event> m_events;
    DWORD m_last_event_ticks = 0;
    bool m_echo = true;
    std::string m_typed;           // a line being typed at the terminal
    std::optional<std::string> m_typed_line;
    bool m_reading_answer = false;  // at the terminal
    std::optional<DWORD> m_answer_due;  // when a scripted box answers
    std::vector<MessageBoxRequest> m_boxes;
    std::vector<UINT> m_beeps;
    std::vector<HelpRequest> m_help;
    std::deque<std::optional<std::string>> m_open_answers;
    std::vector<OpenFileRequest> m_open_requests;
    std::optional<Wallpaper> m_wallpaper;
    int m_wallpaper_changes = 0;
};

}  // namespace win16
