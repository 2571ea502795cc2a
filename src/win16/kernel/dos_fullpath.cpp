// _fullpath: the absolute DOS path of a path, worked out from its text and
// the current directory, as the C library of DOS does.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/code_page_1252.h"
#include "kernel/dos_fs.h"
#include "win16.h"

namespace {

bool is_separator(char c) { return c == '\\' || c == '/'; }

// Adds the components of a path below a drive's root to parts: "." stays
// where it is, ".." takes the last one back (never above the root).
void walk(std::string_view path, std::vector<std::string_view>& parts)
{
    while (!path.empty()) {
        std::size_t length = 0;
        while (length < path.size() && !is_separator(path[length]))
            ++length;
        const std::string_view component = path.substr(0, length);
        path.remove_prefix(length < path.size() ? length + 1 : length);
        if (component.empty() || component == ".")
            continue;
        if (component == "..") {
            if (!parts.empty())
                parts.pop_back();
            continue;
        }
        parts.push_back(component);
    }
}

}  // namespace

char* _fullpath(char* buffer, const char* path, size_t size)
{
    std::string_view rest = path ? path : "";
    const std::optional<std::string> current = win16::dos::current_dir();  // C:\PICTURES
    char drive = 0;
    if (rest.size() >= 2 && rest[1] == ':') {
        drive = static_cast<char>(win16::cp1252::upper(static_cast<unsigned char>(rest[0])));
        rest.remove_prefix(2);
    } else if (current) {
        drive = current->front();
    } else {
        return nullptr;
    }
    std::vector<std::string_view> parts;
    // A path that is not rooted goes on from the current directory when it
    // lies on that drive, else from the drive's root.
    if ((rest.empty() || !is_separator(rest.front())) && current && current->front() == drive)
        walk(std::string_view(*current).substr(2), parts);
    walk(rest, parts);

    std::string full {drive, ':', '\\'};
    for (const std::string_view part : parts) {
        full += part;
        full += '\\';
    }
    // A trailing separator stays only where the path had one.
    if (!parts.empty() && (rest.empty() || !is_separator(rest.back())))
        full.pop_back();
    // Without a buffer, one of at least 260 bytes from malloc, as DOS gave.
    if (!buffer)
        buffer = static_cast<char*>(std::malloc(std::max<size_t>(full.size() + 1, 260)));
    else if (full.size() + 1 > size)
        return nullptr;
    if (buffer)
        std::memcpy(buffer, full.c_str(), full.size() + 1);
    return buffer;
}
