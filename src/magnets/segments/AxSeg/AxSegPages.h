// The page descriptors of the axially multipolar segments for the page engine
// (magnets/common/pages): the segment family's pages with the type's title word and its plate
// rows.
#pragma once

#include "magnets/common/pages/PageEngine.h"

class CAxSeg;

// The listing pages on the straight (bLinear) or the circular path.
ListPageDescriptor AxSegListPages(const CAxSeg& magnet, bool bLinear);
// The graph pages; nKind picks the component whose distortion the Fourier table shows.
GraphPageDescriptor AxSegGraphPages(const CAxSeg& magnet, bool bLinear, int nKind);
