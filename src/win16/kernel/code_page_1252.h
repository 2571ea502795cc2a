// Windows-1252, the ANSI character set of the program's strings, and how it
// meets the UTF-8 of host names and WIN.INI.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace win16::cp1252 {

// Upper and lower case: ASCII, the Latin-1 letters (but not the division
// and multiplication signs, nor the German sharp s, which has no capital)
// and the few letters of the 0x80 row.
unsigned char upper(unsigned char c);
unsigned char lower(unsigned char c);
std::string uppered(std::string_view text);
std::string lowered(std::string_view text);

// The byte of a Unicode character; nothing when 1252 lacks it. The five
// bytes that 1252 leaves undefined stand for the C1 controls of their
// value, as the platform maps them, so every byte has a character.
std::optional<unsigned char> from_code_point(char32_t code_point);
char32_t to_code_point(unsigned char c);
// False for the five undefined bytes.
constexpr bool is_defined(unsigned char c) { return c != 0x81 && c != 0x8D && c != 0x8F && c != 0x90 && c != 0x9D; }

// One step through UTF-8 text: the character at its start and how many
// bytes it takes, or an invalid first byte (length 1).
struct Utf8Char {
    char32_t code_point = 0;
    std::size_t length = 1;
    bool valid = false;
};
Utf8Char next_utf8(std::string_view text);

// UTF-8 text as the platform's "A" functions hand it over: each character
// 1252 has becomes its byte, any other one '?', and a byte that is not part
// of valid UTF-8 stays as it was.
std::string from_utf8(std::string_view text);
// 1252 text in UTF-8.
std::string to_utf8(std::string_view text);

}  // namespace win16::cp1252
