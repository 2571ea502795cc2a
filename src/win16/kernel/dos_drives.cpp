/*
 * Keeps the table of drive roots and answers lookups by letter or by host path. On each call
 * drives() takes a fresh MapSource and compares it with the one behind the static map, running
 * DriveMap::load() only when they differ. Letters of either case become slots 0 to 25 through
 * drive_index, and an empty string in a slot marks an unmapped drive.
 */
#include "kernel/dos_drives.h"

#include <sys/stat.h>

#include "kernel/host_paths.h"
#include "kernel/ini_file.h"
#include "kernel/user_dirs.h"

namespace win16::dos {

namespace {

int drive_index(char letter)
{
    if (letter >= 'a' && letter <= 'z')
        return letter - 'a';
    if (letter >= 'A' && letter <= 'Z')
        return letter - 'A';
    return -1;
}

// What the drive map was read from; a different source means reading again.
struct MapSource {
    std::string home;
    std::string ini_path;
    bool ini_exists = false;
    dev_t ini_dev = 0;
    ino_t ini_ino = 0;
    off_t ini_size = 0;
    timespec ini_mtime {};
    timespec ini_ctime {};

    static MapSource current()
    {
        // When stat fails the zero defaults stay, so two snapshots without the file compare equal
        // and cause no reload.
        MapSource source;
        source.home = home_dir();
        source.ini_path = drives_path();
        struct stat st {};
        if (stat(source.ini_path.c_str(), &st) == 0) {
            source.ini_exists = true;
            source.ini_dev = st.st_dev;
            source.ini_ino = st.st_ino;
            source.ini_size = st.st_size;
            source.ini_mtime = st.st_mtim;
            // Still shows an edit after which the old modification time was put back.
            source.ini_ctime = st.st_ctim;
        }
        return source;
    }

    bool operator==(const MapSource& other) const
    {
        return home == other.home && ini_path == other.ini_path && ini_exists == other.ini_exists &&
               ini_dev == other.ini_dev && ini_ino == other.ini_ino && ini_size == other.ini_size &&
               same_time(ini_mtime, other.ini_mtime) && same_time(ini_ctime, other.ini_ctime);
    }

    static bool same_time(const timespec& a, const timespec& b)
    {
        return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
    }
};

}  // namespace

DriveMap DriveMap::load()
{
    DriveMap map;
    if (std::optional<std::string> home = normal_host_path(home_dir()))
        map.m_roots[drive_index('C')] = std::move(*home);
    map.m_roots[drive_index('Z')] = std::string("/");
    // Runs after the defaults so that an entry for C or Z replaces them.
    for (const auto& [key, value] : IniFile(drives_path()).read_section("Drives")) {
        const int index = key.size() == 1 ? drive_index(key.front()) : -1;
        std::optional<std::string> root = normal_host_path(value);
        if (index >= 0 && root)
            map.m_roots[index] = std::move(*root);
    }
    return map;
}

std::string_view DriveMap::root(char letter) const
{
    const int index = drive_index(letter);
    return index < 0 ? std::string_view() : std::string_view(m_roots[index]);
}

char DriveMap::drive_of(std::string_view path) const
{
    char best = 0;
    std::size_t best_length = 0;
    for (int index = 0; index < static_cast<int>(m_roots.size()); ++index) {
        const std::string& root = m_roots[index];
        if (root.empty() || !path_below(root, path))
            continue;
        // With C at /home/u and Z at /, the path /home/u/a lies below both, and C wins with 7
        // characters against 1. The strict comparison keeps the earlier letter on a tie.
        if (best == 0 || root.size() > best_length) {
            best = static_cast<char>('A' + index);
            best_length = root.size();
        }
    }
    return best;
}

const DriveMap& drives()
{
    static std::optional<MapSource> source;
    static DriveMap map;
    // Taken before the load, so a change made during reading differs from the stored snapshot and
    // the next call reads again.
    MapSource now = MapSource::current();
    if (!source || !(*source == now)) {
        map = DriveMap::load();
        source = std::move(now);
    }
    return map;
}

}  // namespace win16::dos
