// The page descriptors of the Halbach cylinder for the page engine (magnets/common/pages): the
// cylinder pages with the title word "HALBACH CYLINDER", empty plate rows and the segments
// per pole in the header block and on the parameter page.
#pragma once

#include "magnets/common/pages/PageEngine.h"

class CHalbach;

ListPageDescriptor HalbachListPages(const CHalbach& magnet, bool bLinear);
GraphPageDescriptor HalbachGraphPages(const CHalbach& magnet, bool bLinear, int nKind);
// The segment count truncated to a whole number when segmented, "-" otherwise.
CString HalbachSegmentsText(const CHalbach& magnet);
