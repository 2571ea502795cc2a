#include "kernel/dos_wildcard.h"

#include <cstddef>

namespace win16::dos {

namespace {

constexpr std::size_t kNameField = 8;

// Copies one part into its field: upper-cased, cut to size, '*' filling the
// rest with '?'.
void fill_field(std::string_view part, char* field, std::size_t size)
{
    for (std::size_t i = 0; i < size && i < part.size(); ++i) {
        const char c = part[i];
        if (c == '*') {
            for (; i < size; ++i)
                field[i] = '?';
            return;
        }
        field[i] = (c >= 'a' && c <= 'z') ? static_cast<char>(c - ('a' - 'A')) : c;
    }
}

}  // namespace

FcbName to_fcb(std::string_view name)
{
    FcbName fcb;
    fcb.fill(' ');
    if (name == "." || name == "..") {
        fill_field(name, fcb.data(), kNameField);
        return fcb;
    }
    const std::size_t dot = name.find('.');
    fill_field(name.substr(0, dot), fcb.data(), kNameField);
    if (dot != std::string_view::npos) {
        std::string_view ext = name.substr(dot + 1);
        fill_field(ext.substr(0, ext.find('.')), fcb.data() + kNameField, fcb.size() - kNameField);
    }
    return fcb;
}

bool fcb_matches(const FcbName& pattern, const FcbName& name)
{
    for (std::size_t i = 0; i < pattern.size(); ++i) {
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
