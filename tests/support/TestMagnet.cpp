/*
 * Stands in for a real magnet by filling the inherited result arrays with a simple cosine and sine
 * field. ResetResults sizes the arrays, a computation fills the three components over the abscissa
 * it finds there, and Evaluate derives the rest from them. Archive stores only the inputs and the
 * first four arrays, so loading ends with an evaluation too. Linear and circular entry points
 * share one body and one counter each.
 */
#include "support/TestMagnet.h"

#include <cmath>

#include "document/CQuelix2EDoc.h"
#include "magnet/PointLayout.h"
#include "platform/CArchive.h"

TypeLayout LayoutOfType(int nCode) { return CQuelix2EDoc::FactsOfType(nCode).layout; }

TestMagnet::TestMagnet(int nMagnetType, std::int32_t nPoles, std::uint32_t nPoints)
    : m_nMagnetType(nMagnetType) {
  m_dRemanence = 1.0;
  m_nPoles = nPoles;
  m_nPoints = nPoints;
}

void TestMagnet::DrawListLinear(CDC*, int nKind, BOOL bPrinting, int, int, int, int, int, int, int,
                                int nFirst, int nLast) {
  ++m_nListCalls;
  m_nLastKind = nKind;
  m_bLastPrinting = bPrinting;
  m_nLastFirst = nFirst;
  m_nLastLast = nLast;
}

// Forwards to the linear version, so m_nListCalls counts both kinds of path together.
void TestMagnet::DrawListCircular(CDC* pDC, int nKind, BOOL bPrinting, int nPageWidth,
                                  int nPageHeight, int nLeft, int nRight, int nBottom, int nTop,
                                  int nLineHeight, int nFirst, int nLast) {
  DrawListLinear(pDC, nKind, bPrinting, nPageWidth, nPageHeight, nLeft, nRight, nBottom, nTop,
                 nLineHeight, nFirst, nLast);
}

void TestMagnet::DrawGraphLinear(CDC*, int nKind, int*, COLORREF*, double dFrom, double dTo, int,
                                 int, int, int, int, int, int, int) {
  ++m_nGraphCalls;
  m_nLastKind = nKind;
  m_dLastFrom = dFrom;
  m_dLastTo = dTo;
}

void TestMagnet::DrawGraphCircular(CDC* pDC, int nKind, int* pCurveFlags, COLORREF* pColours,
                                   double dFrom, double dTo, int nGraphWidth, int nGraphHeight,
                                   int nLeft, int nLineHeight, int nBottom, int nTop, int nGraphX,
                                   int nGraphY) {
  DrawGraphLinear(pDC, nKind, pCurveFlags, pColours, dFrom, dTo, nGraphWidth, nGraphHeight, nLeft,
                  nLineHeight, nBottom, nTop, nGraphX, nGraphY);
}

void TestMagnet::DrawMotorCharacteristics(CDC*, int nKind, int, int, int, int, int, int, int, int) {
  ++m_nMotorCalls;
  m_nLastKind = nKind;
}

// The settings callback must run first: the path type and lengths it may change decide the path
// length and are in place before the arrays are laid out.
void TestMagnet::ResetResults() {
  ++m_nResetCalls;
  if (m_fnTakePathSettings) m_fnTakePathSettings(*this);
  m_dPathLength = m_nPathType != 0 ? m_dMeasRadius * kPathCircleFactor : m_dStraightLength;
  LayOutResultArrays(*this, LayoutOfType(m_nMagnetType));
}

void TestMagnet::ComputeCircular() { Compute(true); }
void TestMagnet::ComputeLinear() { Compute(false); }

// Works on the abscissa as it stands and does not lay it out itself, so ResetResults has to come
// first; with an empty abscissa only the evaluation runs.
void TestMagnet::Compute(bool bCircular) {
  ++m_nComputeCalls;
  const double pi = std::acos(-1.0);
  CDoubleArray& x = m_aResults[kAbscissa];
  for (long i = 0; i < x.GetSize(); ++i) {
    // A stop also raises m_nResetCalls and skips the evaluation, while m_nComputeCalls has already
    // counted the run.
    if (m_fnBeforePoint && !m_fnBeforePoint(i)) {
      ResetResults();
      return;
    }
    // With 4 poles, 45 degrees gives t = pi/2, so B1 is about 0 and B2 equals the remanence. A
    // path length of 0 gives t = 0 instead of a division by zero.
    const double t = bCircular ? x[i] * pi / 180.0 * m_nPoles / 2.0
                               : (m_dPathLength > 0 ? 2.0 * pi * x[i] / m_dPathLength : 0.0);
    m_aResults[kB1][i] = m_dRemanence * std::cos(t);
    m_aResults[kB2][i] = m_dRemanence * std::sin(t);
    m_aResults[kB3][i] = m_dRemanence / 10.0;
  }
  if (bCircular)
    EvaluateCircular();
  else
    EvaluateLinear();
}

void TestMagnet::EvaluateCircular() { Evaluate(); }
void TestMagnet::EvaluateLinear() { Evaluate(); }

void TestMagnet::Evaluate() {
  ++m_nEvaluateCalls;
  const long n = m_aResults[kAbscissa].GetSize();
  // Arrays 1..3 keep their size: a shorter one throws on access, as with a real magnet.
  for (int a = kBSum; a < kResultArrays; ++a) m_aResults[a].SetSize(n);
  const double deg = 180.0 / std::acos(-1.0);
  for (long i = 0; i < n; ++i) {
    const double b1 = m_aResults[kB1][i], b2 = m_aResults[kB2][i], b3 = m_aResults[kB3][i];
    m_aResults[kBSum][i] = std::sqrt(b1 * b1 + b2 * b2 + b3 * b3);
    m_aResults[kB12][i] = std::hypot(b1, b2);
    m_aResults[kB13][i] = std::hypot(b1, b3);
    m_aResults[kB23][i] = std::hypot(b2, b3);
    // atan2(0, 0) would yield 0, which reads like a real direction, so a plane without field gets
    // kNoAngle. For B = (1, 0, 0.1), alpha is 0, beta 90 and gamma about 84.3 degrees.
    m_aResults[kAlpha][i] = (b1 == 0 && b2 == 0) ? kNoAngle : std::atan2(b2, b1) * deg;
    m_aResults[kBeta][i] = (b2 == 0 && b3 == 0) ? kNoAngle : std::atan2(b3, b2) * deg;
    m_aResults[kGamma][i] = (b3 == 0 && b1 == 0) ? kNoAngle : std::atan2(b1, b3) * deg;
  }
}

void TestMagnet::Archive(CArchive& ar, int nVersion, int nPathType, int nResultCsys,
                         double dTiltAlpha, double dTiltBeta, double dTiltGamma) {
  if (ar.IsStoring()) {
    ar << m_dRemanence << m_dMeasRadius << m_dStraightLength << m_nPoles << m_nPoints
       << m_strDescription;
  } else {
    // Checked before the first read, so a refused version leaves the magnet's members as they
    // were; storing does not check the number.
    if (nVersion < 23 || nVersion > 33 || nVersion == 29)
      throw CArchiveException(CArchiveException::badSchema);
    ar >> m_dRemanence >> m_dMeasRadius >> m_dStraightLength >> m_nPoles >> m_nPoints >>
        m_strDescription;
  }
  for (int a = kAbscissa; a <= kB3; ++a) SerializeArray(ar, m_aResults[a]);
  m_nPathType = nPathType;
  m_nResultCsys = nResultCsys;
  m_dTiltAlpha = dTiltAlpha;
  m_dTiltBeta = dTiltBeta;
  m_dTiltGamma = dTiltGamma;
  if (ar.IsLoading()) {
    // The path length is not in the archive, so it is derived again from the lengths just read and
    // the path type passed in.
    m_dPathLength = nPathType != 0 ? m_dMeasRadius * kPathCircleFactor : m_dStraightLength;
    if (nPathType != 0)
      EvaluateCircular();
    else
      EvaluateLinear();
  }
}
