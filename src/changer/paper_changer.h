// The wallpaper changer: knows the current wallpaper and changes it to a
// given picture, to a random picture beside the current one, or to one of a
// set of dropped files. The pictures it takes are bitmaps, and the other
// kinds [Tapestro] Pictures lists (picture_types.h).
#pragma once

#include "changer/dos_path.h"
#include "win16.h"

class PaperChanger {
public:
    PaperChanger();

    // Reads the current wallpaper from the profile, upper-cased.
    char* SetCurPaper();
    // Makes path (upper-cased in place) the wallpaper when its extension is
    // that of a picture taken: 1 then, else 0.
    int Change(char* path);
    // Changes to a random other picture of the current wallpaper's directory
    // (the current directory when it names none), recorded with the full
    // path; with fewer than two there, says so in a message box, naming that
    // directory, and returns 0. A directory too long for the DOS buffers
    // holds none.
    int Randomize();
    // Changes to a random one of the dropped files; a name too long for a
    // DOS path is not taken. The caller frees hDrop.
    int DropChange(HDROP hDrop);

private:
    char curPaper[MAXPATH];
    // False when the recorded path is longer than curPaper holds, or its
    // directory longer than a DOS directory: cut, it would name another folder.
    bool curPaperFits = true;
};
