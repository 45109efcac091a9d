// The body of the sensor magnets (types 14, 15, 16), written once: a solid cylinder of outer
// radius R and height H about the z axis (-H/2 <= z <= H/2) from which up to four coaxial
// recesses are cut,
//   Vol1  central bore of the top face     0 <= r <= r1,      H/2 - h1 <= z <= H/2
//   Vol2  rim step of the top face         R - r2 <= r <= R,  H/2 - h2 <= z <= H/2
//   Vol3  central bore of the bottom face  0 <= r <= r3,      -H/2 <= z <= -H/2 + h3
//   Vol4  rim step of the bottom face      R - r4 <= r <= R,  -H/2 <= z <= -H/2 + h4
// (r2 and r4 are radial widths measured inward from R; an absent recess has r = h = 0).
//
// From it: the input checks of the three input commands, the wall table (every surface of the
// body), the charged faces and walls of the field models, the body as a stack of solid rings
// (the path checks and the 3D bodies) and the plausibility of a loaded record.
//
// One tolerance decides whether the two bores meet (a through-hole): |h1 + h3 - H| within
// kBoresMeetTolerance * H. Every wall of the table, the field models and the body's rings use
// that one test.
#pragma once

#include <array>
#include <vector>

#include "magnets/common/InputLimits.h"
#include "magnets/common/PathGeometry.h"
#include "magnets/cylinder/DiametricWalls.h"

// Relative tolerance within which the two bores' depths add up to the height.
inline constexpr double kBoresMeetTolerance = 1e-9;

// The ranges of the dialogs (and so of the records): the height as entered (either sign; the
// checks then want it above 0), the outer radius input_limits::kLength, every recess's radius
// and depth, and the measuring circle.
inline constexpr ValueRange kSensorHeight = input_limits::kCoordinate;
inline constexpr ValueRange kSensorRecess = input_limits::kLengthOrZero;
inline constexpr CirclePathLimits kSensorCircle{input_limits::kLength, input_limits::kCoordinate};

struct SensorBody {
  double dOuterRadius = 0.0;            // R, mm
  double dHeight = 0.0;                 // H, mm
  int bVol[4] = {0, 0, 0, 0};           // Vol1..Vol4 cut (1) or not (0)
  double dVolRadius[4] = {0, 0, 0, 0};  // r1..r4, mm
  double dVolHeight[4] = {0, 0, 0, 0};  // h1..h4, mm

  bool Has(int k) const { return bVol[k] == 1; }
  // Vol1 and Vol3 are both cut and their depths add up to H (within the tolerance).
  bool BoresMeet() const;
};

// The body of a magnet (or a dialog) that holds m_dOuterRadius, m_dHeight, m_bVol[4],
// m_dVolRadius[4] and m_dVolHeight[4].
template <class T>
SensorBody SensorBodyOf(const T& m) {
  SensorBody b;
  b.dOuterRadius = m.m_dOuterRadius;
  b.dHeight = m.m_dHeight;
  for (int k = 0; k < 4; ++k) {
    b.bVol[k] = m.m_bVol[k];
    b.dVolRadius[k] = m.m_dVolRadius[k];
    b.dVolHeight[k] = m.m_dVolHeight[k];
  }
  return b;
}

// A recess whose box is not ticked has radius and depth 0 (the first step of every check).
template <class T>
void ClearUncutRecesses(T& m) {
  for (int k = 0; k < 4; ++k)
    if (m.m_bVol[k] != 1) m.m_dVolRadius[k] = m.m_dVolHeight[k] = 0.0;
}

// The messages of the recess and remanence checks, in the order they are made; the first that
// fails is reported (NULL: all pass). Expects unticked recesses cleared.
const char* SensorInputError(const SensorBody& b, double dRemanence);

// One entry of the wall table: for c != d the cylinder r = a between the heights c and d; for
// c == d the annulus a <= r <= b in the plane z = c.
struct SensorWall {
  bool bPresent = false;
  double a = 0.0, b = 0.0, c = 0.0, d = 0.0;
};
// The twelve walls: top face, mantle, bottom face, the top step's inner wall and floor, the
// bottom step's ceiling and inner wall, bore 1's wall and floor, bore 3's wall and ceiling and
// the annular step where the two bores meet.
std::array<SensorWall, 12> SensorWallTable(const SensorBody& b);

// A flat face of the body, the annulus a <= r <= b at height c, outward normal n*z (n = +1
// faces up, -1 down); the faces the axial magnetisation charges.
struct SensorFace {
  double a = 0.0, b = 0.0, c = 0.0;
  int n = 1;
};
// The body's flat faces (top face, the floors of Vol1 and Vol2, bottom face, the ceilings of
// Vol3 and Vol4), without empty ones; where the bores meet, their two floors are one annulus
// between r1 and r3 (none when r1 == r3).
std::vector<SensorFace> SensorFaces(const SensorBody& b);

// A cylindrical wall of the body, r = a between the heights z1 < z2, whose outward normal
// points away from the axis (s = +1: the mantle and the steps' inner walls) or towards it
// (s = -1: the bores' walls). Under a diametrical magnetisation they are the charged walls of
// DiametricWalls.h.
using SensorMantle = DiametricWall;
std::vector<SensorMantle> SensorMantles(const SensorBody& b);

// The body's cylindrical walls, each over its heights, as the wall guard of the computations
// tests them (the outer radius first): a field point on one is moved off it.
std::vector<GuardWall> SensorGuardWalls(const SensorBody& b);

// The material as closed solid rings rLo <= r <= rHi, zLo <= z <= zHi (radial bands between
// the recesses' radii); their union is the body.
struct SensorRing {
  double rLo = 0.0, rHi = 0.0, zLo = 0.0, zHi = 0.0;
};
std::vector<SensorRing> SensorRings(const SensorBody& b);

// A loaded record's body: finite sizes, flags 0 or 1, an absent recess without size, and
// recesses that pass the input checks (the remanence aside).
bool SensorBodyPlausible(const SensorBody& b);
