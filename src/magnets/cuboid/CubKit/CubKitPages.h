// The page descriptors of the cuboid kit: the shared cuboid pages (magnets/cuboid/CuboidPages)
// with the kit's own rows: the number of blocks in place of the block's lengths, "Varying"
// remanence and direction, "See blocks" for the poles, the eight block remanences under the
// headers (all eight, whatever the number of blocks), no plate ("-"), and the parameter page's
// path rows at the top of its second column.
#pragma once

#include "magnets/common/pages/PageEngine.h"

class CCubKit;

// The listing pages on the straight (bLinear) or the circular path.
ListPageDescriptor CubKitListPages(const CCubKit& kit, bool bLinear);
// The graph pages; nKind picks the component whose distortion the Fourier table shows.
GraphPageDescriptor CubKitGraphPages(const CCubKit& kit, bool bLinear, int nKind);
