#include "commdlg/open_request.h"

#include <cstring>

namespace win16::commdlg {

namespace {

// The text of a field that may be null.
std::string text_of(LPCSTR text) { return text ? text : ""; }

// A string of at most size characters, ending at its first NUL.
std::string bounded(LPCSTR text, DWORD size)
{
    const void* end = std::memchr(text, '\0', size);
    return std::string(text, end ? static_cast<const char*>(end) : text + size);
}

}  // namespace

OpenFileRequest read_request(const OPENFILENAME& ofn)
{
    OpenFileRequest request;
    request.owner = ofn.hwndOwner;
    request.title = ofn.lpstrTitle ? ofn.lpstrTitle : "Open";
    // Pairs of NUL-ended strings, up to an empty description.
    for (LPCSTR p = ofn.lpstrFilter; p && *p;) {
        OpenFileRequest::Filter filter;
        filter.description = p;
        p += filter.description.size() + 1;
        filter.pattern = p;
        p += filter.pattern.size() + 1;
        request.filters.push_back(std::move(filter));
        if (request.filters.back().pattern.empty())
            break;
    }
    // nFilterIndex counts from 1; 0 (the custom filter, which is not kept)
    // and a number past the last pair show the first.
    if (ofn.nFilterIndex >= 1 && ofn.nFilterIndex <= request.filters.size())
        request.filter_index = static_cast<int>(ofn.nFilterIndex - 1);
    request.name = bounded(ofn.lpstrFile, ofn.nMaxFile);
    request.default_extension = text_of(ofn.lpstrDefExt);
    if (!request.default_extension.empty() && request.default_extension.front() == '.')
        request.default_extension.erase(0, 1);
    request.flags = ofn.Flags;
    return request;
}

std::size_t name_offset(std::string_view path)
{
    const std::size_t slash = path.find_last_of("\\/");
    if (slash != std::string_view::npos)
        return slash + 1;
    return path.size() >= 2 && path[1] == ':' ? 2 : 0;
}

std::string_view extension_of(std::string_view path)
{
    const std::string_view name = path.substr(name_offset(path));
    const std::size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string_view {} : name.substr(dot + 1);
}

std::string joined_path(std::string_view directory, std::string_view name)
{
    std::string path(directory);
    if (!path.empty() && path.back() != '\\')
        path += '\\';
    return path.append(name);
}

bool is_anchored(std::string_view path)
{
    return (path.size() >= 2 && path[1] == ':') || (!path.empty() && (path[0] == '\\' || path[0] == '/'));
}

}  // namespace win16::commdlg
