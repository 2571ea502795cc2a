#include "kernel/dos_names.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <unordered_map>

namespace win16::dos {

namespace {

constexpr std::size_t kMaxBase = 8;
constexpr std::size_t kMaxExt = 3;
// An alias needs at least "~" and one digit, so at most 6 characters of the
// base survive, and at most 7 digits fit.
constexpr std::size_t kMaxAliasBase = kMaxBase - 2;
constexpr unsigned kMaxAliasDigits = kMaxBase - 1;

char upper_char(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - ('a' - 'A')) : c; }

bool is_valid_part(std::string_view part, std::size_t max_length)
{
    if (part.empty() || part.size() > max_length)
        return false;
    return std::all_of(part.begin(), part.end(),
                       [](char c) { return is_dos_char(static_cast<unsigned char>(upper_char(c))); });
}

unsigned digit_count(unsigned n)
{
    unsigned digits = 1;
    for (; n >= 10; n /= 10)
        ++digits;
    return digits;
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

// Gives entry the lowest free alias of its stem. Aliases with the same number
// of digits and the same surviving base form a family; next_number remembers,
// per family, the number below which every alias is taken, so numbering a
// whole directory costs one probe per entry plus one per taken alias.
void give_alias(std::string_view host_name, std::uint32_t entry, DosNames& result,
                std::unordered_map<std::string, unsigned>& next_number)
{
    const AliasStem stem = alias_stem(host_name);
    for (unsigned digits = 1; digits <= kMaxAliasDigits; ++digits) {
        std::string family = stem.base.substr(0, kMaxBase - 1 - digits);
        family += '.';
        family += stem.ext;
        family += static_cast<char>('0' + digits);
        unsigned& next = next_number.try_emplace(std::move(family), power_of_ten(digits - 1)).first->second;
        for (const unsigned limit = power_of_ten(digits); next < limit;) {
            std::string alias = alias_name(stem, next++);
            if (result.entry_of.try_emplace(alias, entry).second) {
                result.names[entry] = std::move(alias);
                return;
            }
        }
    }
}

}  // namespace

std::string upper_ascii(std::string_view name)
{
    std::string out(name);
    for (char& c : out)
        c = upper_char(c);
    return out;
}

bool is_dos_char(unsigned char c)
{
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    return std::string_view("!#$%&'()-@^_`{}~").find(static_cast<char>(c)) != std::string_view::npos;
}

bool is_valid_dos_name(std::string_view name)
{
    const std::size_t dot = name.find('.');
    if (dot == std::string_view::npos)
        return is_valid_part(name, kMaxBase);
    return is_valid_part(name.substr(0, dot), kMaxBase) && is_valid_part(name.substr(dot + 1), kMaxExt);
}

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

std::string alias_name(const AliasStem& stem, unsigned n)
{
    const unsigned digits = digit_count(n);
    if (n == 0 || digits > kMaxAliasDigits)
        return {};
    std::string name = stem.base.substr(0, kMaxBase - 1 - digits);
    name += '~';
    name += std::to_string(n);
    if (!stem.ext.empty()) {
        name += '.';
        name += stem.ext;
    }
    return name;
}

DosNames assign_dos_names(std::span<const std::string_view> host_names)
{
    constexpr std::uint32_t kNobody = UINT32_MAX;
    DosNames result;
    std::vector<std::string>& names = result.names;
    names.resize(host_names.size());
    // Every 8.3 name given so far, with its entry; while the first pass runs,
    // a name that several entries share and none of them spells exactly is
    // held by nobody.
    auto& owners = result.entry_of;
    owners.reserve(host_names.size());
    std::vector<std::uint32_t> need_alias;

    for (std::uint32_t entry = 0; entry < host_names.size(); ++entry) {
        const std::string_view host = host_names[entry];
        std::string upper = upper_ascii(host);
        if (!is_valid_dos_name(upper)) {
            need_alias.push_back(entry);
            continue;
        }
        auto [slot, inserted] = owners.try_emplace(upper, entry);
        if (inserted) {
            names[entry] = std::move(upper);
            continue;
        }
        const std::uint32_t holder = slot->second;
        const bool holder_exact = holder != kNobody && host_names[holder] == slot->first;
        if (holder != kNobody && !holder_exact) {
            names[holder].clear();
            need_alias.push_back(holder);
            slot->second = kNobody;
        }
        if (host == upper) {
            slot->second = entry;
            names[entry] = std::move(upper);
        } else {
            need_alias.push_back(entry);
        }
    }
    std::erase_if(owners, [](const auto& owner) { return owner.second == kNobody; });

    std::sort(need_alias.begin(), need_alias.end(),
              [&](std::uint32_t a, std::uint32_t b) { return host_names[a] < host_names[b]; });
    std::unordered_map<std::string, unsigned> next_number;
    for (const std::uint32_t entry : need_alias)
        give_alias(host_names[entry], entry, result, next_number);
    return result;
}

}  // namespace win16::dos
