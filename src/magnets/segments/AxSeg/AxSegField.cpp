#include "magnets/segments/AxSeg/AxSegField.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

#include "magnet/MathConstants.h"
#include "numerics/FourierTransform.h"
#include "numerics/ImageLattice.h"
#include "numerics/KronrodIntegrator.h"
#include "numerics/PointBudget.h"
#include "magnets/cylinder/RingGeometry.h"

namespace {

// The components a computation asks for: all three (nOnly < 0) or nOnly alone.
int FirstOf(int nOnly) { return nOnly < 0 ? 0 : nOnly; }
int LastOf(int nOnly) { return nOnly < 0 ? 2 : nOnly; }

// The ring at the origin, at the point (r, phi, z) of its own frame: all three components
// (nOnly < 0) or component nOnly alone (the others 0); bFaceRule as AxZylKernelSums.
Vec3 RingFields(const AxSegArrangement& a, double dAccuracy, int nOnly, double r, double phi,
                double z, bool bFaceRule) {
  const AxZylGeometry& g = a.geometry;
  return IntegrateSegmentPoles(
      a.poles, -a.dRemanence / (4.0 * kPi), dAccuracy, phi,
      [&](double phiSrc, double) {
        return AxZylKernelSums(g, nOnly, r, phi, z, phiSrc, bFaceRule);
      },
      RingThinPart(r, z, g.dInnerRadius, g.dOuterRadius, 0.5 * g.dHeight));
}

double Shift(const AxSegArrangement& a) { return 2.0 * a.dPlateDistance + a.geometry.dHeight; }

// The face charge at the angle phi (any turn), on the side of it given by dSide (-1 before, +1
// after), in units of Br: the sign of the pole there, 0 in a gap.
double ChargeBeside(const SegmentPoles& poles, double phi, double dSide) {
  constexpr double kBeside = 1e-9;  // rad, far below any pole's width
  double charge = 0.0;
  for (int k = 1; k <= poles.nPoles; ++k)
    if (AngleFrom(poles.dStart[k], phi + dSide * kBeside) < poles.dEnd[k]) charge += poles.dSign[k];
  return charge;
}

// Where the point meets the face planes of the ring and its images: over a face (within the
// radii and a pole's angles) in the rule's band it lies in the plane. Its value there is the mean
// of the two sides' limits only as far as the rule's offset is small beside its distance from
// the faces' edges, the circles and the poles' side lines (where the charge jumps as
// ChargeBeside says): a point nearer than that is reported short of its accuracy.
AxialFacePoint FacePoint(const AxSegArrangement& a, double dAccuracy, double r, double phi,
                         double z) {
  const double centres[3] = {0.0, a.bPlateTop ? Shift(a) : -Shift(a), -Shift(a)};
  const int n = 1 + (a.bPlateTop ? 1 : 0) + (a.bPlateBottom ? 1 : 0);
  const AxZylGeometry& g = a.geometry;
  const SegmentPoles& poles = a.poles;
  const AxialFacePoint point = AxialFacePointOf(g, centres, n, z, a.dRemanence, dAccuracy, [&] {
    if (!(r >= g.dInnerRadius && r <= g.dOuterRadius)) return false;
    for (int k = 1; k <= poles.nPoles; ++k)
      if (poles.dEnd[k] > poles.dStart[k] && AngleFrom(poles.dStart[k], phi) <= poles.dEnd[k])
        return true;
    return false;
  });
  if (point.dOffset > 0.0) {
    const auto line = [&poles](int i) {
      return i % 2 == 0 ? poles.dStart[i / 2 + 1] : poles.dEnd[i / 2 + 1];
    };
    const double error = AxialFacePlaneError(
        g, a.dRemanence, r, phi, point.dOffset, 2 * poles.nPoles, line, [&](int i) {
          const double at = line(i);
          // A line shared by two poles counts once, with the jump across it.
          for (int j = 0; j < i; ++j)
            if (AngleFrom(line(j), at) == line(j)) return 0.0;
          return a.dRemanence * (ChargeBeside(poles, at, 1.0) - ChargeBeside(poles, at, -1.0));
        });
    if (!(error <= kRuleShare * dAccuracy)) ReportShortOfAccuracy();
  }
  return point;
}

// Between two plates the copies from the K-th on each side are summed in closed form, with the
// derivatives up to kAxialTailOrder. The tail's error estimate is taken at kFarImagesFrom
// first; when it meets its share of the accuracy there, K moves in to the nearest start that
// the estimate's fall predicts (checked, at least kNearestFarImagesFrom), else out until it
// meets it, up to kLastFarImagesFrom.
//
// Why not the rule of the shared lattice sum (image_lattice::SumLattices: the tail starts
// after the nearest copies and moves out one copy at a time, each copy summed as it is passed,
// while its error estimate at the point is above the tolerance): the segments' copies and
// tails are not summed at one source but integrated over the poles' source angles by their
// angular series (PolesBySeries), and every sample of that series must take the copies up to
// one and the same K; a start that moved from sample to sample would leave steps of the
// tail's error in the kernel, which the series cannot resolve. So K is chosen once per field
// point before the series, from the estimate where it is largest (the source angles nearest
// the point) integrated over the poles' widths, and each trial start costs four tails. The cap
// is the shared one: at most image_lattice::kMaxDirectCopies copies before the tail.
constexpr int kNearestFarImagesFrom = 3;
constexpr int kFarImagesFrom = 8;
constexpr int kLastFarImagesFrom = image_lattice::kMaxDirectCopies;

// The error estimate of the tails from K on of the components asked for (nOnly as RingFields)
// at the point, integrated over the poles' angles (width, rad). It is largest where the source
// lies nearest the point; it is taken there and a little beside it (the tangential component
// is 0 at the nearest angle), for the components and for the axial one, whose tail falls
// slowest.
double TailError(const AxSegArrangement& a, int nOnly, double r, double phi, double z, int K) {
  const int only = nOnly == 2 ? 2 : -1;
  double error = 0.0;
  for (double delta : {0.0, 0.3})
    for (int dir : {1, -1}) {
      Vec3 e{};
      AxZylKernelSumTails(a.geometry, only, r, phi, z, phi + delta, dir, Shift(a), K, &e);
      for (int c = 0; c < 3; ++c)
        if (nOnly < 0 || c == nOnly || c == 2) error = std::fmax(error, e[c]);
    }
  return error;
}

// The start K of the tails at the point: the first whose error estimate, integrated over the
// poles' angles, stays below dTolerance. The copies' fields fall as the cube of their distance,
// so the estimate falls about as (K - 1)^-(kAxialTailOrder + 3) with the start; a start nearer
// than kFarImagesFrom is taken where that predicts the tolerance and holds when checked. At
// the last K the value is reported short of its accuracy.
int TailStart(const AxSegArrangement& a, double dTolerance, int nOnly, double r, double phi,
              double z) {
  double width = 0.0;
  for (int k = 1; k <= a.poles.nPoles; ++k)
    width += std::fmax(a.poles.dEnd[k] - a.poles.dStart[k], 0.0);
  const double bound = dTolerance / (std::fabs(a.dRemanence) / (4.0 * kPi) * width);
  const double first = TailError(a, nOnly, r, phi, z, kFarImagesFrom);
  if (!(first > bound)) {  // a NaN bound (no width, no remanence) needs no tail
    for (int K = kNearestFarImagesFrom; K < kFarImagesFrom; ++K) {
      const double fall = std::pow((kFarImagesFrom - 1.0) / (K - 1.0), kAxialTailOrder + 3);
      if (first * fall > bound) continue;
      if (!(TailError(a, nOnly, r, phi, z, K) > bound)) return K;
    }
    return kFarImagesFrom;
  }
  for (int K = kFarImagesFrom + 2;; K += 2) {
    if (!(TailError(a, nOnly, r, phi, z, K) > bound)) return K;
    if (K >= kLastFarImagesFrom) {
      ReportShortOfAccuracy();
      return K;
    }
  }
}

// Samples per turn of the far images' kernels: from the first up to the last, doubling while
// their series has not settled. The copies summed one by one start at kFirstFarSamples; the
// tails, a period or more further out and smoother in the angle, at kFirstTailSamples (eight:
// four samples would not see a second harmonic at all).
constexpr int kFirstFarSamples = 16;
constexpr int kFirstTailSamples = 8;
constexpr int kLastFarSamples = 256;
constexpr int kSampleCounts = 6;  // 8, 16 .. 256
static_assert(kLastFarSamples == kFirstTailSamples << (kSampleCounts - 1));

// The sums of g(t_m) cos(n t_m) and g(t_m) sin(n t_m) over the M samples t_m = 2 pi m / M of
// the three components, n = 0 .. N-1, by the numerics' transform of real sequences (a component
// in each of three lanes): component c's into [8 n + 2 c] and [8 n + 2 c + 1]. One plan per
// number of samples, kept on each thread.
std::vector<double> SampleSums(const std::vector<Vec3>& g, int N) {
  const std::size_t M = g.size();
  thread_local numerics::RealQuadTransform transforms[kSampleCounts];
  numerics::RealQuadTransform& transform =
      transforms[std::countr_zero(M / kFirstTailSamples) % kSampleCounts];
  transform.Plan(M);
  thread_local std::vector<numerics::Lanes<4>> values;
  values.resize(M);
  for (std::size_t m = 0; m < M; ++m)
    values[m] = numerics::Lanes<4>{g[m][0], g[m][1], g[m][2], 0.0};
  std::vector<double> sums(8 * static_cast<std::size_t>(N));
  transform.Run(values, static_cast<std::size_t>(N), sums.data());
  return sums;
}

// sum_k sign_k dScale integral over pole k of kernel(phiSrc) dphiSrc for a kernel that depends
// on phi - phiSrc alone and is smooth over the whole turn (the far images): its Fourier series
// g(t) = a0/2 + sum_n a_n cos(n t) + b_n sin(n t), t = phi - phiSrc, from M samples, gives
// each pole (width w, middle m) in closed form,
//   a0 w / 2 + sum_n (2 sin(n w / 2) / n) (a_n cos(n (phi - m)) + b_n sin(n (phi - m))).
// The kernel gives the components asked for (the others 0). The coefficients fall
// geometrically; M doubles (keeping its samples) until the last quarter of them is below the
// share of the accuracy of a pole, in every component. false, and nothing in out, when the
// series does not settle by kLastFarSamples or a sample is not finite.
template <class Kernel>
bool PolesBySeries(const SegmentPoles& poles, double dScale, double dAccuracy, int nOnly,
                   double phi, int nFirstSamples, Kernel&& kernel, Vec3& out) {
  const double bound = dAccuracy / (4.0 * std::max(poles.nPoles, 1) * std::fabs(dScale));
  const int first = FirstOf(nOnly), last = LastOf(nOnly);
  std::vector<Vec3> g;
  for (int M = nFirstSamples; M <= kLastFarSamples; M *= 2) {
    std::vector<Vec3> next(static_cast<std::size_t>(M));
    for (int m = 0; m < M; ++m) {
      if (m % 2 == 0 && !g.empty()) {
        next[m] = g[m / 2];
        continue;
      }
      next[m] = kernel(phi - 2.0 * kPi * m / M);
      for (int c = first; c <= last; ++c)
        if (!std::isfinite(next[m][c])) return false;
    }
    g.swap(next);
    const int N = M / 2;
    const std::vector<double> sums = SampleSums(g, N);
    std::vector<Vec3> an(static_cast<std::size_t>(N)), bn(static_cast<std::size_t>(N));
    bool settled = true;
    for (int c = first; c <= last; ++c) {
      double tail = 0.0;
      for (int n = 0; n < N; ++n) {
        an[n][c] = 2.0 * sums[8 * n + 2 * c] / M;
        bn[n][c] = 2.0 * sums[8 * n + 2 * c + 1] / M;
        if (n >= 3 * N / 4) tail += std::fabs(an[n][c]) + std::fabs(bn[n][c]);
      }
      if (!(tail <= bound)) {
        settled = false;
        break;
      }
    }
    if (!settled) continue;
    Vec3 sum{};
    for (int k = 1; k <= poles.nPoles; ++k) {
      const double lo = poles.dStart[k], hi = poles.dEnd[k];
      if (!(hi > lo)) continue;
      const double w = hi - lo, t = phi - 0.5 * (lo + hi);
      // n (phi - m) and n w / 2 by rotation.
      const double ct = std::cos(t), st = std::sin(t), cw = std::cos(0.5 * w),
                   sw = std::sin(0.5 * w);
      double cn = ct, sn = st, cwn = cw, swn = sw;
      Vec3 pole{};
      for (int c = first; c <= last; ++c) pole[c] = 0.5 * an[0][c] * w;
      for (int n = 1; n < N; ++n) {
        for (int c = first; c <= last; ++c)
          pole[c] += 2.0 * swn / n * (an[n][c] * cn + bn[n][c] * sn);
        const double cNext = cn * ct - sn * st;
        sn = sn * ct + cn * st;
        cn = cNext;
        const double cw2 = cwn * cw - swn * sw;
        swn = swn * cw + cwn * sw;
        cwn = cw2;
      }
      for (int c = first; c <= last; ++c) sum[c] += poles.dSign[k] * dScale * pole[c];
    }
    out = sum;
    return true;
  }
  return false;
}

// The plates' images at the point (r, phi) and the height and face rule of `at`: the components
// asked for (nOnly as RingFields).
Vec3 ImageFields(const AxSegArrangement& a, double dAccuracy, int nOnly, double r, double phi,
                 const AxialFacePoint& at) {
  const double z = at.z;
  const bool bRule = at.bFaceRule;
  if (!(a.bPlateTop && a.bPlateBottom)) {
    if (a.bPlateTop) return RingFields(a, dAccuracy, nOnly, r, phi, z - Shift(a), bRule);
    if (a.bPlateBottom) return RingFields(a, dAccuracy, nOnly, r, phi, z + Shift(a), bRule);
    return Vec3{};
  }
  // Both plates: the ring moved by j D, j != 0 (D = Shift, the plates' spacing). The nearest
  // copies on their own, the others in kernels that are smooth in the source angle, each summed
  // over the poles by its angular series: copies 2 .. K-1 on each side together, and the rest
  // in closed form from K on.
  const double d = Shift(a);
  const int K = TailStart(a, 0.25 * dAccuracy, nOnly, r, phi, z);
  Vec3 field = RingFields(a, 0.25 * dAccuracy, nOnly, r, phi, z - d, bRule);
  field += RingFields(a, 0.25 * dAccuracy, nOnly, r, phi, z + d, bRule);
  auto copies = [&](double phiSrc) {
    Vec3 sum{};
    for (int j = 2; j < K; ++j) {
      sum += AxZylKernelSums(a.geometry, nOnly, r, phi, z - j * d, phiSrc, false);
      sum += AxZylKernelSums(a.geometry, nOnly, r, phi, z + j * d, phiSrc, false);
    }
    return sum;
  };
  auto tails = [&](double phiSrc) {
    Vec3 sum{};
    for (int dir : {1, -1})
      sum += AxZylKernelSumTails(a.geometry, nOnly, r, phi, z, phiSrc, dir, d, K, nullptr);
    return sum;
  };
  const double scale = -a.dRemanence / (4.0 * kPi);
  const double tolerance = 0.125 * dAccuracy;
  Vec3 series{};
  const auto byPoles = [&](int nFirstSamples, auto&& kernel) {
    Vec3 part{};
    if (!PolesBySeries(a.poles, scale, tolerance, nOnly, phi, nFirstSamples, kernel, part))
      part = IntegrateSegmentPoles(a.poles, scale, tolerance, phi,
                                   [&](double phiSrc, double) { return kernel(phiSrc); });
    series += part;
  };
  if (K > 2) byPoles(kFirstFarSamples, copies);
  byPoles(kFirstTailSamples, tails);
  field += series;
  return field;
}

}  // namespace

double AxSegMagnetField(const AxSegArrangement& a, double dAccuracy, int nComponent, double r,
                        double phi, double z) {
  const int c = ComponentOf(nComponent);
  const AxialFacePoint at = FacePoint(a, dAccuracy, r, phi, z);
  return RingFields(a, dAccuracy, c, r, phi, at.z, at.bFaceRule)[c];
}

double AxSegImageField(const AxSegArrangement& a, double dAccuracy, int nComponent, double r,
                       double phi, double z) {
  const int c = ComponentOf(nComponent);
  return ImageFields(a, dAccuracy, c, r, phi, FacePoint(a, dAccuracy, r, phi, z))[c];
}

void AxSegField3(const AxSegArrangement& a, double dAccuracy, double r, double phi, double z,
                 double b[3]) {
  const AxialFacePoint at = FacePoint(a, dAccuracy, r, phi, z);
  Vec3 field = RingFields(a, dAccuracy, -1, r, phi, at.z, at.bFaceRule);
  field += ImageFields(a, dAccuracy, -1, r, phi, at);
  for (int c = 0; c < 3; ++c) b[c] = field[c];
}

double AxSegField(const AxSegArrangement& a, double dAccuracy, int nComponent, double r, double phi,
                  double z) {
  double b[3];
  AxSegField3(a, dAccuracy, r, phi, z, b);
  return b[ComponentOf(nComponent)];
}

namespace {

// Integral over the source radius Ri .. Ro of the side-wall term S = r s zeta / (D W)
// (axial_kernels::SideTerm), in closed form: with x = R - r c, D = x^2 + r^2 s^2,
//   integral dR / (D W) = atan(x |zeta| / (r |s| W)) / (r |s| |zeta|),
// so the integral is sgn(s) sgn(zeta) [atan(x |zeta| / (r |s| W))] between the radii. In the
// plane of the wall (s = 0) and on the height of a face (zeta = 0) it is 0; the jump of the
// atan across the wall's plane is the same at both heights of a wall and cancels in the
// difference of its two faces outside the ring's height.
double SideIntegral(const AxZylGeometry& g, double r, const axial_kernels::Angles& a, double zeta) {
  if (a.s == 0.0 || zeta == 0.0) return 0.0;
  const double omc = OneMinusCos(a.c, a.s);
  const double rs = r * std::fabs(a.s), az = std::fabs(zeta);
  auto at = [&](double R) {
    const double x = (R - r) + r * omc;  // R - r c
    return std::atan(x * az / (rs * std::sqrt(x * x + rs * rs + az * az)));
  };
  const double sign = (a.s > 0.0) == (zeta > 0.0) ? 1.0 : -1.0;
  return sign * (at(g.dOuterRadius) - at(g.dInnerRadius));
}

}  // namespace

Vec3 AxSegCurrentBz2(const AxSegArrangement& a, double dAccuracy, double r, double phi, double zf1,
                     double zf2) {
  const AxZylGeometry& g = a.geometry;
  const double scale = a.dRemanence / (4.0 * kPi);
  const double zetaTop[2] = {zf1 - 0.5 * g.dHeight, zf2 - 0.5 * g.dHeight};
  const double zetaBottom[2] = {zf1 + 0.5 * g.dHeight, zf2 + 0.5 * g.dHeight};
  // Azimuthal currents on the inner and outer walls over each pole's range, both heights from
  // one angle pair per source angle ...
  Vec3 field = IntegrateSegmentPoles(a.poles, scale, dAccuracy, phi, [&](double s, double) {
    const axial_kernels::Angles an = axial_kernels::AnglesOf(phi, s);
    Vec3 v{};
    for (int k = 0; k < 2; ++k)
      v[k] = axial_kernels::WallTerm(g.dInnerRadius, zetaBottom[k], r, an) -
             axial_kernels::WallTerm(g.dInnerRadius, zetaTop[k], r, an) -
             axial_kernels::WallTerm(g.dOuterRadius, zetaBottom[k], r, an) +
             axial_kernels::WallTerm(g.dOuterRadius, zetaTop[k], r, an);
    return v;
  });
  // ... and radial currents on its two side faces, integrated over the radius in closed form:
  // + at the start wall's bottom and the end wall's top, - at the others.
  for (int k = 1; k <= a.poles.nPoles; ++k) {
    const double lo = a.poles.dStart[k], hi = a.poles.dEnd[k];
    if (!(hi > lo)) continue;
    const double sign = a.poles.dSign[k] * scale;
    const axial_kernels::Angles start = axial_kernels::AnglesOf(phi, lo);
    const axial_kernels::Angles end = axial_kernels::AnglesOf(phi, hi);
    for (int j = 0; j < 2; ++j)
      field[j] +=
          sign * (SideIntegral(g, r, start, zetaBottom[j]) - SideIntegral(g, r, start, zetaTop[j]) -
                  SideIntegral(g, r, end, zetaBottom[j]) + SideIntegral(g, r, end, zetaTop[j]));
  }
  return field;
}

namespace {

// Cell nCell of the force: its pole k, its centre (rc, phic), its sides dr and dphi; false when
// there is no such cell.
struct ForceCell {
  int k = 0;
  long i = 0;
  double rc = 0.0, phic = 0.0, dr = 0.0, dphi = 0.0;
};
bool CellOf(const AxSegArrangement& a, const AxSegForceCells& cells, long nCell, ForceCell& c) {
  const long perPole = static_cast<long>(cells.nDivR) * cells.nDivPhi;
  if (perPole <= 0 || nCell < 0 || nCell >= cells.Count()) return false;
  c.k = static_cast<int>(nCell / perPole) + 1;
  if (c.k > a.poles.nPoles) return false;
  c.i = (nCell % perPole) / cells.nDivPhi;
  const long j = (nCell % perPole) % cells.nDivPhi;
  const AxZylGeometry& g = a.geometry;
  c.dr = (g.dOuterRadius - g.dInnerRadius) / cells.nDivR;
  c.dphi = (a.poles.dEnd[c.k] - a.poles.dStart[c.k]) / cells.nDivPhi;
  c.rc = g.dInnerRadius + (static_cast<double>(c.i) + 0.5) * c.dr;
  c.phic = a.poles.dStart[c.k] + (static_cast<double>(j) + 0.5) * c.dphi;
  return true;
}

// The heights of the ring's upper and lower faces in the frame of the image beyond the plate.
void FaceHeights(const AxSegArrangement& a, double zf[2]) {
  const double shift = a.bPlateTop ? Shift(a) : -Shift(a);
  zf[0] = 0.5 * a.geometry.dHeight - shift;
  zf[1] = -0.5 * a.geometry.dHeight - shift;
}

// The cell's force (N) from the image's axial field b on the ring's upper face [0] and lower
// face [1]: the face charge of the pole (A/m) on the cell (mm^2 -> m^2), + above, - below;
// positive when it attracts.
double CellForce(const AxSegArrangement& a, const ForceCell& c, const Vec3& b) {
  const double charge =
      a.poles.dSign[c.k] * a.dRemanence / kVacuumPermeability * c.rc * c.dr * c.dphi * 1e-6;
  const double fz = charge * (b[0] - b[1]);
  return a.bPlateTop ? fz : -fz;
}

// Samples per turn of the angular series of a ring of cells: from the first up to the last,
// doubling while the series has not settled.
constexpr int kFirstSamples = 64;
constexpr int kLastSamples = 512;

}  // namespace

double AxSegForceCell(const AxSegArrangement& a, double dAccuracy, const AxSegForceCells& cells,
                      long nCell) {
  // No plate, or both: their pulls cancel.
  ForceCell c;
  if (a.bPlateTop == a.bPlateBottom || !CellOf(a, cells, nCell, c)) return 0.0;
  double zf[2];
  FaceHeights(a, zf);
  return CellForce(a, c, AxSegCurrentBz2(a, dAccuracy, c.rc, c.phic, zf[0], zf[1]));
}

// On the radius r the axial field of the image's currents at an angle phi is, pole by pole,
//   sum_k sign_k Br/(4 pi) [F(phi - start_k) - F(phi - end_k)],
// F(t) the primitive over the angle of the walls' kernel G (even in t) plus the side faces'
// closed form Q (odd): F(t) = a0 t / 2 + sum_n (a_n / n + q_n) sin(n t), with a_n the cosine
// coefficients of G and q_n the sine coefficients of Q. Both are periodic and analytic in a
// strip about the real axis as wide as the image's distance from the faces over the radius, so
// their coefficients, from M samples per turn, fall geometrically; M doubles until the last
// quarter of them is below the share of the accuracy of one edge.
AxSegForcePlan::AxSegForcePlan(const AxSegArrangement& a, double dAccuracy,
                               const AxSegForceCells& cells)
    : m_a(a), m_dAccuracy(dAccuracy), m_cells(cells) {
  if (a.bPlateTop == a.bPlateBottom || cells.nDivR <= 0) return;
  const AxZylGeometry& g = a.geometry;
  const double scale = std::fabs(a.dRemanence) / (4.0 * kPi);
  const double tolerance = std::fabs(dAccuracy) / (8.0 * std::max(a.poles.nPoles, 1) * scale);
  double zf[2];
  FaceHeights(a, zf);
  const double zetaTop[2] = {zf[0] - 0.5 * g.dHeight, zf[1] - 0.5 * g.dHeight};
  const double zetaBottom[2] = {zf[0] + 0.5 * g.dHeight, zf[1] + 0.5 * g.dHeight};
  m_rings.resize(static_cast<std::size_t>(cells.nDivR));
  const double dr = (g.dOuterRadius - g.dInnerRadius) / cells.nDivR;
  numerics::RealQuadTransform transform;
  for (int i = 0; i < cells.nDivR; ++i) {
    const double r = g.dInnerRadius + (i + 0.5) * dr;
    Ring& ring = m_rings[static_cast<std::size_t>(i)];
    for (int M = kFirstSamples; M <= kLastSamples && !ring.bSeries; M *= 2) {
      std::vector<double> wall[2], side[2];
      bool finite = true;
      for (int h = 0; h < 2; ++h) wall[h].resize(M), side[h].resize(M);
      for (int m = 0; m < M; ++m) {
        const double t = 2.0 * kPi * m / M;
        const axial_kernels::Angles an{std::cos(t), std::sin(t)};
        for (int h = 0; h < 2; ++h) {
          wall[h][m] = axial_kernels::WallTerm(g.dInnerRadius, zetaBottom[h], r, an) -
                       axial_kernels::WallTerm(g.dInnerRadius, zetaTop[h], r, an) -
                       axial_kernels::WallTerm(g.dOuterRadius, zetaBottom[h], r, an) +
                       axial_kernels::WallTerm(g.dOuterRadius, zetaTop[h], r, an);
          side[h][m] = SideIntegral(g, r, an, zetaBottom[h]) - SideIntegral(g, r, an, zetaTop[h]);
          finite = finite && std::isfinite(wall[h][m]) && std::isfinite(side[h][m]);
        }
      }
      if (!finite) break;  // a sample on a source: the cells integrate on their own
      const int N = M / 2;
      // The cosine sums of the walls' samples and the sine sums of the sides', by the
      // numerics' transform of real sequences: walls in lanes 0 and 1, sides in 2 and 3.
      transform.Plan(static_cast<std::size_t>(M));
      std::vector<numerics::Lanes<4>> values(static_cast<std::size_t>(M));
      for (int m = 0; m < M; ++m)
        values[m] = numerics::Lanes<4>{wall[0][m], wall[1][m], side[0][m], side[1][m]};
      std::vector<double> sums(8 * static_cast<std::size_t>(N));
      transform.Run(values, static_cast<std::size_t>(N), sums.data());
      double tail = 0.0;
      for (int h = 0; h < 2; ++h) {
        ring.aSine[h].assign(static_cast<std::size_t>(N), 0.0);
        for (int n = 0; n < N; ++n) {
          const double an = sums[8 * n + 2 * h] * (2.0 / M);
          const double qn = sums[8 * n + 2 * (2 + h) + 1] * (2.0 / M);
          if (n == 0)
            ring.dSlope[h] = 0.5 * an;
          else
            ring.aSine[h][n] = an / n + qn;
          if (n >= 3 * N / 4) tail += std::fabs(n == 0 ? an : ring.aSine[h][n]);
        }
      }
      ring.bSeries = tail <= tolerance;
      if (!ring.bSeries) continue;
      // The harmonics beyond the last that adds more than a small part of the tolerance are
      // dropped: together they are below the tail that was accepted.
      std::size_t last = 1;
      for (std::size_t n = 1; n < static_cast<std::size_t>(N); ++n)
        if (std::fabs(ring.aSine[0][n]) + std::fabs(ring.aSine[1][n]) > 1e-3 * tolerance)
          last = n + 1;
      // The poles summed once for the whole ring: pole k adds
      //   sign_k Br/(4 pi) [a0 w_k / 2 + sum_n f_n 2 sin(n w_k / 2) cos(n (phi - mid_k))]
      // (w_k its width, mid_k its middle), a series in phi of its own.
      const double br = a.dRemanence / (4.0 * kPi);
      for (int h = 0; h < 2; ++h) {
        ring.dConstant[h] = 0.0;
        ring.aCos[h].assign(last, 0.0);
        ring.aSin[h].assign(last, 0.0);
      }
      for (int k = 1; k <= a.poles.nPoles; ++k) {
        const double lo = a.poles.dStart[k], hi = a.poles.dEnd[k];
        if (!(hi > lo)) continue;
        const double w = hi - lo, mid = 0.5 * (lo + hi), sign = a.poles.dSign[k] * br;
        for (int h = 0; h < 2; ++h) ring.dConstant[h] += sign * ring.dSlope[h] * w;
        for (std::size_t n = 1; n < last; ++n) {
          const double weight = 2.0 * sign * std::sin(0.5 * n * w);
          const double c = std::cos(n * mid), sn = std::sin(n * mid);
          for (int h = 0; h < 2; ++h) {
            ring.aCos[h][n] += weight * ring.aSine[h][n] * c;
            ring.aSin[h][n] += weight * ring.aSine[h][n] * sn;
          }
        }
      }
    }
  }
}

double AxSegForcePlan::Cell(long nCell) const {
  ForceCell c;
  if (m_a.bPlateTop == m_a.bPlateBottom || !CellOf(m_a, m_cells, nCell, c)) return 0.0;
  const Ring& ring = m_rings[static_cast<std::size_t>(c.i)];
  if (!ring.bSeries) return AxSegForceCell(m_a, m_dAccuracy, m_cells, nCell);
  // cos(n phi) and sin(n phi) by rotation, n = 1, 2, ...
  const double c1 = std::cos(c.phic), s1 = std::sin(c.phic);
  double cn = c1, sn = s1;
  Vec3 b{};
  b[0] = ring.dConstant[0];
  b[1] = ring.dConstant[1];
  for (std::size_t n = 1; n < ring.aCos[0].size(); ++n) {
    b[0] += ring.aCos[0][n] * cn + ring.aSin[0][n] * sn;
    b[1] += ring.aCos[1][n] * cn + ring.aSin[1][n] * sn;
    const double next = cn * c1 - sn * s1;
    sn = sn * c1 + cn * s1;
    cn = next;
  }
  return CellForce(m_a, c, b);
}

double AxSegForce(const AxSegArrangement& a, double dAccuracy, int nDivR, int nDivPhi) {
  const AxSegForceCells cells{a.poles.nPoles, nDivR, nDivPhi};
  const AxSegForcePlan plan(a, dAccuracy, cells);
  double force = 0.0;
  for (long c = 0; c < cells.Count(); ++c) force += plan.Cell(c);
  return force;
}
