// The command that sets sway's background, and the reading of its answer.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace win16::desktop {

// "output * bg \"PATH\" MODE". sway splits its commands at ; and , outside
// quotes, then expands the path as a shell word, so the path is quoted and
// must hold only characters that mean nothing to either: nothing for any
// other path.
std::optional<std::string> sway_background_command(std::string_view path, std::string_view mode);

// Whether a RUN_COMMAND reply ([{"success": true}, ...]) says every command
// succeeded.
bool sway_commands_succeeded(std::string_view reply);

}  // namespace win16::desktop
