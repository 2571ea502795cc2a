// Help files as data: the text of a help file parsed into topics, which the
// help viewer lays out and shows.
//
// The format is plain text, written by hand:
//
//     ; A comment line.
//     .title Tapestro Help
//     .topic contents Contents
//     .keywords contents; index
//     A paragraph runs over its lines up to a blank line. A {jump|settings}
//     shows "jump" and goes to the topic named settings.
//
//     - A list item, continued on the lines that follow it.
//     - Another item.
//
//     | Key | What it does |
//     | AutoChange | On or Off. |
//
//     .example
//     [Tapestro]
//     AutoChange=On
//     .end
//
// .title (at most once, before the first topic) is the viewer's caption. A
// topic starts with .topic, its name (lower-case letters, digits and '-')
// and its title; the first topic is the contents. .keywords lists the words
// the Search dialog offers for the topic, separated by ';'. A table is a
// run of rows that begin and end with '|', each with as many cells as the
// first. The lines between .example and .end are shown as they are. In
// text, "{{" and "}}" stand for the braces themselves.
//
// Parsing is strict: anything else is an error with its line, and every
// jump must name a topic of the file. The text is plain ASCII.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace win16::help {

// A piece of text; a jump when it names a topic to go to.
struct Span {
    std::string text;
    std::string jump;  // the topic's name; empty for plain text
    bool operator==(const Span&) const = default;
};
using Text = std::vector<Span>;

struct Block {
    enum class Kind { paragraph, list_item, table, example };
    Kind kind = Kind::paragraph;
    Text text;                            // a paragraph or list item
    std::vector<std::vector<Text>> rows;  // a table's rows of cells
    std::vector<std::string> lines;       // an example's lines
    bool operator==(const Block&) const = default;
};

struct Topic {
    std::string name;
    std::string title;
    std::vector<std::string> keywords;
    std::vector<Block> blocks;
};

struct HelpFile {
    std::string title;
    std::vector<Topic> topics;  // the first is the contents

    // The topic with the name; null when there is none.
    const Topic* find(std::string_view name) const;
};

struct HelpFileError {
    int line = 0;  // from 1; 0 for the file as a whole
    std::string message;
};

// Files larger than this are refused unread.
inline constexpr std::size_t max_help_file_size = 1 << 20;

// The help file the text describes, or the first error in it.
struct ParsedHelpFile {
    std::optional<HelpFile> file;
    HelpFileError error;
};
ParsedHelpFile parse_help_file(std::string_view text);

// A help file of one topic that says why the file named cannot be shown.
HelpFile help_file_error(std::string_view file_name, const HelpFileError&);

}  // namespace win16::help
