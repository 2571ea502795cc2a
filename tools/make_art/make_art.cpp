// Draws the program's pictures and writes them into a resource directory:
//
//   make_art RES_DIR    writes RES_DIR/quillmark.bmp, RES_DIR/progicon.bmp and
//                       the icon for desktops, RES_DIR/progicon.png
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
    const make_art::Canvas icon = make_art::draw_tapestry();
    ok = make_art::write_bmp4(icon, dir + "/progicon.bmp") && ok;
    ok = make_art::write_png4(icon, dir + "/progicon.png") && ok;
    if (!ok) {
        std::fprintf(stderr, "make_art: cannot write into %s\n", dir.c_str());
        return 1;
    }
    return 0;
}
