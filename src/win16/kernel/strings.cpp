// The string functions of the 16-bit kernel. Like the originals they trust
// their caller's buffers; unlike them they take null pointers without harm.
#include <cstring>

#include "kernel/code_page_1252.h"
#include "win16.h"

LPSTR WINAPI lstrcpy(LPSTR dest, LPCSTR src)
{
    if (!dest)
        return nullptr;
    std::strcpy(dest, src ? src : "");
    return dest;
}

LPSTR WINAPI lstrcat(LPSTR dest, LPCSTR src)
{
    if (!dest)
        return nullptr;
    std::strcat(dest, src ? src : "");
    return dest;
}

int WINAPI lstrlen(LPCSTR s) { return s ? static_cast<int>(std::strlen(s)) : 0; }

int WINAPI lstrcmp(LPCSTR a, LPCSTR b) { return std::strcmp(a ? a : "", b ? b : ""); }

namespace {

LPSTR convert_in_place(LPSTR s, unsigned char (*convert)(unsigned char))
{
    if (!s)
        return nullptr;
    for (char* p = s; *p; ++p)
        *p = static_cast<char>(convert(static_cast<unsigned char>(*p)));
    return s;
}

}  // namespace

LPSTR WINAPI AnsiUpper(LPSTR s) { return convert_in_place(s, win16::cp1252::upper); }

LPSTR WINAPI AnsiLower(LPSTR s) { return convert_in_place(s, win16::cp1252::lower); }
