// The directory search: _dos_findfirst, _dos_findnext, _dos_findclose.
//
// A listing holds the table of its directory, so it goes on over the
// directory as it was when the listing began. Listings live on the heap
// behind find_t::reserved and are registered, so a find_t whose listing has
// ended, was closed or never began cannot make the calls touch freed memory.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kernel/dos_directory.h"
#include "kernel/dos_fs.h"
#include "kernel/dos_wildcard.h"
#include "kernel/host_paths.h"
#include "win16.h"

namespace win16::dos {

namespace {

// The attributes an entry must have asked for to be listed.
constexpr unsigned kSpecialAttributes = _A_HIDDEN | _A_SYSTEM | _A_SUBDIR;

struct Listing {
    std::shared_ptr<const DirectoryTable> table;
    std::string host_dir;
    FcbName pattern {};
    unsigned attrib = 0;
    // "." and ".." come first when they are listed.
    int dots_left = 0;
    std::size_t next_entry = 0;
};

// The listings that have not ended; few at a time.
std::vector<const void*>& live_listings()
{
    static std::vector<const void*> listings;
    return listings;
}

Listing* listing_of(const find_t& entry)
{
    const std::vector<const void*>& live = live_listings();
    const bool is_live = entry.reserved && std::find(live.begin(), live.end(), entry.reserved) != live.end();
    return is_live ? static_cast<Listing*>(entry.reserved) : nullptr;
}

void end_listing(find_t& entry)
{
    if (Listing* listing = listing_of(entry)) {
        std::erase(live_listings(), listing);
        delete listing;
    }
    entry.reserved = nullptr;
}

bool is_writable(std::string_view dir, std::string_view name)
{
    return faccessat(AT_FDCWD, child_path(dir, name).c_str(), W_OK, AT_EACCESS) == 0;
}

void report(find_t& entry, std::string_view name, BYTE attrib)
{
    const std::size_t length = std::min(name.size(), sizeof entry.name - 1);
    std::memcpy(entry.name, name.data(), length);
    entry.name[length] = '\0';
    entry.attrib = attrib;
}

// Reports the next entry that matches; false at the end of the listing.
bool advance(Listing& listing, find_t& entry)
{
    while (listing.dots_left > 0) {
        const std::string_view dots = listing.dots_left-- == 2 ? "." : "..";
        if (fcb_matches(listing.pattern, to_fcb(dots))) {
            report(entry, dots, _A_SUBDIR);
            return true;
        }
    }
    const DirectoryTable& table = *listing.table;
    while (listing.next_entry < table.size()) {
        const DirectoryEntry candidate = table.entry(listing.next_entry++);
        if (candidate.dos_name.empty() || (candidate.attrib & kSpecialAttributes & ~listing.attrib) != 0 ||
            !fcb_matches(listing.pattern, to_fcb(candidate.dos_name)))
            continue;
        BYTE attrib = candidate.attrib;
        // Asking costs a system call per entry, so only a search for
        // read-only files pays for it.
        if ((listing.attrib & _A_RDONLY) && !(attrib & _A_SUBDIR) &&
            !is_writable(listing.host_dir, candidate.host_name))
            attrib |= _A_RDONLY;
        report(entry, candidate.dos_name, attrib);
        return true;
    }
    return false;
}

// The directory part of a search pattern (through its last separator, or
// its drive) and the name part after it.
std::pair<std::string_view, std::string_view> split_pattern(std::string_view pattern)
{
    std::size_t name_start = pattern.find_last_of("\\/");
    if (name_start != std::string_view::npos)
        ++name_start;
    else
        name_start = (pattern.size() >= 2 && pattern[1] == ':') ? 2 : 0;
    return {pattern.substr(0, name_start), pattern.substr(name_start)};
}

}  // namespace

}  // namespace win16::dos

unsigned _dos_findfirst(LPCSTR pattern, unsigned attrib, struct find_t* entry)
{
    using namespace win16::dos;
    if (!entry)
        return DOSERR_PATH_NOT_FOUND;
    entry->reserved = nullptr;
    if (!pattern)
        return DOSERR_PATH_NOT_FOUND;
    const auto [dir, name] = split_pattern(pattern);
    const std::optional<HostLocation> location = resolve(dir);
    if (!location || !location->is_directory)
        return DOSERR_PATH_NOT_FOUND;
    auto listing = std::make_unique<Listing>();
    listing->table = load_directory(location->path);
    if (!listing->table)
        return DOSERR_PATH_NOT_FOUND;
    listing->host_dir = location->path;
    listing->pattern = to_fcb(name);
    listing->attrib = attrib;
    listing->dots_left = (attrib & _A_SUBDIR) && !location->is_drive_root ? 2 : 0;
    if (!advance(*listing, *entry))
        return DOSERR_FILE_NOT_FOUND;
    entry->reserved = listing.get();
    live_listings().push_back(listing.release());
    return 0;
}

unsigned _dos_findnext(struct find_t* entry)
{
    using namespace win16::dos;
    if (!entry)
        return DOSERR_NO_MORE_FILES;
    Listing* listing = listing_of(*entry);
    if (listing && advance(*listing, *entry))
        return 0;
    end_listing(*entry);
    return DOSERR_NO_MORE_FILES;
}

void _dos_findclose(struct find_t* entry)
{
    if (entry)
        win16::dos::end_listing(*entry);
}
