#include "screen/sdl/picture_copy.h"

bool PictureCopy::matches(const Picture& picture) const {
    return picture.mode == mode_ && picture.pixels == pixels_ && picture.palette == palette_;
}

void PictureCopy::take(const Picture& picture) {
    mode_ = picture.mode;
    pixels_ = picture.pixels;
    palette_ = picture.palette;
}
