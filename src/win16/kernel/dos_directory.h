// The table of one host directory as DOS sees it: its entries in the order
// readdir gives them, each with its 8.3 name and attributes.
//
// A table is read in one readdir pass; only symbolic links and entries of
// unknown type cost a stat. Tables of the last few directories are kept. One
// is reused without reading while its directory is unchanged: same device,
// inode, modification and change time, and a modification time at least 2
// seconds older than the moment the table was read (timestamps are coarse,
// so a directory that changed just before may change again without its time
// moving). Otherwise the directory is read again, and the kept table serves
// only when the entries read are the same.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/dos_name_index.h"
#include "win16.h"

namespace win16::dos {

// What one readdir pass gives: host names and attributes, in readdir order.
// The attributes are _A_HIDDEN for dot-files, _A_SUBDIR for directories and
// _A_SYSTEM for anything that is neither a regular file nor a directory once
// links are followed, a dangling link included.
class HostEntries {
public:
    // Makes room for the entries of a directory whose names take about this
    // many bytes.
    void reserve(std::size_t name_bytes);
    // False, adding nothing, when the names would outgrow 4 GiB.
    bool add(std::string_view name, BYTE attrib);

    std::size_t size() const { return m_items.size(); }
    std::string_view name(std::size_t i) const
    {
        return std::string_view(m_names).substr(m_items[i].offset, m_items[i].length);
    }
    BYTE attrib(std::size_t i) const { return m_items[i].attrib; }

    bool operator==(const HostEntries&) const = default;

private:
    struct Item {
        std::uint32_t offset;
        std::uint8_t length;  // host names have at most 255 bytes
        BYTE attrib;

        bool operator==(const Item&) const = default;
    };

    std::string m_names;  // every name, one after the other
    std::vector<Item> m_items;
};

// One entry of a table, as views into it.
struct DirectoryEntry {
    std::string_view host_name;
    std::string_view dos_name;  // "" when no 8.3 name was left for it
    BYTE attrib = _A_NORMAL;
};

class DirectoryTable {
public:
    // Gives each entry its 8.3 name.
    explicit DirectoryTable(HostEntries entries);

    const HostEntries& host_entries() const { return m_host; }
    std::size_t size() const { return m_host.size(); }
    DirectoryEntry entry(std::size_t i) const
    {
        return {m_host.name(i), m_dos_names[i].view(), m_host.attrib(i)};
    }
    // The entry whose 8.3 name this is, without regard to case.
    std::optional<DirectoryEntry> find_dos(std::string_view dos_name) const;
    // The entry of this host name.
    std::optional<DirectoryEntry> find_host(std::string_view host_name) const;

private:
    HostEntries m_host;
    std::vector<DosName> m_dos_names;
};

// The table of a host directory, from the cache when it may be trusted; null
// when the directory cannot be read.
std::shared_ptr<const DirectoryTable> load_directory(const std::string& host_dir);

// An entry found by its 8.3 name; it outlives the table it was found in.
struct FoundEntry {
    std::string host_name;
    BYTE attrib = _A_NORMAL;
};

// The entry of a host directory whose 8.3 name this is, without regard to
// case; nothing when there is none. Costs a stat when the host spells the
// name exactly so, no pass when the directory's table was read less than
// 100 ms ago and the directory's times have not moved since (a listing just
// made), else no more than one pass over the directory, and less than
// building its table when the name cannot be an alias. On a file system
// that ignores case, the host name found is spelled as asked.
std::optional<FoundEntry> find_dos_entry(const std::string& host_dir, std::string_view dos_name);

}  // namespace win16::dos
