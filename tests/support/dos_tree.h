// A small tree of host files for the tests of the DOS view, made in a private
// home (C:). PICS holds, with the 8.3 name each entry gets:
//   SUN.BMP, moon.bmp (MOON.BMP), A.BMP, a.bmp (A~1.BMP), ab.bmp (AB.BMP),
//   SUNSET~1.BMP, "Sunset Beach.bmp" (SUNSET~2.BMP), .hidden.bmp
//   (HIDDEN~1.BMP, hidden), notes.txt (NOTES.TXT), README, link.bmp
//   (LINK.BMP, a link to SUN.BMP), dangling.bmp (DANGLING.BMP, a link to
//   nothing: system), fifo (FIFO, system), sub (SUB, a directory holding
//   deep.bmp), "My Album" (MYALBU~1, an empty directory) and ALBUM (a link
//   to "My Album": a directory).
#pragma once

#include <filesystem>

#include "temp_home.h"

namespace testing_support {

class DosTree : public TempHome {
public:
    DosTree();

    std::filesystem::path pics() const { return home() / "PICS"; }
};

}  // namespace testing_support
