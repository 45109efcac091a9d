// The page descriptors of the laterally multipolar cylinder for the page engine
// (magnets/common/pages): the cylinder pages with its title word and its polarization distortion.
#pragma once

#include "magnets/common/pages/PageEngine.h"

class CLaZyl;

// The listing pages on the straight (bLinear) or the circular path.
ListPageDescriptor LaZylListPages(const CLaZyl& magnet, bool bLinear);
// The graph pages; nKind picks the component whose distortion the Fourier table shows.
GraphPageDescriptor LaZylGraphPages(const CLaZyl& magnet, bool bLinear, int nKind);
