/*
 * Keeps both open functions in one static table that outlives each call.
 */
#include "pictures/jpeg_png_readers.h"

namespace win16 {

const PictureReaders& jpeg_png_readers()
{
    static const PictureReaders readers {open_jpeg, open_png};
    return readers;
}

}  // namespace win16
