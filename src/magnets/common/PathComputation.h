// The compute skeleton shared by the magnet types: the field along the circular or the
// straight path, point by point, with the progress dialog, the cancel test, the message pump,
// the pole mirror, the result coordinates, the tilts and the final evaluation.
//
// A magnet type supplies its field function (one component at one point in cylindrical
// coordinates of the magnet) and the facts of its layout; the skeleton does the rest:
//
//   1. arrays 0 to 3 sized to the layout; array 0 holds radians during the passes;
//   2. progress dialog "Computation of fields", range 0..nProgressUpper, step 5;
//   3. three passes B1, B2, B3 over the integrated points; before each point the cancel test
//      (the document's m_bIdle set by Cancel Computation) and the message pump; the bar steps
//      at a quarter, a half and three quarters of each pass and after it;
//   4. circular path: the abscissa in degrees, the other poles mirrored from the first pitch;
//   5. Cartesian components from Br, Bphi when the result coordinates are Cartesian;
//   6. the tilts of the result frame about z, x, y (each only above 1e-5 degrees);
//   7. the magnet's EvaluateCircular or EvaluateLinear; one more step; the dialog closes.
//
// Cancel: the dialog closes, the magnet's ResetResults empties every result, the message
// "Attention, computation being canceld !" is shown, nothing is evaluated. When the message
// pump reports that the application is quitting, the computation ends the same way, without
// the message: nothing partial is kept.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

class CMagnet;
class CQuelix2EDoc;

// Component nComponent (0 B1 = Br, 1 B2 = Bphi, 2 B3 = Bz) of the flux density in tesla at
// the point (r mm, phi rad, z mm), computed to dAccuracy tesla.
using ComponentField =
    std::function<double(int nComponent, double r, double phi, double z, double dAccuracy)>;

enum class ComputeOutcome {
  kCompleted,  // every point computed and evaluated
  kCancelled,  // Cancel Computation: results reset, message shown
  kQuit,       // the application is quitting: results reset
};

// The text shown when a computation is cancelled.
inline constexpr const char* kComputationCancelledText = "Attention, computation being canceld !";
// A tilt angle whose magnitude is not above this (deg) is not applied.
inline constexpr double kTiltThreshold = 1e-5;
// Distance (mm) from a wall, or from the axis, below which a radius is moved, and by how much.
inline constexpr double kWallGuard = 1e-6;

// An optional stage after the three component passes, computed cell by cell (the force
// between a magnet and its counter-magnet): before every cell the cancel test and the message
// pump; the bar steps at a quarter, a half and three quarters of the cells (integer division).
// No stage while nCells is 0.
struct CellStage {
  long nCells = 0;
  std::function<void(long nCell)> computeCell;
};

// Circular path of the per-pole layout: p*N + 1 points at 360/(p*N) degree steps; the
// N + 1 points of the first pole pitch are integrated and the other poles mirrored from them.
struct CircularPathJob {
  std::uint32_t nPerPole = 0;     // N
  std::int32_t nPoles = 0;        // p
  double dRadius[3] = {0, 0, 0};  // radius (mm) at which B1, B2, B3 are evaluated
  double dHeight = 0.0;           // height of the path, mm
  // Pole t mirrors the first pole's field about the pole boundary: component c of point
  // (t-1)*N + 1 + k is s * dMirror[c] * component c of point N - 1 - k, with s = -1 for
  // pole 2, +1 for pole 3, ...
  double dMirror[3] = {1.0, -1.0, 1.0};
  // The value written into m_nPoints; 0 writes nPerPole. A layout that counts its points
  // per quarter turn runs as two "poles" of 2N points and keeps N here.
  std::uint32_t nPointsMember = 0;
  int nProgressUpper = 60;
  CellStage afterPasses;
};

// Straight path from S to E in N intervals; every point is integrated.
struct StraightPathJob {
  std::uint32_t nIntervals = 0;  // N
  double dStart[3] = {0, 0, 0};  // S, mm
  double dEnd[3] = {0, 0, 0};    // E, mm
  double dPathLength = 0.0;      // L, mm: the abscissa runs 0 .. L
  // Radii (mm) of the magnet's walls, in the order the guard tests them: a point's distance
  // from the axis within 1e-6 mm of one is moved outwards by 1e-6 mm.
  std::vector<double> wallRadii;
  int nProgressUpper = 60;
  CellStage afterPasses;
};

// Cylindrical coordinates of the points of a straight path, as the field functions take them.
struct StraightPathPoint {
  double r = 0.0;    // mm, after the wall guard
  double phi = 0.0;  // rad
  double z = 0.0;    // mm
};

// The straight path of a magnet whose class holds m_dStartX .. m_dEndZ, m_dPathLength and the
// wall radii m_dInnerRadius, m_dOuterRadius, in N intervals.
template <class Magnet>
StraightPathJob StraightPathJobOf(const Magnet& m, std::uint32_t nIntervals) {
  StraightPathJob job;
  job.nIntervals = nIntervals;
  job.dStart[0] = m.m_dStartX;
  job.dStart[1] = m.m_dStartY;
  job.dStart[2] = m.m_dStartZ;
  job.dEnd[0] = m.m_dEndX;
  job.dEnd[1] = m.m_dEndY;
  job.dEnd[2] = m.m_dEndZ;
  job.dPathLength = m.m_dPathLength;
  job.wallRadii = {m.m_dInnerRadius, m.m_dOuterRadius};
  return job;
}

// The length (mm) of the straight path S..E of a magnet whose class holds m_dStartX .. m_dEndZ.
template <class Magnet>
double StraightPathLength(const Magnet& m) {
  const double dx = m.m_dEndX - m.m_dStartX, dy = m.m_dEndY - m.m_dStartY;
  const double dz = m.m_dEndZ - m.m_dStartZ;
  return std::sqrt(dy * dy + dx * dx + dz * dz);
}

// The path members ResetResults sets for a magnet with a measuring radius and a straight path:
// on the circular path the path length is the circle's (m_dMeasRadius * kPathCircleFactor)
// and the straight path is cleared; on the straight path the length is that of S..E.
template <class Magnet>
void ResetPathGeometry(Magnet& m, bool bCircular) {
  if (bCircular) {
    m.m_dPathLength = m.m_dMeasRadius * Magnet::kPathCircleFactor;
    // A magnet on the circular path holds no straight path.
    m.m_dStartX = m.m_dStartY = m.m_dStartZ = 0.0;
    m.m_dEndX = m.m_dEndY = m.m_dEndZ = 0.0;
  } else {
    m.m_dPathLength = StraightPathLength(m);
  }
}

// What ResetResults takes of the active document: its path type, result coordinates and tilts
// into the magnet. Without a document the path type becomes 0 and the rest stays.
void TakeActivePathSettings(CMagnet& magnet);

// The N + 1 points of the straight path, t = i/N: r moved off the walls; phi = atan2(y, x)
// away from the axis, pi/2 or -pi/2 near the y axis, and on the axis the direction of the path.
std::vector<StraightPathPoint> StraightPathPoints(const StraightPathJob& job);

// Runs the circular computation of `magnet` with the document's accuracy and computing mark.
// Writes m_nPoints and arrays 0 to 3, then calls magnet.EvaluateCircular().
ComputeOutcome ComputeCircularPath(CMagnet& magnet, CQuelix2EDoc& doc, const CircularPathJob& job,
                                   const ComponentField& field);

// The same on the straight path; calls magnet.EvaluateLinear() at the end.
ComputeOutcome ComputeStraightPath(CMagnet& magnet, CQuelix2EDoc& doc, const StraightPathJob& job,
                                   const ComponentField& field);

// Turns (B1, B2) at polar angle phi (rad) from cylindrical into Cartesian components.
void CylindricalToCartesian(double phi, double& b1, double& b2);

// Applies the tilts of the result frame (deg) to (B1, B2, B3) of points 0 .. nPoints-1 of
// arrays 1 to 3: about z by alpha, then about x by beta, then about y by gamma, each only
// when its magnitude exceeds kTiltThreshold.
void ApplyResultTilts(CMagnet& magnet, long nPoints, double dAlpha, double dBeta, double dGamma);
