// The window backend, loaded from its module only when a window is asked for.
#pragma once

#include <memory>

#include "platform/window/window_options.h"
#include "session/session_source.h"

// Throws NoDisplay, with a one-line message for the user, when this build has no window module, the
// module or SDL cannot be loaded, or no display can be opened.
[[nodiscard]] std::unique_ptr<SessionSource> openWindowFromModule(const WindowRequest& request,
                                                                  const ScreenshotSaved& screenshotSaved = {});
