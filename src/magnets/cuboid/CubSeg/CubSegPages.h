// The segmented cuboid's pages: the cuboid pages (cuboid/CuboidPages.h) with its title word,
// the lines of its eight poles, no direction on the listings, and the rows its layout places
// lower (the tables under the pole lines, the graphs' results under the pole lines, the
// printed plate rows under the results).
#pragma once

#include "magnets/common/pages/PageEngine.h"

class CCubSeg;

ListPageDescriptor CubSegListPages(const CCubSeg& m, bool bLinear);
GraphPageDescriptor CubSegGraphPages(const CCubSeg& m, bool bLinear, int nKind);
