// What the program looks up in the window module once it has loaded it.
#include "platform/sdl/window_platform.h"
#include "platform/window/window_module.h"

extern "C" SessionSource* waveSimulatorOpenWindow(const WindowRequest& request,
                                                  const ScreenshotSaved& screenshotSaved) {
    return openWindow(request, screenshotSaved).release();
}
