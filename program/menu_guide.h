// What the end-of-test menu says beside the picture.
#pragma once

#include "screen/screen_guide.h"

[[nodiscard]] ScreenGuide menuGuide();
