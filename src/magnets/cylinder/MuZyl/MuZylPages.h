// The page descriptors of the circumferentially multipolar cylinder: its title word, its
// header, parameter, summary and side-panel rows and where its Fourier results live. The page
// engine (magnets/common/pages) draws every listing and graph page from them.
#pragma once

#include "magnets/common/pages/PageEngine.h"

class CMuZyl;

// The listing pages on the straight (bLinear) or the circular path.
ListPageDescriptor MuZylListPages(const CMuZyl& magnet, bool bLinear);
// The graph pages; nKind picks the component whose distortion the Fourier table shows.
GraphPageDescriptor MuZylGraphPages(const CMuZyl& magnet, bool bLinear, int nKind);
