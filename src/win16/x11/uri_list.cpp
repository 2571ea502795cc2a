#include "x11/uri_list.h"

#include <optional>

#include "kernel/ascii_case.h"

namespace win16 {

namespace {

int hex_value(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    c = ascii_lower(c);
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// The path of a file URI as it is written, before decoding; nothing for
// another scheme, a remote host or a relative path.
std::optional<std::string_view> encoded_path(std::string_view uri)
{
    constexpr std::string_view scheme = "file:";
    if (uri.size() < scheme.size() || !equal_ignoring_ascii_case(uri.substr(0, scheme.size()), scheme))
        return std::nullopt;
    std::string_view rest = uri.substr(scheme.size());
    if (rest.starts_with("//")) {
        rest.remove_prefix(2);
        const std::size_t slash = rest.find('/');
        if (slash == rest.npos)
            return std::nullopt;
        const std::string_view host = rest.substr(0, slash);
        if (!host.empty() && !equal_ignoring_ascii_case(host, "localhost"))
            return std::nullopt;
        rest.remove_prefix(slash);
    }
    if (!rest.starts_with('/'))
        return std::nullopt;
    return rest;
}

// The path with its escapes decoded; nothing when that would be ambiguous.
std::optional<std::string> decoded(std::string_view encoded)
{
    std::string path;
    path.reserve(encoded.size());
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        const auto byte = static_cast<unsigned char>(encoded[i]);
        if (byte < 0x20 || byte == 0x7f || byte == '?' || byte == '#')
            return std::nullopt;
        if (byte != '%') {
            path += static_cast<char>(byte);
            continue;
        }
        if (encoded.size() - i < 3)
            return std::nullopt;
        const int high = hex_value(encoded[i + 1]);
        const int low = hex_value(encoded[i + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        const char c = static_cast<char>(high * 16 + low);
        // An escaped NUL would cut the path short, an escaped '/' split a
        // name in two.
        if (c == '\0' || c == '/')
            return std::nullopt;
        path += c;
        i += 2;
    }
    return path;
}

}  // namespace

std::vector<std::string> host_paths_of_uri_list(std::string_view uri_list)
{
    std::vector<std::string> paths;
    while (!uri_list.empty()) {
        const std::size_t end = uri_list.find('\n');
        std::string_view line = uri_list.substr(0, end);
        uri_list.remove_prefix(end == uri_list.npos ? uri_list.size() : end + 1);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        if (line.empty() || line.starts_with('#'))
            continue;
        if (const auto encoded = encoded_path(line))
            if (auto path = decoded(*encoded))
                paths.push_back(std::move(*path));
    }
    return paths;
}

}  // namespace win16
