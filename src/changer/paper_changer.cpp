#include "changer/paper_changer.h"

#include "changer/random.h"

namespace {

// How often a draw may come out as the current wallpaper before we give up:
// it only happens that often when the directory changed under us.
constexpr int kMaxDraws = 64;

// The number of bitmaps the pattern lists. DOS counted in 16 bits; we stop
// at the top rather than wrap, so 65,536 files never read as none.
UINT countMatches(const char* pattern)
{
    find_t entry {};
    UINT count = 0;
    for (unsigned result = _dos_findfirst(pattern, _A_NORMAL, &entry); result == 0;
         result = _dos_findnext(&entry))
        if (count < 0xFFFF)
            ++count;
    _dos_findclose(&entry);
    return count;
}

// The k-th match of the pattern (from 0), or the last one when the listing
// ends before it; false when nothing matches any more.
bool nthMatch(const char* pattern, int k, char* name)
{
    find_t entry {};
    bool found = false;
    for (unsigned result = _dos_findfirst(pattern, _A_NORMAL, &entry); result == 0;
         result = _dos_findnext(&entry)) {
        lstrcpy(name, entry.name);
        found = true;
        if (k-- == 0)
            break;
    }
    _dos_findclose(&entry);
    return found;
}

}  // namespace

PaperChanger::PaperChanger() { SetCurPaper(); }

char* PaperChanger::SetCurPaper()
{
    GetProfileString("Desktop", "wallpaper", "", curPaper, sizeof curPaper);
    AnsiUpper(curPaper);
    return curPaper;
}

int PaperChanger::Change(char* path)
{
    if (!path)
        return 0;
    AnsiUpper(path);
    char ext[MAXEXT];
    splitPath(path, nullptr, nullptr, nullptr, ext);
    if (lstrcmp(ext, ".BMP") != 0)
        return 0;
    SystemParametersInfo(SPI_SETDESKWALLPAPER, 0, path, SPIF_UPDATEINIFILE | SPIF_SENDWININICHANGE);
    return 1;
}

int PaperChanger::Randomize()
{
    char drive[MAXDRIVE];
    char dir[MAXDIR];
    splitPath(curPaper, drive, dir, nullptr, nullptr);
    char pattern[MAXPATH];
    joinPath(pattern, drive, dir, "*", ".BMP");

    const UINT count = countMatches(pattern);
    if (count >= 2) {
        randomize();
        for (int draw = 0; draw < kMaxDraws; ++draw) {
            char name[13];
            if (!nthMatch(pattern, random(count), name))
                return 0;
            char candidate[MAXPATH];
            joinPath(candidate, drive, dir, name, nullptr);
            if (lstrcmp(candidate, curPaper) != 0)
                return Change(candidate);
        }
        return 0;
    }

    char directory[MAXPATH];
    joinPath(directory, drive, dir, nullptr, nullptr);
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
        DragQueryFile(hDrop, static_cast<UINT>(index), name, sizeof name);
        if (n <= 1 || lstrcmp(name, curPaper) != 0)
            break;
    }
    return Change(name);
}
