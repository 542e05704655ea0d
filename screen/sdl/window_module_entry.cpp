// What the program looks up in the window module once it has loaded it.
#include "screen/sdl/window_module.h"

extern "C" Platform* waveSimulatorOpenWindow(const WindowOptions& options, const ScreenshotSaved& screenshotSaved) {
    return openWindow(options, screenshotSaved).release();
}
