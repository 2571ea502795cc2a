// The picture files the desktop shows besides bitmaps: JPEG and PNG. Their
// readers (src/win16/pictures) live in a module of their own, which the
// executable loads the first time it meets such a file, so a program that
// shows only bitmaps maps none of their libraries; tests link them in. Each
// reader checks the file's headers and size caps as it opens it, before any
// pixel memory is taken, and decodes only when asked (picture.h).
#pragma once

#include <memory>
#include <string>

#include "gdi/picture.h"
#include "gdi/picture_source.h"

namespace win16 {

struct PictureReaders {
    // Each gives nothing for a file that is malformed or too large.
    std::unique_ptr<Picture> (*open_jpeg)(picture::Source source);
    std::unique_ptr<Picture> (*open_png)(picture::Source source);
};

// The readers open_picture_file uses; null (the default) takes bitmaps only.
void install_picture_readers(const PictureReaders* readers);

// Any picture file the desktop shows (BMP, JPEG or PNG, told by its first
// bytes, whatever its name); nothing for anything else.
std::unique_ptr<Picture> open_picture_file(const std::string& host_path);

}  // namespace win16
