// The DOS wildcard match. The input is "pattern\0name"; without a NUL it is
// both. Every call is safe on any bytes; letters match without regard to
// case; a pattern without wildcards that is a valid 8.3 name matches exactly
// the valid names equal to it without regard to case; "*.*" matches every
// valid name; every name matches itself.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "check.h"
#include "kernel/code_page_1252.h"
#include "kernel/dos_names.h"
#include "kernel/dos_wildcard.h"

namespace dos = win16::dos;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t nul = input.find('\0');
    const std::string_view pattern = input.substr(0, nul);
    const std::string_view name = nul == input.npos ? input : input.substr(nul + 1);

    const bool matches = dos::wildcard_match(pattern, name);
    fuzz::check(matches == dos::fcb_matches(dos::to_fcb(pattern), dos::to_fcb(name)),
                "the match is the match of the FCB forms");
    const std::string upper_pattern = win16::cp1252::uppered(pattern);
    const std::string upper_name = win16::cp1252::uppered(name);
    fuzz::check(dos::wildcard_match(upper_pattern, name) == matches
                    && dos::wildcard_match(pattern, upper_name) == matches,
                "letters match without regard to case");
    fuzz::check(dos::wildcard_match(name, name), "a name matches itself");

    if (dos::is_valid_dos_name(name)) {
        fuzz::check(dos::wildcard_match("*.*", name), "*.* matches every valid name");
        if (dos::is_valid_dos_name(pattern))
            fuzz::check(matches == (upper_pattern == upper_name),
                        "a plain pattern matches exactly the names equal to it");
    }
    return 0;
}
