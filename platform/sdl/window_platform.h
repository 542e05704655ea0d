// The window backend: the picture in a resizable SDL2 window, keys from the keyboard, the system
// clock. The program reaches it only through the window module (platform/window/window_module.h).
#pragma once

#include <memory>

#include "platform/window/window_options.h"
#include "session/session_source.h"

// Throws NoDisplay. A damaged settings file is reported on stderr in one line and ignored.
[[nodiscard]] std::unique_ptr<SessionSource> openWindow(const WindowRequest& request,
                                                        ScreenshotSaved screenshotSaved = {});
