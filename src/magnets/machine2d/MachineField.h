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
// radial profiles. The closed forms take mu0 rounded, 1.257e-6 (kVacuumPermeabilityRounded,
// magnet/MathConstants.h; negated in the outer-rotor coefficient); radii enter only as ratios.
//
// The model, its amplitude coefficients and profiles (the scalar potential solved in the magnet
// and the gap, inner and outer rotor, radial and parallel poles, the case t = 1 with its
// logarithm): Z. Q. Zhu, D. Howe, C. C. Chan, "Improved analytical model for predicting the
// magnetic field distribution in brushless permanent-magnet machines", IEEE Trans. Magn. 38
// (2002) 229-238, after Z. Q. Zhu, D. Howe, E. Bolte, B. Ackermann, "Instantaneous magnetic
// field distribution in brushless permanent magnet dc motors, Part I: Open-circuit field",
// IEEE Trans. Magn. 29 (1993) 124-135.
//
// Summing the series. In the gap F+ and F- are (Rm/r) (rho^t +- sigma^t) (F- with the opposite
// sign for the outer rotor), rho the ratio of r and Rm (below 1) and sigma that of the gap's
// images (below Rm/Rs or Rs/Rm). Near the magnet surface rho^t falls slowly, and the terms
// decay only as K(n) ~ 1/n: tens of thousands of harmonics 0.001 mm from the surface, millions
// closer. For large n, K(n) tends to an asymptotic form (the type's HarmonicAsymptote: sines of
// t beta over powers of t; every term that falls geometrically with n dropped), and the sum of
// that form times rho^t over all odd n is a combination of odd-index polylogarithms
// chi_k(w) = sum over odd n of w^n / n^k, which numerics/OddPolylog.h evaluates in closed
// form. The series then sums, term by term, only what is left: K(n) - Ka(n) (falling as
// t^-7) times rho^t, and K(n) times sigma^t; it stops on a bound of all remaining terms.
#pragma once

#include <cstdint>
#include <vector>

#include "numerics/OddPolylog.h"

// What the field reads of a machine (radii in mm).
struct MachineGeometry {
  std::int32_t nPoles = 0;       // p
  double dRemanence = 0.0;       // Br, T
  double dPermeability = 1.0;    // mur
  double dFillingFactor = 0.0;   // alpha
  double dMagnetRadius = 0.0;    // Rm, the magnets' air-gap surface
  double dRotorRadius = 0.0;     // Rr
  double dArmatureRadius = 0.0;  // Rs
};

// The magnetisation of harmonic n as the amplitude coefficient takes it.
struct MagnetisationHarmonic {
  double dRadial = 0.0;     // Mr(n), A/m
  double dAmplitude = 0.0;  // M(n) = Mr(n) + t Mt(n), A/m
  double dRatio = 0.0;      // A(n), the ratio term
  // A(n) M(n), A/m, formed without the division by M(n) that A(n) holds: the coefficient takes
  // A only in this product, which stays finite where M(n) is 0 (parallel poles filling the
  // pitch of a two-pole machine: M(1) = 0).
  double dRatioAmplitude = 0.0;
};

// The magnetisation harmonic of a pole shape.
using MagnetisationOf = MagnetisationHarmonic (*)(const MachineGeometry& g, int n);

// Orders of the asymptotic form of K(n) that the series sums in closed form: one odd-index
// polylogarithm each.
inline constexpr int kAsymptoteOrders = numerics::kOddPolylogOrders;

// K(n) for large n without the terms that fall geometrically with n (the rotor body's and the
// armature's reflections), expanded in powers of 1/t:
//   Ka(n) = dScale * sum over k = 1 .. kAsymptoteOrders of
//           (s[k - 1] sin(t dAngle) + c[k - 1] cos(t dAngle)) / t^k.
// K(n) - Ka(n) falls as t^-(kAsymptoteOrders + 1) once the reflections have died away.
struct HarmonicAsymptote {
  double dScale = 0.0;  // T
  double dAngle = 0.0;  // rad
  double s[kAsymptoteOrders] = {};
  double c[kAsymptoteOrders] = {};
};

// The asymptotic form of K(n) of a pole shape, for the inner rotor or the outer rotor.
using AsymptoteOf = HarmonicAsymptote (*)(const MachineGeometry& g, bool bInnerRotor);

// What the field needs of a pole shape.
struct PoleShape {
  MagnetisationOf magnetisation = nullptr;
  AsymptoteOf asymptote = nullptr;
};

// Ka(n) of an asymptotic form (n odd, t its periods).
double AsymptoticAmplitude(const HarmonicAsymptote& a, double t);

// t = n * 0.5 * p (evaluated in this order).
double HarmonicPeriods(const MachineGeometry& g, int n);

// K(n) in tesla: the logarithmic form when t truncates to 1 (p = 2, n = 1), 1 when t is below
// 1, the inner- or outer-rotor form, 1 for equal rotor and armature radii.
double HarmonicAmplitude(const MachineGeometry& g, const MagnetisationHarmonic& m, int n);

// F+(n, r) and F-(n, r): the radial dependence of the radial and the tangential component.
double RadialProfileSum(const MachineGeometry& g, int n, double r);
double RadialProfileDifference(const MachineGeometry& g, int n, double r);

// Largest harmonic index the series sums term by term.
inline constexpr int kMachineMaxHarmonic = 7999;

// The amplitude coefficients K(1), K(3), ... K(kMachineMaxHarmonic) of one machine and what is
// left of them beside their asymptotic form, computed once per computation and read by every
// point (immutable after construction).
class MachineHarmonics {
 public:
  MachineHarmonics(const MachineGeometry& g, const PoleShape& poles);
  const MachineGeometry& Geometry() const { return m_geometry; }
  // K of the j-th odd index n = 2j + 1.
  double Amplitude(int j) const { return m_aK[static_cast<std::size_t>(j)]; }
  // The largest |K| of the indices from the j-th on.
  double AmplitudeBound(int j) const { return m_aKBound[static_cast<std::size_t>(j)]; }
  int Count() const { return static_cast<int>(m_aK.size()); }

  // Whether the series has an asymptotic form (a machine with a rotor kind and two poles or
  // more), the form, and K - Ka of the j-th index.
  bool HasAsymptote() const { return m_bAsymptote; }
  const HarmonicAsymptote& Asymptote() const { return m_asymptote; }
  double Remainder(int j) const { return m_aRest[static_cast<std::size_t>(j)]; }
  // The largest |K - Ka| from the j-th index on, and the sum of |K - Ka| over every index from
  // the j-th on (those beyond kMachineMaxHarmonic by their t^-(kAsymptoteOrders + 1) fall).
  double RemainderBound(int j) const { return m_aRestBound[static_cast<std::size_t>(j)]; }
  double RemainderSum(int j) const { return m_aRestSum[static_cast<std::size_t>(j)]; }

 private:
  MachineGeometry m_geometry;
  bool m_bAsymptote = false;
  HarmonicAsymptote m_asymptote;
  std::vector<double> m_aK, m_aKBound;
  std::vector<double> m_aRest, m_aRestBound, m_aRestSum;
};

// One field point: Br and Bphi in tesla.
struct MachineFieldValue {
  double dRadial = 0.0;
  double dTangential = 0.0;
  // The sum stopped because a bound of the remaining terms fell below a tenth of the
  // accuracy; false when it ran to the largest index (a point on or beyond a wall of the gap,
  // where the profiles do not decay, or a gap or magnet so thin that its reflections outlast
  // the largest index). A value that is not converged has missed the accuracy.
  bool bConverged = false;
};

// The series at (r mm, phi rad) to dAccuracy tesla.
MachineFieldValue MachineField(const MachineHarmonics& h, double r, double phi, double dAccuracy);
