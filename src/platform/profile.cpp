// The profile functions over WIN.INI in the user's configuration directory.
// The path is worked out on every call, so a change of XDG_CONFIG_HOME or
// HOME takes effect at once, and every read sees the file as it is now.
//
// The file is UTF-8, as Linux editors write it; the program speaks the ANSI
// character set. Names and values are converted here, at the boundary, as
// the platform's "A" functions convert: a character that 1252 lacks reads
// as '?', a byte that is not UTF-8 reads as itself.
#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "kernel/code_page_1252.h"
#include "kernel/ini_file.h"
#include "kernel/user_dirs.h"
#include "win16.h"

namespace {

win16::IniFile profile() { return win16::IniFile(win16::profile_path()); }

// A value of the file as the program reads it.
std::optional<std::string> read_ansi(LPCSTR section, LPCSTR key)
{
    const std::optional<std::string> value = profile().read(win16::cp1252::to_utf8(section), win16::cp1252::to_utf8(key));
    if (!value)
        return std::nullopt;
    return win16::cp1252::from_utf8(*value);
}

constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The value's leading decimal digits, capped at 65535 rather than wrapped, so
// that 70000 does not read as 4464; the fallback when the value does not
// start with a digit (a sign is not a digit: "-5" and "+5" read as absent).
UINT leading_number(std::string_view value, UINT fallback)
{
    if (value.empty() || !is_digit(value.front()))
        return fallback;
    unsigned number = 0;
    for (std::size_t i = 0; i < value.size() && is_digit(value[i]); ++i)
        number = std::min(number * 10 + static_cast<unsigned>(value[i] - '0'), 65535u);
    return static_cast<UINT>(number);
}

}  // namespace

// Without a section or key (which would enumerate names on the real system)
// nothing is found: the buffer comes back empty.
int WINAPI GetProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR returned, int size)
{
    if (!returned || size < 1)
        return 0;
    returned[0] = '\0';
    if (!section || !key)
        return 0;
    const std::optional<std::string> value = read_ansi(section, key);
    const std::string_view text = value ? std::string_view(*value) : std::string_view(defaultValue ? defaultValue : "");
    const std::size_t count = std::min(text.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(returned, text.data(), count);
    returned[count] = '\0';
    return static_cast<int>(count);
}

UINT WINAPI GetProfileInt(LPCSTR section, LPCSTR key, int defaultValue)
{
    const UINT fallback = static_cast<UINT>(defaultValue);
    if (!section || !key)
        return fallback;
    const std::optional<std::string> value = read_ansi(section, key);
    return value ? leading_number(*value, fallback) : fallback;
}

BOOL WINAPI WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value)
{
    if (!section)
        return FALSE;
    using win16::cp1252::to_utf8;
    win16::IniFile file = profile();
    if (!key)
        return file.remove_section(to_utf8(section)) ? TRUE : FALSE;
    const std::optional<std::string> text = value ? std::optional<std::string>(to_utf8(value)) : std::nullopt;
    return file.write(to_utf8(section), to_utf8(key), text) ? TRUE : FALSE;
}
