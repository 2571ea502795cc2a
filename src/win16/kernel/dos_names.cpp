#include "kernel/dos_names.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "kernel/code_page_1252.h"

namespace win16::dos {

namespace {

constexpr std::size_t kMaxBase = 8;
constexpr std::size_t kMaxExt = 3;
// An alias needs at least "~" and one digit, so at most 6 characters of the
// base survive, and at most 7 digits fit.
constexpr std::size_t kMaxAliasBase = kMaxBase - 2;
constexpr unsigned kMaxAliasDigits = kMaxBase - 1;

char upper_char(char c) { return static_cast<char>(cp1252::upper(static_cast<unsigned char>(c))); }

// What stands in a host name's 1252 form for a character that 1252 lacks or
// a byte that is not UTF-8: no DOS name has it, and an alias makes it '_'.
constexpr char kNoAnsiChar = '?';

bool is_plain_ascii(std::string_view name)
{
    return std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The host names in 1252, as 8.3 names spell them; a name in plain ASCII,
// which most are, is its own form and costs no copy.
std::vector<std::string_view> ansi_forms(std::span<const std::string_view> host_names, std::vector<std::string>& storage)
{
    std::vector<std::string_view> forms(host_names.begin(), host_names.end());
    std::vector<std::size_t> converted;
    for (std::size_t i = 0; i < forms.size(); ++i) {
        if (!is_plain_ascii(forms[i])) {
            storage.push_back(ansi_form(forms[i]));
            converted.push_back(i);
        }
    }
    for (std::size_t k = 0; k < converted.size(); ++k)
        forms[converted[k]] = storage[k];
    return forms;
}

unsigned power_of_ten(unsigned exponent)
{
    unsigned value = 1;
    while (exponent-- > 0)
        value *= 10;
    return value;
}

// The upper-case characters an alias keeps, invalid ones replaced.
std::string alias_chars(std::string_view text, std::size_t max_length)
{
    std::string out;
    for (char c : text) {
        if (out.size() == max_length)
            break;
        if (c == ' ' || c == '.')
            continue;
        const char upper = upper_char(c);
        out += is_dos_char(static_cast<unsigned char>(upper)) ? upper : '_';
    }
    return out;
}

DosName make_alias(const AliasStem& stem, unsigned n)
{
    char digits[16];
    const std::size_t digit_count = static_cast<std::size_t>(std::to_chars(digits, std::end(digits), n).ptr - digits);
    if (n == 0 || digit_count > kMaxAliasDigits)
        return {};
    char text[DosName::kMaxLength];
    const std::size_t base = std::min(stem.base.size(), kMaxBase - 1 - digit_count);
    std::size_t length = stem.base.copy(text, base);
    text[length++] = '~';
    length += std::string_view(digits, digit_count).copy(text + length, digit_count);
    if (!stem.ext.empty()) {
        text[length++] = '.';
        length += stem.ext.copy(text + length, stem.ext.size());
    }
    return DosName(std::string_view(text, length));
}

// Sorts entries by the bytes of their host names. Most names differ within
// their first 16 bytes, which compare as two numbers.
void sort_by_host_name(std::vector<std::uint32_t>& entries, std::span<const std::string_view> host_names)
{
    struct Key {
        std::uint64_t head;
        std::uint64_t next;
        std::uint32_t entry;
    };
    // Eight bytes from offset as a big-endian number, zeros past the end.
    const auto load = [](std::string_view name, std::size_t offset) {
        std::uint64_t value = 0;
        for (std::size_t i = offset; i < offset + 8; ++i)
            value = value << 8 | (i < name.size() ? static_cast<unsigned char>(name[i]) : 0u);
        return value;
    };
    std::vector<Key> keys;
    keys.reserve(entries.size());
    for (const std::uint32_t entry : entries)
        keys.push_back({load(host_names[entry], 0), load(host_names[entry], 8), entry});
    std::sort(keys.begin(), keys.end(), [&](const Key& a, const Key& b) {
        if (a.head != b.head)
            return a.head < b.head;
        if (a.next != b.next)
            return a.next < b.next;
        return host_names[a.entry] < host_names[b.entry];
    });
    for (std::size_t i = 0; i < keys.size(); ++i)
        entries[i] = keys[i].entry;
}

// Hands out the lowest free alias of each entry's stem. Aliases with the same
// number of digits and the same surviving base form a family; m_next
// remembers, per family, the number below which every alias is taken, so
// numbering a whole directory costs a probe or two per entry plus one per
// taken alias. A family once full stays full, so the next entry of the same
// stem starts at the number of digits where the last one found its alias.
class AliasNumbering {
public:
    explicit AliasNumbering(DosNameIndex& holders) : m_holders(holders) { }

    // The alias for the entry, given its host name's 1252 form, now held by
    // it; empty when every number of its stem is taken.
    DosName give(std::string_view ansi_name, std::uint32_t entry)
    {
        AliasStem stem = alias_stem(ansi_name);
        if (stem.base != m_last_stem.base || stem.ext != m_last_stem.ext)
            m_last_digits = 1;
        m_last_stem = std::move(stem);
        for (; m_last_digits <= kMaxAliasDigits; ++m_last_digits) {
            std::uint32_t& next = m_next.slot(family(m_last_stem, m_last_digits));
            if (next == DosNameIndex::kAbsent)
                next = power_of_ten(m_last_digits - 1);
            for (const unsigned limit = power_of_ten(m_last_digits); next < limit;) {
                const DosName alias = make_alias(m_last_stem, next++);
                std::uint32_t& holder = m_holders.slot(alias);
                if (holder == DosNameIndex::kAbsent) {
                    holder = entry;
                    return alias;
                }
            }
        }
        return {};
    }

private:
    // What the aliases of a stem with this many digits share: "BASE.EXT"
    // with the base cut as they cut it, and the count of digits.
    static DosName family(const AliasStem& stem, unsigned digits)
    {
        char text[DosName::kMaxLength];
        std::size_t length = stem.base.copy(text, kMaxBase - 1 - digits);
        text[length++] = '.';
        length += stem.ext.copy(text + length, stem.ext.size());
        text[length++] = static_cast<char>('0' + digits);
        return DosName(std::string_view(text, length));
    }

    DosNameIndex& m_holders;
    DosNameIndex m_next;
    AliasStem m_last_stem;
    unsigned m_last_digits = 1;
};

}  // namespace

std::string ansi_form(std::string_view host_name)
{
    std::string out;
    out.reserve(host_name.size());
    while (!host_name.empty()) {
        const cp1252::Utf8Char next = cp1252::next_utf8(host_name);
        const std::optional<unsigned char> c = next.valid ? cp1252::from_code_point(next.code_point) : std::nullopt;
        out += c && cp1252::is_defined(*c) ? static_cast<char>(*c) : kNoAnsiChar;
        host_name.remove_prefix(next.length);
    }
    return out;
}

std::string upper_dos(std::string_view name) { return cp1252::uppered(name); }

bool is_dos_char(unsigned char c)
{
    static constexpr auto kTable = [] {
        std::array<bool, 256> table {};
        for (char letter = 'A'; letter <= 'Z'; ++letter)
            table[static_cast<unsigned char>(letter)] = true;
        for (char digit = '0'; digit <= '9'; ++digit)
            table[static_cast<unsigned char>(digit)] = true;
        for (const char special : std::string_view("!#$%&'()-@^_`{}~"))
            table[static_cast<unsigned char>(special)] = true;
        // Every character of the upper half but the no-break space and the
        // soft hyphen, which would read as a blank and as nothing.
        for (unsigned byte = 0x80; byte <= 0xFF; ++byte)
            table[byte] = cp1252::is_defined(static_cast<unsigned char>(byte)) && byte != 0xA0 && byte != 0xAD;
        return table;
    }();
    return kTable[c];
}

DosName to_dos_name(std::string_view name)
{
    if (name.empty() || name.size() > DosName::kMaxLength)
        return {};
    char upper[DosName::kMaxLength];
    std::size_t dot = std::string_view::npos;
    for (std::size_t i = 0; i < name.size(); ++i) {
        upper[i] = upper_char(name[i]);
        if (upper[i] == '.' && dot == std::string_view::npos)
            dot = i;
        else if (!is_dos_char(static_cast<unsigned char>(upper[i])))
            return {};
    }
    const std::size_t base = std::min(dot, name.size());
    const std::size_t ext = dot == std::string_view::npos ? 0 : name.size() - dot - 1;
    if (base < 1 || base > kMaxBase || ext > kMaxExt || (dot != std::string_view::npos && ext == 0))
        return {};
    return DosName(std::string_view(upper, name.size()));
}

bool is_valid_dos_name(std::string_view name) { return !to_dos_name(name).empty(); }

AliasStem alias_stem(std::string_view host_name)
{
    const std::size_t first = host_name.find_first_not_of('.');
    if (first == std::string_view::npos)
        return {};
    host_name.remove_prefix(first);
    const std::size_t last_dot = host_name.rfind('.');
    if (last_dot == std::string_view::npos)
        return {alias_chars(host_name, kMaxAliasBase), {}};
    return {alias_chars(host_name.substr(0, last_dot), kMaxAliasBase),
            alias_chars(host_name.substr(last_dot + 1), kMaxExt)};
}

std::string alias_name(const AliasStem& stem, unsigned n) { return std::string(make_alias(stem, n).view()); }

std::vector<DosName> assign_dos_names(std::span<const std::string_view> host_names)
{
    constexpr std::uint32_t kFree = DosNameIndex::kAbsent;
    // Shared by several entries of which none spells it exactly: nobody has it.
    constexpr std::uint32_t kContested = kFree - 1;
    // How far ahead of its turn the place of a name in the index is loaded.
    constexpr std::size_t kPrefetchDistance = 8;
    // Which entry holds each name given out so far. Kept from call to call,
    // so the index of a large directory that is listed again and again stays
    // in memory that is already mapped.
    static DosNameIndex holders;
    holders.clear(host_names.size());

    // First every entry whose upper-case form is valid gets it, unless
    // another entry has it too.
    std::vector<std::string> converted;
    const std::vector<std::string_view> ansi = ansi_forms(host_names, converted);
    std::vector<DosName> names(host_names.size());
    for (std::size_t entry = 0; entry < host_names.size(); ++entry)
        names[entry] = to_dos_name(ansi[entry]);
    std::vector<std::uint32_t> need_alias;
    std::vector<DosName> contested;
    for (std::uint32_t entry = 0; entry < host_names.size(); ++entry) {
        if (entry + kPrefetchDistance < names.size() && !names[entry + kPrefetchDistance].empty())
            holders.prefetch(names[entry + kPrefetchDistance]);
        const DosName upper = names[entry];
        if (upper.empty()) {
            need_alias.push_back(entry);
            continue;
        }
        std::uint32_t& holder = holders.slot(upper);
        const bool exact = ansi[entry] == upper.view();
        if (holder != kFree && holder != kContested) {
            if (ansi[holder] == upper.view()) {
                names[entry] = DosName();
                need_alias.push_back(entry);
                continue;
            }
            names[holder] = DosName();
            need_alias.push_back(holder);
            holder = kContested;
            contested.push_back(upper);
        }
        if (holder == kFree || exact) {
            holder = entry;
        } else {
            names[entry] = DosName();
            need_alias.push_back(entry);
        }
    }
    for (const DosName& name : contested) {
        if (std::uint32_t& holder = holders.slot(name); holder == kContested)
            holder = kFree;
    }

    // Then the others get aliases, in the order of their host names.
    sort_by_host_name(need_alias, host_names);
    AliasNumbering numbering(holders);
    for (const std::uint32_t entry : need_alias)
        names[entry] = numbering.give(ansi[entry], entry);
    return names;
}

}  // namespace win16::dos
