// 8.3 names: which names DOS accepts, and the short name that each entry of
// a host directory gets.
//
// DOS names are in the ANSI character set (Windows-1252), host names in
// UTF-8: a host name is named by its 1252 form, in which each character that
// 1252 lacks, and each byte that is not UTF-8, stands as one character that
// no DOS name has, so "été.bmp" reads as ÉTÉ.BMP and "a☃.bmp" as A_~1.BMP.
//
// A valid 8.3 name has a base of 1 to 8 characters and an optional extension
// of 1 to 3 characters after one dot; its characters are A-Z, 0-9,
// ! # $ % & ' ( ) - @ ^ _ ` { } ~ and those of the upper half of 1252 but
// the no-break space and the soft hyphen. Lower-case letters count as their
// upper-case forms, so "sun.bmp" is valid and reads as SUN.BMP.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/dos_name_index.h"

namespace win16::dos {

// A host name in 1252, as its 8.3 name spells it.
std::string ansi_form(std::string_view host_name);

// A DOS name upper-cased in 1252, as names compare without regard to case.
std::string upper_dos(std::string_view name);

// True for the characters an upper-case 8.3 name may contain.
bool is_dos_char(unsigned char c);

// The name upper-cased, when that is a valid 8.3 name; empty otherwise.
DosName to_dos_name(std::string_view name);
// True when the name, upper-cased, is a valid 8.3 name.
bool is_valid_dos_name(std::string_view name);

// What an alias keeps of a host name's 1252 form: the name without leading dots,
// blanks and all dots but the last, upper-cased, with invalid characters
// replaced by '_'; base is the part before that last dot cut to 6
// characters, ext the part after it cut to 3.
struct AliasStem {
    std::string base;
    std::string ext;
};
AliasStem alias_stem(std::string_view host_name);

// The alias number n (1 or more) of a stem: BASENA~N.EXT, the base cut to
// 8 - 1 - digits(n) characters. Empty when n has too many digits to fit.
std::string alias_name(const AliasStem& stem, unsigned n);

// The 8.3 name of each host name of one directory, in the same order. The
// host names are distinct. A host name keeps its upper-case form when that is
// a valid 8.3 name and no other host name upper-cases to it; of several that
// do, the one that already is that upper-case form keeps it. Every other
// entry gets the lowest-numbered alias of its stem that no other entry of
// the directory has; entries compete for numbers in the byte order of their
// host names, so the result does not depend on the input order. An entry
// gets an empty name only when every number of its stem is taken.
std::vector<DosName> assign_dos_names(std::span<const std::string_view> host_names);

}  // namespace win16::dos
