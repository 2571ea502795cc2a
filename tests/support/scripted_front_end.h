// The front end that tests drive: a headless front end on a fake clock that
// it moves instead of sleeping, so an hour of timer ticks takes microseconds.
// It answers message boxes and Open dialogs from lists (a box after a delay,
// if asked, during which the box's nested loop runs), runs events at given
// times, and remembers what it was shown.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "driver.h"
#include "kernel/clock.h"

namespace testing_support {

// A digest of an image's size and pixels: FNV-1a of each row with its
// number, summed, so that a decoder may hand out the rows in any order.
std::uint64_t image_digest(const win16::Image&);
// The same of a picture, decoded a row at a time; nothing when it fails to
// decode.
std::optional<std::uint64_t> picture_digest(const win16::Picture&);

class ScriptedFrontEnd final : public win16::Driver {
public:
    explicit ScriptedFrontEnd(win16::FakeClock& clock);

    // Answers for the next message boxes, in order; each may come after a
    // delay. With none left a box takes its default button.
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
    // Makes set_wallpaper() report that nothing was shown, as a display
    // that is gone does.
    void refuse_wallpapers(bool refuse) { m_refuse_wallpapers = refuse; }

    // What the last wallpaper was: its size and a digest of its pixels.
    struct Wallpaper {
        int width = 0;
        int height = 0;
        std::uint64_t digest = 0;  // image_digest() of its pixels
        win16::WallpaperPlacement placement = win16::WallpaperPlacement::centred;
    };
    const std::optional<Wallpaper>& wallpaper() const { return m_wallpaper; }
    int wallpaper_changes() const { return m_wallpaper_changes; }
    const std::vector<win16::MessageBoxRequest>& shown_boxes() const { return m_boxes; }
    const std::vector<UINT>& beeps() const { return m_beeps; }
    struct HelpRequest {
        std::string file;
        UINT command;
    };
    const std::vector<HelpRequest>& help_requests() const { return m_help; }
    const std::vector<win16::OpenFileRequest>& open_requests() const { return m_open_requests; }

    void wait(int timeout_ms, std::span<pollfd> core_fds) override;
    int message_box(const win16::MessageBoxRequest&, win16::ModalLoop&) override;
    void beep(UINT type) override { m_beeps.push_back(type); }
    bool set_wallpaper(const win16::Picture&, win16::WallpaperPlacement) override;
    bool help(HWND owner, const std::string& file, UINT command, DWORD data) override;
    std::optional<std::string> open_file(const win16::OpenFileRequest&, win16::ModalLoop&) override;

private:
    struct Event {
        DWORD after_ms;
        std::function<void()> action;
    };

    win16::FakeClock& m_clock;
    std::deque<Answer> m_answers;
    std::deque<Event> m_events;
    DWORD m_last_event_ticks = 0;
    std::optional<DWORD> m_answer_due;  // when the box now up answers
    std::deque<std::optional<std::string>> m_open_answers;
    bool m_refuse_wallpapers = false;
    std::vector<win16::MessageBoxRequest> m_boxes;
    std::vector<UINT> m_beeps;
    std::vector<HelpRequest> m_help;
    std::vector<win16::OpenFileRequest> m_open_requests;
    std::optional<Wallpaper> m_wallpaper;
    int m_wallpaper_changes = 0;
};

}  // namespace testing_support
