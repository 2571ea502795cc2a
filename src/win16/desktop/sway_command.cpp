/*
 * Builds the command that sets the background on all outputs and judges the reply to it. A path
 * with an unsuitable byte is refused, not escaped, and the reply is searched for its success keys
 * instead of being parsed as JSON.
 */
#include "desktop/sway_command.h"

namespace win16::desktop {

namespace {

// Letters, digits, bytes of UTF-8 sequences and the punctuation that neither
// sway's command parser nor a shell word gives a meaning.
bool plain_path_character(unsigned char c)
{
    if (c >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    switch (c) {
    case '/': case '.': case '_': case '-': case '+': case '@': case '%': case '=': case ':': case ' ':
        return true;
    default:
        return false;
    }
}

constexpr std::string_view skip_space(std::string_view text)
{
    while (!text.empty() && (text[0] == ' ' || text[0] == '\t' || text[0] == '\n' || text[0] == '\r'))
        text.remove_prefix(1);
    return text;
}

}  // namespace

std::optional<std::string> sway_background_command(std::string_view path, std::string_view mode)
{
    if (path.empty() || path[0] != '/')
        return std::nullopt;
    // One unsuitable byte refuses the whole path: /a/b c.png passes, /a/$b.png does not.
    for (char c : path)
        if (!plain_path_character(static_cast<unsigned char>(c)))
            return std::nullopt;
    return "output * bg \"" + std::string(path) + "\" " + std::string(mode);
}

bool sway_commands_succeeded(std::string_view reply)
{
    constexpr std::string_view key = "\"success\"";
    bool any = false;
    // Each search resumes behind the key just read, and the first value other than true ends the
    // loop.
    for (std::size_t at = reply.find(key); at != std::string_view::npos; at = reply.find(key, at + key.size())) {
        std::string_view rest = skip_space(reply.substr(at + key.size()));
        if (rest.empty() || rest[0] != ':')
            return false;
        if (!skip_space(rest.substr(1)).starts_with("true"))
            return false;
        any = true;
    }
    // Stays false for a reply without a success key, such as an empty one or [].
    return any;
}

}  // namespace win16::desktop
