// The page descriptors of the cuboid kit for the page engine (magnets/common/pages).
#pragma once

#include "magnets/common/pages/PageEngine.h"

class CCubKit;

// The listing pages on the straight (bLinear) or the circular path.
ListPageDescriptor CubKitListPages(const CCubKit& kit, bool bLinear);
// The graph pages; nKind picks the component whose distortion the Fourier table shows.
GraphPageDescriptor CubKitGraphPages(const CCubKit& kit, bool bLinear, int nKind);
