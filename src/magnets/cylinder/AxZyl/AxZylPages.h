// The page descriptors of the axially multipolar cylinder for the page engine
// (magnets/common/pages). Its pages follow the reference layout; what is its own: the title
// word, the soft-plate or counter-magnet rows with the force, the highest stored Fourier order
// (one pole on Cartesian results holds fewer orders than the tables name) and the ordinate
// title of the straight path's transform of Bphi.
#pragma once

#include "magnets/common/pages/PageEngine.h"

class CAxZyl;

// The listing pages on the straight (bLinear) or the circular path.
ListPageDescriptor AxZylListPages(const CAxZyl& magnet, bool bLinear);
// The graph pages; nKind picks the component whose distortion the Fourier table shows.
GraphPageDescriptor AxZylGraphPages(const CAxZyl& magnet, bool bLinear, int nKind);

// The rows that name the plate or the counter-magnet: the first label with the side ("-",
// "Top", "Bottom"), the second with the distance, and the force ("-" without either).
struct AxZylCounterRows {
  CString strLabel1, strSide, strLabel2, strDistance, strForce;
};
AxZylCounterRows AxZylCounterTexts(const CAxZyl& magnet);
