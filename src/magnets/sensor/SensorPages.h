// The pages of the sensor magnets, written once with the type's title as a parameter: the
// cylinder pages (CylinderPages.h) under the title, without plate, in the listing layout with a
// row under the header (UseListLayoutUnderHeaderRow), and the four recess texts "Vol1 (r,h):  "
// radius " , " depth (or "- , -" for a recess not cut): on the listing pages' header and
// parameter page at 0, 2.1, 4.2 and 6.3 column units, on the graph pages under the base line
// at 0, 1.2, 2.4 and 3.6 with the maxima and integrals two rows lower.
//
// Users: SensorMagnet<Type> (its kListPages and kGraphPages).
#pragma once

#include "magnets/common/pages/PageEngine.h"
#include "magnets/cylinder/CylinderPages.h"
#include "magnets/sensor/SensorBody.h"

// The text of recess k (0..3).
CString SensorRecessText(const SensorBody& b, int k);

// The cylinder page values of a sensor magnet under its title word, without plate; with
// bBphiInDegrees the straight path's transform of Bphi names its unit T*deg.
CylinderPageValues SensorPageValues(CylinderPageValues v, const char* szTitle, bool bBphiInDegrees);

// A type that names the unit of the straight path's transform of Bphi T*deg says so with
// static constexpr bool kSpectrumBphiInDegrees = true.
template <class Type>
CylinderPageValues SensorPageValuesOf(const Type& m) {
  bool bDegrees = false;
  if constexpr (requires { Type::kSpectrumBphiInDegrees; }) bDegrees = Type::kSpectrumBphiInDegrees;
  return SensorPageValues(CylinderPageValuesOf(m), Type::kTitle, bDegrees);
}
// With bRowsOnHeaderTop the rows after the screen title stay on the header's top line.
ListPageDescriptor SensorListPages(const CylinderPageValues& v, const SensorBody& body,
                                   bool bLinear, bool bRowsOnHeaderTop);
// The graph pages: the recess row four rows under the base line, the maxima, integrals and
// path rows from the sixth row on; with bOmegaAtSixthOfWidth the circle's "Omega:" value a sixth
// of the graph width right of its label.
GraphPageDescriptor SensorGraphPages(const CylinderPageValues& v, const SensorBody& body,
                                     bool bLinear, int nKind, bool bOmegaAtSixthOfWidth);

// A type whose listing rows after the screen title stay on the header's top line (the title
// moves nothing) says so with static constexpr bool kListRowsOnHeaderTop = true.
template <class Type>
ListPageDescriptor SensorListPagesOf(const Type& m, bool bLinear) {
  bool bOnHeaderTop = false;
  if constexpr (requires { Type::kListRowsOnHeaderTop; }) bOnHeaderTop = Type::kListRowsOnHeaderTop;
  return SensorListPages(SensorPageValuesOf(m), SensorBodyOf(m), bLinear, bOnHeaderTop);
}

// A type that places the circle's "Omega:" value at a sixth of the graph width says so with
// static constexpr bool kOmegaAtSixthOfWidth = true.
template <class Type>
GraphPageDescriptor SensorGraphPagesOf(const Type& m, bool bLinear, int nKind) {
  bool bSixth = false;
  if constexpr (requires { Type::kOmegaAtSixthOfWidth; }) bSixth = Type::kOmegaAtSixthOfWidth;
  return SensorGraphPages(SensorPageValuesOf(m), SensorBodyOf(m), bLinear, nKind, bSixth);
}
