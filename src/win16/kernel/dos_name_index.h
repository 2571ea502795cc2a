// 8.3 names held in place, and the index that finds which entry of a
// directory holds a name while the names are given out.
//
// A directory of tens of thousands of entries gets its names on every
// listing that cannot trust a cached table, so nothing here touches the
// heap per name: an 8.3 name is short enough to live inside an entry and
// inside the index's slots, which are probed without following pointers.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace win16::dos {

// Aligned so that copies move whole words.
class alignas(8) DosName {
public:
    static constexpr std::size_t kMaxLength = 12;  // "BASENAME.EXT"

    DosName() = default;
    // Throws std::length_error for a name longer than kMaxLength.
    explicit DosName(std::string_view name);

    std::string_view view() const { return {m_text, m_length}; }
    bool empty() const { return m_length == 0; }
    // A hash of the name, cheap because the text is padded with zeros to a
    // fixed width.
    std::uint32_t hash() const;

    bool operator==(const DosName& other) const;

private:
    char m_text[kMaxLength] {};
    std::uint8_t m_length = 0;
};

// An open-addressing hash table from 8.3 names to 32-bit values.
class DosNameIndex {
public:
    static constexpr std::uint32_t kAbsent = UINT32_MAX;

    // Empties the index and makes room for this many names without growing.
    // Its memory is kept for the next use unless it is much larger than a
    // directory of pictures commonly is, so listing one directory again and
    // again does not map fresh pages every time.
    void clear(std::size_t expected_names);

    // The value stored for a name, made kAbsent when the name is new; valid
    // until the next call. Throws std::invalid_argument for an empty name.
    std::uint32_t& slot(const DosName& name);
    // Starts loading the place of a name that slot will be asked for soon.
    void prefetch(const DosName& name) const;

private:
    struct Slot {
        DosName name;  // empty for an empty slot
        std::uint32_t value = kAbsent;
    };

    std::size_t position(const DosName& name) const;
    void grow();

    std::vector<Slot> m_slots;
    std::vector<std::uint32_t> m_used;  // the positions of the names held
};

}  // namespace win16::dos
