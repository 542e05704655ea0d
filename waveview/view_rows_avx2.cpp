// The view's row passes built for AVX2 (waveview/CMakeLists.txt).
#include "waveview/view_row_kernel.h"

const ViewRowPasses avx2ViewRows = view_kernel::passes;
