// The view's marks (waveview/view_marks.h) in the window: over the view's area of the window's
// pixels, after the view and the picture's pixels over it, so that they are never in the picture
// nor in a saved view.
#pragma once

#include <vector>

#include "platform/window/picture_scaler.h"
#include "waveview/view_marks.h"

void writeViewMarks(const std::vector<ViewMark>& marks, const ScaledTarget& target);
