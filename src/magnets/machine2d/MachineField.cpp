#include "magnets/machine2d/MachineField.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>

#include "magnet/MathConstants.h"
#include "numerics/PointBudget.h"

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The two geometric parts of the profiles for t of at least 2: F+ = u + v, F- = u - v.
struct ProfileParts {
  double u = 0.0, v = 0.0;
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
  } else {
    p.u = std::pow(rs / r, t + 1) * std::pow(rs / rm, t - 1);
    p.v = std::pow(r / rm, t - 1);
  }
  return p;
}

// The sum of a part over the indices from the next one on, which falls by `step` from one
// index to the next: next / (1 - step); infinite where it does not fall.
double GeometricTail(double next, double step) {
  if (!(step < 1.0) || !(step >= 0.0)) return kInfinity;
  return next / (1.0 - step);
}

}  // namespace

double AsymptoticAmplitude(const HarmonicAsymptote& a, double t) {
  const double sn = std::sin(t * a.dAngle), cs = std::cos(t * a.dAngle);
  double sum = 0.0, power = 1.0;
  for (int k = 0; k < kAsymptoteOrders; ++k) {
    power /= t;
    sum += (a.s[k] * sn + a.c[k] * cs) * power;
  }
  return a.dScale * sum;
}

double HarmonicPeriods(const MachineGeometry& g, int n) { return n * 0.5 * g.nPoles; }

double HarmonicAmplitude(const MachineGeometry& g, const MagnetisationHarmonic& m, int n) {
  const double t = HarmonicPeriods(g, n);
  const long T = static_cast<long>(t);
  const double d = static_cast<double>(n) * g.nPoles;
  const double mur = g.dPermeability;
  const double rm = g.dMagnetRadius, rr = g.dRotorRadius, rs = g.dArmatureRadius;
  // The ratio term enters only as A M (MagnetisationHarmonic::dRatioAmplitude).
  const double am = m.dRatioAmplitude, mm = m.dAmplitude;
  const double plus = (mur + 1) / mur, minus = (mur - 1) / mur;
  if (T == 1) {
    const double factor = kVacuumPermeabilityRounded / (2 * mur);
    switch (RotorOf(g)) {
      case RotorKind::kInner: {
        // All ratios at most 1. Without a rotor body (Rr = 0) the term u ln((Rm/Rr)^2) has
        // the limit 0: the solution that stays finite on the axis.
        const double u = std::pow(rr / rs, 2), v = std::pow(rm / rs, 2), w = std::pow(rr / rm, 2);
        const double logTerm = u == 0.0 ? 0.0 : 2 * std::log(rm / rr) * u;
        return (logTerm * mm + am * (v - u)) * factor / (plus * (1 - u) - (v - w) * minus);
      }
      case RotorKind::kOuter: {
        // Numerator and denominator divided by u = (Rr/Rs)^2, so that every ratio is at most 1
        // and an armature radius of 0 (no armature: the solution that stays finite on the
        // axis) is the limit.
        const double ru = std::pow(rs / rr, 2), vu = std::pow(rm / rr, 2),
                     wu = std::pow(rs / rm, 2);
        return (2 * std::log(rm / rr) * mm + am * (vu - 1)) * factor /
               (plus * (ru - 1) - (vu - wu) * minus);
      }
      case RotorKind::kNone: {
        const double u = std::pow(rr / rs, 2), v = std::pow(rm / rs, 2), w = std::pow(rr / rm, 2);
        return (std::log(std::pow(rm / rr, 2)) * u * mm + am * (v - u)) * factor /
               (plus * (1 - u) - (v - w) * minus);
      }
    }
  }
  if (T < 1) return 1.0;
  const double tt = t / (std::pow(t, 2) - 1);
  switch (RotorOf(g)) {
    case RotorKind::kInner: {
      const double q = rr / rm;
      return ((am - mm) + 2 * mm * std::pow(q, t + 1) - (am + mm) * std::pow(q, d)) *
             ((kVacuumPermeabilityRounded / mur) * tt) /
             ((1 - std::pow(rr / rs, d)) * plus - (std::pow(rm / rs, d) - std::pow(q, d)) * minus);
    }
    case RotorKind::kOuter: {
      const double q = rm / rr;
      return ((am - mm) * std::pow(q, d) + 2 * mm * std::pow(q, t - 1) - (am + mm)) *
             ((-kVacuumPermeabilityRounded / mur) * tt) /
             ((1 - std::pow(rs / rr, d)) * plus - (std::pow(rs / rm, d) - std::pow(q, d)) * minus);
    }
    case RotorKind::kNone: break;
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

MachineHarmonics::MachineHarmonics(const MachineGeometry& g, const PoleShape& poles)
    : m_geometry(g) {
  const int nCount = (kMachineMaxHarmonic + 1) / 2;
  const RotorKind kind = RotorOf(g);
  m_bAsymptote = poles.asymptote != nullptr && kind != RotorKind::kNone && g.nPoles >= 2;
  if (m_bAsymptote) m_asymptote = poles.asymptote(g, kind == RotorKind::kInner);
  m_aK.resize(static_cast<std::size_t>(nCount));
  m_aRest.resize(static_cast<std::size_t>(nCount));
  for (int j = 0; j < nCount; ++j) {
    const int n = 2 * j + 1;
    const double k = HarmonicAmplitude(g, poles.magnetisation(g, n), n);
    m_aK[static_cast<std::size_t>(j)] = k;
    m_aRest[static_cast<std::size_t>(j)] =
        m_bAsymptote ? k - AsymptoticAmplitude(m_asymptote, HarmonicPeriods(g, n)) : k;
  }
  // Bounds from each index on. A NaN makes every bound before it NaN, so such a sum never
  // counts as converged.
  auto accumulate = [](double bound, double value, bool bSum) {
    const double a = std::fabs(value);
    if (std::isnan(a) || std::isnan(bound)) return std::numeric_limits<double>::quiet_NaN();
    return bSum ? bound + a : std::max(bound, a);
  };
  // Beyond the largest index |K - Ka| falls as t^-(orders + 1): its largest t^(orders + 1)
  // |K - Ka| over the last indices times the sum of t^-(orders + 1) over odd n above the last
  // one, at most h^-(orders + 1) nLast^-orders / (2 orders).
  double dBeyond = 0.0;
  if (m_bAsymptote) {
    const int e = kAsymptoteOrders + 1;
    const double h = g.nPoles * 0.5;
    double scaled = 0.0;
    // clang-format off
    for (int j = std::max(0, nCount - 64); j < nCount; ++j)
      scaled = accumulate(scaled, m_aRest[static_cast<std::size_t>(j)] *
                                      std::pow(HarmonicPeriods(g, 2 * j + 1), e), false);
    // clang-format on
    const double nLast = 2.0 * nCount - 1;
    dBeyond = scaled * std::pow(h, -e) * std::pow(nLast, -(e - 1)) / (2.0 * (e - 1));
  }
  m_aKBound.resize(static_cast<std::size_t>(nCount));
  m_aRestBound.resize(static_cast<std::size_t>(nCount));
  m_aRestSum.resize(static_cast<std::size_t>(nCount));
  double dKBound = 0.0, dRestBound = 0.0, dRestSum = dBeyond;
  for (int j = nCount - 1; j >= 0; --j) {
    const std::size_t i = static_cast<std::size_t>(j);
    dKBound = accumulate(dKBound, m_aK[i], false);
    dRestBound = accumulate(dRestBound, m_aRest[i], false);
    dRestSum = accumulate(dRestSum, m_aRest[i], true);
    m_aKBound[i] = dKBound;
    m_aRestBound[i] = dRestBound;
    m_aRestSum[i] = dRestSum;
  }
}

namespace {

// Sum over every odd n of Ka(n) rho^t cos(t phi) and Ka(n) rho^t sin(t phi), with
// ln rho = lnRho < 0, from the odd-index polylogarithms of w = rho^h e^(i h (beta +- phi)).
void AsymptoticSums(const HarmonicAsymptote& a, double h, double lnRho, double phi, double& sumCos,
                    double& sumSin) {
  using C = std::complex<double>;
  C plus[kAsymptoteOrders], minus[kAsymptoteOrders];
  numerics::OddPolylogs(C(h * lnRho, h * (a.dAngle + phi)), plus);
  numerics::OddPolylogs(C(h * lnRho, h * (a.dAngle - phi)), minus);
  // sin(t b) cos(t f) = (sin t(b + f) + sin t(b - f)) / 2, cos(t b) cos(t f) likewise with
  // cos; sin(t b) sin(t f) = (cos t(b - f) - cos t(b + f)) / 2, cos(t b) sin(t f) =
  // (sin t(b + f) - sin t(b - f)) / 2; sum over n of rho^t e^(i t x) / t^k = chi_k / h^k.
  double c = 0.0, s = 0.0, scale = 1.0;
  for (int k = 0; k < kAsymptoteOrders; ++k) {
    scale /= h;
    const C sum = (plus[k] + minus[k]) * scale, difference = (minus[k] - plus[k]) * scale;
    c += a.s[k] * sum.imag() + a.c[k] * sum.real();
    s += a.s[k] * difference.real() - a.c[k] * difference.imag();
  }
  sumCos = a.dScale * c / 2;
  sumSin = a.dScale * s / 2;
}

// Terms between two exact evaluations of the powers and angles that the sum otherwise steps.
constexpr int kAnchorInterval = 32;

}  // namespace

MachineFieldValue MachineField(const MachineHarmonics& h, double r, double phi, double dAccuracy) {
  const MachineGeometry& g = h.Geometry();
  MachineFieldValue value;
  const double dStop = dAccuracy / 10;
  const RotorKind kind = RotorOf(g);
  if (kind == RotorKind::kNone || g.nPoles < 2) {
    // No machine (equal rotor and armature radii, or no poles): the terms as they are, to the
    // largest index.
    for (int j = 0; j < h.Count(); ++j) {
      const int n = 2 * j + 1;
      const double t = HarmonicPeriods(g, n);
      value.dRadial += h.Amplitude(j) * RadialProfileSum(g, n, r) * std::cos(t * phi);
      value.dTangential += h.Amplitude(j) * RadialProfileDifference(g, n, r) * std::sin(t * phi);
      if ((j & 255) == 255 && !ChargePointWork(256)) break;
    }
    return value;
  }
  const bool bInner = kind == RotorKind::kInner;
  const double rm = g.dMagnetRadius, rs = g.dArmatureRadius;
  const double half = g.nPoles * 0.5;
  // F+ = (Rm/r)(rho^t + sigma^t), F- = +-(Rm/r)(rho^t - sigma^t) (+ inner, - outer rotor): the
  // magnet's part falls by rho, its reflection in the armature by sigma per unit of t.
  // ln rho from the distance to the magnet surface, without cancellation near it.
  const double lnRho = bInner ? -std::log1p((r - rm) / rm) : std::log1p((r - rm) / rm);
  const double lnSigma =
      bInner ? std::log(r / rs) + std::log(rm / rs) : std::log(rs / r) + std::log(rs / rm);
  const double tangentialSign = bInner ? 1.0 : -1.0;
  const double front = rm / r;
  // Inside the gap (the armature surface included) the asymptotic part is summed in closed
  // form; on the magnet surface or outside the gap the terms do not fall and are summed as
  // they are, to the largest index.
  const bool bInGap = bInner ? (r > rm && r <= rs) : (r < rm && r >= rs);
  const bool bClosed = bInGap && h.HasAsymptote() && lnRho < 0.0;
  const double stepRho = std::exp(g.nPoles * lnRho), stepSigma = std::exp(g.nPoles * lnSigma);
  const double cosStep = std::cos(g.nPoles * phi), sinStep = std::sin(g.nPoles * phi);
  double powRho = 0.0, powSigma = 0.0, cosT = 0.0, sinT = 0.0;
  for (int j = 0; j < h.Count(); ++j) {
    const int n = 2 * j + 1;
    const double t = HarmonicPeriods(g, n);
    if (j % kAnchorInterval == 0) {
      powRho = std::exp(t * lnRho);
      powSigma = std::exp(t * lnSigma);
      cosT = std::cos(t * phi);
      sinT = std::sin(t * phi);
    }
    const double k = h.Amplitude(j);
    const double rest = bClosed ? h.Remainder(j) : k;  // what the closed form leaves
    if (j == 0 && g.nPoles == 2) {
      // t = 1: the profiles of their own form; the closed form holds Ka(1) (Rm/r) rho.
      const double asymptotic = (k - rest) * front * powRho;
      value.dRadial += (k * RadialProfileSum(g, n, r) - asymptotic) * cosT;
      value.dTangential +=
          (k * RadialProfileDifference(g, n, r) - tangentialSign * asymptotic) * sinT;
    } else {
      value.dRadial += front * (rest * powRho + k * powSigma) * cosT;
      value.dTangential += tangentialSign * front * (rest * powRho - k * powSigma) * sinT;
    }
    // Polls the cancel flag of the point; the sum itself is bounded by the largest index.
    if ((j & 255) == 255 && !ChargePointWork(256)) break;
    powRho *= stepRho;
    powSigma *= stepSigma;
    const double c = cosT * cosStep - sinT * sinStep;
    sinT = sinT * cosStep + cosT * sinStep;
    cosT = c;
    if (j + 1 == h.Count()) break;
    // A bound of every remaining term: the magnet's part by the sum of |K - Ka| (rho^t at
    // most 1) or geometrically, its reflection geometrically.
    const double tailRho =
        bClosed ? std::min(h.RemainderSum(j + 1) * front,
                           h.RemainderBound(j + 1) * GeometricTail(front * powRho, stepRho))
                : h.AmplitudeBound(j + 1) * GeometricTail(front * powRho, stepRho);
    const double tailSigma = h.AmplitudeBound(j + 1) * GeometricTail(front * powSigma, stepSigma);
    if (tailRho + tailSigma < dStop) {
      value.bConverged = true;
      break;
    }
  }
  if (bClosed) {
    double sumCos = 0.0, sumSin = 0.0;
    AsymptoticSums(h.Asymptote(), half, lnRho, phi, sumCos, sumSin);
    value.dRadial += front * sumCos;
    value.dTangential += tangentialSign * front * sumSin;
  }
  return value;
}
