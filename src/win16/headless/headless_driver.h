// The front end without a display. In a terminal, message boxes print their
// caption and text to standard error and take their default button; the
// wallpaper is recorded and announced but painted nowhere. Tests script it:
// answers for the next message boxes, and it keeps what it was shown.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "driver.h"

namespace win16 {

// A digest of an image's size and pixels (FNV-1a).
std::uint64_t image_digest(const Image&);

class HeadlessDriver final : public Driver {
public:
    // Answers for the next message boxes, in order. With none left a box
    // takes its default button.
    void script_answers(std::initializer_list<int> answers) { m_answers.insert(m_answers.end(), answers); }
    // Whether boxes print to standard error (on by default).
    void set_echo(bool echo) { m_echo = echo; }

    const std::vector<MessageBoxRequest>& shown_boxes() const { return m_boxes; }
    const std::vector<UINT>& beeps() const { return m_beeps; }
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

    int message_box(const MessageBoxRequest&) override;
    void beep(UINT type) override { m_beeps.push_back(type); }
    void set_wallpaper(const Image&, bool tiled) override;

private:
    std::deque<int> m_answers;
    bool m_echo = true;
    std::vector<MessageBoxRequest> m_boxes;
    std::vector<UINT> m_beeps;
    std::optional<Wallpaper> m_wallpaper;
    int m_wallpaper_changes = 0;
};

}  // namespace win16
