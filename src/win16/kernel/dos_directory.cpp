#include "kernel/dos_directory.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>

#include "kernel/code_page_1252.h"
#include "kernel/dos_names.h"

namespace win16::dos {

namespace {

constexpr std::int64_t kNanosPerSecond = 1'000'000'000;
// How much older than the reading a directory's modification time must be
// before its table is trusted: FAT keeps times in steps of 2 seconds.
constexpr std::int64_t kTrustAfterNanos = 2 * kNanosPerSecond;
// How long a table just read answers a lookup in the directory as it is,
// trusted or not: a change that recent races with the caller anyway, and a
// random change resolves the name it has just listed.
constexpr std::int64_t kFreshForNanos = kNanosPerSecond / 10;
constexpr std::size_t kCachedTables = 4;
// The most that a directory's size makes us reserve for its names.
constexpr off_t kMaxReserve = 64 << 20;

std::int64_t nanos(const timespec& time) { return std::int64_t {time.tv_sec} * kNanosPerSecond + time.tv_nsec; }

// What identifies one state of a directory.
struct DirectoryKey {
    dev_t dev = 0;
    ino_t ino = 0;
    std::int64_t mtime = 0;
    std::int64_t ctime = 0;

    bool operator==(const DirectoryKey&) const = default;
};

struct CachedTable {
    DirectoryKey key;
    std::shared_ptr<const DirectoryTable> table;
    bool trusted = false;
    std::int64_t read_at = 0;  // CLOCK_MONOTONIC
};

std::int64_t monotonic_nanos()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return nanos(now);
}

// The tables of the last few directories read, most recently used first.
std::vector<CachedTable>& cache()
{
    static std::vector<CachedTable> tables;
    return tables;
}

BYTE type_attrib(mode_t mode)
{
    if (S_ISDIR(mode))
        return _A_SUBDIR;
    return S_ISREG(mode) ? _A_NORMAL : _A_SYSTEM;
}

// The attributes of an entry of the directory, from its readdir type when
// that tells enough.
BYTE entry_attrib(int dir_fd, const char* name, unsigned char type)
{
    BYTE attrib = name[0] == '.' ? _A_HIDDEN : _A_NORMAL;
    switch (type) {
    case DT_REG:
        return attrib;
    case DT_DIR:
        return attrib | _A_SUBDIR;
    case DT_LNK:
    case DT_UNKNOWN: {
        struct stat st {};
        if (fstatat(dir_fd, name, &st, 0) != 0)
            return attrib | _A_SYSTEM;
        return attrib | type_attrib(st.st_mode);
    }
    default:
        return attrib | _A_SYSTEM;
    }
}

// An open host directory and the key of its state when it was opened.
class OpenDirectory {
public:
    explicit OpenDirectory(const std::string& path) : m_fd(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        struct stat st {};
        if (m_fd >= 0 && fstat(m_fd, &st) != 0)
            close_now();
        m_key = {st.st_dev, st.st_ino, nanos(st.st_mtim), nanos(st.st_ctim)};
        m_size = static_cast<std::size_t>(std::clamp<off_t>(st.st_size, 0, kMaxReserve));
        timespec now {};
        clock_gettime(CLOCK_REALTIME, &now);
        m_trusted = nanos(now) - m_key.mtime >= kTrustAfterNanos;
    }
    ~OpenDirectory() { close_now(); }
    OpenDirectory(const OpenDirectory&) = delete;
    OpenDirectory& operator=(const OpenDirectory&) = delete;

    bool is_open() const { return m_fd >= 0; }
    const DirectoryKey& key() const { return m_key; }
    // Whether what is read now may be reused while the key stays the same.
    bool trusted() const { return m_trusted; }

    // About how many bytes the names of all entries take: the directory's
    // own size, which on most file systems is somewhat more than that.
    std::size_t name_bytes_hint() const { return m_size; }

    // The attributes of the entry of exactly this name; nothing when there
    // is none.
    std::optional<BYTE> attrib_of(const std::string& name) const
    {
        struct stat st {};
        if (!is_open() || fstatat(m_fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            return std::nullopt;
        return entry_attrib(m_fd, name.c_str(), DT_UNKNOWN);
    }

    // Adds the entries whose host names pass keep; false when reading fails.
    // Reads once.
    template <typename Keep>
    bool read(HostEntries& entries, Keep keep)
    {
        DIR* dir = is_open() ? fdopendir(m_fd) : nullptr;
        if (!dir)
            return false;
        m_fd = -1;  // the stream owns it now
        int error = 0;
        for (;;) {
            errno = 0;
            const dirent* entry = readdir(dir);
            if (!entry) {
                error = errno;
                break;
            }
            const std::string_view name = entry->d_name;
            if (name == "." || name == ".." || !keep(name))
                continue;
            if (!entries.add(name, entry_attrib(dirfd(dir), entry->d_name, entry->d_type))) {
                error = EOVERFLOW;
                break;
            }
        }
        closedir(dir);
        return error == 0;
    }

private:
    void close_now()
    {
        if (m_fd >= 0)
            close(m_fd);
        m_fd = -1;
    }

    int m_fd;
    DirectoryKey m_key;
    std::size_t m_size = 0;
    bool m_trusted = false;
};

// Keeps the table as the directory's latest.
void remember(const DirectoryKey& key, std::shared_ptr<const DirectoryTable> table, bool trusted)
{
    std::vector<CachedTable>& tables = cache();
    std::erase_if(tables, [&](const CachedTable& cached) {
        return cached.key.dev == key.dev && cached.key.ino == key.ino;
    });
    if (tables.size() == kCachedTables)
        tables.pop_back();
    tables.insert(tables.begin(), {key, std::move(table), trusted, monotonic_nanos()});
}

// The latest table of the directory, made the most recent one; null when
// there is none.
const CachedTable* latest_table(const DirectoryKey& key)
{
    std::vector<CachedTable>& tables = cache();
    const auto cached = std::find_if(tables.begin(), tables.end(), [&](const CachedTable& table) {
        return table.key.dev == key.dev && table.key.ino == key.ino;
    });
    if (cached == tables.end())
        return nullptr;
    std::rotate(tables.begin(), cached, cached + 1);
    return &tables.front();
}

// The latest table of the directory when it may be trusted in this state.
std::shared_ptr<const DirectoryTable> trusted_table(const DirectoryKey& key)
{
    const CachedTable* latest = latest_table(key);
    return latest && latest->trusted && latest->key == key ? latest->table : nullptr;
}

// The same, or a table of the directory in this state read a moment ago.
std::shared_ptr<const DirectoryTable> fresh_table(const DirectoryKey& key)
{
    const CachedTable* latest = latest_table(key);
    if (!latest || latest->key != key)
        return nullptr;
    return latest->trusted || monotonic_nanos() - latest->read_at < kFreshForNanos ? latest->table : nullptr;
}

}  // namespace

void HostEntries::reserve(std::size_t name_bytes)
{
    // A directory entry takes a few bytes besides its name on every file
    // system, so this is room enough for most directories; pages of it that
    // stay unused cost nothing.
    constexpr std::size_t kBytesPerItem = 16;
    m_names.reserve(name_bytes);
    m_items.reserve(name_bytes / kBytesPerItem);
}

bool HostEntries::add(std::string_view name, BYTE attrib)
{
    if (name.size() > UINT8_MAX || m_names.size() + name.size() > UINT32_MAX)
        return false;
    m_items.push_back({static_cast<std::uint32_t>(m_names.size()), static_cast<std::uint8_t>(name.size()), attrib});
    m_names += name;
    return true;
}

DirectoryTable::DirectoryTable(HostEntries entries) : m_host(std::move(entries))
{
    std::vector<std::string_view> host_names(m_host.size());
    for (std::size_t i = 0; i < host_names.size(); ++i)
        host_names[i] = m_host.name(i);
    m_dos_names = assign_dos_names(host_names);
}

// Lookups are few (one per component of a path), so a scan of the names
// costs less than an index that every table would have to build.
std::optional<DirectoryEntry> DirectoryTable::find_dos(std::string_view dos_name) const
{
    const std::string upper = upper_dos(dos_name);
    for (std::size_t i = 0; i < size(); ++i) {
        if (m_dos_names[i].view() == upper)
            return entry(i);
    }
    return std::nullopt;
}

std::optional<DirectoryEntry> DirectoryTable::find_host(std::string_view host_name) const
{
    for (std::size_t i = 0; i < size(); ++i) {
        if (m_host.name(i) == host_name)
            return entry(i);
    }
    return std::nullopt;
}

std::shared_ptr<const DirectoryTable> load_directory(const std::string& host_dir)
{
    OpenDirectory dir(host_dir);
    if (!dir.is_open())
        return nullptr;
    if (std::shared_ptr<const DirectoryTable> table = trusted_table(dir.key()))
        return table;
    HostEntries entries;
    entries.reserve(dir.name_bytes_hint());
    if (!dir.read(entries, [](std::string_view) { return true; }))
        return nullptr;
    // The names follow from the entries alone, so when the directory reads
    // as it did last time, its last table still holds: that saves naming
    // every entry again on each listing of a directory that changed lately.
    std::shared_ptr<const DirectoryTable> table;
    if (const CachedTable* latest = latest_table(dir.key()); latest && latest->table->host_entries() == entries)
        table = latest->table;
    else
        table = std::make_shared<const DirectoryTable>(std::move(entries));
    remember(dir.key(), table, dir.trusted());
    return table;
}

std::optional<FoundEntry> find_dos_entry(const std::string& host_dir, std::string_view dos_name)
{
    const DosName name = to_dos_name(dos_name);
    if (name.empty())
        return std::nullopt;
    const std::string upper(name.view());
    std::shared_ptr<const DirectoryTable> table;
    {
        OpenDirectory dir(host_dir);
        if (!dir.is_open())
            return std::nullopt;
        // An entry spelled exactly so has this name whatever else the
        // directory holds.
        const std::string spelled = cp1252::to_utf8(upper);
        if (const std::optional<BYTE> attrib = dir.attrib_of(spelled))
            return FoundEntry {spelled, *attrib};
        table = fresh_table(dir.key());
        if (!table && upper.find('~') == std::string::npos) {
            // Only an alias has a '~', so only the host names that upper-case
            // to this name compete for it, and a table of them alone tells
            // which one has it.
            HostEntries candidates;
            const bool read = dir.read(candidates, [&](std::string_view host_name) {
                return host_name.size() >= upper.size() && upper_dos(ansi_form(host_name)) == upper;
            });
            if (!read)
                return std::nullopt;
            table = std::make_shared<const DirectoryTable>(std::move(candidates));
        }
    }
    if (!table)
        table = load_directory(host_dir);
    const std::optional<DirectoryEntry> entry = table ? table->find_dos(upper) : std::nullopt;
    if (!entry)
        return std::nullopt;
    return FoundEntry {std::string(entry->host_name), entry->attrib};
}

}  // namespace win16::dos
