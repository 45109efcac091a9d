// CMagnet: base of the eighteen magnet classes.
//
// The document holds the current magnet as a CMagnet* and reaches every type-specific
// operation (compute, evaluate, page drawing, reset, file record) through the virtual
// operations below, declared in their fixed slot order. The base keeps the field path
// settings and the eleven result arrays; each magnet type adds its own parameters.
//
// Result arrays m_aResults (index: content; names of cylindrical result coordinates in
// brackets):
//   0        abscissa: angle in deg (circular path) or position in mm (straight path)
//   1, 2, 3  B1 = Bx (Br), B2 = By (Bphi), B3 = Bz, in T
//   4        Bsum, the magnitude, in T
//   5, 6, 7  field angles Alpha, Beta, Gamma in deg; 1e39 where a point has no angle
//   8, 9, 10 B12, B13, B23: magnitudes in the planes 1-2, 1-3, 2-3, in T
// Their sizes follow the point layout of PointLayout.h.
#pragma once

#include <cstdint>

#include "platform/CArray.h"
#include "platform/Types.h"

class CDC;
class CArchive;

class CMagnet {
 public:
  // Number of result arrays in m_aResults.
  static constexpr int kResultArrays = 11;
  // Indices into m_aResults.
  enum ResultIndex {
    kAbscissa = 0,
    kB1 = 1,
    kB2 = 2,
    kB3 = 3,
    kBSum = 4,
    kAlpha = 5,
    kBeta = 6,
    kGamma = 7,
    kB12 = 8,
    kB13 = 9,
    kB23 = 10,
  };
  // Stored in the angle arrays where a point has no field angle.
  static constexpr double kNoAngle = 1e39;
  // The circle constant used for the circular path length (6.283186 x measuring radius).
  static constexpr double kPathCircleFactor = 6.283186;

  // Description and arrays empty; every other member 0.
  CMagnet();
  // Frees the arrays and the description (and, in derived classes, everything they added).
  virtual ~CMagnet();

  CMagnet(const CMagnet&) = delete;
  CMagnet& operator=(const CMagnet&) = delete;

  // Empty object serialisation; no magnet class overrides it and the system does not call it.
  virtual void Serialize(CArchive& ar);

  // Listing pages on the straight path: rows nFirst to nLast; lengths in 0.1 mm, y up.
  virtual void DrawListLinear(CDC* pDC, int nKind, BOOL bPrinting, int nPageWidth, int nPageHeight,
                              int nLeft, int nRight, int nBottom, int nTop, int nLineHeight,
                              int nFirst, int nLast);
  // Derive every further result of the circular path from arrays 0 to 3.
  virtual void EvaluateCircular();
  // Derive every further result of the straight path from arrays 0 to 3.
  virtual void EvaluateLinear();
  // Graph pages on the circular path; pCurveFlags has 15 entries, pColours 11; dFrom..dTo is
  // the angle window in deg (for the wave-number kinds the wave-number window).
  virtual void DrawGraphCircular(CDC* pDC, int nKind, int* pCurveFlags, COLORREF* pColours,
                                 double dFrom, double dTo, int nGraphWidth, int nGraphHeight,
                                 int nLeft, int nLineHeight, int nBottom, int nTop, int nGraphX,
                                 int nGraphY);
  // Graph pages on the straight path; dFrom..dTo in mm or the wave-number window.
  virtual void DrawGraphLinear(CDC* pDC, int nKind, int* pCurveFlags, COLORREF* pColours,
                               double dFrom, double dTo, int nGraphWidth, int nGraphHeight,
                               int nLeft, int nLineHeight, int nBottom, int nTop, int nGraphX,
                               int nGraphY);
  // Motor characteristics page; only the two-dimensional machines draw it.
  virtual void DrawMotorCharacteristics(CDC* pDC, int nKind, int nGraphWidth, int nGraphHeight,
                                        int nLeft, int nLineHeight, int nBottom, int nTop,
                                        int nGraphX, int nGraphY);
  // Fill the field and every derived result on the circular path.
  virtual void ComputeCircular();
  // The same on the straight path.
  virtual void ComputeLinear();
  // Listing pages on the circular path (arguments as DrawListLinear).
  virtual void DrawListCircular(CDC* pDC, int nKind, BOOL bPrinting, int nPageWidth,
                                int nPageHeight, int nLeft, int nRight, int nBottom, int nTop,
                                int nLineHeight, int nFirst, int nLast);
  // Take the document's path settings and size the arrays with empty (zero) results.
  virtual void ResetResults();
  // Store or load the magnet's file record for format number nVersion; after a load the
  // magnet is complete (path members from the arguments, derived arrays rebuilt).
  virtual void Archive(CArchive& ar, int nVersion, int nPathType, int nResultCsys,
                       double dTiltAlpha, double dTiltBeta, double dTiltGamma);
  // True while the magnet holds a value its computation cannot use, as an older file format
  // leaves it where it stores no such value (a measuring circle of radius 0, poles without
  // width): the type's input dialog asks for it before the magnet is computed. Default false.
  virtual bool AwaitsInput() const;

  CString m_strDescription;     // description of the analysis
  double m_dRemanence = 0.0;    // T; its sign is the sign of the first pole
  std::uint32_t m_nPoints = 0;  // N of the point layout
  std::int32_t m_nPoles = 0;    // p (blocks for the cuboid kit)
  CDoubleArray m_aResults[kResultArrays];
  double m_dPathLength = 0.0;      // mm
  std::int32_t m_nResultCsys = 0;  // 0 Cartesian, 1 cylindrical
  std::int32_t m_nPathType = 0;    // 0 straight, 1 circular
  double m_dTiltAlpha = 0.0;       // deg, turn of the result frame about z (x towards y)
  double m_dTiltBeta = 0.0;        // deg, about x (y towards z)
  double m_dTiltGamma = 0.0;       // deg, about y (z towards x)
  std::int32_t m_bMotor = 0;       // types 6 and 7: > 0 when motor data were entered
};
