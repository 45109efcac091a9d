// The compute skeleton shared by the magnet types: the field along the circular or the
// straight path, point by point, with the progress dialog, the cancel test, the message pump,
// the layout of the circle, the frame of the field function, the guard near the magnet's
// surfaces, the result coordinates, the tilts and the final evaluation.
//
// A magnet type supplies its field function (one component at one point) and the facts of its
// layout in a job; the skeleton does the rest:
//
//   1. arrays 0 to 3 sized to the layout; array 0 holds radians during the passes;
//   2. progress dialog "Computation of fields", range 0..nProgressUpper, step 5;
//   3. nPasses passes (B1, B2, B3; or B1, B2 with B3 = 0) over the integrated points; while a
//      pass runs, the cancel test (the document's m_bIdle set by Cancel Computation) and the
//      message pump every kPumpInterval, and after each pass one run of the pump and the cancel
//      test; the bar measures the work done: the points' fields computed so far (a pass of one
//      component does a share of each, a vector field's first pass all of it) and the cells of
//      the stage after the passes (CellStage::dCellWork each), against the whole; so it is
//      full when the last point or cell is done, and never goes back;
//   4. circular path: the abscissa in degrees, the points not integrated filled by the mirror
//      rule of the layout;
//   5. the frame's components turned once into the result coordinates (m_nResultCsys);
//   6. the tilts of the result frame about z, x, y (each only above 1e-5 degrees); with two
//      passes the axial component the tilts produce is dropped (B3 stays 0);
//   7. the magnet's EvaluateCircular or EvaluateLinear; the bar full; the dialog closes.
//
// Every core: the points of a pass are computed on worker threads, with the same bits as on one
// (ComputePasses.h says how the threads share the passes, pump messages and stop on a cancel).
//
// The guards: a point on a wall, an edge line or a corner of the body is moved off it, to the
// side it lies on, by the type's guards (the job's PathGuards: the radius guard, the box guard);
// a point on a sheet of charge or current takes the limit of the side it lies on, or the mean of
// both sides, from points a billionth of the sheet's radius off it; a point on none, and one
// inside a wall thinner than twice the guard (RadiusGuard), is computed where it is. The
// geometry plans each point's guard once (PathGeometry.h: PlanGuard, CirclePlans, the
// straight path's StraightPathPlans), and the evaluator beside the skeleton takes its value by
// the plan: the field at the point entered within the accuracy, or the point is short of it
// (GuardEvaluation.h says how).
//
// Accuracy: a value whose work ran out, or whose field function reported a shortfall (PointBudget:
// ReportShortOfAccuracy), or whose guard could carry it off the field at the point entered,
// makes its path point short of the requested accuracy, however many of its components
// fell short; a point filled by a mirror rule from a short one is short too, and a shortfall in
// the stage after the passes makes its derived value (the force) one more. After
// a completed computation one message (ShortOfAccuracyText) tells how many values missed the
// requested accuracy: at most the path's points (and the force), nothing when all reached it.
//
// Cancel: the dialog closes, the magnet's ResetResults empties every result, the message
// "Attention, computation being canceld !" is shown, nothing is evaluated. When the message
// pump reports that the application is quitting, the computation ends the same way, without
// the message: nothing partial is kept. An exception thrown by the field function stops the
// workers and reaches the caller on the main thread.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "magnet/MagnetTypes.h"
#include "magnets/common/ComputePasses.h"
#include "magnets/common/PathGeometry.h"

class CMagnet;
class CQuelix2EDoc;

// Component nComponent (0, 1, 2) of the flux density in tesla at the point (r mm, phi rad,
// z mm), computed to dAccuracy tesla. The point always arrives in cylindrical coordinates
// (x = r cos phi, y = r sin phi; a body that takes a point at its place is a PlaceField); the
// components are those of the job's FieldFrame. Called from worker threads, several at a time:
// it must be thread-safe (a const function of values it owns, no mutable or static state
// without a lock).
using ComponentField =
    std::function<double(int nComponent, double r, double phi, double z, double dAccuracy)>;

// The three components of the flux density (the job's FieldFrame) at one point at once, into
// b[0], b[1], b[2], each to dAccuracy tesla: a field model whose components share their
// integrals computes them in one go. The same thread-safety as ComponentField.
using VectorField =
    std::function<void(double r, double phi, double z, double dAccuracy, double b[3])>;

// The three components of the flux density in the magnet's Cartesian frame (Bx, By, Bz) at the
// point p, each to dAccuracy tesla, of a body written in that frame: it takes the point at its
// place (PlaceOf of PathGeometry.h: where the straight path lays it out, however near a face or
// a plane where two blocks meet; on the circle r cos phi, r sin phi, at whole quarter turns
// exactly on the planes x = 0 and y = 0, and placed exactly on a plane of the guard's blocks
// where it lies on one, PlanGuard), not through its r and phi. The same thread-safety as
// ComponentField.
using PlaceField = std::function<void(const FieldPoint& p, double dAccuracy, double b[3])>;

// One component at a time of a vector field (all three computed, one returned).
ComponentField ComponentFieldOf(VectorField field);
// One component at a time of a place field at the point (r, phi, z) (at r cos phi, r sin phi).
ComponentField ComponentFieldOf(PlaceField field);

enum class ComputeOutcome {
  kCompleted,  // every point computed and evaluated
  kCancelled,  // Cancel Computation: results reset, message shown
  kQuit,       // the application is quitting: results reset
  kRefused,    // the job's path is refused (pRefusal): results reset, its message shown
};

// The message after a computation in which nValues values (path points whose field missed, and
// a derived force; nValues > 0) did not reach the requested accuracy: "Attention, 3 field values
// did not reach the requested accuracy !".
std::string ShortOfAccuracyText(long nValues);

// The text shown when a computation is cancelled.
inline constexpr const char* kComputationCancelledText = "Attention, computation being canceld !";
// A tilt angle whose magnitude is not above this (deg) is not applied.
inline constexpr double kTiltThreshold = 1e-5;

// The components a field function answers with.
enum class FieldFrame {
  kCylindrical,  // 0 Br, 1 Bphi, 2 Bz at the point's angle
  kCartesian,    // 0 Bx, 1 By, 2 Bz of the magnet frame
};

// How the points of the circular path are laid out, counted and integrated. The abscissa runs
// over 360 degrees in F equal steps (F + 1 points, the last at 360 degrees).
enum class CircleLayout {
  // N per pole, F = p*N: the first pole pitch (points 0..N) is integrated and poles 2..p are
  // mirrored from it (CircularPathJob::dMirror).
  kPerPoleMirrored,
  // N per pole, F = p*N: every point is integrated.
  kPerPoleAll,
  // N per quarter turn, F = 4*N (two poles): the half turn 0..180 degrees (points 0..2N) is
  // integrated and point 4N - k of the other half is -dMirror[c] times point k; without
  // bMirrorQuarterTurn every point is integrated.
  kQuarterTurn,
  // N on the whole turn, F = N: every point is integrated.
  kWholeTurn,
};

// The point-layout group that counts the points of a circle layout (PointLayout.h): the
// per-pole layouts P, the quarter turn Q, the whole turn T.
constexpr LayoutGroup GroupOfCircle(CircleLayout layout) {
  switch (layout) {
    case CircleLayout::kPerPoleMirrored:
    case CircleLayout::kPerPoleAll: return LayoutGroup::kPerPole;
    case CircleLayout::kQuarterTurn: return LayoutGroup::kPerQuarter;
    case CircleLayout::kWholeTurn: break;
  }
  return LayoutGroup::kWholeTurn;
}

// The circle layout of a type: its kCircleLayout, else per pole with the poles mirrored.
template <class Type>
constexpr CircleLayout CircleLayoutOf() {
  if constexpr (requires { Type::kCircleLayout; })
    return Type::kCircleLayout;
  else
    return CircleLayout::kPerPoleMirrored;
}

// How a type lays out the points of its circular path (magnet/MagnetTypes.h): the group of
// its circle layout and its own rules. Its row in the type table hands it to the document.
template <class Type>
constexpr TypeLayout LayoutOf() {
  TypeLayout layout;
  layout.group = GroupOfCircle(CircleLayoutOf<Type>());
  if constexpr (requires { Type::kAnyWholeTurnCount; })
    layout.bAnyWholeTurnCount = Type::kAnyWholeTurnCount;
  if constexpr (requires { Type::kNearestPrintRows; })
    layout.bNearestPrintRows = Type::kNearestPrintRows;
  return layout;
}

// The number of field values F of a circle layout: its group's count (p below 0 counts as 0).
std::int64_t CircleFieldValues(CircleLayout layout, std::uint32_t nPoints, std::int32_t nPoles);

// The circular path: F + 1 points at 360/F degree steps at one radius per component and one
// height (F by the layout, CircleFieldValues).
struct CircularPathJob {
  CircleLayout layout = CircleLayout::kPerPoleMirrored;
  FieldFrame frame = FieldFrame::kCylindrical;
  int nPasses = 3;                // 3: B1, B2, B3; 2: B1, B2 and B3 = 0
  std::uint32_t nPerPole = 0;     // N as the layout counts it (per pole, quarter turn or turn)
  std::int32_t nPoles = 0;        // p (per-pole layouts)
  double dRadius[3] = {0, 0, 0};  // radius (mm) at which B1, B2, B3 are evaluated, before the guard
  double dHeight = 0.0;           // height of the path, mm
  // The guards of the field points; bGuarded[c]: component c is evaluated by them (else at the
  // point as laid out).
  PathGuards guards;
  bool bGuarded[3] = {true, true, true};
  // kPerPoleMirrored: pole t mirrors the first pole's field about the pole boundary: component c
  // of point (t-1)*N + 1 + k is s * dMirror[c] * component c of point N - 1 - k, with s = -1 for
  // pole 2, +1 for pole 3, ...  kQuarterTurn: the second half as the layout says.
  double dMirror[3] = {1.0, -1.0, 1.0};
  bool bMirrorQuarterTurn = true;  // kQuarterTurn: integrate the half turn and mirror the rest
  int nProgressUpper = 60;
  CellStage afterPasses;
  // Not null: the path lies where the type's field has no meaning (a file may carry a path its
  // dialog refuses); the computation shows this message and computes nothing.
  const char* pRefusal = nullptr;
  // Optional: the three components at once, used in place of the component field when every
  // component is evaluated at the same point (the same radius and guard); the first pass then
  // computes them all and the others take theirs.
  VectorField vectorField;
  // Optional, for a body written in the Cartesian frame (frame kCartesian): its three components
  // at each point's place, used as vectorField is and in place of it and the component field.
  PlaceField placeField;
};

// Straight path from S to E in N intervals; every point is integrated.
struct StraightPathJob {
  std::uint32_t nIntervals = 0;  // N
  double dStart[3] = {0, 0, 0};  // S, mm
  double dEnd[3] = {0, 0, 0};    // E, mm
  double dPathLength = 0.0;      // L, mm: the abscissa runs 0 .. L
  FieldFrame frame = FieldFrame::kCylindrical;
  int nPasses = 3;  // 3: B1, B2, B3; 2: B1, B2 and B3 = 0
  // The guards of the field points.
  PathGuards guards{RadiusGuard::kEachWall, {}, {}, {}};
  int nProgressUpper = 60;
  CellStage afterPasses;
  // Not null: the path lies where the type's field has no meaning (a file may carry a path its
  // dialog refuses); the computation shows this message and computes nothing.
  const char* pRefusal = nullptr;
  // Optional: the three components at once, used in place of the component field (the first
  // pass computes them all and the others take theirs).
  VectorField vectorField;
  // Optional, for a body written in the Cartesian frame (frame kCartesian): its three components
  // at each point's place as laid out, used in place of vectorField and the component field.
  PlaceField placeField;
};

// The z coordinates of a magnet's straight path; 0 for a magnet whose path lies in the plane
// (a class without m_dStartZ, m_dEndZ).
template <class Magnet>
double PathStartZ(const Magnet& m) {
  if constexpr (requires { m.m_dStartZ; }) return m.m_dStartZ;
  return 0.0;
}
template <class Magnet>
double PathEndZ(const Magnet& m) {
  if constexpr (requires { m.m_dEndZ; }) return m.m_dEndZ;
  return 0.0;
}

// The straight path of a magnet whose class holds m_dStartX .. m_dEndY (and m_dStartZ, m_dEndZ
// unless its path lies in the plane), m_dPathLength and the ring m_dInnerRadius,
// m_dOuterRadius, m_dHeight whose walls it guards, in N intervals.
template <class Magnet>
StraightPathJob StraightPathJobOf(const Magnet& m, std::uint32_t nIntervals) {
  StraightPathJob job;
  job.nIntervals = nIntervals;
  job.dStart[0] = m.m_dStartX;
  job.dStart[1] = m.m_dStartY;
  job.dStart[2] = PathStartZ(m);
  job.dEnd[0] = m.m_dEndX;
  job.dEnd[1] = m.m_dEndY;
  job.dEnd[2] = PathEndZ(m);
  job.dPathLength = m.m_dPathLength;
  job.guards.walls = RingGuardWalls(m.m_dInnerRadius, m.m_dOuterRadius, m.m_dHeight);
  return job;
}

// The length (mm) of the straight path S..E of a magnet whose class holds m_dStartX .. m_dEndY
// (and m_dStartZ, m_dEndZ unless its path lies in the plane). (std::hypot: the squares of
// coordinates beyond about 1e154 mm would overflow.)
template <class Magnet>
double StraightPathLength(const Magnet& m) {
  return std::hypot(m.m_dEndX - m.m_dStartX, m.m_dEndY - m.m_dStartY, PathEndZ(m) - PathStartZ(m));
}

// The path members ResetResults sets for a magnet with a measuring radius and a straight path:
// on the circular path the path length is the circle's (m_dMeasRadius * kPathCircleFactor)
// and the straight path is cleared; on the straight path the length is that of S..E.
template <class Magnet>
void ResetPathGeometry(Magnet& m, bool bCircular) {
  if (bCircular) {
    m.m_dPathLength = m.m_dMeasRadius * Magnet::kPathCircleFactor;
    // A magnet on the circular path holds no straight path.
    m.m_dStartX = m.m_dStartY = m.m_dEndX = m.m_dEndY = 0.0;
    if constexpr (requires { m.m_dStartZ; }) m.m_dStartZ = m.m_dEndZ = 0.0;
  } else {
    m.m_dPathLength = StraightPathLength(m);
  }
}

// What ResetResults takes of the active document: its path type, result coordinates and tilts
// into the magnet. Without a document the path type becomes 0 and the rest stays.
void TakeActivePathSettings(CMagnet& magnet);

// The plans of the N + 1 points of the job's straight path, laid out and guarded
// (PathGeometry.h).
std::vector<GuardPlan> StraightPathPlans(const StraightPathJob& job);

// Runs the circular computation of `magnet` with the document's accuracy and computing mark.
// Writes m_nPoints and arrays 0 to 3, then calls magnet.EvaluateCircular().
ComputeOutcome ComputeCircularPath(CMagnet& magnet, CQuelix2EDoc& doc, const CircularPathJob& job,
                                   const ComponentField& field);

// The same on the straight path; calls magnet.EvaluateLinear() at the end.
ComputeOutcome ComputeStraightPath(CMagnet& magnet, CQuelix2EDoc& doc, const StraightPathJob& job,
                                   const ComponentField& field);

// Applies the tilts of the result frame (deg) to (B1, B2, B3) of points 0 .. nPoints-1 of
// arrays 1 to 3: about z by alpha, then about x by beta, then about y by gamma, each only
// when its magnitude exceeds kTiltThreshold.
void ApplyResultTilts(CMagnet& magnet, long nPoints, double dAlpha, double dBeta, double dGamma);
