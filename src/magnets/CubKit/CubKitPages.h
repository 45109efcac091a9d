// The page descriptors of the cuboid kit for the page engine (magnets/common/pages). The kit
// takes the reference layout's frames and kind tables and puts in its own rows: the number of
// blocks, "Varying" remanence and direction, the eight block remanences (all eight, whatever
// the number of blocks), its path, and under the graphs its maxima, integrals and the side
// panel without a plate ("-").
#pragma once

#include "magnets/common/pages/PageEngine.h"

class CCubKit;

// The listing pages on the straight (bLinear) or the circular path.
ListPageDescriptor CubKitListPages(const CCubKit& kit, bool bLinear);
// The graph pages; nKind picks the component whose distortion the Fourier table shows.
GraphPageDescriptor CubKitGraphPages(const CCubKit& kit, bool bLinear, int nKind);
