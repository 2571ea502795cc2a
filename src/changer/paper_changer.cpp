#include "changer/paper_changer.h"

#include <algorithm>
#include <array>
#include <vector>

#include "changer/picture_types.h"
#include "changer/random.h"

namespace {

// How often a draw may come out as the current wallpaper before we give up;
// with two bitmaps or more, that many in a row is all but impossible.
constexpr int kMaxDraws = 64;

// A name as _dos_findfirst gives it: 8.3 and its terminator.
using DosName = std::array<char, 13>;

// The pictures the pattern lists, in the listing's order, from one pass over
// the directory, so the count and the drawn entry come from the same listing.
std::vector<DosName> listMatches(const char* pattern, const PictureTypes& types)
{
    std::vector<DosName> names;
    find_t entry {};
    for (unsigned result = _dos_findfirst(pattern, _A_NORMAL, &entry); result == 0;
         result = _dos_findnext(&entry)) {
        char ext[MAXEXT];
        splitPath(entry.name, nullptr, nullptr, nullptr, ext);
        if (!types.Takes(ext))
            continue;
        DosName& name = names.emplace_back();
        lstrcpy(name.data(), entry.name);
    }
    _dos_findclose(&entry);
    return names;
}

// How many pictures that is. DOS counted in 16 bits; we stop at the top rather
// than wrap, so 65,536 files never read as none.
UINT countOf(const std::vector<DosName>& names)
{
    return static_cast<UINT>(std::min<std::size_t>(names.size(), 0xFFFF));
}

// Where the directory of a path ends: after its last separator.
const char* directoryEnd(const char* path)
{
    const char* end = path;
    for (const char* p = path; *p; ++p)
        if (*p == '\\' || *p == '/')
            end = p + 1;
    return end;
}

// Whether the directory of a path (after its drive) fits a DOS directory
// buffer; losing only its last separator to the cut still names it.
bool directoryFits(const char* path)
{
    const char* start = path[0] && path[1] == ':' ? path + 2 : path;
    return directoryEnd(start) - start <= MAXDIR;
}

// The directory of a wallpaper path as DOS finds it, with its backslash: a
// name without a directory lies in the current directory. As written when it
// cannot be made absolute.
void wallpaperDirectory(const char* wallpaper, char* directory)
{
    char drive[MAXDRIVE];
    char dir[MAXDIR];
    splitPath(wallpaper, drive, dir, nullptr, nullptr);
    char written[MAXPATH];
    joinPath(written, drive, dir, nullptr, nullptr);
    char full[MAXPATH];
    joinPath(directory, nullptr, _fullpath(full, written, sizeof full) ? full : written, nullptr, nullptr);
}

}  // namespace

PaperChanger::PaperChanger() { SetCurPaper(); }

char* PaperChanger::SetCurPaper()
{
    // One character more than curPaper holds tells a path that was cut.
    char stored[MAXPATH + 1];
    GetProfileString("Desktop", "wallpaper", "", stored, sizeof stored);
    const bool cut = lstrlen(stored) >= MAXPATH;
    stored[MAXPATH - 1] = '\0';
    lstrcpy(curPaper, stored);
    AnsiUpper(curPaper);
    curPaperFits = !cut && directoryFits(curPaper);
    return curPaper;
}

int PaperChanger::Change(char* path)
{
    if (!path)
        return 0;
    AnsiUpper(path);
    char ext[MAXEXT];
    splitPath(path, nullptr, nullptr, nullptr, ext);
    if (!PictureTypes().Takes(ext))
        return 0;
    SystemParametersInfo(SPI_SETDESKWALLPAPER, 0, path, SPIF_UPDATEINIFILE | SPIF_SENDWININICHANGE);
    return 1;
}

int PaperChanger::Randomize()
{
    char directory[MAXPATH];
    if (curPaperFits) {
        wallpaperDirectory(curPaper, directory);
    } else {
        // As recorded, not as the cut parts would name it.
        lstrcpy(directory, curPaper);
        directory[directoryEnd(curPaper) - curPaper] = '\0';
    }
    const PictureTypes types;
    char pattern[MAXPATH];
    joinPath(pattern, nullptr, directory, "*", types.MoreThanBitmaps() ? ".*" : ".BMP");
    // The current wallpaper spelt as the candidates are.
    char name[MAXFILE];
    char ext[MAXEXT];
    splitPath(curPaper, nullptr, nullptr, name, ext);
    char current[MAXPATH];
    joinPath(current, nullptr, directory, name, ext);

    const std::vector<DosName> names = curPaperFits ? listMatches(pattern, types) : std::vector<DosName> {};
    const UINT count = countOf(names);
    if (count >= 2) {
        randomize();
        for (int draw = 0; draw < kMaxDraws; ++draw) {
            char candidate[MAXPATH];
            joinPath(candidate, nullptr, directory, names[static_cast<std::size_t>(random(count))].data(), nullptr);
            if (lstrcmp(candidate, current) != 0)
                return Change(candidate);
        }
        return 0;
    }

    // Formatted in full, then cut to the 129 characters the box shows.
    char text[1025];
    wsprintf(text,
             count == 1 ? "There is only ONE bitmap to randomly choose from in directory %s"
                        : "There are NO bitmaps to choose from in directory %s",
             directory);
    text[129] = '\0';
    MessageBox(0, text, "Tapestro", MB_ICONSTOP | MB_OK);
    return 0;
}

int PaperChanger::DropChange(HDROP hDrop)
{
    int index = 0;
    randomize();
    const int n = static_cast<int>(DragQueryFile(hDrop, 0xFFFF, nullptr, 0));
    char name[MAXPATH] = "";
    // Several files dropped: draw until one is not the current wallpaper as
    // written, a bounded number of times (they may all be it).
    for (int draw = 0; draw < kMaxDraws; ++draw) {
        if (n > 1)
            index = random(n);
        if (DragQueryFile(hDrop, static_cast<UINT>(index), nullptr, 0) >= sizeof name)
            return 0;
        DragQueryFile(hDrop, static_cast<UINT>(index), name, sizeof name);
        if (n <= 1 || lstrcmp(name, curPaper) != 0)
            break;
    }
    return Change(name);
}
