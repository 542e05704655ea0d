// The window backend is a module of its own, loaded only when a window opens, so that headless runs
// never load SDL. It offers one function by this name; it throws NoDisplay as openWindow does.
#pragma once

#include "platform/window/window_options.h"
#include "session/session_source.h"

inline constexpr const char* openWindowSymbol = "waveSimulatorOpenWindow";
using OpenWindowFunction = SessionSource* (*)(const WindowRequest& request, const ScreenshotSaved& screenshotSaved);

extern "C" SessionSource* waveSimulatorOpenWindow(const WindowRequest& request, const ScreenshotSaved& screenshotSaved);
