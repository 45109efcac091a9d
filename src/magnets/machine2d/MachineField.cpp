#include "magnets/machine2d/MachineField.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "magnets/common/PointBudget.h"

namespace {

constexpr double kMu0 = 1.257e-6;

// The two geometric parts of the profiles for t of at least 2: F+ = u + v, F- = u - v, each
// part falling by the factor rho per unit of t inside the gap.
struct ProfileParts {
  double u = 0.0, v = 0.0;
  double rhoU = 0.0, rhoV = 0.0;
};

enum class RotorKind { kInner, kOuter, kNone };

RotorKind RotorOf(const MachineGeometry& g) {
  if (g.dArmatureRadius > g.dRotorRadius) return RotorKind::kInner;
  if (g.dRotorRadius > g.dArmatureRadius) return RotorKind::kOuter;
  return RotorKind::kNone;
}

ProfileParts PartsOf(const MachineGeometry& g, double t, double r) {
  const double rm = g.dMagnetRadius, rs = g.dArmatureRadius;
  ProfileParts p;
  if (RotorOf(g) == RotorKind::kInner) {
    p.u = std::pow(rm / r, t + 1);
    p.v = std::pow(r / rs, t - 1) * std::pow(rm / rs, t + 1);
    p.rhoU = rm / r;
    p.rhoV = (r / rs) * (rm / rs);
  } else {
    p.u = std::pow(rs / r, t + 1) * std::pow(rs / rm, t - 1);
    p.v = std::pow(r / rm, t - 1);
    p.rhoU = (rs / r) * (rs / rm);
    p.rhoV = r / rm;
  }
  return p;
}

// Sum of a part over the indices from the next one on: the next value over 1 - rho^p; infinite
// where the part does not fall.
double GeometricTail(double next, double rho, int nPoles) {
  const double step = std::pow(rho, nPoles);
  if (!(step < 1.0) || !(rho >= 0.0)) return std::numeric_limits<double>::infinity();
  return next / (1.0 - step);
}

}  // namespace

double HarmonicPeriods(const MachineGeometry& g, int n) { return n * 0.5 * g.nPoles; }

double HarmonicAmplitude(const MachineGeometry& g, const MagnetisationHarmonic& m, int n) {
  const double t = HarmonicPeriods(g, n);
  const long T = static_cast<long>(t);
  const double d = static_cast<double>(n) * g.nPoles;
  const double mur = g.dPermeability;
  const double rm = g.dMagnetRadius, rr = g.dRotorRadius, rs = g.dArmatureRadius;
  const double a = m.dRatio;
  const double plus = (mur + 1) / mur, minus = (mur - 1) / mur;
  if (T == 1) {
    const double u = std::pow(rr / rs, 2), v = std::pow(rm / rs, 2), w = std::pow(rr / rm, 2);
    return (std::log(std::pow(rm / rr, 2)) * u + (a * v - a * u)) *
           (m.dAmplitude * kMu0 / (2 * mur)) / (plus * (1 - u) - (v - w) * minus);
  }
  if (T < 1) return 1.0;
  const double tt = t / (std::pow(t, 2) - 1);
  switch (RotorOf(g)) {
    case RotorKind::kInner: {
      const double q = rr / rm;
      return ((a - 1) + 2 * std::pow(q, t + 1) - (a + 1) * std::pow(q, d)) *
             (m.dAmplitude * (kMu0 / mur) * tt) /
             ((1 - std::pow(rr / rs, d)) * plus - (std::pow(rm / rs, d) - std::pow(q, d)) * minus);
    }
    case RotorKind::kOuter: {
      const double q = rm / rr;
      return ((a - 1) * std::pow(q, d) + 2 * std::pow(q, t - 1) - (a + 1)) *
             (m.dAmplitude * (-kMu0 / mur) * tt) /
             ((1 - std::pow(rs / rr, d)) * plus - (std::pow(rs / rm, d) - std::pow(q, d)) * minus);
    }
    case RotorKind::kNone:
      break;
  }
  return 1.0;
}

double RadialProfileSum(const MachineGeometry& g, int n, double r) {
  const double t = HarmonicPeriods(g, n);
  const long T = static_cast<long>(t);
  if (T == 1) return std::pow(g.dArmatureRadius / r, 2) + 1;
  if (T < 1 || RotorOf(g) == RotorKind::kNone) return 1.0;
  const ProfileParts p = PartsOf(g, t, r);
  return RotorOf(g) == RotorKind::kInner ? p.v + p.u : p.u + p.v;
}

double RadialProfileDifference(const MachineGeometry& g, int n, double r) {
  const double t = HarmonicPeriods(g, n);
  const long T = static_cast<long>(t);
  if (T == 1) return std::pow(g.dArmatureRadius / r, 2) - 1;
  if (T < 1 || RotorOf(g) == RotorKind::kNone) return 1.0;
  const ProfileParts p = PartsOf(g, t, r);
  return p.u - p.v;
}

MachineHarmonics::MachineHarmonics(const MachineGeometry& g, MagnetisationOf magnetisation)
    : m_geometry(g) {
  const int nCount = (kMachineMaxHarmonic + 1) / 2;
  m_aK.resize(static_cast<std::size_t>(nCount));
  m_aKBound.resize(static_cast<std::size_t>(nCount));
  for (int j = 0; j < nCount; ++j) {
    const int n = 2 * j + 1;
    m_aK[static_cast<std::size_t>(j)] = HarmonicAmplitude(g, magnetisation(g, n), n);
  }
  // A NaN coefficient makes every bound NaN, so such a sum never counts as converged.
  double dBound = 0.0;
  for (int j = nCount - 1; j >= 0; --j) {
    const double k = std::fabs(m_aK[static_cast<std::size_t>(j)]);
    dBound = std::isnan(k) || std::isnan(dBound) ? std::numeric_limits<double>::quiet_NaN()
                                                  : std::max(dBound, k);
    m_aKBound[static_cast<std::size_t>(j)] = dBound;
  }
}

MachineFieldValue MachineField(const MachineHarmonics& h, double r, double phi, double dAccuracy) {
  const MachineGeometry& g = h.Geometry();
  MachineFieldValue value;
  const bool bProfiles = RotorOf(g) != RotorKind::kNone && g.nPoles >= 2;
  const double dStop = dAccuracy / 10;
  for (int j = 0; j < h.Count(); ++j) {
    const int n = 2 * j + 1;
    const double t = HarmonicPeriods(g, n);
    const double k = h.Amplitude(j);
    value.dRadial += k * RadialProfileSum(g, n, r) * std::cos(t * phi);
    value.dTangential += k * RadialProfileDifference(g, n, r) * std::sin(t * phi);
    // Polls the cancel flag of the point; the sum itself is bounded by the largest index.
    if ((j & 255) == 255 && !ChargePointWork(256)) break;
    if (!bProfiles || j + 1 == h.Count()) continue;
    const ProfileParts next = PartsOf(g, HarmonicPeriods(g, n + 2), r);
    const double dTail = h.AmplitudeBound(j + 1) * (GeometricTail(next.u, next.rhoU, g.nPoles) +
                                                    GeometricTail(next.v, next.rhoV, g.nPoles));
    if (dTail < dStop) {
      value.bConverged = true;
      break;
    }
  }
  return value;
}
