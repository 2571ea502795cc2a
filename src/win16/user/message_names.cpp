#include "user/message_names.h"

#include <strings.h>

#include <charconv>
#include <cstdio>

namespace win16 {

namespace {

struct NamedMessage {
    UINT number;
    const char* name;
};

#define NAMED(message) NamedMessage {message, #message}

constexpr NamedMessage named_messages[] = {
    NAMED(WM_NULL), NAMED(WM_CREATE), NAMED(WM_DESTROY), NAMED(WM_MOVE),
    NAMED(WM_SIZE), NAMED(WM_ACTIVATE), NAMED(WM_SETFOCUS), NAMED(WM_KILLFOCUS),
    NAMED(WM_ENABLE), NAMED(WM_SETTEXT), NAMED(WM_GETTEXT), NAMED(WM_PAINT),
    NAMED(WM_CLOSE), NAMED(WM_QUERYENDSESSION), NAMED(WM_QUIT), NAMED(WM_QUERYOPEN),
    NAMED(WM_ERASEBKGND), NAMED(WM_ENDSESSION), NAMED(WM_SHOWWINDOW), NAMED(WM_WININICHANGE), NAMED(WM_CANCELMODE),
    NAMED(WM_KEYDOWN), NAMED(WM_KEYUP), NAMED(WM_CHAR), NAMED(WM_SYSKEYDOWN),
    NAMED(WM_SYSKEYUP), NAMED(WM_SYSCHAR), NAMED(WM_INITDIALOG), NAMED(WM_COMMAND),
    NAMED(WM_SYSCOMMAND), NAMED(WM_TIMER), NAMED(WM_INITMENU), NAMED(WM_INITMENUPOPUP),
    NAMED(WM_LBUTTONDOWN), NAMED(WM_LBUTTONUP), NAMED(WM_LBUTTONDBLCLK), NAMED(WM_DROPFILES),
    NAMED(WM_USER),
};

#undef NAMED

constexpr std::string_view user_prefix = "WM_USER+";

}  // namespace

std::string message_name(UINT message)
{
    for (const NamedMessage& named : named_messages)
        if (named.number == message)
            return named.name;
    if (message > WM_USER)
        return std::string(user_prefix) + std::to_string(message - WM_USER);
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%04X", static_cast<unsigned>(message));
    return hex;
}

std::optional<UINT> message_number(std::string_view name)
{
    for (const NamedMessage& named : named_messages)
        if (name.size() == std::string_view(named.name).size()
            && strncasecmp(name.data(), named.name, name.size()) == 0)
            return named.number;
    if (name.size() <= user_prefix.size() || strncasecmp(name.data(), user_prefix.data(), user_prefix.size()) != 0)
        return std::nullopt;
    const std::string_view digits = name.substr(user_prefix.size());
    unsigned offset = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), offset);
    if (error != std::errc() || end != digits.data() + digits.size() || offset > 0xFFFFu - WM_USER)
        return std::nullopt;
    return static_cast<UINT>(WM_USER + offset);
}

}  // namespace win16
