// The page descriptors of the radially multipolar segments for the page engine
// (magnets/common/pages): the segment family's pages with the type's title word.
#pragma once

#include "magnets/common/pages/PageEngine.h"

class CRadSeg;

// The listing pages on the straight (bLinear) or the circular path.
ListPageDescriptor RadSegListPages(const CRadSeg& magnet, bool bLinear);
// The graph pages; nKind picks the component whose distortion the Fourier table shows.
GraphPageDescriptor RadSegGraphPages(const CRadSeg& magnet, bool bLinear, int nKind);
