// The page descriptors of the diametrical cylinder: the cylinder pages (CylinderPages.h) under
// the title "CYLINDER DIAMETRICAL". The page engine (magnets/common/pages) draws every listing
// and graph page from them.
#pragma once

#include "magnets/common/pages/PageEngine.h"

class CDiZyl;

// The listing pages on the straight (bLinear) or the circular path.
ListPageDescriptor DiZylListPages(const CDiZyl& magnet, bool bLinear);
// The graph pages; nKind picks the component whose distortion the Fourier table shows.
GraphPageDescriptor DiZylGraphPages(const CDiZyl& magnet, bool bLinear, int nKind);
