// Host paths as the DOS view compares them: lexically, component by
// component, without asking the file system.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace win16::dos {

// The absolute host path with empty and "." components dropped and ".."
// taken back (never above "/"), without a trailing slash unless it is "/".
// Nothing for a relative path.
std::optional<std::string> normal_host_path(std::string_view path);

// What follows root in path ("" for root itself, no leading slash) when path
// lies in root, component by component: /home/user2 does not lie in
// /home/user. Both must be normal host paths. Nothing when path is elsewhere.
std::optional<std::string_view> path_below(std::string_view root, std::string_view path);

// The path of an entry of a directory: dir + "/" + name, with one slash.
std::string child_path(std::string_view dir, std::string_view name);

}  // namespace win16::dos
