#include "dos_tree.h"

#include <sys/stat.h>

#include <stdexcept>
#include <string>

namespace testing_support {

DosTree::DosTree()
{
    for (const char* name : {"SUN.BMP", "moon.bmp", "A.BMP", "a.bmp", "ab.bmp", "SUNSET~1.BMP",
                             "Sunset Beach.bmp", ".hidden.bmp", "notes.txt", "README", "sub/deep.bmp"})
        write_file(std::string("PICS/") + name, "BM");
    std::filesystem::create_directory(pics() / "My Album");
    std::filesystem::create_symlink("SUN.BMP", pics() / "link.bmp");
    std::filesystem::create_symlink("missing.bmp", pics() / "dangling.bmp");
    std::filesystem::create_directory_symlink("My Album", pics() / "ALBUM");
    if (mkfifo((pics() / "fifo").c_str(), 0600) != 0)
        throw std::runtime_error("mkfifo failed");
}

}  // namespace testing_support
