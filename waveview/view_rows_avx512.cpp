// The view's row passes built for AVX-512 (waveview/CMakeLists.txt).
#include "waveview/view_row_kernel.h"

const ViewRowPasses avx512ViewRows = view_kernel::passes;
