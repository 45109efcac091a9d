#include "magnets/common/PathComputation.h"

#include <cmath>
#include <memory>

#include "document/ActiveDocument.h"
#include "document/CFortschrittDlg.h"
#include "document/CQuelix2EDoc.h"
#include "magnet/CMagnet.h"
#include "magnet/CMyMath.h"
#include "platform/MessageBox.h"

namespace {

const double kPi = std::acos(-1.0);
constexpr int kProgressStep = 5;

// The progress dialog of one computation; closed and deleted when the object goes.
class Progress {
 public:
  explicit Progress(int nUpper) : m_pDlg(new CFortschrittDlg(nullptr)) {
    m_pDlg->Create(CFortschrittDlg::IDD, nullptr);
    m_pDlg->m_ctlProgress.SetRange(0, static_cast<short>(nUpper));
    m_pDlg->m_ctlProgress.SetStep(kProgressStep);
  }
  void Step() {
    if (m_pDlg) m_pDlg->m_ctlProgress.StepIt();
  }
  void Close() { m_pDlg.reset(); }

 private:
  std::unique_ptr<CFortschrittDlg> m_pDlg;
};

enum class PassEnd { kDone, kCancelled, kQuit };

// One component pass over the points 0 .. nLast: cancel test and message pump before every
// point, the bar stepped at N/4, N/2, 3N/4 (N = nQuarterBase) and after the pass.
template <class PointFn>
PassEnd RunPass(CQuelix2EDoc& doc, Progress& progress, std::uint32_t nLast,
                std::uint32_t nQuarterBase, PointFn&& computePoint) {
  const std::uint32_t q1 = nQuarterBase >> 2;
  const std::uint32_t q2 = nQuarterBase >> 1;
  const std::uint32_t q3 = static_cast<std::uint32_t>((3ull * nQuarterBase) >> 2);
  std::uint32_t counter = 0;
  for (std::uint64_t j = 0; j <= nLast; ++j) {
    if (doc.m_bIdle != 0) return PassEnd::kCancelled;
    if (!doc.PumpMessages()) return PassEnd::kQuit;
    ++counter;
    if (counter == q1 || counter == q2 || counter == q3) progress.Step();
    computePoint(static_cast<long>(j));
  }
  progress.Step();
  return PassEnd::kDone;
}

// The cells of a stage after the passes: cancel test and message pump before every cell, the
// bar stepped at a quarter, a half and three quarters of the cells.
PassEnd RunCells(CQuelix2EDoc& doc, Progress& progress, const CellStage& stage) {
  const long total = stage.nCells;
  for (long cell = 0; cell < total; ++cell) {
    if (doc.m_bIdle != 0) return PassEnd::kCancelled;
    if (!doc.PumpMessages()) return PassEnd::kQuit;
    const long counter = cell + 1;
    if (counter == total / 4 || counter == total / 2 || counter == 3 * total / 4) progress.Step();
    stage.computeCell(cell);
  }
  return PassEnd::kDone;
}

// Ends a computation that did not complete: dialog gone, results empty, message on cancel.
ComputeOutcome Abandon(CMagnet& magnet, Progress& progress, PassEnd end) {
  progress.Close();
  magnet.ResetResults();
  if (end == PassEnd::kCancelled) {
    AfxMessageBox(kComputationCancelledText);
    return ComputeOutcome::kCancelled;
  }
  return ComputeOutcome::kQuit;
}

// The three component passes over the points 0 .. n (component c of point j from
// componentAt(c, j)), then the stage after them: kDone, or how the computation ended.
template <class ComponentAt>
PassEnd RunPassesAndStage(CMagnet& magnet, CQuelix2EDoc& doc, Progress& progress,
                          std::uint32_t n, const CellStage& stage, ComponentAt&& componentAt) {
  for (int c = 0; c < 3; ++c) {
    CDoubleArray& b = magnet.m_aResults[CMagnet::kB1 + c];
    const PassEnd end = RunPass(doc, progress, n, n, [&](long j) { b[j] = componentAt(c, j); });
    if (end != PassEnd::kDone) return end;
  }
  if (stage.nCells > 0) return RunCells(doc, progress, stage);
  return PassEnd::kDone;
}

// The end of a completed computation: the tilts of the result frame over points
// 0 .. nSize-1, the magnet's evaluation, the last step of the bar; the dialog closes.
ComputeOutcome Complete(CMagnet& magnet, Progress& progress, long nSize,
                        void (CMagnet::*evaluate)()) {
  ApplyResultTilts(magnet, nSize, magnet.m_dTiltAlpha, magnet.m_dTiltBeta, magnet.m_dTiltGamma);
  (magnet.*evaluate)();
  progress.Step();
  progress.Close();
  return ComputeOutcome::kCompleted;
}

}  // namespace

void TakeActivePathSettings(CMagnet& magnet) {
  magnet.m_nPathType = 0;
  if (CQuelix2EDoc* pDoc = GetActiveDocument()) {
    magnet.m_nPathType = pDoc->m_nPathType;
    magnet.m_nResultCsys = pDoc->m_nResultCsys;
    magnet.m_dTiltAlpha = pDoc->m_dTiltAlpha;
    magnet.m_dTiltBeta = pDoc->m_dTiltBeta;
    magnet.m_dTiltGamma = pDoc->m_dTiltGamma;
  }
}

void CylindricalToCartesian(double phi, double& b1, double& b2) {
  const double c = std::cos(phi), s = std::sin(phi);
  const double bx = c * b1 - s * b2;
  const double by = c * b2 + s * b1;
  b1 = bx;
  b2 = by;
}

void ApplyResultTilts(CMagnet& magnet, long nPoints, double dAlpha, double dBeta, double dGamma) {
  CMyMath math;
  CDoubleArray& b1 = magnet.m_aResults[CMagnet::kB1];
  CDoubleArray& b2 = magnet.m_aResults[CMagnet::kB2];
  CDoubleArray& b3 = magnet.m_aResults[CMagnet::kB3];
  using Rotation = void (CMyMath::*)(double, double, double, double, double*, double*, double*);
  const struct {
    double dDegrees;
    Rotation rotate;
  } tilts[] = {{dAlpha, &CMyMath::RotateAboutZ},
               {dBeta, &CMyMath::RotateAboutX},
               {dGamma, &CMyMath::RotateAboutY}};
  for (const auto& tilt : tilts) {
    if (!(std::fabs(tilt.dDegrees) > kTiltThreshold)) continue;
    const double angle = kPi / 180.0 * tilt.dDegrees;
    for (long i = 0; i < nPoints; ++i) {
      double x = b1[i], y = b2[i], z = b3[i];
      (math.*tilt.rotate)(angle, x, y, z, &x, &y, &z);
      b1[i] = x;
      b2[i] = y;
      b3[i] = z;
    }
  }
}

std::vector<StraightPathPoint> StraightPathPoints(const StraightPathJob& job) {
  const std::uint32_t n = job.nIntervals;
  const double sx = job.dStart[0], sy = job.dStart[1], sz = job.dStart[2];
  const double ex = job.dEnd[0], ey = job.dEnd[1], ez = job.dEnd[2];
  std::vector<StraightPathPoint> points(static_cast<std::size_t>(n) + 1);
  for (std::uint32_t i = 0; i <= n; ++i) {
    // A path of no intervals is its start point.
    const double t = n == 0 ? 0.0 : static_cast<double>(i) / static_cast<double>(n);
    const double x = sx + (ex - sx) * t;
    const double y = sy + (ey - sy) * t;
    const double z = sz + (ez - sz) * t;
    StraightPathPoint& pt = points[i];
    pt.r = std::sqrt(y * y + x * x);
    for (double wall : job.wallRadii)
      if (std::fabs(std::fabs(pt.r) - wall) < kWallGuard) pt.r += kWallGuard;
    if (std::fabs(x) >= kWallGuard) {
      pt.phi = std::atan2(y, x);
    } else if (y >= kWallGuard) {
      pt.phi = kPi / 2.0;
    } else if (y <= -kWallGuard) {
      pt.phi = -kPi / 2.0;
    } else if (std::fabs(ey - sy) < kWallGuard) {  // on the axis: the direction of the path
      pt.phi = 0.0;
    } else if (std::fabs(ex - sx) < kWallGuard) {
      pt.phi = kPi / 2.0;
    } else {
      pt.phi = std::atan((ey - sy) / (ex - sx));
    }
    pt.z = z;
  }
  return points;
}

ComputeOutcome ComputeCircularPath(CMagnet& magnet, CQuelix2EDoc& doc, const CircularPathJob& job,
                                   const ComponentField& field) {
  const std::uint32_t n = job.nPerPole;
  const std::int64_t p = job.nPoles;
  const double accuracy = doc.m_dAccuracy;
  magnet.m_nPoints = job.nPointsMember != 0 ? job.nPointsMember : n;
  const std::int64_t fieldValues = p * static_cast<std::int64_t>(n);
  const long size = static_cast<long>(fieldValues + 1);
  for (int a = CMagnet::kAbscissa; a <= CMagnet::kB3; ++a) magnet.m_aResults[a].SetSize(size);
  CDoubleArray& x = magnet.m_aResults[CMagnet::kAbscissa];
  // Radians while the passes run.
  for (long i = 0; i < size; ++i)
    x[i] = 2.0 * kPi / static_cast<double>(fieldValues) * static_cast<double>(i);

  Progress progress(job.nProgressUpper);
  const PassEnd end = RunPassesAndStage(magnet, doc, progress, n, job.afterPasses,
                                        [&](int c, long j) {
                                          return field(c, job.dRadius[c], x[j], job.dHeight,
                                                       accuracy);
                                        });
  if (end != PassEnd::kDone) return Abandon(magnet, progress, end);

  for (long i = 0; i < size; ++i)
    x[i] = 360.0 / static_cast<double>(fieldValues) * static_cast<double>(i);
  // Poles 2 .. p: mirror images of the first pole about the pole boundaries.
  double s = -1.0;
  for (std::int64_t t = 2; t <= p; ++t, s = -s) {
    for (std::int64_t k = 0; k < static_cast<std::int64_t>(n); ++k) {
      const long d = static_cast<long>((t - 1) * n + 1 + k);
      const long e = static_cast<long>(n - 1 - k);
      for (int c = 0; c < 3; ++c) {
        CDoubleArray& b = magnet.m_aResults[CMagnet::kB1 + c];
        b[d] = s * job.dMirror[c] * b[e];
      }
    }
  }
  if (magnet.m_nResultCsys == 0) {
    for (long i = 0; i < size; ++i)
      CylindricalToCartesian(kPi / 180.0 * x[i], magnet.m_aResults[CMagnet::kB1][i],
                             magnet.m_aResults[CMagnet::kB2][i]);
  }
  return Complete(magnet, progress, size, &CMagnet::EvaluateCircular);
}

ComputeOutcome ComputeStraightPath(CMagnet& magnet, CQuelix2EDoc& doc, const StraightPathJob& job,
                                   const ComponentField& field) {
  const std::uint32_t n = job.nIntervals;
  const double accuracy = doc.m_dAccuracy;
  magnet.m_nPoints = n;
  const long size = static_cast<long>(n) + 1;
  for (int a = CMagnet::kAbscissa; a <= CMagnet::kB3; ++a) magnet.m_aResults[a].SetSize(size);
  const std::vector<StraightPathPoint> points = StraightPathPoints(job);
  CDoubleArray& x = magnet.m_aResults[CMagnet::kAbscissa];
  for (long i = 0; i < size; ++i)
    x[i] = n == 0 ? 0.0 : job.dPathLength / static_cast<double>(n) * static_cast<double>(i);

  Progress progress(job.nProgressUpper);
  const PassEnd end = RunPassesAndStage(magnet, doc, progress, n, job.afterPasses,
                                        [&](int c, long i) {
                                          const StraightPathPoint& pt =
                                              points[static_cast<std::size_t>(i)];
                                          return field(c, pt.r, pt.phi, pt.z, accuracy);
                                        });
  if (end != PassEnd::kDone) return Abandon(magnet, progress, end);
  if (magnet.m_nResultCsys == 0) {
    for (long i = 0; i < size; ++i)
      CylindricalToCartesian(points[static_cast<std::size_t>(i)].phi,
                             magnet.m_aResults[CMagnet::kB1][i],
                             magnet.m_aResults[CMagnet::kB2][i]);
  }
  return Complete(magnet, progress, size, &CMagnet::EvaluateLinear);
}
