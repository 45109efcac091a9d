// The page descriptors of the cylinder types, written once: the reference layout's header,
// parameter page, summary and Fourier rows filled from a cylinder's values. A type adds its
// title word, the rows that name its plate or counter-magnet and whatever else is its own.
//
// Users: the cylinder types' page descriptors (magnets/<type>/<Type>Pages.cpp).
#pragma once

#include <span>
#include <utility>
#include <vector>

#include "magnets/common/PathComputation.h"
#include "magnets/common/pages/PageEngine.h"

// What the cylinder pages show of one magnet.
struct CylinderPageValues {
  const CMagnet* pMagnet = nullptr;  // remanence, poles, N, path length, result coordinates
  TypeLayout layout;                 // of the circle, for the highest stored Fourier order
  CString strTitleWord;              // "CYLINDER CIRCUMFERENTIALLY MULTIPOLAR"
  double dInnerRadius = 0.0, dOuterRadius = 0.0, dHeight = 0.0;  // mm
  double dMeasRadius = 0.0, dMeasHeight = 0.0;                   // mm, circular path
  double dStart[3] = {0, 0, 0}, dEnd[3] = {0, 0, 0};             // mm, straight path
  const double* pMaximum = nullptr;                              // 4 values, T
  const double* pIntegral = nullptr;                             // 4 values
  const double* pDistortion = nullptr;                           // 4 values, percent
  const CDoubleArray* pFourier = nullptr;                        // 8 arrays
  // Rows 1 and 2 of the parameter page's second column (the plate or counter-magnet and its
  // distance), and the rows the graph pages' side panels add (the same two and the force).
  std::pair<CString, CString> plateRow, distanceRow;
  std::vector<std::pair<CString, CString>> panelRows;
  // The polarization distortion of the laterally magnetised cylinders. With it the listing
  // pages take those cylinders' layout (a distortion row in the header block and on the
  // parameter page; on the straight path the tables one row lower) and the graph pages a
  // distortion row in the side panel, with the file rows one level lower.
  bool bPolarization = false;
  double dPolarization = 0.0;
  // Rows of "Description:" on the parameter pages; its text box starts a row lower.
  int nDescriptionRowCircular = 12;
  int nDescriptionRowLinear = 14;
  // Kind tables that differ from the reference layout's (empty: the reference tables).
  std::span<const GraphKindText> circularCurveKinds, linearCurveKinds;
  std::span<const FourierKindText> linearSpectrumKinds;
};

// The values of a magnet whose class holds the cylinder's dimensions (m_dInnerRadius,
// m_dOuterRadius, m_dHeight), the circular path (m_dMeasRadius, m_dMeasHeight) and the
// straight path (m_dStartX .. m_dEndZ); the results and the rows are the type's to set.
template <class Magnet>
CylinderPageValues CylinderPageValuesOf(const Magnet& m) {
  CylinderPageValues v;
  v.pMagnet = &m;
  v.layout = LayoutOf<Magnet>();
  v.dInnerRadius = m.m_dInnerRadius;
  v.dOuterRadius = m.m_dOuterRadius;
  v.dHeight = m.m_dHeight;
  v.dMeasRadius = m.m_dMeasRadius;
  v.dMeasHeight = m.m_dMeasHeight;
  v.dStart[0] = m.m_dStartX, v.dStart[1] = m.m_dStartY, v.dStart[2] = m.m_dStartZ;
  v.dEnd[0] = m.m_dEndX, v.dEnd[1] = m.m_dEndY, v.dEnd[2] = m.m_dEndZ;
  v.pFourier = m.m_aFourier;
  // Maxima and integrals under their usual names; a type that names them otherwise sets them.
  // clang-format off
  if constexpr (requires { m.m_dMaximum; m.m_dIntegral; }) {
    // clang-format on
    v.pMaximum = m.m_dMaximum;
    v.pIntegral = m.m_dIntegral;
  }
  // Types whose m_dDistortion is a polarization distortion keep the harmonic one apart.
  if constexpr (requires { m.m_dHarmonicDistortion; })
    v.pDistortion = m.m_dHarmonicDistortion;
  else
    v.pDistortion = m.m_dDistortion;
  return v;
}

// The plate rows of a cylinder that has neither plate nor counter-magnet: "-" for the plate,
// its distance and the attracting force.
void SetNoPlateRows(CylinderPageValues& v);

// The listing pages on the straight (bLinear) or the circular path.
ListPageDescriptor CylinderListPages(const CylinderPageValues& v, bool bLinear);
// The graph pages; nKind picks the component whose distortion the Fourier table shows.
GraphPageDescriptor CylinderGraphPages(const CylinderPageValues& v, bool bLinear, int nKind);

// The listing layout of the cylinder types that list a row of their own under the header
// block (the segments' poles, the sensors' recesses): the tables three rows lower (column
// headers on row 9 and values from row 11 on the circle; on the line 10 and 12, the Fourier
// lists 11 and 13), printed value columns of 20 rows and printed Fourier groups of 20 on the
// circle and 19 on the line. On the circle the printed result coordinates stand at 4.26
// columns and the parameter title ends in a colon; on the line the wave-number interval of
// the Fourier lists stands in the third pair of the header's fifth row.
void UseListLayoutUnderHeaderRow(ListPageDescriptor& d, const CylinderPageValues& v, bool bLinear);

// "Omega:" beside the circle's coefficient tables with its value a sixth of the graph width
// right of the label, on the screen and on paper.
void PlaceOmegaAtSixthOfWidth(GraphPageDescriptor& d);
