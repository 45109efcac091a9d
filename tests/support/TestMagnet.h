// TestMagnet: a small magnet for tests of the document, the page view and the file code.
//
// It fulfils the CMagnet contract with a made-up field instead of physics:
//   - ResetResults takes the path settings through m_fnTakePathSettings (when set; a test
//     points it at its document), sets the path length (circular: 6.283186 x m_dMeasRadius,
//     straight: m_dStraightLength) and lays the arrays out by the point layout of the type
//     code it imitates;
//   - ComputeCircular/ComputeLinear fill B1 = Br cos(t), B2 = Br sin(t), B3 = Br/10 with t the
//     angle times p/2 (circular) or 2*pi*x/L (straight), then evaluate;
//   - the Evaluate operations derive Bsum, the angles and the plane magnitudes from arrays 0..3;
//   - Archive writes Br, the measuring radius, the straight length, p, N, the description and
//     arrays 0..3, and accepts the format numbers 23..33 except 29 (badSchema otherwise);
//   - the page operations only count their calls and keep their last arguments.
#pragma once

#include <functional>

#include "magnet/CMagnet.h"
#include "magnet/MagnetTypes.h"

// The point layout of type code nCode as its row in the installed type table gives it (the
// document's facts of the type); group kNone for a code without a row.
TypeLayout LayoutOfType(int nCode);

class TestMagnet : public CMagnet {
 public:
  // nMagnetType: the type code whose point layout the magnet follows (2 = group P).
  explicit TestMagnet(int nMagnetType = 2, std::int32_t nPoles = 4, std::uint32_t nPoints = 10);

  void DrawListLinear(CDC* pDC, int nKind, BOOL bPrinting, int nPageWidth, int nPageHeight,
                      int nLeft, int nRight, int nBottom, int nTop, int nLineHeight, int nFirst,
                      int nLast) override;
  void EvaluateCircular() override;
  void EvaluateLinear() override;
  void DrawGraphCircular(CDC* pDC, int nKind, int* pCurveFlags, COLORREF* pColours, double dFrom,
                         double dTo, int nGraphWidth, int nGraphHeight, int nLeft, int nLineHeight,
                         int nBottom, int nTop, int nGraphX, int nGraphY) override;
  void DrawGraphLinear(CDC* pDC, int nKind, int* pCurveFlags, COLORREF* pColours, double dFrom,
                       double dTo, int nGraphWidth, int nGraphHeight, int nLeft, int nLineHeight,
                       int nBottom, int nTop, int nGraphX, int nGraphY) override;
  void DrawMotorCharacteristics(CDC* pDC, int nKind, int nGraphWidth, int nGraphHeight, int nLeft,
                                int nLineHeight, int nBottom, int nTop, int nGraphX,
                                int nGraphY) override;
  void ComputeCircular() override;
  void ComputeLinear() override;
  void DrawListCircular(CDC* pDC, int nKind, BOOL bPrinting, int nPageWidth, int nPageHeight,
                        int nLeft, int nRight, int nBottom, int nTop, int nLineHeight, int nFirst,
                        int nLast) override;
  void ResetResults() override;
  void Archive(CArchive& ar, int nVersion, int nPathType, int nResultCsys, double dTiltAlpha,
               double dTiltBeta, double dTiltGamma) override;

  int m_nMagnetType;
  double m_dMeasRadius = 10.0;      // mm
  double m_dStraightLength = 50.0;  // mm
  // Called first by ResetResults to copy the document's path settings into the magnet.
  std::function<void(CMagnet&)> m_fnTakePathSettings;
  // Called before every point of a computation; returning false stops the loop there (as
  // a cancel would: the results are reset).
  std::function<bool(long nPoint)> m_fnBeforePoint;

  // Call counts and the last page arguments.
  int m_nResetCalls = 0;
  int m_nComputeCalls = 0;
  int m_nEvaluateCalls = 0;
  int m_nListCalls = 0;
  int m_nGraphCalls = 0;
  int m_nMotorCalls = 0;
  int m_nLastKind = -1;
  BOOL m_bLastPrinting = FALSE;
  int m_nLastFirst = 0;
  int m_nLastLast = 0;
  double m_dLastFrom = 0.0;
  double m_dLastTo = 0.0;

 private:
  void Compute(bool bCircular);
  void Evaluate();
};
