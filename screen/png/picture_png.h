// Writes a picture as an 8-bit indexed-colour PNG: one pixel per screen pixel, each value the
// pixel's colour index, and a PLTE of the mode's 16 or 256 entries with each 6-bit level v written
// as (v << 2) | (v >> 4). Nothing else goes into the file, so equal pictures give equal bytes.
#pragma once

#include <string>

#include "screen/picture.h"

// Writes the whole file or leaves path as it was (see atomic_file.h); throws FileWriteError, naming
// the path and the reason, when the file cannot be written.
void writePicturePng(const Picture& picture, const std::string& path);
