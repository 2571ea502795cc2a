#include "gdi/system_font.h"

namespace win16 {

int system_font_text_width(std::string_view text) { return static_cast<int>(text.size()) * system_font_width; }

std::vector<std::string> system_font_wrap(std::string_view text, int width)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t newline = text.find('\n', start);
        std::string_view paragraph = text.substr(start, newline == std::string_view::npos ? newline : newline - start);
        if (!paragraph.empty() && paragraph.back() == '\r')
            paragraph.remove_suffix(1);
        std::string line;
        std::size_t at = 0;
        do {
            const std::size_t word_start = paragraph.find_first_not_of(' ', at);
            if (word_start == std::string_view::npos)
                break;
            std::size_t word_end = paragraph.find(' ', word_start);
            if (word_end == std::string_view::npos)
                word_end = paragraph.size();
            const std::string_view word = paragraph.substr(word_start, word_end - word_start);
            // The blanks before a word stay with it when it joins the line.
            const std::string_view joined = line.empty() ? word : paragraph.substr(at, word_end - at);
            if (!line.empty() && system_font_text_width(line) + system_font_text_width(joined) > width) {
                lines.push_back(std::move(line));
                line = std::string(word);
            } else {
                line += joined;
            }
            at = word_end;
        } while (at < paragraph.size());
        lines.push_back(std::move(line));
        if (newline == std::string_view::npos)
            break;
        start = newline + 1;
    }
    return lines;
}

int dialog_units_to_x(int units) { return units * system_font_width / 4; }

int dialog_units_to_y(int units) { return units * system_font_height / 8; }

}  // namespace win16
