// What the window's guide tests need to know of the window, from the window's own code rather
// than worked out again: where the guide and the picture go in a window of a size, and the font.
//
//   wave_guide_geometry layout WIDTH HEIGHT
//       picture X Y WIDTH HEIGHT / scale S / one line "panel X Y COLUMNS ROWS PITCH" for each
//       panel (where its text starts, left first, and the output pixels from row to row), as the
//       window lays out its guide, 4:3 and shown
//   wave_guide_geometry font
//       one line "CODE B0 .. B7" for each code page 437 code, its glyph's rows in hex
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/window/guide_layout.h"
#include "screen/font.h"

namespace {

int usage() {
    std::fputs("usage: wave_guide_geometry layout WIDTH HEIGHT | font\n", stderr);
    return 2;
}

void printLayout(PixelSize output) {
    const GuideLayout layout = guideLayout(output, false, true);
    const PixelRect& picture = layout.picture;
    std::printf("picture %d %d %d %d\nscale %d\n", picture.x, picture.y, picture.width, picture.height,
                layout.fontScale);
    for (const GuidePanel& panel : layout.panels) {
        std::printf("panel %d %d %d %d %d\n", panel.text.x, panel.text.y, panelColumns(panel, layout.fontScale),
                    panelRows(panel, layout.fontScale), panelRowPitch(panel, layout.fontScale));
    }
}

void printFont() {
    for (int code = 0; code < 256; ++code) {
        std::printf("%d", code);
        for (const std::uint8_t row : glyphFor(static_cast<unsigned char>(code))) std::printf(" %02x", row);
        std::printf("\n");
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view command = argc > 1 ? argv[1] : "";
    if (command == "font" && argc == 2) {
        printFont();
        return 0;
    }
    if (command == "layout" && argc == 4) {
        printLayout({std::atoi(argv[2]), std::atoi(argv[3])});
        return 0;
    }
    return usage();
}
