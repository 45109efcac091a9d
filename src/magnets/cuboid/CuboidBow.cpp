// The bow-shaped magnetisation of a block: its shape, its charges and its field (BowShape,
// BowField in CuboidKernels.h).
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "magnets/common/MagnetisationShape.h"
#include "magnets/cuboid/CuboidKernelParts.h"
#include "magnets/cuboid/CuboidKernels.h"
#include "numerics/ChebyshevSpans.h"
#include "numerics/GaussKronrod.h"
#include "numerics/InverseSqrt.h"
#include "numerics/Lanes.h"
#include "numerics/PointBudget.h"

namespace cuboid {

namespace {

// Distance of v from the interval [lo, hi] (0 inside).
double Outside(double v, double lo, double hi) { return v < lo ? lo - v : (v > hi ? v - hi : 0.0); }

}  // namespace

BowShape BowShape::Of(double dRemanence, double dLengthX, double dLengthY, double dLengthZ,
                      int nPoles, double dDeformation) {
  BowShape s;
  s.dRemanence = dRemanence;
  s.dLengthX = dLengthX;
  s.dLengthY = dLengthY;
  s.dLengthZ = dLengthZ;
  s.dPoles = nPoles;
  s.dA = MagnetisationShapeFactor(dDeformation);
  s.dB = 1.0;
  s.dWaveNumber = nPoles * kPi / dLengthX;
  s.dOffset = 0.5 * dLengthX;
  return s;
}

double BowShape::Depth(double z) const {
  const double t = dPoles * (z - 0.5 * dLengthZ) / dLengthX;
  return std::exp(-0.25 * t * t);
}

double BowShape::Stretch(double phi) const {
  const double s = std::sin(phi), c = std::cos(phi);
  return std::sqrt(dA * dA * s * s + dB * dB * c * c);
}

double BowShape::CosFactor(double x, double z) const {
  const double phi = Phi(x);
  return std::cos(phi) * Depth(z) / Stretch(phi);
}

double BowShape::SinFactor(double x, double z) const {
  const double phi = Phi(x);
  return std::sin(phi) * Depth(z) / Stretch(phi);
}

Vec3 BowShape::Magnetisation(double x, double z) const {
  const double phi = Phi(x);
  const double g = dRemanence * Depth(z) / Stretch(phi);
  return Vec3{g * dB * std::cos(phi), 0.0, g * dA * std::sin(phi)};
}

double BowShape::KernelBowCosX(double a, double b, double c, double d, double e, double f) const {
  return -CosFactor(d, f) * KernelLineX(a, b, c, d, e, f);
}
double BowShape::KernelBowSinX(double a, double b, double c, double d, double e, double f) const {
  return SinFactor(d, f) * KernelLineX(a, b, c, d, e, f);
}
double BowShape::KernelBowCosY(double a, double b, double c, double d, double e, double f) const {
  return -CosFactor(d, f) * KernelLineY(a, b, c, d, e, f);
}
double BowShape::KernelBowSinY(double a, double b, double c, double d, double e, double f) const {
  return SinFactor(d, f) * KernelLineY(a, b, c, d, e, f);
}
double BowShape::KernelBowCosZ(double a, double b, double c, double d, double e, double f) const {
  return -CosFactor(d, f) * KernelLineZ(a, b, c, d, e, f);
}
double BowShape::KernelBowSinZ(double a, double b, double c, double d, double e, double f) const {
  return SinFactor(d, f) * KernelLineZ(a, b, c, d, e, f);
}

BowShape::VolumeTerms BowShape::VolumeTermsAt(double x) const {
  const double phi = Phi(x);
  const double s = Stretch(phi), sn = std::sin(phi), cs = std::cos(phi);
  const double k = dWaveNumber, q = dPoles / dLengthX;
  const double f = -(k * dRemanence / s);
  return {f * (dB * sn + dB * (dA * dA - dB * dB) * sn * cs * cs / (s * s)),
          f * (dA / (2.0 * k)) * q * q * sn};
}

double BowShape::KernelBowVolume(double x, double z) const { return VolumeTermsAt(x).At(*this, z); }

namespace {

// The depth factor E(z') of a bow-shaped block at the nodes of the integrals over the height,
// kept by node: most of those integrals are one panel over the whole height, so they share their
// nodes, and the exponential is taken once for each.
class BowDepthCache {
 public:
  explicit BowDepthCache(const BowShape& s) : m_s(s) {}
  double operator()(double z) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &z, sizeof bits);
    Entry& e = m_entries[(bits ^ (bits >> 17) ^ (bits >> 31)) % kEntries];
    if (!e.bUsed || e.z != z) e = Entry{true, z, m_s.Depth(z)};
    return e.depth;
  }

 private:
  struct Entry {
    bool bUsed = false;
    double z = 0.0, depth = 0.0;
  };
  static constexpr std::size_t kEntries = 61;
  const BowShape& m_s;
  Entry m_entries[kEntries];
};

// LineDifference3(u, w[k], v1, v2) times factor[k] into out[0..2][k] for the 16 offsets w[k]:
// a plain loop over them, which the compiler turns into vector instructions (built once more
// for processors with wider ones, chosen when the program starts).
VECTOR_CLONES
void LineDifferences16(double u, const double* __restrict w, const double* __restrict factor,
                       double v1, double v2, double (*__restrict out)[16]) {
  const double dv2 = (v1 - v2) * (v1 + v2), sameSide = v1 * v2 > 0.0 ? 1.0 : 0.0;
  for (int k = 0; k < 16; ++k) {
    const double rho2 = u * u + w[k] * w[k];
    const double q1 = rho2 + v1 * v1, q2 = rho2 + v2 * v2;
    const double i1 = NewtonInverseSqrt(q1), i2 = NewtonInverseSqrt(q2);  // 1/r1, 1/r2
    const double r1 = q1 * i1, r2 = q2 * i2;
    // As LineDifference3: the difference of the ends' terms without cancellation where both
    // lie on one side of the point, and 0 on the line itself. Both forms are taken and one
    // chosen (a division under a condition would keep the loop from vector instructions).
    const double onLine = rho2 != 0.0 ? 0.0 : 1.0;
    const double across = (1.0 - onLine) * (v1 * i1 - v2 * i2) / (rho2 + onLine);
    const double beside = dv2 * i1 * i2 / (v1 * r2 + v2 * r1);
    const double g = sameSide != 0.0 ? beside : across;
    out[0][k] = factor[k] * (u * g);
    out[1][k] = factor[k] * (dv2 * i1 * i2 / (r1 + r2));
    out[2][k] = factor[k] * (w[k] * g);
  }
}

// The geometric parts of a bow-shaped block's volume charge at one x': the integrals along z'
// of -E(z') / (4 pi) and of -E(z') (z' - Lz/2) / (4 pi) times the line kernel of the point
// (offset u = p.x - x', height pz, the y' ends v1, v2), each scaled by norm[0] and norm[1]:
// six components, the first three the field components of the first. A panel at a time
// (GaussKronrod.h), the depth factor by node.
struct BowColumn {
  const BowShape& s;
  BowDepthCache* depth;
  double u, pz, v1, v2, norm[2];

  using Parts = std::array<double, 6>;
  Parts operator()(double z) const {
    const Vec3 t = LineDifference3(u, pz - z, v1, v2);
    const double e = -kInv4Pi * (*depth)(z), a = norm[0] * e,
                 b = norm[1] * e * (z - 0.5 * s.dLengthZ);
    return Parts{a * t.x, a * t.y, a * t.z, b * t.x, b * t.y, b * t.z};
  }
  void Panel(double centre, double half, Parts (&v)[15]) const {
    double w[16], factor[16], lever[16], out[3][16];
    for (int k = 0; k < 15; ++k) {
      const double z = gauss_kronrod::Node(centre, half, k);
      w[k] = pz - z;
      factor[k] = -kInv4Pi * (*depth)(z);
      lever[k] = norm[1] * (z - 0.5 * s.dLengthZ);
    }
    w[15] = w[7], factor[15] = 0.0;
    LineDifferences16(u, w, factor, v1, v2, out);
    for (int k = 0; k < 15; ++k)
      v[k] = Parts{norm[0] * out[0][k],  norm[0] * out[1][k],  norm[0] * out[2][k],
                   lever[k] * out[0][k], lever[k] * out[1][k], lever[k] * out[2][k]};
  }
};

}  // namespace

double BowField(const BowShape& s, int nComponent, const Vec3& p, double dAccuracy) {
  return BowField3(s, p, dAccuracy)[std::clamp(nComponent, 0, 2)];
}

Vec3 BowField3(const BowShape& s, const Vec3& p, double dAccuracy) {
  const double hx = 0.5 * s.dLengthX, h = 0.5 * s.dLengthY, hz = 0.5 * s.dLengthZ;
  const double v1 = p.y + h, v2 = p.y - h;
  const double xOut = Outside(p.x, -hx, hx), yOut = Outside(p.y, -h, h);
  const double zOut = Outside(p.z, -hz, hz);
  const double distance = std::sqrt(xOut * xOut + yOut * yOut + zOut * zOut);
  const double tol = std::max(std::fabs(dAccuracy), 1e-15);
  if (s.dRemanence == 0.0) return Vec3{};  // (the volume's parts are scaled by Br)
  // The magnetisation turns over the pole boundaries within about B/A of a pole's phase (the
  // charges stay analytic there, with their nearest singularity that far off the axis): the
  // integrals along x' break at that distance and four times it on both sides of every
  // boundary. The depth factor falls over a few pole widths: a first panel may span a pole.
  const int nPoles = std::max(1, static_cast<int>(s.dPoles));
  const double pole = s.dLengthX / nPoles;
  const double turn = std::min(1.0, s.dB / s.dA) * pole / kPi;
  const std::vector<double> none;
  const double maxX = pole, maxZ = std::min(s.dLengthZ, pole);
  bool converged = true;
  // The three components at once: each integral's error is its largest component's.
  auto line = [&](double u, double w, double factor) {
    const Vec3 t = LineDifference3(u, w, v1, v2);
    const double k = kInv4Pi * factor;
    return Vec3{k * t.x, k * t.y, k * t.z};
  };
  // Up to kPolesAtOnce poles are integrated together, their boundaries inside the range
  // flanked by the turn's breaks; more poles in groups of that many.
  constexpr int kPolesAtOnce = 8;
  auto overPoles = [&](double c, double scale, double dTol, const std::vector<double>& cuts,
                       auto&& f) {
    Vec3 sum{};
    std::vector<double> extra;
    for (int i = 0; i < nPoles && !PointCancelled(); i += kPolesAtOnce) {
      const int n = std::min(kPolesAtOnce, nPoles - i);
      const double lo = -hx + i * pole, hi = -hx + (i + n) * pole;
      extra.clear();
      for (int b = 0; b <= n; ++b)
        for (double w : {-4.0 * turn, -turn, turn, 4.0 * turn}) extra.push_back(lo + b * pole + w);
      for (double x : cuts)
        if (x > lo && x < hi) extra.push_back(x);
      const Vec3 part = Integrate(lo, hi, c, scale, maxX, extra, dTol * n / nPoles, converged, f);
      for (int k = 0; k < 3; ++k) sum[k] += part[k];
    }
    return sum;
  };

  Vec3 field{};
  const auto add = [&field](const Vec3& t) {
    for (int k = 0; k < 3; ++k) field[k] += t[k];
  };
  // Top and bottom faces: sigma = +-M_z along x'.
  for (double zf : {hz, -hz}) {
    const double sign = zf > 0 ? 1.0 : -1.0;
    const double scale = std::sqrt(yOut * yOut + (p.z - zf) * (p.z - zf));
    const double depthFace = s.Depth(zf);
    add(overPoles(p.x, std::max(scale, distance), tol / 8.0, none, [&](double x) {
      // M_z of Magnetisation with the face's depth factor taken once.
      const double phi = s.Phi(x);
      const double g = s.dRemanence * depthFace / s.Stretch(phi);
      return line(p.x - x, p.z - zf, sign * (g * s.dA * std::sin(phi)));
    }));
  }
  // End faces: sigma = +-M_x along z', its factor of x' taken once.
  BowDepthCache depth(s);
  for (double xf : {hx, -hx}) {
    const double sign = xf > 0 ? 1.0 : -1.0;
    const double scale = std::sqrt(yOut * yOut + (p.x - xf) * (p.x - xf));
    const double phi = s.Phi(xf);
    const double across = sign * s.dRemanence * s.dB * std::cos(phi) / s.Stretch(phi);
    add(Integrate(-hz, hz, p.z, std::max(scale, distance), maxZ, none, tol / 8.0, converged,
                  [&](double z) { return line(p.x - xf, p.z - z, across * depth(z)); }));
  }
  // Volume: rho = -div M = -E(z') (P(x') + Q(x') (z' - Lz/2)). The factors P and Q are cheap
  // and turn sharply at the pole boundaries; the geometric parts they multiply, integrals along
  // z' (BowColumn), are dear and smooth in x' apart from a peak at the point's x. The parts are
  // approximated by Chebyshev spans graded towards that peak (ChebyshevSpans.h) and the
  // products integrated with the spans in their place, cut at the spans' ends and at the
  // turns. P is k Br d/dphi (B cos / S): |P| integrates to at most Br k max(A/B, B/A) over a
  // width and to 2 Br over each pole; |Q| <= Br (p / Lx)^2 / 2. Scaled by those integrals over
  // the block, the parts' errors add at most themselves to the field. Of the volume's share,
  // the products take 0.5, the spans 0.3 and the integrals along z' 0.2.
  const double tolVolume = tol / 2.0;
  const double k = s.dWaveNumber, q = s.dPoles / s.dLengthX;
  const double steepest = k * std::max(s.dA / s.dB, s.dB / s.dA);
  auto turningBound = [&](double width) {
    return s.dRemanence * std::min(steepest * width, 2.0 * (k * width / kPi + 1.0));
  };
  const double pNorm = turningBound(s.dLengthX);
  const double qNorm = 0.5 * s.dRemanence * q * q * s.dLengthX;
  using Parts = BowColumn::Parts;
  const double innerTolerance = 0.2 * tolVolume;
  auto geometric = [&](double x) {
    const double dx = p.x - x;
    const double scale = std::sqrt(dx * dx + yOut * yOut + zOut * zOut);
    double breaks[200];
    const int n = Breaks(-hz, hz, p.z, scale, maxZ, none, breaks, 200);
    bool bColumn = true;
    const Parts v = AdaptiveGaussKronrodN<6>(
        breaks, n, innerTolerance, BowColumn{s, &depth, dx, p.z, v1, v2, {pNorm, qNorm}}, &bColumn);
    if (!bColumn) converged = false;
    return v;
  };
  auto weight = [&](double lo, double hi, int c) {
    return c < 3 ? turningBound(hi - lo) / pNorm : (hi - lo) * 0.5 * s.dRemanence * q * q / qNorm;
  };
  // The geometric parts peak at the point's x with the width of its distance from the block,
  // or in the block of its distance from the nearest face (the parts integrated along z' and y'
  // are bounded there but change their form where a source line's nearest point meets a face).
  const double peak =
      distance > 0.0 ? distance
                     : std::min({hx - std::fabs(p.x), h - std::fabs(p.y), hz - std::fabs(p.z)});
  ChebyshevSpans<6> parts;
  {
    double breaks[200];
    const int n = Breaks(-hx, hx, p.x, peak, 0.0, none, breaks, 200);
    if (!parts.Build(breaks, n, 0.3 * tolVolume, geometric, weight)) converged = false;
  }
  std::vector<double> spanEnds;
  for (int i = 1; i < parts.Spans(); ++i) spanEnds.push_back(parts.End(i));
  auto product = [&](double x) {
    const BowShape::VolumeTerms terms = s.VolumeTermsAt(x);
    const Parts g = parts(x);
    const double a = terms.dP / pNorm, b = terms.dQ / qNorm;
    return Vec3{a * g[0] + b * g[3], a * g[1] + b * g[4], a * g[2] + b * g[5]};
  };
  add(overPoles(p.x, peak, 0.5 * tolVolume, spanEnds, product));
  (void)converged;  // a point stopped by its budget is marked by the compute loop
  return field;
}

}  // namespace cuboid
