/*
 * Measures and breaks text by adding up the widths of single characters; there is no kerning, so a
 * text is as wide as the sum of its parts. The wrapping takes its measure from the caller and does
 * not use the widths directly.
 */
#include "gdi/system_font.h"

namespace win16 {

int system_font_text_width(std::string_view text)
{
    int width = 0;
    for (const char c : text)
        width += system_font_char_width(static_cast<unsigned char>(c));
    return width;
}

// With widths 7, 7 and 7 and a limit of 15, the third character brings the sum to 21, so the
// answer is 2.
std::size_t system_font_fit(std::string_view text, int width)
{
    std::size_t count = 0;
    for (int used = 0; count < text.size(); ++count) {
        used += system_font_char_width(static_cast<unsigned char>(text[count]));
        if (used > width)
            break;
    }
    return count;
}

std::size_t system_font_boundary_at(std::string_view text, int x)
{
    int left = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        // Both sides are doubled to avoid halves: for a character 7 wide at 10, x = 13 gives 26 <
        // 27, the boundary before it, and x = 14 the one after.
        const int width = system_font_char_width(static_cast<unsigned char>(text[at]));
        // Past the middle of a character, the boundary after it is the nearer.
        if (2 * x < 2 * left + width)
            return at;
        left += width;
    }
    return text.size();
}

std::vector<std::string> system_font_wrap(std::string_view text, int width, TextMeasure measure)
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
        // An empty or blank paragraph breaks out at once and still gives one empty line, so "a\n"
        // becomes "a" and "".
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
            if (!line.empty() && measure(line) + measure(joined) > width) {
                lines.push_back(std::move(line));
                // Only the word starts the new line; the blanks before it are dropped at the
                // break.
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

int dialog_units_to_x(int units) { return units * dialog_base_width / 4; }

int dialog_units_to_y(int units) { return units * dialog_base_height / 8; }

}  // namespace win16
