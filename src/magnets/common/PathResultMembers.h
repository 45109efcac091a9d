// The derived results that most magnet types keep under the same names: the integrals and
// maxima of the four field values and the Fourier results of the last computation or load.
// A type's class derives from it beside its plumbing and names its harmonic distortion itself
// (the name differs between types).
//
// Users: the magnet classes (class CDiZyl : public MagnetPlumbing<CDiZyl>, public
// CylinderMembers, public PathResultMembers), the plumbing's default Results(), records and pages.
#pragma once

#include "platform/CArray.h"

struct PathResultMembers {
  double m_dIntegral[4] = {};   // integrals of |B1|, |B2|, |B3|, Bsum: T*deg (circle), T*mm (line)
  double m_dMaximum[4] = {};    // maxima of |B1|, |B2|, |B3|, Bsum, T
  CDoubleArray m_aWaveNumbers;  // 2*pi*m/L in 1/mm (straight path); zeros on the circle
  // Fourier results of B1, B2, B3, Bsum: [2c] cosine coefficients a (straight path: real
  // parts), [2c + 1] sine coefficients b (imaginary parts); T on the circle, T*mm on the line.
  CDoubleArray m_aFourier[8];
};
