#include "changer/picture_types.h"

#include "win16.h"

namespace {

// Each known extension and the Open dialog's pattern for it.
const char* const known[][2] = {{".BMP", "*.bmp"}, {".JPG", "*.jpg"}, {".JPE", "*.jpe"}, {".PNG", "*.png"}};

bool isBlank(char c) { return c == ' ' || c == '\t' || c == ',' || c == ';'; }

// The known extension that a word of the list names ("jpeg", ".png",
// "*.bmp"), or null.
const char* knownExtension(const char* word, int length)
{
    if (length >= 2 && word[0] == '*' && word[1] == '.')
        word += 2, length -= 2;
    else if (length >= 1 && word[0] == '.')
        ++word, --length;
    char ext[MAXEXT] = ".";
    for (int i = 0; i < length && i < MAXEXT - 2; ++i)
        ext[i + 1] = word[i];
    ext[length < MAXEXT - 2 ? length + 1 : MAXEXT - 1] = '\0';
    AnsiUpper(ext);
    for (const auto& candidate : known)
        if (lstrcmp(ext, candidate[0]) == 0)
            return candidate[0];
    return nullptr;
}

}  // namespace

PictureTypes::PictureTypes() : count(0)
{
    char list[128];
    GetProfileString("Tapestro", "Pictures", "BMP", list, sizeof list);
    for (const char* cursor = list; *cursor;) {
        while (*cursor && isBlank(*cursor))
            ++cursor;
        int length = 0;
        while (cursor[length] && !isBlank(cursor[length]))
            ++length;
        if (const char* ext = knownExtension(cursor, length); ext && !Takes(ext) && count < maxTypes)
            lstrcpy(exts[count++], ext);
        cursor += length;
    }
    if (count == 0)
        lstrcpy(exts[count++], ".BMP");
}

int PictureTypes::Takes(const char* ext) const
{
    for (int i = 0; i < count; ++i)
        if (lstrcmp(ext, exts[i]) == 0)
            return 1;
    return 0;
}

int PictureTypes::MoreThanBitmaps() const { return count > 1 || lstrcmp(exts[0], ".BMP") != 0; }

void PictureTypes::Pattern(char* pattern) const
{
    pattern[0] = '\0';
    for (int i = 0; i < count; ++i)
        for (const auto& candidate : known)
            if (lstrcmp(exts[i], candidate[0]) == 0) {
                if (i > 0)
                    lstrcat(pattern, ";");
                lstrcat(pattern, candidate[1]);
            }
}
