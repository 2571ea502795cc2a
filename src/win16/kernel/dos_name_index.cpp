#include "kernel/dos_name_index.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace win16::dos {

namespace {

constexpr std::size_t kMinSlots = 16;
// Enough for a directory of 32 Ki names, about 1.5 MB.
constexpr std::size_t kKeptSlots = std::size_t {1} << 16;

}  // namespace

DosName::DosName(std::string_view name)
{
    if (name.size() > kMaxLength)
        throw std::length_error("not an 8.3 name");
    std::memcpy(m_text, name.data(), name.size());
    m_length = static_cast<std::uint8_t>(name.size());
}

std::uint32_t DosName::hash() const
{
    std::uint64_t head = 0;
    std::uint32_t tail = 0;
    std::memcpy(&head, m_text, sizeof head);
    std::memcpy(&tail, m_text + sizeof head, sizeof tail);
    // Two rounds of a multiply-xorshift mix (as in splitmix64).
    std::uint64_t hash = (head ^ 0x9E3779B97F4A7C15u) * 0xBF58476D1CE4E5B9u;
    hash ^= (std::uint64_t {tail} << 8 | m_length) + (hash >> 31);
    hash *= 0x94D049BB133111EBu;
    return static_cast<std::uint32_t>(hash ^ (hash >> 32));
}

bool DosName::operator==(const DosName& other) const
{
    // The padding is zeros in both, so the whole width compares.
    return m_length == other.m_length && std::memcmp(m_text, other.m_text, kMaxLength) == 0;
}

void DosNameIndex::clear(std::size_t expected_names)
{
    std::size_t needed = kMinSlots;
    while (needed < 2 * expected_names)
        needed *= 2;
    if (needed > m_slots.size() || m_slots.size() > std::max(needed, kKeptSlots)) {
        m_slots.assign(needed, Slot {});
    } else if (m_used.size() > m_slots.size() / 8) {
        // Sweeping the whole table beats that many scattered stores.
        std::fill(m_slots.begin(), m_slots.end(), Slot {});
    } else {
        for (const std::uint32_t at : m_used)
            m_slots[at] = Slot {};
    }
    m_used.clear();
}

// The slot that holds the name, or the empty slot where it belongs. The
// table is never more than half full, so the probe ends.
std::size_t DosNameIndex::position(const DosName& name) const
{
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t at = name.hash() & mask;; at = (at + 1) & mask) {
        const DosName& held = m_slots[at].name;
        if (held.empty() || held == name)
            return at;
    }
}

std::uint32_t& DosNameIndex::slot(const DosName& name)
{
    if (name.empty())
        throw std::invalid_argument("an empty name has no slot");
    if (m_slots.empty())
        clear(0);
    std::size_t at = position(name);
    if (m_slots[at].name.empty()) {
        if (2 * (m_used.size() + 1) > m_slots.size()) {
            grow();
            at = position(name);
        }
        m_slots[at].name = name;
        m_used.push_back(static_cast<std::uint32_t>(at));
    }
    return m_slots[at].value;
}

void DosNameIndex::prefetch(const DosName& name) const
{
    if (!m_slots.empty())
        __builtin_prefetch(&m_slots[name.hash() & (m_slots.size() - 1)]);
}

void DosNameIndex::grow()
{
    std::vector<Slot> old(m_slots.size() * 2);
    old.swap(m_slots);
    m_used.clear();
    for (const Slot& slot : old) {
        if (slot.name.empty())
            continue;
        const std::size_t at = position(slot.name);
        m_slots[at] = slot;
        m_used.push_back(static_cast<std::uint32_t>(at));
    }
}

}  // namespace win16::dos
