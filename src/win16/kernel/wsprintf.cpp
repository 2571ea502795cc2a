// wsprintf with the conversions of the 16-bit system: without 'l' an integer
// argument is 16 bits wide, with 'l' 32 bits. The output stops at 1024
// characters, as it did there.
#include <cstdarg>
#include <cstdint>
#include <iterator>
#include <string>

#include "win16.h"

namespace {

constexpr std::size_t kMaxOutput = 1024;

struct Conversion {
    bool left = false;
    bool zero = false;
    unsigned width = 0;
    bool is_long = false;
};

void pad_and_append(std::string& out, const Conversion& conversion, std::string_view digits_or_text, bool numeric)
{
    const std::size_t length = digits_or_text.size();
    const std::size_t fill = conversion.width > length ? conversion.width - length : 0;
    if (conversion.left) {
        out.append(digits_or_text);
        out.append(fill, ' ');
    } else if (conversion.zero && numeric) {
        // Zeros go after a sign.
        std::string_view rest = digits_or_text;
        if (!rest.empty() && rest.front() == '-') {
            out.push_back('-');
            rest.remove_prefix(1);
        }
        out.append(fill, '0');
        out.append(rest);
    } else {
        out.append(fill, ' ');
        out.append(digits_or_text);
    }
}

std::string unsigned_text(std::uint32_t value, unsigned base, bool upper)
{
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    char reversed[32];
    std::size_t length = 0;
    do {
        reversed[length++] = digits[value % base];
        value /= base;
    } while (value);
    return std::string(std::make_reverse_iterator(reversed + length), std::make_reverse_iterator(reversed));
}

}  // namespace

int wsprintf(LPSTR out, LPCSTR format, ...)
{
    if (!out)
        return 0;
    std::string text;
    va_list args;
    va_start(args, format);
    for (const char* p = format ? format : ""; *p; ++p) {
        if (*p != '%') {
            text.push_back(*p);
            continue;
        }
        Conversion conversion;
        ++p;
        for (;; ++p) {
            if (*p == '-')
                conversion.left = true;
            else if (*p == '0')
                conversion.zero = true;
            else
                break;
        }
        for (; *p >= '0' && *p <= '9'; ++p)
            conversion.width = conversion.width * 10 + static_cast<unsigned>(*p - '0');
        if (*p == 'l' || *p == 'L') {
            conversion.is_long = true;
            ++p;
        }
        switch (*p) {
        case 's': {
            const char* s = va_arg(args, const char*);
            pad_and_append(text, conversion, s ? s : "(null)", false);
            break;
        }
        case 'c':
            pad_and_append(text, conversion, std::string(1, static_cast<char>(va_arg(args, int))), false);
            break;
        case 'd':
        case 'i': {
            const std::int32_t value = conversion.is_long ? va_arg(args, std::int32_t)
                                                    : static_cast<std::int16_t>(va_arg(args, int));
            const std::uint32_t magnitude = value < 0 ? 0u - static_cast<std::uint32_t>(value)
                                                      : static_cast<std::uint32_t>(value);
            std::string number = value < 0 ? "-" : "";
            number += unsigned_text(magnitude, 10, false);
            pad_and_append(text, conversion, number, true);
            break;
        }
        case 'u':
        case 'x':
        case 'X': {
            const std::uint32_t value = conversion.is_long ? va_arg(args, std::uint32_t)
                                                     : static_cast<std::uint16_t>(va_arg(args, unsigned));
            pad_and_append(text, conversion, unsigned_text(value, *p == 'u' ? 10 : 16, *p == 'X'), true);
            break;
        }
        case '\0':
            --p;  // a lone '%' at the end prints nothing
            break;
        default:
            text.push_back(*p);  // "%%" and unknown conversions print the character
            break;
        }
    }
    va_end(args);
    if (text.size() > kMaxOutput)
        text.resize(kMaxOutput);
    text.copy(out, text.size());
    out[text.size()] = '\0';
    return static_cast<int>(text.size());
}
