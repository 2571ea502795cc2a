// Dropped files: a text/uri-list to host paths. The input is the list.
//
// Every path is absolute and holds no NUL, and there are no more paths than
// lines. Round trip: the paths written again as file:/// URIs, with every
// byte but the unreserved ones and '/' escaped, read back as the same paths.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "check.h"
#include "x11/uri_list.h"

namespace {

bool is_unreserved(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.'
        || c == '_' || c == '~';
}

std::string file_uri(const std::string& path)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string uri = "file://";
    for (const char c : path) {
        if (is_unreserved(c) || c == '/') {
            uri += c;
        } else {
            const auto byte = static_cast<unsigned char>(c);
            uri += '%';
            uri += hex[byte >> 4];
            uri += hex[byte & 15];
        }
    }
    return uri;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view list(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> paths = win16::host_paths_of_uri_list(list);

    const auto lines = static_cast<std::size_t>(std::count(list.begin(), list.end(), '\n')) + 1;
    fuzz::check(paths.size() <= lines, "no more paths than lines");
    std::string again;
    for (const std::string& path : paths) {
        fuzz::check(path.starts_with('/'), "a path is absolute");
        fuzz::check(path.find('\0') == path.npos, "a path holds no NUL");
        again += file_uri(path) + "\r\n";
    }
    fuzz::check(win16::host_paths_of_uri_list(again) == paths, "the paths written as URIs read back as themselves");
    return 0;
}
