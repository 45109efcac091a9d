// The multipolar cuboid's pages: the cuboid pages (cuboid/CuboidPages.h) with its title word
// and the rows of the bow-shaped magnetisation.
#pragma once

#include "magnets/common/pages/PageEngine.h"

class CLinSys;

ListPageDescriptor LinSysListPages(const CLinSys& m, bool bLinear);
GraphPageDescriptor LinSysGraphPages(const CLinSys& m, bool bLinear, int nKind);
