// The compute skeleton: a magnet's field along its circular or straight path, laid out and
// guarded (PathGeometry.h: a plan for each point, GuardEvaluation.h: its value), computed in
// passes on the worker threads (ComputePasses.h, driven through ComputeDetail.h), mirrored,
// turned into the result coordinates and tilted, then evaluated; or abandoned on a cancel.
#include "magnets/common/PathComputation.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "document/ActiveDocument.h"
#include "document/CQuelix2EDoc.h"
#include "magnet/CMagnet.h"
#include "magnet/CMyMath.h"
#include "magnet/MathConstants.h"
#include "magnet/PointLayout.h"
#include "magnets/common/ComputeDetail.h"
#include "magnets/common/GuardEvaluation.h"
#include "platform/MessageBox.h"

namespace {

// The plans of a computation's points in storage the thread keeps for its next computations:
// taken from the thread's spares, given back to them after. A circle's 361 plans take 133 kB,
// above the allocator's threshold for giving the top of its heap back to the system (128 kB),
// so that plans allocated and freed by each computation were taken from the system and given
// back at each one (a brk and page faults) where the heap's other blocks happened to leave
// them at its top (a line of 357 points or more likewise).
class PlanStorage {
 public:
  PlanStorage() {
    std::vector<std::vector<GuardPlan>>& spares = Spares();
    if (spares.empty()) return;
    m_plans = std::move(spares.back());
    spares.pop_back();
  }
  ~PlanStorage() { Spares().push_back(std::move(m_plans)); }
  PlanStorage(const PlanStorage&) = delete;
  PlanStorage& operator=(const PlanStorage&) = delete;

  std::vector<GuardPlan>& Plans() { return m_plans; }

 private:
  static std::vector<std::vector<GuardPlan>>& Spares() {
    thread_local std::vector<std::vector<GuardPlan>> spares;
    return spares;
  }
  std::vector<GuardPlan> m_plans;
};

// Ends a computation that did not complete: workers stopped, dialog gone, results empty,
// message on cancel.
ComputeOutcome Abandon(CMagnet& magnet, CQuelix2EDoc& doc, compute_detail::PointWorkers& workers,
                       compute_detail::Progress& progress, compute_detail::PassEnd end) {
  workers.Stop();
  progress.Close();
  magnet.ResetResults();
  doc.ForgetResultsAccuracy();
  if (end == compute_detail::PassEnd::kCancelled) {
    AfxMessageBox(kComputationCancelledText);
    return ComputeOutcome::kCancelled;
  }
  return ComputeOutcome::kQuit;
}

// A path the type refuses: no result stays (the file's results belong to the path), the message.
ComputeOutcome Refuse(CMagnet& magnet, CQuelix2EDoc& doc, const char* pText) {
  magnet.ResetResults();
  doc.ForgetResultsAccuracy();
  AfxMessageBox(pText);
  return ComputeOutcome::kRefused;
}

// The field frame's components of points 0 .. nSize-1 turned into the magnet's result
// coordinates: point i at the angle angleOf(i) (rad), its cylindrical results in the frame at
// frameOf(i) (the point's own angle but on the straight path's axis, the path's direction).
template <class AngleOf, class FrameOf>
void ToResultCoordinates(CMagnet& magnet, FieldFrame frame, long nSize, AngleOf&& angleOf,
                         FrameOf&& frameOf) {
  CDoubleArray& b1 = magnet.m_aResults[CMagnet::kB1];
  CDoubleArray& b2 = magnet.m_aResults[CMagnet::kB2];
  if (frame == FieldFrame::kCylindrical && magnet.m_nResultCsys == 0) {
    for (long i = 0; i < nSize; ++i) CylindricalToCartesian(angleOf(i), b1[i], b2[i]);
  } else if (frame == FieldFrame::kCylindrical) {
    for (long i = 0; i < nSize; ++i)
      if (const double turn = angleOf(i) - frameOf(i); turn != 0.0)
        CylindricalToCartesian(turn, b1[i], b2[i]);
  } else if (frame == FieldFrame::kCartesian && magnet.m_nResultCsys == 1) {
    for (long i = 0; i < nSize; ++i) CartesianToCylindrical(frameOf(i), b1[i], b2[i]);
  }
}

// The end of a completed computation: the tilts of the result frame over points
// 0 .. nSize-1 (with two passes the axial component they produce is dropped), the magnet's
// evaluation, the bar full; the dialog closes. Then, when nShort values (path
// points, and the derived value of a stage after the passes) fell short of the requested
// accuracy, one message says how many.
ComputeOutcome Complete(CMagnet& magnet, compute_detail::Progress& progress, long nSize,
                        int nPasses, void (CMagnet::*evaluate)(), long nShort) {
  ApplyResultTilts(magnet, nSize, magnet.m_dTiltAlpha, magnet.m_dTiltBeta, magnet.m_dTiltGamma);
  if (nPasses == 2) {
    CDoubleArray& b3 = magnet.m_aResults[CMagnet::kB3];
    for (long i = 0; i < nSize; ++i) b3[i] = 0.0;
  }
  (magnet.*evaluate)();
  progress.Full();
  progress.Close();
  if (nShort > 0) AfxMessageBox(ShortOfAccuracyText(nShort).c_str());
  return ComputeOutcome::kCompleted;
}

}  // namespace

std::string ShortOfAccuracyText(long nValues) {
  return "Attention, " + std::to_string(nValues) +
         (nValues == 1 ? " field value did" : " field values did") +
         " not reach the requested accuracy !";
}

ComponentField ComponentFieldOf(VectorField field) {
  return [field = std::move(field)](int c, double r, double phi, double z, double accuracy) {
    double b[3];
    field(r, phi, z, accuracy, b);
    return b[std::clamp(c, 0, 2)];
  };
}

ComponentField ComponentFieldOf(PlaceField field) {
  return [field = std::move(field)](int c, double r, double phi, double z, double accuracy) {
    double b[3];
    field(FieldPoint{r, phi, z}, accuracy, b);
    return b[std::clamp(c, 0, 2)];
  };
}

std::int64_t CircleFieldValues(CircleLayout layout, std::uint32_t nPoints, std::int32_t nPoles) {
  return FieldValueCount(GroupOfCircle(layout), nPoints, nPoles);
}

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

std::vector<GuardPlan> StraightPathPlans(const StraightPathJob& job) {
  return StraightPathPlans(job.nIntervals, job.dStart, job.dEnd, job.guards);
}

ComputeOutcome ComputeCircularPath(CMagnet& magnet, CQuelix2EDoc& doc, const CircularPathJob& job,
                                   const ComponentField& field) {
  if (job.pRefusal != nullptr) return Refuse(magnet, doc, job.pRefusal);
  const std::uint32_t n = job.nPerPole;
  const double accuracy = doc.m_dAccuracy;
  magnet.m_nPoints = n;
  const std::int64_t fieldValues = CircleFieldValues(job.layout, n, job.nPoles);
  const long size = static_cast<long>(fieldValues + 1);
  for (int a = CMagnet::kAbscissa; a <= CMagnet::kB3; ++a) magnet.m_aResults[a].SetSize(size);
  CDoubleArray& x = magnet.m_aResults[CMagnet::kAbscissa];
  // Radians while the passes run.
  std::vector<double> angles(static_cast<std::size_t>(size));
  for (long i = 0; i < size; ++i) {
    angles[i] = 2.0 * kPi / static_cast<double>(fieldValues) * static_cast<double>(i);
    x[i] = angles[i];
  }
  // The points integrated: the first pole pitch, the half turn or all.
  std::uint32_t nLast = static_cast<std::uint32_t>(fieldValues);
  if (job.layout == CircleLayout::kPerPoleMirrored) nLast = n;
  if (job.layout == CircleLayout::kQuarterTurn && job.bMirrorQuarterTurn) nLast = 2 * n;

  // Each point's guard planned once where it is laid out, for each radius and guard its
  // components take (a component evaluated off the guard takes none); the three components at
  // once where they share their plans.
  const PathGuards unguarded;
  PlanStorage plans[3];
  ComponentPlans plansOf{};
  for (int c = 0; c < 3; ++c) {
    for (int e = 0; e < c && plansOf[c] == nullptr; ++e)
      if (job.dRadius[e] == job.dRadius[c] && job.bGuarded[e] == job.bGuarded[c])
        plansOf[c] = plansOf[e];
    if (plansOf[c] != nullptr) continue;
    CirclePlans(job.bGuarded[c] ? job.guards : unguarded, job.dRadius[c], job.dHeight, angles,
                static_cast<std::size_t>(nLast) + 1, plans[c].Plans());
    plansOf[c] = &plans[c].Plans();
  }
  const bool bOnePoint = plansOf[1] == plansOf[0] && plansOf[2] == plansOf[0];
  const GuardFacts facts{accuracy, std::fabs(magnet.m_dRemanence), job.frame,
                         job.nPasses == 3 && job.bGuarded[0] && job.bGuarded[1] && job.bGuarded[2],
                         magnet.m_nPoles};
  const GuardedPoints at =
      job.placeField
          ? GuardedPointsOf(plansOf, job.placeField, facts)
          : GuardedPointsOf(plansOf, field, bOnePoint ? job.vectorField : VectorField{}, facts);

  compute_detail::Progress progress(job.nProgressUpper, doc);
  compute_detail::PointWorkers workers(ComputeThreadCount());
  compute_detail::Shortfalls shortfalls;
  const compute_detail::PassEnd end =
      compute_detail::RunPassesAndStage(magnet, doc, progress, workers, nLast, job.nPasses,
                                        job.afterPasses, at.component, at.vector, shortfalls);
  if (end != compute_detail::PassEnd::kDone) return Abandon(magnet, doc, workers, progress, end);

  for (long i = 0; i < size; ++i)
    x[i] = 360.0 / static_cast<double>(fieldValues) * static_cast<double>(i);
  // The points not integrated, mirrored from those that were: poles 2 .. p about the pole
  // boundaries, or the second half turn as poles of 2N points.
  std::int64_t mirrorPoles = 0, perMirror = 0;
  if (job.layout == CircleLayout::kPerPoleMirrored) {
    mirrorPoles = job.nPoles;
    perMirror = n;
  } else if (job.layout == CircleLayout::kQuarterTurn && job.bMirrorQuarterTurn) {
    mirrorPoles = 2;
    perMirror = 2 * static_cast<std::int64_t>(n);
  }
  // The path points short of their accuracy: those integrated, and those mirrored from them.
  long nShort = shortfalls.Count();
  double s = -1.0;
  for (std::int64_t t = 2; t <= mirrorPoles; ++t, s = -s) {
    for (std::int64_t k = 0; k < perMirror; ++k) {
      const long d = static_cast<long>((t - 1) * perMirror + 1 + k);
      const long e = static_cast<long>(perMirror - 1 - k);
      for (int c = 0; c < 3; ++c) {
        CDoubleArray& b = magnet.m_aResults[CMagnet::kB1 + c];
        b[d] = s * job.dMirror[c] * b[e];
      }
      nShort += shortfalls.points[static_cast<std::size_t>(e)];
    }
  }
  const auto angleOf = [&](long i) { return kPi / 180.0 * x[i]; };
  ToResultCoordinates(magnet, job.frame, size, angleOf, angleOf);
  return Complete(magnet, progress, size, job.nPasses, &CMagnet::EvaluateCircular, nShort);
}

ComputeOutcome ComputeStraightPath(CMagnet& magnet, CQuelix2EDoc& doc, const StraightPathJob& job,
                                   const ComponentField& field) {
  if (job.pRefusal != nullptr) return Refuse(magnet, doc, job.pRefusal);
  const std::uint32_t n = job.nIntervals;
  const double accuracy = doc.m_dAccuracy;
  magnet.m_nPoints = n;
  const long size = static_cast<long>(n) + 1;
  for (int a = CMagnet::kAbscissa; a <= CMagnet::kB3; ++a) magnet.m_aResults[a].SetSize(size);
  PlanStorage storage;
  const std::vector<GuardPlan>& plans = storage.Plans();
  StraightPathPlans(job.nIntervals, job.dStart, job.dEnd, job.guards, storage.Plans());
  CDoubleArray& x = magnet.m_aResults[CMagnet::kAbscissa];
  for (long i = 0; i < size; ++i)
    x[i] = n == 0 ? 0.0 : job.dPathLength / static_cast<double>(n) * static_cast<double>(i);

  compute_detail::Progress progress(job.nProgressUpper, doc);
  compute_detail::PointWorkers workers(ComputeThreadCount());
  const GuardFacts facts{accuracy, std::fabs(magnet.m_dRemanence), job.frame, job.nPasses == 3,
                         magnet.m_nPoles};
  const GuardedPoints at =
      job.placeField ? GuardedPointsOf({&plans, &plans, &plans}, job.placeField, facts)
                     : GuardedPointsOf({&plans, &plans, &plans}, field, job.vectorField, facts);
  compute_detail::Shortfalls shortfalls;
  const compute_detail::PassEnd end =
      compute_detail::RunPassesAndStage(magnet, doc, progress, workers, n, job.nPasses,
                                        job.afterPasses, at.component, at.vector, shortfalls);
  if (end != compute_detail::PassEnd::kDone) return Abandon(magnet, doc, workers, progress, end);
  ToResultCoordinates(
      magnet, job.frame, size,
      [&](long i) { return plans[static_cast<std::size_t>(i)].entered.phi; },
      [&](long i) { return plans[static_cast<std::size_t>(i)].dFrameAngle; });
  return Complete(magnet, progress, size, job.nPasses, &CMagnet::EvaluateLinear,
                  shortfalls.Count());
}
