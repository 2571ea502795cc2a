// The INI text store. The input's first line is an edit, the rest the text
// it applies to. The edit's fields are split at '\x01': "section" removes the
// section, "section\x01key" removes the key, "section\x01key\x01value" sets
// it (the value runs to the end of the line).
//
// For every text: the lines cover it byte for byte, and writing any key back
// with the value it reads changes nothing. For the edit: it is refused
// exactly when a name or the value is not writable; afterwards the edited key
// reads as written (or as absent), every other key reads as before, the
// bytes around the edit are kept, and doing it again changes nothing.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "check.h"
#include "kernel/ini_text.h"

namespace {

namespace ini = win16::ini;

std::string_view trim(std::string_view s)
{
    const std::size_t first = s.find_first_not_of(" \t");
    if (first == s.npos)
        return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

std::string folded(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string_view line_bytes(std::string_view text, const ini::Line& line)
{
    return text.substr(line.begin, line.next - line.begin);
}

void check_lines(std::string_view text, const std::vector<ini::Line>& lines)
{
    std::size_t at = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const ini::Line& line = lines[i];
        fuzz::check(line.begin == at && line.begin <= line.end && line.end <= line.next, "lines are contiguous");
        const std::string_view ending = text.substr(line.end, line.next - line.end);
        const bool last = i + 1 == lines.size();
        fuzz::check(ending == "\n" || ending == "\r\n" || (last && (ending.empty() || ending == "\r")),
                    "a line ends in LF, CRLF or, at the end, CR or nothing");
        if (line.kind == ini::LineKind::key)
            fuzz::check(line.begin <= line.value_begin && line.value_begin <= line.value_end
                            && line.value_end <= line.end,
                        "a value lies inside its line");
        at = line.next;
    }
    fuzz::check(at == text.size(), "the lines cover the text");
}

// Every (section, key) that a key line of the text names, once each.
std::vector<std::pair<std::string, std::string>> key_names(std::string_view text)
{
    std::set<std::pair<std::string, std::string>> seen;
    std::vector<std::pair<std::string, std::string>> names;
    std::string_view section;
    for (const ini::Line& line : ini::parse(text)) {
        if (line.kind == ini::LineKind::section)
            section = line.name;
        else if (line.kind == ini::LineKind::key && seen.insert({folded(section), folded(line.name)}).second)
            names.emplace_back(section, line.name);
    }
    return names;
}

void check_write_back_changes_nothing(std::string_view text)
{
    for (const auto& [section, key] : key_names(text)) {
        const std::optional<std::string_view> value = ini::find_value(text, section, key);
        if (!value || !ini::writable_section(section) || !ini::writable_key(key) || !ini::writable_value(*value))
            continue;
        fuzz::check(ini::with_key(text, section, key, *value) == text, "writing back a read value changes nothing");
    }
}

// Every key of either text that the edit does not touch reads the same in both.
template <typename Touched>
void check_other_keys_kept(std::string_view before, std::string_view after, Touched touched)
{
    for (const std::string_view text : {before, after})
        for (const auto& [section, key] : key_names(text))
            if (!touched(section, key))
                fuzz::check(ini::find_value(before, section, key) == ini::find_value(after, section, key),
                            "every other key reads as before");
}

// What an edit touches, told by (section, key): one key, or every key of a
// section.
auto edited_key(std::string_view section, std::string_view key)
{
    return [=](std::string_view s, std::string_view k) {
        return ini::names_match(trim(s), trim(section)) && ini::names_match(k, trim(key));
    };
}

auto edited_section(std::string_view section)
{
    return [=](std::string_view s, std::string_view) { return ini::names_match(trim(s), trim(section)); };
}

// The text without the lines that drop accepts (given the current section).
template <typename Drop>
std::string without_lines(std::string_view text, Drop drop)
{
    std::string out;
    std::optional<std::string_view> section;
    for (const ini::Line& line : ini::parse(text)) {
        if (line.kind == ini::LineKind::section)
            section = line.name;
        if (!drop(line, section))
            out.append(line_bytes(text, line));
    }
    return out;
}

void check_set(std::string_view text, std::string_view section, std::string_view key, std::string_view value)
{
    const std::optional<std::string> result = ini::with_key(text, section, key, value);
    const bool writable = ini::writable_section(section) && ini::writable_key(key) && ini::writable_value(value);
    fuzz::check(result.has_value() == writable, "a write is refused exactly when it is not writable");
    if (!result)
        return;
    const std::string& after = *result;

    fuzz::check(ini::find_value(after, section, key) == trim(value), "the key reads as written");
    check_other_keys_kept(text, after, edited_key(section, key));

    // What lies between the common prefix and suffix is all that changed.
    std::size_t prefix = 0;
    while (prefix < text.size() && prefix < after.size() && text[prefix] == after[prefix])
        ++prefix;
    std::size_t suffix = 0;
    while (suffix < text.size() - prefix && suffix < after.size() - prefix
           && text[text.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    const std::string_view old_part = text.substr(prefix, text.size() - prefix - suffix);
    const std::string_view new_part = std::string_view(after).substr(prefix, after.size() - prefix - suffix);
    if (ini::find_value(text, section, key)) {
        fuzz::check(old_part.find('\n') == old_part.npos && new_part.find('\n') == new_part.npos,
                    "a replaced value stays inside its line");
        fuzz::check(ini::parse(after).size() == ini::parse(text).size(), "a replaced value adds no line");
    } else {
        fuzz::check(old_part.empty(), "a new key only inserts");
    }

    fuzz::check(ini::with_key(after, section, key, value) == after, "writing the same value again changes nothing");
}

// Told line by line, whether a line lies in the first block of the section
// (its header excluded): the lines from the first header the name matches up
// to the next header.
class FirstBlock {
public:
    explicit FirstBlock(std::string_view name) : m_name(trim(name)) {}

    bool inside(const ini::Line& line)
    {
        if (line.kind == ini::LineKind::section) {
            m_seen = m_seen || m_inside;
            m_inside = !m_seen && ini::names_match(line.name, m_name);
        }
        return m_inside && line.kind != ini::LineKind::section;
    }

private:
    std::string_view m_name;
    bool m_inside = false;
    bool m_seen = false;
};

void check_remove_key(std::string_view text, std::string_view section, std::string_view key)
{
    const std::optional<std::string> result = ini::with_key(text, section, key, std::nullopt);
    fuzz::check(result.has_value() == (ini::writable_section(section) && ini::writable_key(key)),
                "a removal is refused exactly when a name is not writable");
    if (!result)
        return;
    const std::string& after = *result;

    fuzz::check(!ini::find_value(after, section, key), "a removed key reads as absent");
    check_other_keys_kept(text, after, edited_key(section, key));
    FirstBlock block(section);
    fuzz::check(after == without_lines(text, [&](const ini::Line& line, auto) {
                    return block.inside(line) && line.kind == ini::LineKind::key
                        && ini::names_match(line.name, trim(key));
                }),
                "a removal takes out the key's lines of the first block and nothing else");
    fuzz::check(ini::with_key(after, section, key, std::nullopt) == after, "removing again changes nothing");
}

void check_remove_section(std::string_view text, std::string_view section)
{
    const std::optional<std::string> result = ini::without_section(text, section);
    fuzz::check(result.has_value() == ini::writable_section(section),
                "a section removal is refused exactly when the name is not writable");
    if (!result)
        return;
    const std::string& after = *result;

    for (const ini::Line& line : ini::parse(after))
        fuzz::check(line.kind != ini::LineKind::section || !ini::names_match(line.name, trim(section)),
                    "no header of a removed section is left");
    check_other_keys_kept(text, after, edited_section(section));
    fuzz::check(after == without_lines(text, [&](const ini::Line&, std::optional<std::string_view> current) {
                    return current && ini::names_match(*current, trim(section));
                }),
                "a section removal takes out its blocks and nothing else");
    fuzz::check(ini::without_section(after, section) == after, "removing a section again changes nothing");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t newline = input.find('\n');
    const std::string_view edit = input.substr(0, newline);
    const std::string_view text = newline == input.npos ? std::string_view() : input.substr(newline + 1);

    check_lines(text, ini::parse(text));
    check_write_back_changes_nothing(text);

    const std::size_t first = edit.find('\x01');
    const std::size_t second = first == edit.npos ? edit.npos : edit.find('\x01', first + 1);
    const std::string_view section = edit.substr(0, first);
    if (first == edit.npos)
        check_remove_section(text, section);
    else if (second == edit.npos)
        check_remove_key(text, section, edit.substr(first + 1));
    else
        check_set(text, section, edit.substr(first + 1, second - first - 1), edit.substr(second + 1));
    return 0;
}
