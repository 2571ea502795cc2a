// The text of an INI file, without the file: how its lines parse, where a
// value is, and the whole text after one edit. No function here touches a
// file, so each edit can be checked against the text it came from.
//
// Lines end at '\n'; a '\r' before it, or at the very end of the text (a
// CRLF cut short), belongs to the ending. A section header is a line whose
// first non-blank character is '['; its name runs to the first ']' (or the
// line's end) and is trimmed. A key line is name=value inside a section, split
// at the first '=', both sides trimmed of blanks and tabs. Comments (';' after
// blanks), blank lines, lines without '=' or with an empty name, keys before
// any section and lines holding a NUL byte are other lines: kept as they are
// and never matched. Names match without regard to ASCII case, and only the
// first occurrence of a section or key counts.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace win16::ini {

enum class LineKind { other, section, key };

// One line as offsets into the text. Its content is [begin, end), its ending
// ("\n", "\r\n", or on a last line "\r" or nothing) is [end, next).
struct Line {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t next = 0;
    LineKind kind = LineKind::other;
    std::string_view name;        // a section's or key's trimmed name
    std::size_t value_begin = 0;  // a key's trimmed value is [value_begin, value_end)
    std::size_t value_end = 0;
};

// Every line of the text in order; together they cover it byte for byte.
std::vector<Line> parse(std::string_view text);

// ASCII letters compare without regard to case, every other byte as itself.
bool names_match(std::string_view a, std::string_view b);

// The value of key in the first occurrence of section (names trimmed first),
// from the key's first line there. Empty names match nothing.
std::optional<std::string_view> find_value(std::string_view text, std::string_view section, std::string_view key);
// The keys of the section's first occurrence with their values, in file
// order, each key once (its first line).
std::vector<std::pair<std::string_view, std::string_view>> section_entries(std::string_view text,
                                                                          std::string_view section);

// Whether a name or value can be written without changing the file's
// structure. Names are trimmed first and must not be empty; none of the three
// may hold '\r', '\n' or NUL; a section name no ']'; a key no '=' and no
// leading '[' or ';'.
bool writable_section(std::string_view name);
bool writable_key(std::string_view name);
bool writable_value(std::string_view value);

// The text after setting key in section to value, or after removing the key
// (no value); nullopt when a name or the value is not writable.
//
// The value is written trimmed, as it reads back. A replaced value keeps the
// rest of its line: the key's spelling, the blanks around the value and the
// line ending. A new key goes after the last key line of the section's first
// occurrence (after its header when it has none); a new section goes at the
// end, after a blank line unless the text is empty or ends with one. New lines
// take the ending of the text's first line ("\n" when it has none), and a text
// without a final newline gets one (or its lone '\r' a '\n') before anything
// is added at its end. Removal takes out every line of the key in the
// section's first occurrence, so the key then reads as absent. Every other
// byte stays.
std::optional<std::string> with_key(std::string_view text, std::string_view section, std::string_view key,
                                    std::optional<std::string_view> value);
// The text without every occurrence of the section: each header and the
// lines up to the next header. Nullopt when the name is not writable.
std::optional<std::string> without_section(std::string_view text, std::string_view section);

}  // namespace win16::ini
