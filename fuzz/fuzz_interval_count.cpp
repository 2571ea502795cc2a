// The interval entry's count parser: any text reads as the leading number a
// plain reference reading gives, kept modulo 2^32.
#include <cstdint>
#include <string>

#include "check.h"
#include "settings/interval.h"

namespace {

LONG reference(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    std::uint64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = (value * 10 + static_cast<std::uint64_t>(text[i] - '0')) & 0xFFFFFFFFu;
    const auto low = static_cast<std::uint32_t>(value);
    return static_cast<LONG>(negative ? 0u - low : low);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The dialog reads at most 15 characters; the parser takes any C string.
    std::string text(reinterpret_cast<const char*>(data), size);
    text = text.substr(0, text.find('\0'));
    fuzz::check(parseCount(text.c_str()) == reference(text), "parseCount reads the leading number modulo 2^32");
    return 0;
}
