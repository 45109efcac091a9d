// The page descriptors of the homogeneously multipolar segments for the page engine
// (magnets/common/pages): the segment family's pages with the type's title word.
#pragma once

#include "magnets/common/pages/PageEngine.h"

class CMSeg;

// The listing pages on the straight (bLinear) or the circular path.
ListPageDescriptor MSegListPages(const CMSeg& magnet, bool bLinear);
// The graph pages; nKind picks the component whose distortion the Fourier table shows.
GraphPageDescriptor MSegGraphPages(const CMSeg& magnet, bool bLinear, int nKind);
