// The kinds of picture the program takes: the extensions that [Tapestro]
// Pictures lists, BMP when it lists none. Each is cut to the three
// characters of a DOS extension, so JPEG stands for .JPE; BMP, JPG, JPE and
// PNG are the pictures the desktop shows, and other words are passed over.
#pragma once

#include "changer/dos_path.h"

class PictureTypes {
public:
    // Reads the list from the profile.
    PictureTypes();

    // 1 when a file with this extension (upper-case, with its dot, as
    // splitPath gives it) is a picture taken, else 0.
    int Takes(const char* ext) const;
    // 1 when more than bitmaps are taken.
    int MoreThanBitmaps() const;
    // The Open dialog's pattern for every kind taken ("*.bmp;*.jpg"), into
    // a buffer of patternSize.
    void Pattern(char* pattern) const;
    static const int patternSize = 32;

private:
    static const int maxTypes = 4;
    char exts[maxTypes][MAXEXT];
    int count;
};
