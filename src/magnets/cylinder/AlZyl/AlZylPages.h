// The page descriptors of the axially lateral cylinder for the page engine
// (magnets/common/pages): the cylinder pages with its title word and the row of the
// polarization distortion.
#pragma once

#include "magnets/common/pages/PageEngine.h"

class CAlZyl;

ListPageDescriptor AlZylListPages(const CAlZyl& magnet, bool bLinear);
GraphPageDescriptor AlZylGraphPages(const CAlZyl& magnet, bool bLinear, int nKind);
