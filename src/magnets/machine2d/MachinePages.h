// Page descriptions of the two-dimensional machines (MachinePages.cpp): the listing and graph
// pages through the page engine.
#pragma once

#include "magnets/common/pages/PageEngine.h"

class CMachine2D;

ListPageDescriptor MachineListPages(const CMachine2D& m, bool bLinear);
GraphPageDescriptor MachineGraphPages(const CMachine2D& m, bool bLinear, int nKind);
