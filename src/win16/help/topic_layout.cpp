/*
 * Turns a topic's title and blocks into text pieces and bullets at fixed positions for a given
 * width, and finds the jump under a point. lay_out_topic goes through the blocks from top to
 * bottom, handing a y coordinate to Layouter, which appends to one shared TopicLayout and returns
 * the y below what it placed. Paragraphs, list items and table cells all go through the same word
 * wrapping, while example lines are placed as they are. jump_at searches the finished pieces, so
 * the index it returns is good only for that layout.
 */
#include "help/topic_layout.h"

#include <algorithm>

#include "gdi/system_font.h"

namespace win16::help {

namespace {

constexpr int line_height = system_font_height;
constexpr int block_gap = line_height / 2;  // between paragraphs, items, rows
constexpr int title_gap = line_height;      // below the title
constexpr int item_indent = 20;             // of a list item's text
constexpr int example_indent = 16;
constexpr int column_gap = 16;

// A word and whether blank space went before it.
struct Word {
    std::string text;
    // Points into the Span the word came from, so the Text has to outlive the words.
    const std::string* jump;
    bool after_space;
};

std::vector<Word> words_of(const Text& text)
{
    std::vector<Word> words;
    // Kept across spans, so a blank ending one span still separates it from the next: "see " and
    // "Printing" get a gap, "(" and "Printing" none. A run of blanks counts as one.
    bool space = false;
    for (const Span& span : text) {
        std::size_t at = 0;
        while (at < span.text.size()) {
            if (span.text[at] == ' ') {
                space = true;
                ++at;
                continue;
            }
            const std::size_t end = std::min(span.text.find(' ', at), span.text.size());
            words.push_back(Word {span.text.substr(at, end - at), &span.jump, space});
            space = false;
            at = end;
        }
    }
    return words;
}

class Layouter {
public:
    Layouter(TopicLayout& layout, int width) : m_layout(layout), m_width(width) { }

    // Places the text between left and right from y on; returns the y below it.
    int text(const Text& text, int left, int right, int y, bool title = false)
    {
        const int space = system_font_text_width(" ");
        int x = left;
        // Index of the current line's first piece. It keeps a word from joining a piece on the
        // line above, or one left by an earlier block or table cell.
        std::size_t line_first = m_layout.pieces.size();
        for (const Word& word : words_of(text)) {
            const int width = system_font_text_width(word.text);
            // No gap at the start of a line, even if a blank went before the word.
            int gap = word.after_space && x > left ? space : 0;
            // With right at 100, x at 80 and a gap of 4, a word 20 wide would end at 104 and moves
            // down. The first word on a line is placed whatever its width, so one wider than the
            // column sticks out instead of wrapping forever.
            if (x > left && x + gap + width > right) {
                y += line_height;
                x = left;
                gap = 0;
                line_first = m_layout.pieces.size();
            }
            // A word joins the piece before it on the line when both go to the same place.
            if (m_layout.pieces.size() > line_first && m_layout.pieces.back().jump == *word.jump) {
                PlacedText& last = m_layout.pieces.back();
                last.text += std::string(gap ? " " : "") + word.text;
                // Measured over the joined text, so the blanks between a jump's words also belong
                // to the jump.
                last.width = system_font_text_width(last.text);
            } else {
                m_layout.pieces.push_back(PlacedText {x + gap, y, width, word.text, *word.jump, title});
            }
            x += gap + width;
        }
        // Text without words still takes up one line.
        return y + line_height;
    }

    int block(const Block& block, int y)
    {
        const int left = text_margin;
        const int right = m_width - text_margin;
        switch (block.kind) {
        case Block::Kind::paragraph:
            return text(block.text, left, right, y);
        case Block::Kind::list_item:
            m_layout.bullets.push_back(POINT {static_cast<short>(left + 6),
                                              static_cast<short>(y + (line_height - bullet_size) / 2)});
            return text(block.text, left + item_indent, right, y);
        case Block::Kind::example:
            // Example lines are neither split nor wrapped, so their blanks survive and a long one
            // can pass the right margin. An empty line adds height but no piece.
            for (const std::string& line : block.lines) {
                if (!line.empty())
                    m_layout.pieces.push_back(PlacedText {left + example_indent, y, system_font_text_width(line),
                                                          line, "", false});
                y += line_height;
            }
            return y;
        case Block::Kind::table:
            return table(block, left, right, y);
        }
        return y;
    }

private:
    // Every column but the last is as wide as its widest cell, up to its share
    // of the width; the last takes the rest, and its text wraps.
    int table(const Block& block, int left, int right, int y)
    {
        // The first row sets the number of columns. There must be a first row with at least one
        // cell, and no row may have fewer cells than it.
        const std::size_t columns = block.rows.front().size();
        // Of a width of 500, the first of two columns gets at most 200; with three columns, the
        // first two get at most 166 each.
        const int share = columns == 2 ? (right - left) * 2 / 5 : (right - left) / static_cast<int>(columns);
        std::vector<int> widths(columns, 0);
        for (const auto& row : block.rows)
            for (std::size_t c = 0; c + 1 < columns; ++c) {
                int natural = 0;
                for (const Span& span : row[c])
                    natural += system_font_text_width(span.text);
                widths[c] = std::min(share, std::max(widths[c], natural));
            }
        for (std::size_t r = 0; r < block.rows.size(); ++r) {
            int x = left;
            // The tallest cell decides where the next row starts, as all cells of a row begin at
            // the same y.
            int bottom = y + line_height;
            for (std::size_t c = 0; c < columns; ++c) {
                const int cell_right = c + 1 < columns ? x + widths[c] : right;
                bottom = std::max(bottom, text(block.rows[r][c], x, cell_right, y));
                x = cell_right + column_gap;
            }
            // No gap after the last row, because lay_out_topic adds the one before the next block.
            y = bottom + (r + 1 < block.rows.size() ? block_gap / 2 : 0);
        }
        return y;
    }

    TopicLayout& m_layout;
    int m_width;
};

}  // namespace

TopicLayout lay_out_topic(const Topic& topic, int width)
{
    TopicLayout layout;
    Layouter layouter(layout, width);
    int y = text_margin;
    // The loop below adds block_gap before the first block, so it is taken off here to leave
    // exactly title_gap under the title.
    y = layouter.text(Text {Span {topic.title, ""}}, text_margin, width - text_margin, y, true) + title_gap - block_gap;
    const Block* previous = nullptr;
    for (const Block& block : topic.blocks) {
        // The items of a list follow each other closely.
        const bool in_list = previous && previous->kind == Block::Kind::list_item && block.kind == previous->kind;
        y = layouter.block(block, y + (in_list ? 0 : block_gap));
        previous = &block;
    }
    layout.height = y + text_margin;
    return layout;
}

// Takes a point in the layout's own coordinates, so any scrolling must already be added in. The
// right and bottom edges don't count as inside, so pieces that touch never both match. Gives -1
// where there is no jump.
int jump_at(const TopicLayout& layout, int x, int y)
{
    for (std::size_t i = 0; i < layout.pieces.size(); ++i) {
        const PlacedText& piece = layout.pieces[i];
        if (!piece.jump.empty() && x >= piece.x && x < piece.x + piece.width && y >= piece.y
            && y < piece.y + line_height)
            return static_cast<int>(i);
    }
    return -1;
}

}  // namespace win16::help
