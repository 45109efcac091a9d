// The page descriptors of the radially multipolar cylinder for the page engine
// (magnets/common/pages): the cylinder pages with its title word and without plate rows.
#pragma once

#include "magnets/common/pages/PageEngine.h"

class CRadZyl;

// The listing pages on the straight (bLinear) or the circular path.
ListPageDescriptor RadZylListPages(const CRadZyl& magnet, bool bLinear);
// The graph pages; nKind picks the component whose distortion the Fourier table shows.
GraphPageDescriptor RadZylGraphPages(const CRadZyl& magnet, bool bLinear, int nKind);
