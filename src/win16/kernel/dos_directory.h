// The table of one host directory as DOS sees it: its entries in the order
// readdir gives them, each with its 8.3 name and attributes.
//
// A table is read in one readdir pass; only symbolic links and entries of
// unknown type cost a stat. Tables of the last few directories are kept and
// reused while a directory is unchanged: same device, inode, modification
// and change time, and a modification time at least 2 seconds older than
// the moment the table was read (timestamps are coarse, so a directory that
// changed just before may change again without its time moving).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "win16.h"

namespace win16::dos {

struct DirectoryEntry {
    std::string host_name;
    std::string dos_name;  // "" when no 8.3 name was left for it
    // _A_HIDDEN for dot-files, _A_SUBDIR for directories, _A_SYSTEM for
    // anything that is neither a regular file nor a directory once links are
    // followed, a dangling link included.
    BYTE attrib = _A_NORMAL;
};

class DirectoryTable {
public:
    // Takes the entries with their host names and attributes and gives each
    // its 8.3 name.
    explicit DirectoryTable(std::vector<DirectoryEntry> entries);

    const std::vector<DirectoryEntry>& entries() const { return m_entries; }
    // The entry whose 8.3 name this is, without regard to case; null when none.
    const DirectoryEntry* find_dos(std::string_view dos_name) const;
    // The entry of this host name; null when none.
    const DirectoryEntry* find_host(std::string_view host_name) const;

private:
    std::vector<DirectoryEntry> m_entries;
    std::unordered_map<std::string, std::uint32_t> m_by_dos_name;
};

// The table of a host directory, from the cache when it may be trusted; null
// when the directory cannot be read.
std::shared_ptr<const DirectoryTable> load_directory(const std::string& host_dir);

}  // namespace win16::dos
