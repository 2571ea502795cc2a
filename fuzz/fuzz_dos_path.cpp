// Splitting and joining DOS paths. The input up to its first NUL is a path to
// split; the input cut at its first three NULs gives four parts to join.
//
// Split: every part fits its buffer; the drive is "X:" or nothing, the name
// holds no separator, the extension is empty or one dot and what follows the
// path's last dot; when nothing was cut the parts spell the path. Join: the
// result fits MAXPATH. Round trip: joining the parts of a split and splitting
// again is a fixpoint after one round, and gives the same parts at once
// unless the path ended in "." or ".." (split keeps that in the directory,
// and join adds a separator after it) or join had to cut the path.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "changer/dos_path.h"
#include "check.h"

namespace {

bool is_separator(char c) { return c == '\\' || c == '/'; }

// A part in a buffer of exactly its size, so the sanitizer sees any overrun.
class Part {
public:
    explicit Part(std::size_t size) : m_bytes(size, '#') {}

    char* data() { return m_bytes.data(); }
    // The text, after checking that it is NUL-terminated inside the buffer.
    std::string text() const
    {
        const void* nul = std::memchr(m_bytes.data(), '\0', m_bytes.size());
        fuzz::check(nul != nullptr, "a part is NUL-terminated inside its buffer");
        return std::string(m_bytes.data(), static_cast<const char*>(nul));
    }

private:
    std::vector<char> m_bytes;
};

struct Split {
    std::string drive, dir, name, ext;

    bool operator==(const Split&) const = default;
};

Split split(const std::string& path)
{
    Part drive(MAXDRIVE), dir(MAXDIR), name(MAXFILE), ext(MAXEXT);
    splitPath(path.c_str(), drive.data(), dir.data(), name.data(), ext.data());
    Split parts {drive.text(), dir.text(), name.text(), ext.text()};

    // Any part may be left out without changing the others.
    Part only_dir(MAXDIR), only_ext(MAXEXT);
    splitPath(path.c_str(), nullptr, only_dir.data(), nullptr, only_ext.data());
    fuzz::check(only_dir.text() == parts.dir && only_ext.text() == parts.ext, "null parts change nothing else");
    splitPath(path.c_str(), nullptr, nullptr, nullptr, nullptr);
    return parts;
}

std::string join(const char* drive, const char* dir, const char* name, const char* ext)
{
    Part path(MAXPATH);
    joinPath(path.data(), drive, dir, name, ext);
    return path.text();
}

std::string join(const Split& parts)
{
    return join(parts.drive.c_str(), parts.dir.c_str(), parts.name.c_str(), parts.ext.c_str());
}

void check_split(const std::string& path, const Split& parts)
{
    std::size_t skipped = 0;
    while (path[skipped] == ' ')
        ++skipped;
    const std::string looked_at = path.substr(skipped, 80);

    fuzz::check(parts.drive.empty() || (parts.drive.size() == 2 && parts.drive[1] == ':'), "drive is X: or empty");
    fuzz::check(parts.name.find_first_of("\\/") == std::string::npos, "name holds no separator");
    fuzz::check(parts.ext.find_first_of("\\/") == std::string::npos, "extension holds no separator");
    fuzz::check(parts.ext.empty() || (parts.ext[0] == '.' && parts.ext.find('.', 1) == std::string::npos),
                "extension is a dot and what follows the last dot");
    const bool cut = parts.dir.size() == MAXDIR - 1u || parts.name.size() == MAXFILE - 1u
        || parts.ext.size() == MAXEXT - 1u;
    if (!cut)
        fuzz::check(parts.drive + parts.dir + parts.name + parts.ext == looked_at, "uncut parts spell the path");
}

void check_round_trip(const Split& parts)
{
    const std::string joined = join(parts);
    const Split again = split(joined);
    fuzz::check(join(again) == joined, "join after split is a fixpoint after one round");

    // A directory that does not end in a separator was either cut (and the
    // added separator is cut again) or ends in a final "." or "..".
    const bool separator_added = !parts.dir.empty() && !is_separator(parts.dir.back());
    const bool dots_moved = separator_added && parts.dir.size() < MAXDIR - 1u;
    const std::size_t full = (parts.drive.empty() ? 0 : 2) + parts.dir.size() + (separator_added ? 1 : 0)
        + parts.name.size() + parts.ext.size();
    if (!dots_moved && joined.size() == full)
        fuzz::check(again == parts, "the parts of a path split again as themselves");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::string path = input.c_str();

    const Split parts = split(path);
    check_split(path, parts);
    check_round_trip(parts);

    // Four parts of any length, the missing ones null.
    std::vector<std::string> pieces;
    for (std::size_t begin = 0; begin <= input.size() && pieces.size() < 4;) {
        const std::size_t nul = std::min(input.find('\0', begin), input.size());
        pieces.push_back(input.substr(begin, nul - begin));
        begin = nul + 1;
    }
    const auto piece = [&](std::size_t i) { return i < pieces.size() ? pieces[i].c_str() : nullptr; };
    join(piece(0), piece(1), piece(2), piece(3));
    return 0;
}
