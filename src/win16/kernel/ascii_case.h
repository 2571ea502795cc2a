// Case in ASCII letters only, every other byte as itself: the rule for names
// in WIN.INI, URI schemes and hosts.
#pragma once

#include <string>
#include <string_view>

namespace win16 {

constexpr char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

inline std::string ascii_lowered(std::string text)
{
    for (char& c : text)
        c = ascii_lower(c);
    return text;
}

constexpr bool equal_ignoring_ascii_case(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (ascii_lower(a[i]) != ascii_lower(b[i]))
            return false;
    return true;
}

}  // namespace win16
