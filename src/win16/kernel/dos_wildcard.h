// The wildcard match of the DOS directory search.
//
// DOS compares names in their 11-character FCB form: 8 characters of name
// and 3 of extension, each padded with blanks. A pattern takes the same form,
// where '*' fills the rest of its part with '?' (characters after it in that
// part do not count) and '?' matches any character or the blank padding, so
// one character, or none at the end. Letters match without regard to case.
// "*.*" matches every name, "*" the names without extension, "A?.BMP" both
// A.BMP and AB.BMP.
#pragma once

#include <array>
#include <string_view>

namespace win16::dos {

using FcbName = std::array<char, 11>;

// The FCB form of a name or pattern, upper-cased: the part before the first
// dot fills the name field, the part after it (up to a second dot) the
// extension field, each cut to its size. "." and ".." are kept as they are
// in the name field, as DOS stores those entries.
FcbName to_fcb(std::string_view name);

// True when the name, in FCB form, matches the pattern in FCB form.
bool fcb_matches(const FcbName& pattern, const FcbName& name);

// True when the name matches the DOS wildcard pattern.
bool wildcard_match(std::string_view pattern, std::string_view name);

}  // namespace win16::dos
