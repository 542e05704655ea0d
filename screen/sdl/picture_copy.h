// The window's own copy of the last picture presented: the Picture given to present() refers to
// the screen's memory, which changes before the window may show it.
#pragma once

#include "screen/picture.h"

class PictureCopy {
public:
    [[nodiscard]] bool matches(const Picture& picture) const;
    void take(const Picture& picture);
    [[nodiscard]] Picture view() const { return {mode_, pixels_, palette_}; }

private:
    DisplayMode mode_ = DisplayMode::Mode16Paged;
    PixelPage pixels_{};
    Palette palette_{};
};
