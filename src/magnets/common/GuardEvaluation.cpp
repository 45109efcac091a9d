// The evaluator of the guards' plans: one template carries out a plan for a component field
// (one component, with its twin where a sheet's turn needs it), a vector field (all three) or
// a place field (all three, at the point's place).
#include "magnets/common/GuardEvaluation.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <type_traits>

#include "numerics/PointBudget.h"

namespace {

// ---- the last line of the guard ----------------------------------------------------------------
//
// For a point on a singular place that the type's guard does not know: a value that is not finite
// is taken at the point moved off by kWallGuard in r and in z (off any edge line or corner,
// whatever its direction), then by ten times that, up to kLastGuardStep; a value that stays not
// finite (no field anywhere near) becomes 0 and counts as short of its accuracy. (Apart from the
// test, out of the way of the values that are finite.)
constexpr double kLastGuardStep = 1e-3;

// p moved by dr along its distance from the axis and by dz along z (the fields written about
// the axis read r + dr, phi, z + dz). A placed point is moved from its place, by dr along the
// direction of its angle (its azimuth; on the axis the angle of its frame, the path's
// direction), so that a field that takes it at its place never takes it through r and phi:
// the same step, without the round trip that could carry it across a face near the axis.
FieldPoint Stepped(const FieldPoint& p, double dr, double dz) {
  FieldPoint q{p.r + dr, p.phi, p.z + dz};
  if (p.bPlaced) {
    q.bPlaced = true;
    q.x = p.x + dr * std::cos(p.phi);
    q.y = p.y + dr * std::sin(p.phi);
  }
  return q;
}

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
        at = Stepped(p, dr, dz);
        value = field(c, at.r, at.phi, at.z, accuracy);
        return std::isfinite(value);
      }))
    return true;
  value = 0.0;
  return false;
}

// The same for the three components at once (threeAt(q, accuracy, b): the three at q): all three
// are taken at the point moved off.
template <class ThreeAt>
bool FiniteThree(const ThreeAt& threeAt, const FieldPoint& p, double accuracy, double b[3],
                 FieldPoint& at) {
  const auto finite = [b] {
    return std::isfinite(b[0]) && std::isfinite(b[1]) && std::isfinite(b[2]);
  };
  at = p;
  threeAt(p, accuracy, b);
  if (finite()) [[likely]]
    return true;
  if (ValueNearBy([&](double dr, double dz) {
        at = Stepped(p, dr, dz);
        threeAt(at, accuracy, b);
        return finite();
      }))
    return true;
  b[0] = b[1] = b[2] = 0.0;
  return false;
}

// ---- a move ------------------------------------------------------------------------------------
//
// A point moved (by a guard, or the last line of the guard) is evaluated at p1 instead of p0
// (the point entered, or where the guard holds it). The move is made once more, to
// p2 = p1 + (p1 - p0), and the field evaluated there too (b1 at p1, b2 at p2):
//  - Far from the edge lines (the distance rho of p0 from the nearest, the plan's edge distance,
//    at least kNearEdge times the move's length m), the field of the point's side is smooth along
//    p0 .. p2: the logarithms and angles of the edge lines and seams (a charge or current of at
//    most S = |Br| per area on each sheet, a few sheets meeting) bend it by at most S / d^2 at
//    the distance d from them (one sheet's edge: S / (2 pi d^2)). The field at p0 differs from
//    the line through b1 and b2 by the second difference over p0, p1, p2, m^2 times the second
//    derivative somewhere between, so by at most S m^2 / (rho - 2 m)^2; eps is twice that. b1
//    stays when |b1 - b2| + eps is within the rule's share of the accuracy, kRuleShare;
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
// A short point keeps b1.
constexpr double kNearEdge = 4.0;
constexpr double kNearShare = kRuleShare / 20.0;

// Whether the move from a to b is measured and made again between their places: for a field
// that takes a point at its place, where one of them is placed (the straight path's points);
// otherwise by their distances from the axis and angles.
bool ByPlaces(const FieldPoint& a, const FieldPoint& b, bool bAtPlace) {
  return bAtPlace && (a.bPlaced || b.bPlaced);
}

double Distance(const FieldPoint& a, const FieldPoint& b, bool bAtPlace) {
  if (ByPlaces(a, b, bAtPlace)) {
    double pa[3], pb[3];
    PlaceOf(a, pa), PlaceOf(b, pb);
    return std::hypot(pa[0] - pb[0], pa[1] - pb[1], pa[2] - pb[2]);
  }
  if (a.phi == b.phi) return std::hypot(a.r - b.r, a.z - b.z);
  return std::hypot(a.r * std::cos(a.phi) - b.r * std::cos(b.phi),
                    a.r * std::sin(a.phi) - b.r * std::sin(b.phi), a.z - b.z);
}

// The check of a value evaluated at p1 for the point p0.
class MoveCheck {
 public:
  // rho: the distance of p0 from the nearest edge line (0 where it lies on one or it is not
  // known); bAllChecked: every component of the point is evaluated at it and checked;
  // bAtPlace: the field takes a point at its place (PlaceOf).
  MoveCheck(const FieldPoint& p0, const FieldPoint& p1, double rho, const GuardFacts& facts,
            bool bAllChecked, bool bAtPlace)
      : m_p0(p0), m_p1(p1), m_budget(kRuleShare * facts.accuracy), m_bAtPlace(bAtPlace) {
    const double m = Distance(p0, p1, bAtPlace);
    m_bNear = !(rho >= kNearEdge * m);
    if (m_bNear) {
      m_bChecks = bAllChecked;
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
    if (ByPlaces(m_p0, m_p1, m_bAtPlace)) {
      double q0[3], q1[3];
      PlaceOf(m_p0, q0), PlaceOf(m_p1, q1);
      const double x = 2.0 * q1[0] - q0[0], y = 2.0 * q1[1] - q0[1];
      return PlacedPoint(x, y, 2.0 * q1[2] - q0[2], std::atan2(y, x));
    }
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
  bool m_bAtPlace;
  bool m_bNear = true;
  bool m_bChecks = false;
};

// ---- a sheet -----------------------------------------------------------------------------------

// Whether the sheet's rule gives the field at the point within the rule's share of the accuracy,
// kRuleShare. Near the edges of the sheets (a charge or current of at most S = |Br| per area on
// each, a few meeting) the field of a side has the logarithms of the distances from them, whose
// n-th derivatives at the distance d are (n - 1)! sigma / (2 pi d^n) for an edge of the density
// sigma, at most (n - 1)! S / d^n for them all (2 S / d^3, 6 S / d^4). The side's parabola
// through s, 2 s and 3 s off the sheet misses the field at the point by a third difference,
// s^3 times a third derivative within 3 s; the means of both sides at s and 2 s are even in the
// distance across (the sheet's own jump a constant, and its density uniform), and their parabola
// misses by at most 0.28 s^4 times a fourth derivative within 2 s. eps is twice that bound, d
// the point's distance from the edges less 3 s or 2 s.
bool SheetBoundHolds(const GuardPlan& plan, double scale, double accuracy) {
  const bool bMean = plan.rule == GuardRule::kSheetMean;
  const double s = plan.dStep, far = plan.dEdgeDistance - (bMean ? 2.0 : 3.0) * s;
  if (!(far > 0.0)) return false;
  const double q = s / far;
  const double eps = bMean ? 4.0 * scale * q * q * q * q : 4.0 * scale * q * q * q;
  return eps <= kRuleShare * accuracy;
}

// The evaluations' share of a sheet point's error: the kernels a billionth of the radius off a
// sheet may miss the accuracy they are asked for by a few times (inside a wall of 1e-3 of the
// radius points asked for 1.4e-9 T were 4.7e-9 T off), which the sum's weights multiply (its
// value 5e-8 T off at 1e-8 T). So the sum is taken again from its points at a tenth of their
// accuracy, and where that one disagrees, at a hundredth. The value, the sum at the accuracy
// itself, is promised within 2 p times the accuracy (the p poles' fields each to it): the
// parabola may cost it kRuleShare of the accuracy (SheetBoundHolds), and a sum taken at q times
// it its own evaluations' error, kKernelMiss q p times it where the kernels miss theirs by up to
// that many times, so the value is right where it lies within the rest of the promise of one
// of the finer sums (SheetCheckBound: p - kRuleShare times the accuracy at a tenth, kRuleShare
// for one pole; 1.9 p - kRuleShare at a hundredth), and short where it lies beyond both. The
// finer sums only check the value.
constexpr double kSheetCheckRatios[] = {0.1, 0.01};
constexpr double kKernelMiss = 10.0;

// How far the value may lie from a sum taken at q times the accuracy and be right.
double SheetCheckBound(const GuardFacts& facts, double q) {
  const double p = std::max(facts.nPoles, 1);
  return (2.0 * p - kRuleShare - kKernelMiss * q * p) * facts.accuracy;
}

// ---- the sources of the values -----------------------------------------------------------------

// Component c of a component field: the value in b[c]; on a sheet in the cylindrical frame the
// radial and tangential components turn into each other, so there its twin 1 - c is taken too.
struct ComponentSource {
  static constexpr bool kAtPlace = false;
  const ComponentField& field;
  int c;
  bool bTurns;

  bool Finite(const FieldPoint& p, double accuracy, double b[3], FieldPoint& at) const {
    return FiniteField(field, c, p, accuracy, b[c], at);
  }
  void At(const FieldPoint& p, double accuracy, double b[3]) const {
    b[c] = field(c, p.r, p.phi, p.z, accuracy);
  }
  void OnSheet(const FieldPoint& p, double accuracy, double v[3]) const {
    FieldPoint where;
    FiniteField(field, c, p, accuracy, v[c], where);
    if (bTurns) FiniteField(field, 1 - c, p, accuracy, v[1 - c], where);
  }
  bool AllChecked(const GuardFacts& facts) const { return facts.bAllChecked; }
  int First() const { return c; }
  int Last() const { return c; }
};

// The three components at once: of a vector field at the point's r, phi and z, or
// (bAtPlace) of a place field at its place.
template <bool bAtPlace>
struct ThreeSource {
  static constexpr bool kAtPlace = bAtPlace;
  const std::conditional_t<bAtPlace, PlaceField, VectorField>& field;

  bool Finite(const FieldPoint& p, double accuracy, double b[3], FieldPoint& at) const {
    return FiniteThree(*this, p, accuracy, b, at);
  }
  void operator()(const FieldPoint& p, double accuracy, double b[3]) const {
    if constexpr (bAtPlace)
      field(p, accuracy, b);
    else
      field(p.r, p.phi, p.z, accuracy, b);
  }
  void At(const FieldPoint& p, double accuracy, double b[3]) const { (*this)(p, accuracy, b); }
  void OnSheet(const FieldPoint& p, double accuracy, double v[3]) const {
    FieldPoint where;
    FiniteThree(*this, p, accuracy, v, where);
  }
  bool AllChecked(const GuardFacts&) const { return true; }
  int First() const { return 0; }
  int Last() const { return 2; }
};
using VectorSource = ThreeSource<false>;
using PlaceSource = ThreeSource<true>;

// ---- the evaluator -----------------------------------------------------------------------------

// The weighted sum of the sheet rule's points into b: each point's values (those the source
// takes, the rest 0) at `accuracy` times the plan's share, turned into the frame of the moved
// point.
template <class Source>
void SheetSum(const GuardPlan& plan, const Source& source, const GuardFacts& facts, double accuracy,
              double b[3]) {
  b[0] = b[1] = b[2] = 0.0;
  for (int k = 0; k < plan.nPoints; ++k) {
    double v[3] = {0, 0, 0};
    source.OnSheet(plan.points[k], accuracy * plan.dAccuracyShare, v);
    if (facts.frame == FieldFrame::kCylindrical)
      CylindricalToCartesian(plan.points[k].phi - plan.moved.phi, v[0], v[1]);
    for (int i = 0; i < 3; ++i) b[i] += plan.weight[k] * v[i];
  }
}

// The point of `plan` by the rule of a sheet into b: the sum at the accuracy (the source's
// components and a twin it takes, the rest 0), checked against the sums taken again at
// kSheetCheckRatios of it (the second where the first finds a component beyond its bound), the
// source's components short where they lie beyond both. pTwinShort (when given): the same of
// the twin 1 - c of a component source, or that the point is short already. A point short
// already (plan, bound, or its evaluations) takes no finer sum: it cannot change the count.
template <class Source>
void OnSheet(const GuardPlan& plan, const Source& source, const GuardFacts& facts, double b[3],
             bool* pTwinShort) {
  if (!SheetBoundHolds(plan, facts.scale, facts.accuracy)) ReportShortOfAccuracy();
  SheetSum(plan, source, facts, facts.accuracy, b);
  if (pTwinShort != nullptr) *pTwinShort = true;
  if (PointShortOfAccuracy()) return;
  // The components still beyond the bound of every finer sum taken (the others are 0 in both).
  bool bBeyond[3] = {true, true, true};
  for (const double q : kSheetCheckRatios) {
    double finer[3];
    SheetSum(plan, source, facts, q * facts.accuracy, finer);
    bool bAny = false;
    for (int i = 0; i < 3; ++i) {
      bBeyond[i] = bBeyond[i] && !(std::fabs(b[i] - finer[i]) <= SheetCheckBound(facts, q));
      bAny = bAny || bBeyond[i];
    }
    if (!bAny) break;
  }
  for (int i = source.First(); i <= source.Last(); ++i)
    if (bBeyond[i]) ReportShortOfAccuracy();
  if (pTwinShort != nullptr && source.First() < 2) *pTwinShort = bBeyond[1 - source.First()];
}

// The point of `plan` into b (the source's components); pTwinShort as OnSheet's, where the plan
// is a sheet's.
template <class Source>
void Evaluate(const GuardPlan& plan, const Source& source, const GuardFacts& facts, double b[3],
              bool* pTwinShort = nullptr) {
  if (plan.bShort) ReportShortOfAccuracy();
  if (plan.nPoints > 0) return OnSheet(plan, source, facts, b, pTwinShort);
  // The point the value is for: the point entered where a guard moved it, else the one
  // evaluated (the point entered, or where the guard holds it).
  const FieldPoint& p0 = plan.rule == GuardRule::kMove ? plan.entered : plan.moved;
  FieldPoint at;
  if (!source.Finite(plan.moved, facts.accuracy, b, at) || at == p0) [[likely]]
    return;
  // The last line's step by a point held by edge lines: across what it is held from, unchecked.
  if (plan.rule == GuardRule::kHeld) return ReportShortOfAccuracy();
  const MoveCheck check(p0, at, at == plan.moved ? plan.dEdgeDistance : 0.0, facts,
                        source.AllChecked(facts), Source::kAtPlace);
  if (!check.Checks()) {
    ReportShortOfAccuracy();
    return;
  }
  double b2[3];
  source.At(check.Second(), facts.accuracy, b2);
  for (int k = source.First(); k <= source.Last(); ++k) b[k] = check.Value(b[k], b2[k]);
}

// The tangential component of a sheet point of a cylindrical component field, which the radial
// component's sum takes with it: its value, whether it is short (or the point was), and
// whether the radial component's pass has set them (read by the tangential one's pass, which
// follows it; a point whose twin is not ready evaluates its own). Plain members, as the
// passes' own results are: within a pass a point's twin is touched by its task alone, and a
// pass starts only after the main thread has seen every task of the one before end
// (RunPassesAndStage; the workers count a point done and take one by atomics), so the radial
// pass's writes happen before the tangential pass's reads.
struct SheetTwin {
  double value = 0.0;
  bool bShort = false;
  bool bReady = false;
};

// The twins of a path's points where the radial and tangential components share their plans in
// the cylindrical frame and some point lies on a sheet; else none.
std::shared_ptr<std::vector<SheetTwin>> SheetTwinsOf(const ComponentPlans& plans,
                                                     const GuardFacts& facts) {
  if (facts.frame != FieldFrame::kCylindrical || plans[0] != plans[1]) return nullptr;
  for (const GuardPlan& plan : *plans[0])
    if (plan.nPoints > 0) return std::make_shared<std::vector<SheetTwin>>(plans[0]->size());
  return nullptr;
}

}  // namespace

GuardedPoints GuardedPointsOf(const ComponentPlans& plans, const ComponentField& field,
                              const VectorField& vectorField, const GuardFacts& facts) {
  GuardedPoints points;
  points.component = [plans, &field, facts, twins = SheetTwinsOf(plans, facts)](int c, long j) {
    const std::size_t at = static_cast<std::size_t>(j);
    const GuardPlan& plan = (*plans[static_cast<std::size_t>(c)])[at];
    const bool bTurns = facts.frame == FieldFrame::kCylindrical && c < 2;
    SheetTwin* twin = twins && plan.nPoints > 0 && c < 2 ? &(*twins)[at] : nullptr;
    if (twin != nullptr && c == 1 && twin->bReady) {
      if (twin->bShort) ReportShortOfAccuracy();
      return twin->value;
    }
    double b[3];
    bool bTwinShort = false;
    Evaluate(plan, ComponentSource{field, c, bTurns}, facts, b, &bTwinShort);
    if (twin != nullptr && c == 0) {
      twin->value = b[1];
      twin->bShort = bTwinShort;
      twin->bReady = true;
    }
    return b[c];
  };
  if (vectorField)
    points.vector = [&plans = *plans[0], vectorField, facts](long j, double* b) {
      Evaluate(plans[static_cast<std::size_t>(j)], VectorSource{vectorField}, facts, b);
    };
  return points;
}

GuardedPoints GuardedPointsOf(const ComponentPlans& plans, const PlaceField& field,
                              const GuardFacts& facts) {
  GuardedPoints points;
  points.component = [plans, &field, facts](int c, long j) {
    double b[3];
    Evaluate((*plans[static_cast<std::size_t>(c)])[static_cast<std::size_t>(j)], PlaceSource{field},
             facts, b);
    return b[c];
  };
  if (plans[1] == plans[0] && plans[2] == plans[0])
    points.vector = [&plans = *plans[0], &field, facts](long j, double* b) {
      Evaluate(plans[static_cast<std::size_t>(j)], PlaceSource{field}, facts, b);
    };
  return points;
}
