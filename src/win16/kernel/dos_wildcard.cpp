/*
 * Both sides of a match are brought to the same blank-padded form and then compared position by
 * position. Since to_fcb turns '*' into a run of '?', the comparison has just one wildcard to
 * handle.
 */
#include "kernel/dos_wildcard.h"

#include <algorithm>
#include <cstddef>

#include "kernel/code_page_1252.h"

namespace win16::dos {

namespace {

constexpr std::size_t kNameField = 8;
constexpr std::size_t kExtField = 3;

char upper_char(char c) { return static_cast<char>(cp1252::upper(static_cast<unsigned char>(c))); }

}  // namespace

// In one pass: a listing converts the name of every entry.
FcbName to_fcb(std::string_view name)
{
    FcbName fcb;
    fcb.fill(' ');
    // Handled before the loop, which would take the dots for separators and leave the form all
    // blanks.
    if (name == "." || name == "..") {
        std::copy(name.begin(), name.end(), fcb.begin());
        return fcb;
    }
    std::size_t field = 0;  // where the current part's field starts
    std::size_t size = kNameField;
    std::size_t at = 0;  // characters of the part so far
    for (const char c : name) {
        if (c == '.') {
            if (field != 0)
                break;
            field = kNameField;
            size = kExtField;
            at = 0;
        } else if (at < size) {
            if (c == '*') {
                std::fill(fcb.begin() + field + at, fcb.begin() + field + size, '?');
                at = size;
            } else {
                fcb[field + at++] = upper_char(c);
            }
        }
    }
    return fcb;
}

bool fcb_matches(const FcbName& pattern, const FcbName& name)
{
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // Only the pattern's '?' is a wildcard; a blank in the pattern needs a blank in the name.
        if (pattern[i] != '?' && pattern[i] != name[i])
            return false;
    }
    return true;
}

bool wildcard_match(std::string_view pattern, std::string_view name)
{
    return fcb_matches(to_fcb(pattern), to_fcb(name));
}

}  // namespace win16::dos
