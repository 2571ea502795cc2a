// The string functions of the 16-bit kernel. Like the originals they trust
// their caller's buffers; unlike them they take null pointers without harm.
#include <cstring>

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

// Upper case in the Windows ANSI character set: ASCII, the Latin-1 letters
// (but not the division sign and the German sharp s) and the few letters of
// the 0x80 row.
unsigned char ansi_upper(unsigned char c)
{
    if (c >= 'a' && c <= 'z')
        return static_cast<unsigned char>(c - ('a' - 'A'));
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return static_cast<unsigned char>(c - 0x20);
    switch (c) {
    case 0x9A: return 0x8A;
    case 0x9C: return 0x8C;
    case 0x9E: return 0x8E;
    case 0xFF: return 0x9F;
    default: return c;
    }
}

}  // namespace

LPSTR WINAPI AnsiUpper(LPSTR s)
{
    if (!s)
        return nullptr;
    for (char* p = s; *p; ++p)
        *p = static_cast<char>(ansi_upper(static_cast<unsigned char>(*p)));
    return s;
}
