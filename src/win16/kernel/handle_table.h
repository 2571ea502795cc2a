// A table of objects reached through 16-bit handles, as the 16-bit system's
// local heaps handed them out. Handles are never 0 or 0xFFFF; a freed handle
// is reused only after the rest of the range has been handed out, so a stale
// handle rarely names a new object.
#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace win16 {

template <class T>
class HandleTable {
public:
    // first: where this table's handles start, so handles of different kinds
    // seldom coincide and a mix-up shows in tests.
    explicit HandleTable(std::uint16_t first) : m_next(first) { }

    // The new object's handle, or 0 when all handles are taken.
    std::uint16_t add(T value)
    {
        for (unsigned tries = 0; tries < 0x10000; ++tries) {
            const std::uint16_t handle = m_next++;
            if (handle == 0 || handle == 0xFFFF || m_items.contains(handle))
                continue;
            m_items.emplace(handle, std::move(value));
            return handle;
        }
        return 0;
    }

    T* find(std::uint16_t handle)
    {
        auto it = m_items.find(handle);
        return it == m_items.end() ? nullptr : &it->second;
    }

    bool remove(std::uint16_t handle) { return m_items.erase(handle) != 0; }

    // The handles in ascending order; a copy, so the caller may change the table.
    template <class Predicate>
    std::vector<std::uint16_t> handles_where(Predicate predicate) const
    {
        std::vector<std::uint16_t> result;
        for (const auto& [handle, item] : m_items)
            if (predicate(item))
                result.push_back(handle);
        return result;
    }

private:
    std::map<std::uint16_t, T> m_items;
    std::uint16_t m_next;
};

}  // namespace win16
