// The compute skeleton: a magnet's field along its circular or straight path, laid out and
// guarded (PathGeometry.h), computed in passes on the worker threads (ComputePasses.h, driven
// through ComputeDetail.h), mirrored, turned into the result coordinates and tilted, then
// evaluated; or abandoned on a cancel.
#include "magnets/common/PathComputation.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "document/ActiveDocument.h"
#include "document/CQuelix2EDoc.h"
#include "magnet/CMagnet.h"
#include "magnet/CMyMath.h"
#include "magnet/MathConstants.h"
#include "magnet/PointLayout.h"
#include "magnets/common/ComputeDetail.h"
#include "numerics/PointBudget.h"
#include "platform/MessageBox.h"

namespace {

// Ends a computation that did not complete: workers stopped, dialog gone, results empty,
// message on cancel.
ComputeOutcome Abandon(CMagnet& magnet, CQuelix2EDoc& doc,
                       compute_detail::PointWorkers& workers, compute_detail::Progress& progress,
                       compute_detail::PassEnd end) {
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
// coordinates, point i at the angle angleOf(i) (rad).
template <class AngleOf>
void ToResultCoordinates(CMagnet& magnet, FieldFrame frame, long nSize, AngleOf&& angleOf) {
  CDoubleArray& b1 = magnet.m_aResults[CMagnet::kB1];
  CDoubleArray& b2 = magnet.m_aResults[CMagnet::kB2];
  if (frame == FieldFrame::kCylindrical && magnet.m_nResultCsys == 0) {
    for (long i = 0; i < nSize; ++i) CylindricalToCartesian(angleOf(i), b1[i], b2[i]);
  } else if (frame == FieldFrame::kCartesian && magnet.m_nResultCsys == 1) {
    for (long i = 0; i < nSize; ++i) CartesianToCylindrical(angleOf(i), b1[i], b2[i]);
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

// A point at which a field function is evaluated: r (mm, either sign), phi (rad), z (mm).
struct FieldPoint {
  double r = 0.0, phi = 0.0, z = 0.0;
  bool operator==(const FieldPoint&) const = default;
};

// The last line of the guard, for a point on a singular place that the type's guard does not
// know: a value that is not finite is taken at the point moved off by kWallGuard in r and in z
// (off any edge line or corner, whatever its direction), then by ten times that, up to
// kLastGuardStep; a value that stays not finite (no field anywhere near) becomes 0 and counts as
// short of its accuracy. (Apart from the test, out of the way of the values that are finite.)
constexpr double kLastGuardStep = 1e-3;
// valueAt(dr, dz) computes the value at the point moved by dr, dz and tells whether it is
// finite; false when no step gave a finite value.
template <class ValueAt>
[[gnu::noinline]] bool ValueNearBy(ValueAt&& valueAt) {
  for (double step = kWallGuard; step <= kLastGuardStep * 1.5; step *= 10.0)
    if (valueAt(step, step)) return true;
  ReportShortOfAccuracy();
  return false;
}

// Component c at p, or where the last line of the guard takes it: `at` is the point evaluated.
// False, with the value 0, when no value near p is finite.
bool FiniteField(const ComponentField& field, int c, const FieldPoint& p, double accuracy,
                 double& value, FieldPoint& at) {
  at = p;
  value = field(c, p.r, p.phi, p.z, accuracy);
  if (std::isfinite(value)) [[likely]]
    return true;
  if (ValueNearBy([&](double dr, double dz) {
        at = {p.r + dr, p.phi, p.z + dz};
        value = field(c, at.r, at.phi, at.z, accuracy);
        return std::isfinite(value);
      }))
    return true;
  value = 0.0;
  return false;
}

// The same for the three components at once: all three are taken at the point moved off.
bool FiniteVector(const VectorField& field, const FieldPoint& p, double accuracy, double b[3],
                  FieldPoint& at) {
  const auto finite = [b] {
    return std::isfinite(b[0]) && std::isfinite(b[1]) && std::isfinite(b[2]);
  };
  at = p;
  field(p.r, p.phi, p.z, accuracy, b);
  if (finite()) [[likely]]
    return true;
  if (ValueNearBy([&](double dr, double dz) {
        at = {p.r + dr, p.phi, p.z + dz};
        field(at.r, at.phi, at.z, accuracy, b);
        return finite();
      }))
    return true;
  b[0] = b[1] = b[2] = 0.0;
  return false;
}

// ---- the value at the point entered ------------------------------------------------------------
//
// A point that a guard moved (off a wall, an edge line or a corner, or by the last line of the
// guard) is evaluated at p1 instead of the point entered, p0; its value is to be the field at p0
// (on a wall, where the field has the limits of its two sides only, the limit from the side the
// guard moves it to) within the accuracy, or the point counts as short of it. The move is made
// once more, to p2 = p1 + (p1 - p0), and the field evaluated there too (b1 at p1, b2 at p2):
//  - Far from the edge lines (the distance rho of p0 from the nearest, GuardEdgeDistance, at
//    least kNearEdge times the move's length m), the field of the point's side is smooth along
//    p0 .. p2: the logarithms and angles of the edge lines and seams (a charge or current of at
//    most S = |Br| per area on each sheet, a few sheets meeting) bend it by at most S / d^2 at
//    the distance d from them (one sheet's edge: S / (2 pi d^2)). The field at p0 differs from
//    the line through b1 and b2 by the second difference over p0, p1, p2, m^2 times the second
//    derivative somewhere between, so by at most S m^2 / (rho - 2 m)^2; eps is twice that. b1
//    stays when |b1 - b2| + eps is within the move's share of the accuracy, kRuleShare;
//    otherwise the line's value at p0, 2 b1 - b2, is taken where eps is within that share, and
//    elsewhere the point is short. (The line's value carries the evaluations' own errors as
//    2 e1 - e2; the rest of the accuracy bound holds them.)
//  - Near an edge line (a point the box guard moved, one the last line moved, or rho below
//    kNearEdge m) the field may change on the scale of the move itself, as the logarithm of the
//    distance from the line and the angle seen from it (the two parts of one complex
//    logarithm, in two of the components). There b1 stays only when every component is
//    evaluated and checked at the point (the three at once, or in their passes with none left
//    out) and none changes by more than kNearShare of the accuracy from p1 to p2: the move
//    changes the logarithm by at most 20 times what the larger of its two parts changes over
//    the second step, from 1e-6 m of the line out (1e-12 mm), so the move then costs at most
//    its share. Otherwise the point is short.
// A short point keeps b1. A point no guard moved is evaluated once, as it is.
constexpr double kNearEdge = 4.0;
constexpr double kNearShare = kRuleShare / 20.0;

// What the checks of a computation's moved points read: its accuracy (T), the scale S of the
// charges (T) and whether every component of a point is evaluated at the point and checked.
struct MoveFacts {
  double accuracy = 0.0;
  double scale = 0.0;
  bool bAllChecked = false;
};

double Distance(const FieldPoint& a, const FieldPoint& b) {
  if (a.phi == b.phi) return std::hypot(a.r - b.r, a.z - b.z);
  return std::hypot(a.r * std::cos(a.phi) - b.r * std::cos(b.phi),
                    a.r * std::sin(a.phi) - b.r * std::sin(b.phi), a.z - b.z);
}

// The check of a value evaluated at p1 for the point p0.
class MoveCheck {
 public:
  // rho: the distance of p0 from the nearest edge line (0 where it lies on one or it is not
  // known).
  MoveCheck(const FieldPoint& p0, const FieldPoint& p1, double rho, const MoveFacts& facts)
      : m_p0(p0), m_p1(p1), m_budget(kRuleShare * facts.accuracy) {
    const double m = Distance(p0, p1);
    m_bNear = !(rho >= kNearEdge * m);
    if (m_bNear) {
      m_bChecks = facts.bAllChecked;
    } else {
      const double far = rho - 2.0 * m;
      m_eps = 2.0 * facts.scale * m * m / (far * far);
      m_bChecks = m_eps <= m_budget;
    }
  }

  // Whether the value is checked at p2 (Second); otherwise it is short.
  bool Checks() const { return m_bChecks; }

  // p2: p1 moved on by as much again as it lies from p0.
  FieldPoint Second() const {
    if (m_p1.phi == m_p0.phi) return {2.0 * m_p1.r - m_p0.r, m_p0.phi, 2.0 * m_p1.z - m_p0.z};
    const double x = 2.0 * m_p1.r * std::cos(m_p1.phi) - m_p0.r * std::cos(m_p0.phi);
    const double y = 2.0 * m_p1.r * std::sin(m_p1.phi) - m_p0.r * std::sin(m_p0.phi);
    return {std::hypot(x, y), std::atan2(y, x), 2.0 * m_p1.z - m_p0.z};
  }

  // The value of a component evaluated b1 at p1 and b2 at p2: b1, or the line's value at p0,
  // or b1 reported short.
  double Value(double b1, double b2) const {
    const double change = b1 - b2;
    if (m_bNear) {
      if (!(std::fabs(change) <= kNearShare / kRuleShare * m_budget)) ReportShortOfAccuracy();
      return b1;
    }
    if (std::fabs(change) + m_eps <= m_budget) return b1;
    if (!std::isfinite(change)) {
      ReportShortOfAccuracy();
      return b1;
    }
    return b1 + change;
  }

 private:
  FieldPoint m_p0, m_p1;
  double m_budget;
  double m_eps = 0.0;
  bool m_bNear = true;
  bool m_bChecks = false;
};

// Component c of the point p0, evaluated at p1 (p0 where no guard moved it; rho as MoveCheck).
double ComponentAt(const ComponentField& field, int c, const FieldPoint& p0, const FieldPoint& p1,
                   double rho, const MoveFacts& facts) {
  double b1;
  FieldPoint at;
  if (!FiniteField(field, c, p1, facts.accuracy, b1, at) || at == p0) [[likely]]
    return b1;
  const MoveCheck check(p0, at, at == p1 ? rho : 0.0, facts);
  if (!check.Checks()) {
    ReportShortOfAccuracy();
    return b1;
  }
  const FieldPoint p2 = check.Second();
  return check.Value(b1, field(c, p2.r, p2.phi, p2.z, facts.accuracy));
}

// The three components of the point p0 at once, evaluated at p1, into b.
void VectorAt(const VectorField& field, const FieldPoint& p0, const FieldPoint& p1, double rho,
              const MoveFacts& facts, double b[3]) {
  FieldPoint at;
  if (!FiniteVector(field, p1, facts.accuracy, b, at) || at == p0) [[likely]]
    return;
  MoveFacts all = facts;
  all.bAllChecked = true;
  const MoveCheck check(p0, at, at == p1 ? rho : 0.0, all);
  if (!check.Checks()) {
    ReportShortOfAccuracy();
    return;
  }
  const FieldPoint p2 = check.Second();
  double b2[3];
  field(p2.r, p2.phi, p2.z, facts.accuracy, b2);
  for (int k = 0; k < 3; ++k) b[k] = check.Value(b[k], b2[k]);
}

// The components of a point evaluated at the angle phiAt turned into the frame of the angle phi
// (cylindrical components: b1 radial, b2 tangential).
void TurnInto(double phi, double phiAt, double& b1, double& b2) {
  CylindricalToCartesian(phiAt - phi, b1, b2);
}

// The plane guard's value of a point (GuardPlanes): vectorAt(r, phi, accuracy, v) evaluates the
// three components (those not wanted may stay 0) at (r, phi) in the frame of that angle; each
// is turned into the frame of phi and weighted. Short of its accuracy where that is finer than
// kPlaneLimitShare of the field.
template <class VectorAt>
void OffPlanes(const PlaneGuardPoints& at, FieldFrame frame, double phi, double accuracy,
               VectorAt&& vectorAt, double b[3]) {
  b[0] = b[1] = b[2] = 0.0;
  double largest = 0.0;
  for (int k = 0; k < at.nPoints; ++k) {
    double v[3] = {0, 0, 0};
    vectorAt(at.r[k], at.phi[k], accuracy * at.dAccuracyShare, v);
    if (frame == FieldFrame::kCylindrical) TurnInto(phi, at.phi[k], v[0], v[1]);
    for (int i = 0; i < 3; ++i) {
      b[i] += at.weight[k] * v[i];
      largest = std::max(largest, std::fabs(v[i]));
    }
  }
  if (accuracy < kPlaneLimitShare * largest) ReportShortOfAccuracy();
}

// Whether the plane guard's parabola gives the field at the point within the move's share of
// the accuracy, kRuleShare. Near the edges of the sheets (a charge or current of at most
// S = |Br| per area on each, a few meeting) the field of a side has the logarithms of the
// distances from them, whose n-th derivatives at the distance d are (n - 1)! sigma / (2 pi d^n)
// for an edge of the density sigma, at most (n - 1)! S / d^n for them all (2 S / d^3,
// 6 S / d^4). The side's parabola through s, 2 s
// and 3 s off the sheet misses the field at the point by a third difference, s^3 times a third
// derivative within 3 s; the means of both sides at s and 2 s are even in the distance across
// (the sheet's own jump a constant, and its density uniform), and their parabola misses by at
// most 0.28 s^4 times a fourth derivative within 2 s. eps is twice that bound, d the point's
// distance from the edges less 3 s or 2 s.
bool PlaneMoveHolds(const PlaneGuardPoints& at, double scale, double accuracy) {
  const double s = at.dStep, far = at.dEdgeDistance - (at.bMean ? 2.0 : 3.0) * s;
  if (!(far > 0.0)) return false;
  const double q = s / far;
  const double eps = at.bMean ? 4.0 * scale * q * q * q * q : 4.0 * scale * q * q * q;
  return eps <= kRuleShare * accuracy;
}

// The plane guard after the wall and box guards (GuardPlanes on p1). A point on a sheet is
// taken by its rule (OffPlanes) at p1's height; one the wall or box guard moved too lies on a
// line where a sheet meets a wall or face, where its side's field changes on the scale of the
// moves, and counts as short of its accuracy, as does one so near an edge of its sheet that
// the rule's parabola may miss the field at the point by the move's share of the accuracy
// (PlaneMoveHolds). Elsewhere ComponentAt, VectorAt.
struct PlaneGuard {
  const std::vector<GuardPlane>& planes;
  FieldFrame frame;
  double accuracy;
  double scale;  // S, T: the magnet's remanence

  // The guard's points for p1, none where the point lies on no sheet.
  PlaneGuardPoints At(const FieldPoint& p0, const FieldPoint& p1) const {
    if (planes.empty()) [[likely]]
      return {};
    PlaneGuardPoints at = GuardPlanes(planes, p1.r, p1.z, p1.phi);
    if (at.nPoints > 0 && (!(p1 == p0) || !PlaneMoveHolds(at, scale, accuracy)))
      ReportShortOfAccuracy();
    return at;
  }

  double Component(const ComponentField& field, int c, const PlaneGuardPoints& at,
                   const FieldPoint& p1) const {
    // The tangential and radial components turn into each other.
    const bool bTurns = frame == FieldFrame::kCylindrical && c < 2;
    double b[3];
    OffPlanes(at, frame, p1.phi, accuracy,
              [&](double r, double phi, double acc, double v[3]) {
                FieldPoint where;
                FiniteField(field, c, {r, phi, p1.z}, acc, v[c], where);
                if (bTurns) FiniteField(field, 1 - c, {r, phi, p1.z}, acc, v[1 - c], where);
              },
              b);
    return b[c];
  }

  void Vector(const VectorField& field, const PlaneGuardPoints& at, const FieldPoint& p1,
              double b[3]) const {
    OffPlanes(at, frame, p1.phi, accuracy,
              [&](double r, double phi, double acc, double v[3]) {
                FieldPoint where;
                FiniteVector(field, {r, phi, p1.z}, acc, v, where);
              },
              b);
  }
};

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

std::vector<StraightPathPoint> StraightPathPoints(const StraightPathJob& job) {
  return StraightPathPoints(job.nIntervals, job.dStart, job.dEnd, job.radiusGuard, job.walls,
                            job.box);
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

  // Component c of point j as laid out (p0), the point at which it is evaluated (p1: the radius
  // guard where the point lies on a wall, then the box guard) and, for a point the radius guard
  // alone moved, its distance from the nearest edge line (0 off a block's edge); a point the
  // guard holds on or next to a wall is short of its accuracy.
  const auto pointAt = [&](int c, long j, FieldPoint& p0, FieldPoint& p1, double& rho) {
    p0 = {job.dRadius[c], angles[static_cast<std::size_t>(j)], job.dHeight};
    p1 = p0;
    rho = 0.0;
    if (!job.bGuarded[c]) return;
    bool bHeldShort = false;
    p1.r = GuardRadius(job.radiusGuard, p0.r, p0.z, p0.phi, job.walls, &bHeldShort);
    if (bHeldShort) {
      // Short outright: its value is taken where the guard holds it, unchecked.
      ReportShortOfAccuracy();
      p0 = p1;
      return;
    }
    if (!job.box.Empty()) {
      double px = p1.r * std::cos(p1.phi), py = p1.r * std::sin(p1.phi);
      if (GuardBox(job.box, px, py, p1.z)) {
        p1.r = std::hypot(px, py);
        p1.phi = std::atan2(py, px);
        return;
      }
    }
    if (p1.r != p0.r) rho = GuardEdgeDistance(job.walls, p0.r, p0.z, p0.phi);
  };
  const MoveFacts facts{accuracy, std::fabs(magnet.m_dRemanence),
                        job.nPasses == 3 && job.bGuarded[0] && job.bGuarded[1] && job.bGuarded[2]};
  const std::vector<GuardPlane> none;
  const auto componentAt = [&](int c, long j) {
    FieldPoint p0, p1;
    double rho;
    pointAt(c, j, p0, p1, rho);
    const PlaneGuard planes{job.bGuarded[c] ? job.planes : none, job.frame, accuracy,
                             facts.scale};
    const PlaneGuardPoints at = planes.At(p0, p1);
    if (at.nPoints > 0) return planes.Component(field, c, at, p1);
    return ComponentAt(field, c, p0, p1, rho, facts);
  };
  // The three components at once where they share their point.
  std::function<void(long, double*)> vectorAt;
  const bool bOnePoint = job.dRadius[0] == job.dRadius[1] && job.dRadius[1] == job.dRadius[2] &&
                         job.bGuarded[0] == job.bGuarded[1] && job.bGuarded[1] == job.bGuarded[2];
  if (job.vectorField && bOnePoint) {
    vectorAt = [&](long j, double* b) {
      FieldPoint p0, p1;
      double rho;
      pointAt(0, j, p0, p1, rho);
      const PlaneGuard planes{job.bGuarded[0] ? job.planes : none, job.frame, accuracy,
                               facts.scale};
      const PlaneGuardPoints at = planes.At(p0, p1);
      if (at.nPoints > 0) return planes.Vector(job.vectorField, at, p1, b);
      VectorAt(job.vectorField, p0, p1, rho, facts, b);
    };
  }

  compute_detail::Progress progress(job.nProgressUpper, doc);
  compute_detail::PointWorkers workers(ComputeThreadCount());
  compute_detail::Shortfalls shortfalls;
  const compute_detail::PassEnd end =
      compute_detail::RunPassesAndStage(magnet, doc, progress, workers, nLast, job.nPasses,
                                        job.afterPasses, componentAt, vectorAt, shortfalls);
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
  ToResultCoordinates(magnet, job.frame, size, [&](long i) { return kPi / 180.0 * x[i]; });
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
  const std::vector<StraightPathPoint> points = StraightPathPoints(job);
  CDoubleArray& x = magnet.m_aResults[CMagnet::kAbscissa];
  for (long i = 0; i < size; ++i)
    x[i] = n == 0 ? 0.0 : job.dPathLength / static_cast<double>(n) * static_cast<double>(i);

  compute_detail::Progress progress(job.nProgressUpper, doc);
  compute_detail::PointWorkers workers(ComputeThreadCount());
  const MoveFacts facts{accuracy, std::fabs(magnet.m_dRemanence), job.nPasses == 3};
  // The point as laid out; one the guard holds short of its accuracy is taken where it holds it,
  // unchecked.
  const auto laidOut = [](const StraightPathPoint& pt) {
    if (pt.bHeldShort) {
      ReportShortOfAccuracy();
      return FieldPoint{pt.r, pt.phi, pt.z};
    }
    return FieldPoint{pt.rLaidOut, pt.phiResult, pt.zLaidOut};
  };
  const PlaneGuard planes{job.planes, job.frame, accuracy, facts.scale};
  const auto componentAt = [&](int c, long i) {
    const StraightPathPoint& pt = points[static_cast<std::size_t>(i)];
    const FieldPoint p0 = laidOut(pt), p1{pt.r, pt.phi, pt.z};
    const PlaneGuardPoints at = planes.At(p0, p1);
    if (at.nPoints > 0) return planes.Component(field, c, at, p1);
    return ComponentAt(field, c, p0, p1, pt.dEdgeDistance, facts);
  };
  std::function<void(long, double*)> vectorAt;
  if (job.vectorField) {
    vectorAt = [&](long i, double* b) {
      const StraightPathPoint& pt = points[static_cast<std::size_t>(i)];
      const FieldPoint p0 = laidOut(pt), p1{pt.r, pt.phi, pt.z};
      const PlaneGuardPoints at = planes.At(p0, p1);
      if (at.nPoints > 0) return planes.Vector(job.vectorField, at, p1, b);
      VectorAt(job.vectorField, p0, p1, pt.dEdgeDistance, facts, b);
    };
  }
  compute_detail::Shortfalls shortfalls;
  const compute_detail::PassEnd end =
      compute_detail::RunPassesAndStage(magnet, doc, progress, workers, n, job.nPasses,
                                        job.afterPasses, componentAt, vectorAt, shortfalls);
  if (end != compute_detail::PassEnd::kDone) return Abandon(magnet, doc, workers, progress, end);
  ToResultCoordinates(magnet, job.frame, size, [&](long i) {
    return points[static_cast<std::size_t>(i)].phiResult;
  });
  return Complete(magnet, progress, size, job.nPasses, &CMagnet::EvaluateLinear,
                  shortfalls.Count());
}
