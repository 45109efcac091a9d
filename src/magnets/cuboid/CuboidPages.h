// The page descriptions of the cuboid types, written once: the listing and graph pages in the
// Cartesian result layout of a block (lengths in x, y and z, the circle about the z axis or the
// straight path, the plate rows), filled from a cuboid's values. A type adds its title word and
// the rows that are its own (the bow of the multipolar cuboid, the pole lines of the segmented
// one) and moves what its layout places otherwise.
//
// Users: the cuboid types' page descriptors (magnets/<type>/<Type>Pages.cpp).
#pragma once

#include <utility>
#include <vector>

#include "magnets/common/PathComputation.h"
#include "magnets/cuboid/CuboidKernels.h"
#include "magnets/common/pages/PageEngine.h"

// What the cuboid pages show of one magnet.
struct CuboidPageValues {
  const CMagnet* pMagnet = nullptr;  // remanence, poles, N, path length, result coordinates
  TypeLayout layout;                 // of the circle, for its rows and the highest order
  CString strTitleWord;              // "CUBOID MULTIPOLAR"
  double dLength[3] = {0, 0, 0};     // mm
  double dMeasRadius = 0.0, dMeasHeight = 0.0;        // mm, circular path
  double dStart[3] = {0, 0, 0}, dEnd[3] = {0, 0, 0};  // mm, straight path
  CString strDirection;                               // "x", "y", "z" or "-" (CuboidDirectionText)
  CString strLinearDirection;        // what the straight path's pages show instead ("z" when fixed)
  const double* pMaximum = nullptr;  // 4 values, T
  const double* pIntegral = nullptr;       // 4 values
  const double* pDistortion = nullptr;     // 4 values, percent
  const CDoubleArray* pFourier = nullptr;  // 8 arrays
  // The plate: side ("-", "Top", "Bottom"), distance and attracting force ("-" without one).
  CString strPlate = "-", strPlateDistance = "-", strForce = "-";
  // The remanence and the pole count as the pages write them (a kit of blocks names neither).
  CString strRemanence, strPoles;
  // Eight texts four to a row under the header block (the poles of the segmented cuboid, the
  // blocks of the kit). With them the pages take that layout: the tables, the description and
  // the results lower, the result coordinates with their tilt on paper too, the end point's x a
  // little left on the screen, 20 printed rows a value column.
  std::vector<CString> rowTexts;
};

// "x", "y", "z" for the direction 1, 2, 3, else "-".
CString CuboidDirectionText(int nDirection);

// A body's length along one axis as the pages show it when the body is made of parts (the
// segmented cuboid's poles, the kit's blocks, as the type states them: Parts of
// CuboidMagnet.h): from the lowest part's lower face to the highest part's upper face, gaps
// between the parts included; 0 without a part.
class PartsExtent {
 public:
  // The extent along the axis nAxis (0 x, 1 y, 2 z) of the parts `parts` (either end of a part
  // first).
  PartsExtent(const cuboid::MagnetParts& parts, int nAxis);
  bool Empty() const { return !m_bParts; }
  double Length() const { return m_bParts ? m_dHigh - m_dLow : 0.0; }

 private:
  bool m_bParts = false;
  double m_dLow = 0.0, m_dHigh = 0.0;  // mm
};

// The values of a magnet whose class holds the block's lengths (m_dLengthX .. m_dLengthZ), both
// paths, the direction, the plates (m_bPlateTop, m_bPlateBottom, m_dPlateDistance,
// m_dAttractingForce) and the derived results (m_dBmax, m_dIv, m_dHarmDistortion, m_aFourier).
// The last flag set names the plate's side, so both plates read "Bottom".
template <class Magnet>
CuboidPageValues CuboidPageValuesOf(const Magnet& m, const char* szTitleWord) {
  CuboidPageValues v;
  v.pMagnet = &m;
  v.layout = LayoutOf<Magnet>();
  v.strTitleWord = szTitleWord;
  v.dLength[0] = m.m_dLengthX, v.dLength[1] = m.m_dLengthY, v.dLength[2] = m.m_dLengthZ;
  v.dMeasRadius = m.m_dMeasRadius;
  v.dMeasHeight = m.m_dMeasHeight;
  v.dStart[0] = m.m_dStartX, v.dStart[1] = m.m_dStartY, v.dStart[2] = m.m_dStartZ;
  v.dEnd[0] = m.m_dEndX, v.dEnd[1] = m.m_dEndY, v.dEnd[2] = m.m_dEndZ;
  v.strDirection = v.strLinearDirection = CuboidDirectionText(m.m_nDirection);
  v.strRemanence = PageNumber(m.m_dRemanence);
  v.strPoles = PageNumber(m.m_nPoles);
  v.pMaximum = m.m_dBmax;
  v.pIntegral = m.m_dIv;
  v.pDistortion = m.m_dHarmDistortion;
  v.pFourier = m.m_aFourier;
  if (m.m_bPlateTop == 1) v.strPlate = "Top";
  if (m.m_bPlateBottom == 1) v.strPlate = "Bottom";
  if (m.m_bPlateTop == 1 || m.m_bPlateBottom == 1) {
    v.strPlateDistance = PageNumber(m.m_dPlateDistance);
    v.strForce = PageNumber(m.m_dAttractingForce);
  }
  return v;
}

// The listing pages on the straight (bLinear) or the circular path: header block, value tables,
// Fourier lists and parameter page (the plate rows and the path rows; the type adds its own).
ListPageDescriptor CuboidListPages(const CuboidPageValues& v, bool bLinear);

// The graph pages; nKind picks the component whose distortion the Fourier table shows. The
// screen panel's file rows stand at dFileLevel and the three levels under it.
GraphPageDescriptor CuboidGraphPages(const CuboidPageValues& v, bool bLinear, int nKind,
                                     double dFileLevel = 3.5);
