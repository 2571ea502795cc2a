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

// Upper and lower case in the Windows ANSI character set (code page 1252):
// ASCII, the Latin-1 letters (but not the multiplication and division signs,
// and not the German sharp s, which has no capital here) and the letters of
// the 0x80 row.
struct CasePair {
    unsigned char upper;
    unsigned char lower;
};
constexpr CasePair row_0x80_letters[] = {{0x8A, 0x9A}, {0x8C, 0x9C}, {0x8E, 0x9E}, {0x9F, 0xFF}};

unsigned char ansi_upper(unsigned char c)
{
    if (c >= 'a' && c <= 'z')
        return static_cast<unsigned char>(c - ('a' - 'A'));
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return static_cast<unsigned char>(c - 0x20);
    for (const CasePair& pair : row_0x80_letters)
        if (c == pair.lower)
            return pair.upper;
    return c;
}

unsigned char ansi_lower(unsigned char c)
{
    if (c >= 'A' && c <= 'Z')
        return static_cast<unsigned char>(c + ('a' - 'A'));
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return static_cast<unsigned char>(c + 0x20);
    for (const CasePair& pair : row_0x80_letters)
        if (c == pair.upper)
            return pair.lower;
    return c;
}

LPSTR convert_in_place(LPSTR s, unsigned char (*convert)(unsigned char))
{
    if (!s)
        return nullptr;
    for (char* p = s; *p; ++p)
        *p = static_cast<char>(convert(static_cast<unsigned char>(*p)));
    return s;
}

}  // namespace

LPSTR WINAPI AnsiUpper(LPSTR s) { return convert_in_place(s, ansi_upper); }

LPSTR WINAPI AnsiLower(LPSTR s) { return convert_in_place(s, ansi_lower); }
