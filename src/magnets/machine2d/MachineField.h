// Air-gap field of the two-dimensional slotless machines (types 6 and 7): plain functions, no
// state, safe on any thread.
//
// Cross-section (polar coordinates r, phi; phi measured from the centre of pole 1):
//
//   inner rotor (Rs > Rr):  iron rotor body | magnets Rr..Rm | air gap Rm..Rs | iron armature
//   outer rotor (Rs < Rr):  iron armature | air gap Rs..Rm | magnets Rm..Rr | iron rotor body
//
// The p poles cover the fraction alpha of their pitch each and alternate in polarity (the
// sign of the remanence is that of pole 1); the magnet annulus has the recoil permeability
// mur throughout, the iron is ideal. The open-circuit field in the air gap is the series over
// odd harmonic indices n = 1, 3, 5 ... with t = n p / 2 periods around the circumference:
//
//   Br(r, phi)   = sum K(n) F+(n, r) cos(t phi)
//   Bphi(r, phi) = sum K(n) F-(n, r) sin(t phi)
//
// K(n) is the amplitude coefficient (tesla) from the magnetisation harmonic of the type
// (MagnetisationHarmonic: parallel poles in Mu2D/, radial poles in Rad2D/), F+ and F- the
// radial profiles. The closed forms keep the literals 1.257e-6 for mu0 (negated in the
// outer-rotor coefficient); radii enter only as ratios.
#pragma once

#include <cstdint>
#include <vector>

// What the field reads of a machine (radii in mm).
struct MachineGeometry {
  std::int32_t nPoles = 0;      // p
  double dRemanence = 0.0;      // Br, T
  double dPermeability = 1.0;   // mur
  double dFillingFactor = 0.0;  // alpha
  double dMagnetRadius = 0.0;   // Rm, the magnets' air-gap surface
  double dRotorRadius = 0.0;    // Rr
  double dArmatureRadius = 0.0; // Rs
};

// The magnetisation of harmonic n as the amplitude coefficient takes it.
struct MagnetisationHarmonic {
  double dRadial = 0.0;     // Mr(n), A/m
  double dAmplitude = 0.0;  // M(n) = Mr(n) + t Mt(n), A/m
  double dRatio = 0.0;      // A(n), the ratio term
};

// The magnetisation harmonic of a pole shape.
using MagnetisationOf = MagnetisationHarmonic (*)(const MachineGeometry& g, int n);

// t = n * 0.5 * p (evaluated in this order).
double HarmonicPeriods(const MachineGeometry& g, int n);

// K(n) in tesla: the logarithmic form when t truncates to 1 (p = 2, n = 1), 1 when t is below
// 1, the inner- or outer-rotor form, 1 for equal rotor and armature radii.
double HarmonicAmplitude(const MachineGeometry& g, const MagnetisationHarmonic& m, int n);

// F+(n, r) and F-(n, r): the radial dependence of the radial and the tangential component.
double RadialProfileSum(const MachineGeometry& g, int n, double r);
double RadialProfileDifference(const MachineGeometry& g, int n, double r);

// Largest harmonic index the series sums.
inline constexpr int kMachineMaxHarmonic = 7999;

// The amplitude coefficients K(1), K(3), ... K(kMachineMaxHarmonic) of one machine, computed
// once per computation and read by every point (immutable after construction).
class MachineHarmonics {
 public:
  MachineHarmonics(const MachineGeometry& g, MagnetisationOf magnetisation);
  const MachineGeometry& Geometry() const { return m_geometry; }
  // K of the j-th odd index n = 2j + 1.
  double Amplitude(int j) const { return m_aK[static_cast<std::size_t>(j)]; }
  // The largest |K| of the indices from the j-th on.
  double AmplitudeBound(int j) const { return m_aKBound[static_cast<std::size_t>(j)]; }
  int Count() const { return static_cast<int>(m_aK.size()); }

 private:
  MachineGeometry m_geometry;
  std::vector<double> m_aK;
  std::vector<double> m_aKBound;
};

// One field point: Br and Bphi in tesla.
struct MachineFieldValue {
  double dRadial = 0.0;
  double dTangential = 0.0;
  // The sum stopped because a bound of the remaining terms fell below a tenth of the
  // accuracy; false when it ran to the largest index (a point on or beyond a wall of the gap,
  // where the profiles do not decay).
  bool bConverged = false;
};

// The series at (r mm, phi rad) to dAccuracy tesla.
MachineFieldValue MachineField(const MachineHarmonics& h, double r, double phi, double dAccuracy);
