#include "kernel/dos_directory.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>

#include "kernel/dos_names.h"

namespace win16::dos {

namespace {

constexpr std::int64_t kNanosPerSecond = 1'000'000'000;
// How much older than the reading a directory's modification time must be
// before its table is trusted: FAT keeps times in steps of 2 seconds.
constexpr std::int64_t kTrustAfterNanos = 2 * kNanosPerSecond;
constexpr std::size_t kCachedTables = 4;

std::int64_t nanos(const timespec& time) { return time.tv_sec * kNanosPerSecond + time.tv_nsec; }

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
};

// The trusted tables, most recently used first.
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

BYTE entry_attrib(int dir_fd, const dirent& entry)
{
    BYTE attrib = entry.d_name[0] == '.' ? _A_HIDDEN : _A_NORMAL;
    switch (entry.d_type) {
    case DT_REG:
        return attrib;
    case DT_DIR:
        return attrib | _A_SUBDIR;
    case DT_LNK:
    case DT_UNKNOWN: {
        struct stat st {};
        if (fstatat(dir_fd, entry.d_name, &st, 0) != 0)
            return attrib | _A_SYSTEM;
        return attrib | type_attrib(st.st_mode);
    }
    default:
        return attrib | _A_SYSTEM;
    }
}

// Reads the entries of an open directory; takes over the descriptor. Null
// when reading fails.
std::shared_ptr<const DirectoryTable> read_table(int dir_fd)
{
    DIR* dir = fdopendir(dir_fd);
    if (!dir) {
        close(dir_fd);
        return nullptr;
    }
    std::vector<DirectoryEntry> entries;
    for (;;) {
        errno = 0;
        const dirent* entry = readdir(dir);
        if (!entry)
            break;
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        entries.push_back({entry->d_name, {}, entry_attrib(dirfd(dir), *entry)});
    }
    const int error = errno;
    closedir(dir);
    if (error != 0)
        return nullptr;
    return std::make_shared<const DirectoryTable>(std::move(entries));
}

void remember(const DirectoryKey& key, std::shared_ptr<const DirectoryTable> table)
{
    std::vector<CachedTable>& tables = cache();
    std::erase_if(tables, [&](const CachedTable& cached) {
        return cached.key.dev == key.dev && cached.key.ino == key.ino;
    });
    if (tables.size() == kCachedTables)
        tables.pop_back();
    tables.insert(tables.begin(), {key, std::move(table)});
}

}  // namespace

DirectoryTable::DirectoryTable(std::vector<DirectoryEntry> entries) : m_entries(std::move(entries))
{
    std::vector<std::string_view> host_names;
    host_names.reserve(m_entries.size());
    for (const DirectoryEntry& entry : m_entries)
        host_names.push_back(entry.host_name);
    DosNames names = assign_dos_names(host_names);
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        m_entries[i].dos_name = std::move(names.names[i]);
    m_by_dos_name = std::move(names.entry_of);
}

const DirectoryEntry* DirectoryTable::find_dos(std::string_view dos_name) const
{
    const auto found = m_by_dos_name.find(upper_ascii(dos_name));
    return found == m_by_dos_name.end() ? nullptr : &m_entries[found->second];
}

const DirectoryEntry* DirectoryTable::find_host(std::string_view host_name) const
{
    const auto found = std::find_if(m_entries.begin(), m_entries.end(),
                                    [&](const DirectoryEntry& entry) { return entry.host_name == host_name; });
    return found == m_entries.end() ? nullptr : &*found;
}

std::shared_ptr<const DirectoryTable> load_directory(const std::string& host_dir)
{
    const int fd = open(host_dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat st {};
    if (fstat(fd, &st) != 0) {
        close(fd);
        return nullptr;
    }
    const DirectoryKey key {st.st_dev, st.st_ino, nanos(st.st_mtim), nanos(st.st_ctim)};
    std::vector<CachedTable>& tables = cache();
    const auto cached = std::find_if(tables.begin(), tables.end(),
                                     [&](const CachedTable& table) { return table.key == key; });
    if (cached != tables.end()) {
        close(fd);
        std::rotate(tables.begin(), cached, cached + 1);
        return tables.front().table;
    }

    timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    std::shared_ptr<const DirectoryTable> table = read_table(fd);
    if (table && nanos(now) - key.mtime >= kTrustAfterNanos)
        remember(key, table);
    return table;
}

}  // namespace win16::dos
