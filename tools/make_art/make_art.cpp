// Draws the program's pictures and writes them into a resource directory:
//
//   make_art RES_DIR    writes RES_DIR/quillmark.bmp and RES_DIR/progicon.bmp
//
// The drawing is deterministic, so the committed files are what this tool
// writes; run it again after changing a picture.
#include <cstdio>
#include <string>

#include "canvas.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: make_art RES_DIR\n", stderr);
        return 2;
    }
    const std::string dir = argv[1];
    bool ok = make_art::write_bmp4(make_art::draw_quill(), dir + "/quillmark.bmp");
    ok = make_art::write_bmp4(make_art::draw_tapestry(), dir + "/progicon.bmp") && ok;
    if (!ok) {
        std::fprintf(stderr, "make_art: cannot write into %s\n", dir.c_str());
        return 1;
    }
    return 0;
}
