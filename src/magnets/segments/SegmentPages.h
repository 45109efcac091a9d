// The pages of the ring-segment magnets, written once: the cylinder family's pages
// (CylinderPages.h) with what the segments lay out otherwise: the list of the eight poles under
// every header and on the parameter page, the tables and blocks moved down to make room for it,
// the printed tables in columns of 20 rows, the coefficients over one full turn (harmonic base
// 1). A type adds its title word, its rows (the plate of the axial segments) and kind texts.
//
// Users: the segment types' page descriptors (magnets/<type>/<Type>Pages.cpp).
#pragma once

#include <span>

#include "magnets/common/pages/PageEngine.h"
#include "magnets/cylinder/CylinderPages.h"
#include "magnets/segments/SegmentPoles.h"

// What the segment pages show of one magnet: the cylinder's values (the plate rows of the
// second column and the side panel as there; SetNoPlateRows for a type without) and the poles.
struct SegmentPageValues : CylinderPageValues {
  const CDoubleArray* pPoleStart = nullptr;  // 9 entries, deg
  const CDoubleArray* pPoleEnd = nullptr;
  const CIntArray* pPolarity = nullptr;
  // Listing kinds whose title word differs (by coordinate system).
  std::span<const ListPageDescriptor::KindTitleWord> listTitleWords;
};

// The values of a segment magnet (SegmentMagnet.h); the type's rows are its own to set.
template <class Magnet>
SegmentPageValues SegmentPageValuesOf(const Magnet& m) {
  SegmentPageValues v;
  static_cast<CylinderPageValues&>(v) = CylinderPageValuesOf(m);
  v.pPoleStart = &m.m_aPoleStart;
  v.pPoleEnd = &m.m_aPoleEnd;
  v.pPolarity = &m.m_aPolarity;
  return v;
}

// The text of pole k (1 .. 8): "Pole k [deg]: " with N or S, three blanks, start " , " end.
CString SegmentPoleText(const SegmentPageValues& v, int k);

// The listing pages on the straight (bLinear) or the circular path.
ListPageDescriptor SegmentListPages(const SegmentPageValues& v, bool bLinear);
// The graph pages; nKind picks the component whose distortion the Fourier table shows.
GraphPageDescriptor SegmentGraphPages(const SegmentPageValues& v, bool bLinear, int nKind);
