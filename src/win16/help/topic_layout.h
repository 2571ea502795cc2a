// A help topic laid out for a text area of a given width: its title, then
// its blocks, each piece of text at its place in the system font, lines
// broken between words. Painting and the pointer's hit test both work from
// this one layout.
#pragma once

#include <string>
#include <vector>

#include "help/help_file.h"
#include "win16.h"

namespace win16::help {

struct PlacedText {
    int x = 0;  // pixels from the top-left corner of the topic
    int y = 0;
    int width = 0;
    std::string text;
    std::string jump;  // the topic it goes to; empty for plain text
    bool title = false;
};

struct TopicLayout {
    std::vector<PlacedText> pieces;  // in reading order
    std::vector<POINT> bullets;      // the top-left corner of each list item's bullet
    int height = 0;                  // of the whole topic
};

inline constexpr int text_margin = 8;  // between the text and the area's edges
inline constexpr int bullet_size = 4;

TopicLayout lay_out_topic(const Topic&, int width);

// The index of the jump piece under the point (topic coordinates); -1 for none.
int jump_at(const TopicLayout&, int x, int y);

}  // namespace win16::help
