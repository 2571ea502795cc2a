// The entry of the pictures module (tapestro-pictures.so), which the
// executable loads the first time it opens a JPEG or PNG file.
#include "pictures/jpeg_png_readers.h"

extern "C" const win16::PictureReaders* tapestro_picture_readers() { return &win16::jpeg_png_readers(); }
