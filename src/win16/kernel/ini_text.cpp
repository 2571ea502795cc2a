#include "kernel/ini_text.h"

#include <unordered_set>

#include "kernel/ascii_case.h"

namespace win16::ini {

namespace {

constexpr bool is_blank(char c) { return c == ' ' || c == '\t'; }


std::string_view trim(std::string_view s)
{
    while (!s.empty() && is_blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && is_blank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Sorts the content [begin, end) of a line; in_section tells whether a header
// came before it.
Line classify(std::string_view text, std::size_t begin, std::size_t end, bool in_section)
{
    Line line;
    line.begin = begin;
    line.end = end;
    const std::string_view content = text.substr(begin, end - begin);
    const std::string_view trimmed = trim(content);
    if (trimmed.empty() || content.find('\0') != std::string_view::npos || trimmed.front() == ';')
        return line;
    if (trimmed.front() == '[') {
        const std::string_view inside = trimmed.substr(1);
        line.kind = LineKind::section;
        line.name = trim(inside.substr(0, inside.find(']')));
        return line;
    }
    const std::size_t equals = content.find('=');
    if (!in_section || equals == std::string_view::npos)
        return line;
    line.name = trim(content.substr(0, equals));
    if (line.name.empty())
        return line;
    line.kind = LineKind::key;
    const std::string_view value = trim(content.substr(equals + 1));
    line.value_begin = begin + static_cast<std::size_t>(value.data() - content.data());
    line.value_end = line.value_begin + value.size();
    return line;
}

bool has_line_break_or_nul(std::string_view s) { return s.find_first_of(std::string_view("\r\n\0", 3)) != s.npos; }

// The first occurrence of a section: the index of its header and one past
// its last line.
struct Block {
    std::size_t header;
    std::size_t end;
};

std::optional<Block> find_section(const std::vector<Line>& lines, std::string_view name)
{
    name = trim(name);
    if (name.empty())
        return std::nullopt;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].kind != LineKind::section || !names_match(lines[i].name, name))
            continue;
        std::size_t end = i + 1;
        while (end < lines.size() && lines[end].kind != LineKind::section)
            ++end;
        return Block {i, end};
    }
    return std::nullopt;
}

bool is_key_line(const Line& line, std::string_view key)
{
    return line.kind == LineKind::key && names_match(line.name, key);
}

std::optional<std::size_t> find_key(const std::vector<Line>& lines, const Block& block, std::string_view key)
{
    key = trim(key);
    for (std::size_t i = block.header + 1; i < block.end; ++i)
        if (is_key_line(lines[i], key))
            return i;
    return std::nullopt;
}

std::string_view value_of(std::string_view text, const Line& line)
{
    return text.substr(line.value_begin, line.value_end - line.value_begin);
}

// The ending new lines take: CRLF when the first line ends with '\r'.
std::string_view line_ending(std::string_view text, const std::vector<Line>& lines)
{
    if (!lines.empty() && lines.front().end < lines.front().next && text[lines.front().end] == '\r')
        return "\r\n";
    return "\n";
}

// Ends an unterminated last line: completes a lone '\r', else adds the ending.
void terminate_last_line(std::string& out, std::string_view ending)
{
    if (!out.empty() && out.back() != '\n')
        out.append(out.back() == '\r' ? "\n" : ending);
}

// The text without the lines whose index drop accepts.
template <typename Drop>
std::string without_lines(std::string_view text, const std::vector<Line>& lines, Drop drop)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (!drop(i))
            out.append(text.substr(lines[i].begin, lines[i].next - lines[i].begin));
    return out;
}

// Adds the entry as a line after the given one.
std::string insert_after(std::string_view text, const std::vector<Line>& lines, std::size_t index,
                         std::string_view entry)
{
    const std::string_view ending = line_ending(text, lines);
    std::string out(text.substr(0, lines[index].next));
    terminate_last_line(out, ending);
    out.append(entry).append(ending);
    out.append(text.substr(lines[index].next));
    return out;
}

std::string append_section(std::string_view text, const std::vector<Line>& lines, std::string_view section,
                           std::string_view entry)
{
    const std::string_view ending = line_ending(text, lines);
    std::string out(text);
    terminate_last_line(out, ending);
    if (!lines.empty() && !trim(text.substr(lines.back().begin, lines.back().end - lines.back().begin)).empty())
        out.append(ending);
    out.append("[").append(section).append("]").append(ending);
    out.append(entry).append(ending);
    return out;
}

}  // namespace

std::vector<Line> parse(std::string_view text)
{
    std::vector<Line> lines;
    bool in_section = false;
    std::size_t begin = 0;
    while (begin < text.size()) {
        const std::size_t newline = text.find('\n', begin);
        std::size_t end = newline == text.npos ? text.size() : newline;
        const std::size_t next = newline == text.npos ? text.size() : newline + 1;
        if (end > begin && text[end - 1] == '\r')
            --end;
        Line line = classify(text, begin, end, in_section);
        line.next = next;
        in_section = in_section || line.kind == LineKind::section;
        lines.push_back(line);
        begin = next;
    }
    return lines;
}

bool names_match(std::string_view a, std::string_view b) { return equal_ignoring_ascii_case(a, b); }

std::optional<std::string_view> find_value(std::string_view text, std::string_view section, std::string_view key)
{
    const std::vector<Line> lines = parse(text);
    const std::optional<Block> block = find_section(lines, section);
    if (!block)
        return std::nullopt;
    const std::optional<std::size_t> index = find_key(lines, *block, key);
    if (!index)
        return std::nullopt;
    return value_of(text, lines[*index]);
}

std::vector<std::pair<std::string_view, std::string_view>> section_entries(std::string_view text,
                                                                          std::string_view section)
{
    std::vector<std::pair<std::string_view, std::string_view>> entries;
    const std::vector<Line> lines = parse(text);
    const std::optional<Block> block = find_section(lines, section);
    if (!block)
        return entries;
    // The first line of each key counts; names seen so far, folded to lower case.
    std::unordered_set<std::string> seen;
    for (std::size_t i = block->header + 1; i < block->end; ++i) {
        if (lines[i].kind != LineKind::key)
            continue;
        if (seen.insert(ascii_lowered(std::string(lines[i].name))).second)
            entries.emplace_back(lines[i].name, value_of(text, lines[i]));
    }
    return entries;
}

bool writable_section(std::string_view name)
{
    name = trim(name);
    return !name.empty() && !has_line_break_or_nul(name) && name.find(']') == name.npos;
}

bool writable_key(std::string_view name)
{
    name = trim(name);
    return !name.empty() && !has_line_break_or_nul(name) && name.find('=') == name.npos && name.front() != '['
        && name.front() != ';';
}

bool writable_value(std::string_view value) { return !has_line_break_or_nul(value); }

std::optional<std::string> with_key(std::string_view text, std::string_view section, std::string_view key,
                                    std::optional<std::string_view> value)
{
    if (!writable_section(section) || !writable_key(key) || (value && !writable_value(*value)))
        return std::nullopt;
    section = trim(section);
    key = trim(key);
    // Blanks around a value never read back; written, they would pile up
    // around it with each write of the same value.
    if (value)
        value = trim(*value);
    const std::vector<Line> lines = parse(text);
    const std::optional<Block> block = find_section(lines, section);

    if (!value) {
        if (!block)
            return std::string(text);
        return without_lines(text, lines, [&](std::size_t i) {
            return i > block->header && i < block->end && is_key_line(lines[i], key);
        });
    }

    const std::string entry = std::string(key) + "=" + std::string(*value);
    if (!block)
        return append_section(text, lines, section, entry);
    if (const std::optional<std::size_t> index = find_key(lines, *block, key)) {
        const Line& line = lines[*index];
        std::string out(text.substr(0, line.value_begin));
        out.append(*value);
        out.append(text.substr(line.value_end));
        return out;
    }
    std::size_t last = block->header;
    for (std::size_t i = block->header + 1; i < block->end; ++i)
        if (lines[i].kind == LineKind::key)
            last = i;
    return insert_after(text, lines, last, entry);
}

std::optional<std::string> without_section(std::string_view text, std::string_view section)
{
    if (!writable_section(section))
        return std::nullopt;
    section = trim(section);
    const std::vector<Line> lines = parse(text);
    bool dropping = false;
    return without_lines(text, lines, [&](std::size_t i) {
        if (lines[i].kind == LineKind::section)
            dropping = names_match(lines[i].name, section);
        return dropping;
    });
}

}  // namespace win16::ini
