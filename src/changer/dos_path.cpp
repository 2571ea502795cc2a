#include "changer/dos_path.h"

#include <cstring>

namespace {

// Copies at most limit characters of [begin, end) and a NUL.
void copyPart(char* out, const char* begin, const char* end, int limit)
{
    if (!out)
        return;
    int length = static_cast<int>(end - begin);
    if (length > limit)
        length = limit;
    std::memcpy(out, begin, length);
    out[length] = '\0';
}

bool isSeparator(char c) { return c == '\\' || c == '/'; }

// Appends text to a path of at most MAXPATH - 1 characters, cutting it.
void append(char* path, int& length, const char* text)
{
    while (*text && length < MAXPATH - 1)
        path[length++] = *text++;
    path[length] = '\0';
}

}  // namespace

void splitPath(const char* path, char* drive, char* dir, char* name, char* ext)
{
    if (!path)
        path = "";
    while (*path == ' ')
        ++path;
    const char* end = path + strnlen(path, 80);

    const char* cursor = path;
    if (end - path >= 2 && path[1] == ':')
        cursor = path + 2;
    copyPart(drive, path, cursor, MAXDRIVE - 1);

    const char* nameStart = cursor;
    for (const char* p = cursor; p < end; ++p)
        if (isSeparator(*p))
            nameStart = p + 1;

    // A final "." or ".." names a directory, not a file.
    const int restLength = static_cast<int>(end - nameStart);
    const bool dots = (restLength == 1 && nameStart[0] == '.')
        || (restLength == 2 && nameStart[0] == '.' && nameStart[1] == '.');
    if (dots)
        nameStart = end;
    copyPart(dir, cursor, nameStart, MAXDIR - 1);

    const char* dot = end;
    for (const char* p = nameStart; p < end; ++p)
        if (*p == '.')
            dot = p;
    copyPart(name, nameStart, dot, MAXFILE - 1);
    copyPart(ext, dot, end, MAXEXT - 1);
}

void joinPath(char* path, const char* drive, const char* dir, const char* name, const char* ext)
{
    int length = 0;
    path[0] = '\0';
    if (drive && *drive) {
        const char letter[3] = {drive[0], ':', '\0'};
        append(path, length, letter);
    }
    if (dir && *dir) {
        append(path, length, dir);
        if (!isSeparator(dir[std::strlen(dir) - 1]))
            append(path, length, "\\");
    }
    if (name)
        append(path, length, name);
    if (ext && *ext) {
        if (*ext != '.')
            append(path, length, ".");
        append(path, length, ext);
    }
}
