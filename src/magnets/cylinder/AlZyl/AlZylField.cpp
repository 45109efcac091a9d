#include "AlZylField.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <numbers>

#include "numerics/ChebyshevSpans.h"
#include "numerics/GaussKronrod.h"
#include "numerics/InverseSqrt.h"
#include "numerics/Lanes.h"
#include "numerics/VectorMath.h"
#include "magnets/cylinder/RingGeometry.h"

namespace {

double MidRadius(const AlZylGeometry& g) { return 0.5 * (g.dInnerRadius + g.dOuterRadius); }

double DepthWeight(const AlZylGeometry& g, double zSrc) {
  const double zeta = 0.5 * g.dHeight - zSrc;
  const double a = g.nPoles * zeta / MidRadius(g);
  return std::exp(-0.25 * a * a);
}

double LimitRadius(const AlZylGeometry& g, AlZylLimit limit) {
  return limit == AlZylLimit::kOuter ? g.dOuterRadius : g.dInnerRadius;
}

// Antiderivatives over the source radius rho of a face charge line at axial distance dD.
double FaceFunction(int nComponent, double rho, double dD, double r, double psi) {
  return FaceLinePrimitive(nComponent, r, rho, std::cos(psi), std::sin(psi), dD);
}

}  // namespace

double AlZylFaceCharge(const AlZylGeometry& g, bool bShaped, double phiSrc) {
  const double theta = 0.5 * g.nPoles * phiSrc;
  if (!bShaped) return std::sin(theta);
  const double sa = g.dAxisA * std::sin(theta);
  const double cb = g.dAxisB * std::cos(theta);
  return sa / std::sqrt(sa * sa + cb * cb);
}

double AlZylVolumeWeight(const AlZylGeometry& g, bool bShaped, double zSrc, double phiSrc) {
  const double p = g.nPoles;
  const double theta = 0.5 * p * phiSrc;
  const double zeta = 0.5 * g.dHeight - zSrc;
  const double rm = MidRadius(g);
  const double e = DepthWeight(g, zSrc);
  const double sn = std::sin(theta);
  if (!bShaped) return 0.5 * p * (1.0 - p * zeta / rm) * e * sn;
  const double a = g.dAxisA;
  const double b = g.dAxisB;
  const double cs = std::cos(theta);
  const double n2 = (a * sn) * (a * sn) + (b * cs) * (b * cs);
  const double n = std::sqrt(n2);
  // clang-format off
  return -e * (a * sn * ((-p) / 2.0 * b / a + 0.5 * p * p * zeta / rm) -
               b * cs * (p / 2.0) * (a * a - b * b) * sn * cs / n2) /
         n;
  // clang-format on
}

double AlZylFaceKernel(const AlZylGeometry& g, bool bShaped, int nComponent, AlZylFace face,
                       AlZylLimit limit, double r, double phi, double z, double phiSrc) {
  const double psi = phi - phiSrc;
  const double dD = face == AlZylFace::kTop ? z - 0.5 * g.dHeight : z + 0.5 * g.dHeight;
  const bool plus = (face == AlZylFace::kTop) == (limit == AlZylLimit::kOuter);
  const double f = FaceFunction(nComponent, LimitRadius(g, limit), dD, r, psi);
  return (plus ? f : -f) * AlZylFaceCharge(g, bShaped, phiSrc);
}

double AlZylVolumeKernel(const AlZylGeometry& g, bool bShaped, AlZylVolumeTerm term,
                         AlZylLimit limit, double r, double phi, double z, double zSrc,
                         double phiSrc) {
  const double psi = phi - phiSrc;
  const double c = std::cos(psi);
  const double s = std::sin(psi);
  const double dD = z - zSrc;
  const double rho = LimitRadius(g, limit);
  const double delta = r * s * r * s + dD * dD;  // r^2 (1 - c^2) + dD^2 without its cancellation
  const double R = std::sqrt(RingDistance2(r, rho, psi) + dD * dD);
  const double gu = (r * rho * c - r * r - dD * dD) / (delta * R);
  const double g1 = (rho - r * c) / (delta * R);
  double value = 0.0;
  bool outerPlus = true;
  switch (term) {
    case AlZylVolumeTerm::kPhi: value = s * gu; break;
    // clang-format off
    case AlZylVolumeTerm::kRadialCos: value = c * gu; outerPlus = false; break;
    // clang-format on
    case AlZylVolumeTerm::kRadialRadius: value = r * g1; break;
    case AlZylVolumeTerm::kZ: value = dD * g1; break;
  }
  const bool plus = (limit == AlZylLimit::kOuter) == outerPlus;
  return (plus ? value : -value) * AlZylVolumeWeight(g, bShaped, zSrc, phiSrc);
}

namespace {

// Integrals over the source radius Ri .. Ro of a radial line of charge at the angle difference
// psi (c = cos psi, s = sin psi) and the axial distance D from the field point at radius r. With
// u = r' - r c and Delta = D^2 + r^2 s^2 (R^2 = u^2 + Delta):
//   j1 = [u / (Delta R)] = integral of 1/R^3,  jt = [-1/R] = integral of u/R^3,
//   t2 = [ln(u + R) - u/R] = integral of u^2/R^3,
// each written so that it keeps its precision where Delta is small beside the ring.
struct RadialIntegrals {
  double j1, jt, t2;
};

RadialIntegrals RadialLine(double uIn, double uOut, double delta) {
  const double rIn = std::sqrt(uIn * uIn + delta), rOut = std::sqrt(uOut * uOut + delta);
  RadialIntegrals v;
  double uOverR;  // [u / R]
  if (uIn * uOut > 0.0) {
    v.j1 = (uOut * uOut - uIn * uIn) / ((uOut * rIn + uIn * rOut) * rOut * rIn);
    uOverR = delta * v.j1;
  } else {
    uOverR = uOut / rOut - uIn / rIn;
    v.j1 = uOverR / delta;
  }
  v.jt = 1.0 / rIn - 1.0 / rOut;
  // u + R, or Delta / (R - u) where u + R would cancel.
  auto sum = [delta](double u, double R) { return u >= 0.0 ? u + R : delta / (R - u); };
  v.t2 = std::log(sum(uOut, rOut) / sum(uIn, rIn)) - uOverR;
  return v;
}

// RadialLine at the sixteen axial offsets whose Delta are delta[k] (the same uIn, uOut), the
// logarithm of t2 still to take: j1[k], jt[k], the quotient ratio[k] whose logarithm less
// uOverR[k] is t2. A plain loop, which the compiler turns into vector instructions (built once
// more for processors with wider ones, chosen when the program starts): both forms of each
// quantity taken and one chosen (a division under a condition would keep the loop scalar).
VECTOR_CLONES
void RadialLines16(double uIn, double uOut, const double* __restrict delta, double* __restrict j1,
                   double* __restrict jt, double* __restrict ratio, double* __restrict uOverR) {
  const bool sameSide = uIn * uOut > 0.0, outUp = uOut >= 0.0, inUp = uIn >= 0.0;
  for (int k = 0; k < 16; ++k) {
    const double qIn = uIn * uIn + delta[k], qOut = uOut * uOut + delta[k];
    const double iIn = NewtonInverseSqrt(qIn), iOut = NewtonInverseSqrt(qOut);
    const double rIn = qIn * iIn, rOut = qOut * iOut;
    const double beside = (uOut * uOut - uIn * uIn) * iIn * iOut / (uOut * rIn + uIn * rOut);
    const double across = uOut * iOut - uIn * iIn;
    j1[k] = sameSide ? beside : across / delta[k];
    uOverR[k] = sameSide ? delta[k] * beside : across;
    jt[k] = iIn - iOut;
    const double sumOut = delta[k] / (rOut - uOut), sumIn = delta[k] / (rIn - uIn);
    ratio[k] = (outUp ? uOut + rOut : sumOut) / (inUp ? uIn + rIn : sumIn);
  }
}

// The field of a line of charge along the radius at the angle difference whose cosine c and
// sine s it makes with the field point at radius r, from its radial integrals j and the axial
// distance D, its three components times f added to v[0..2]: the factors that depend on the
// angle alone formed once.
struct RadialLineField {
  double c, s, rc, rcs, surface0, surface1, surface2, surface3, weighted0;
  // clang-format off
  RadialLineField(double r, double c, double s)
      : c(c), s(s), rc(r * c), rcs(r * c * s), surface0(r * (1.0 - 2.0 * c * c)),
        surface1(r * c * s * r * s), surface2(2.0 * r * c * s), surface3(r * c * s * r * c),
        weighted0(r * s * s) {}
  // A charge of unit density per area (a face charge, or the part of the volume charge without
  // clang-format on
  // 1/r'): integral of r' (x - x')/|x - x'|^3.
  void Surface(const RadialIntegrals& j, double D, double f, double* v) const {
    v[0] += f * (surface0 * j.jt + surface1 * j.j1 - c * j.t2);
    v[1] += f * (s * j.t2 + surface2 * j.jt + surface3 * j.j1);
    v[2] += f * D * (j.jt + rc * j.j1);
  }
  // A charge whose product with r' is one: integral of (x - x')/|x - x'|^3.
  void Weighted(const RadialIntegrals& j, double D, double f, double* v) const {
    v[0] += f * (weighted0 * j.j1 - c * j.jt);
    v[1] += f * (s * j.jt + rcs * j.j1);
    v[2] += f * D * j.j1;
  }
};

}  // namespace

double AlZylField(const AlZylGeometry& g, double dRemanence, double dAccuracy, int nComponent,
                  double r, double phi, double z) {
  double b[3];
  AlZylField3(g, dRemanence, dAccuracy, r, phi, z, b);
  return b[std::clamp(nComponent, 0, 2)];
}

void AlZylField3(const AlZylGeometry& g, double dRemanence, double dAccuracy, double r, double phi,
                 double z, double b[3]) {
  const double pi = std::numbers::pi;
  const double Ri = g.dInnerRadius, Ro = g.dOuterRadius, h2 = 0.5 * g.dHeight;
  const int p = g.nPoles;
  b[0] = b[1] = b[2] = 0.0;
  if (p < 1 || !(Ri < Ro) || !(h2 > 0.0)) return;
  const double scale = dRemanence / (4.0 * pi);
  const double k = 0.5 * p, A = g.dAxisA, B = g.dAxisB, rm = MidRadius(g);
  const double bottomWeight = DepthWeight(g, -h2);
  const double dzOut = std::max(0.0, std::fabs(z) - h2);
  // The depth weight falls within about w = 2 Rm / p below the top face; where that is short
  // beside the height, panels of w and 4 w lie below the face.
  const double depth = 2.0 * rm / p;
  const double depthBreaks[2] = {h2 - depth, h2 - 4.0 * depth};
  const int nDepthBreaks = depth < g.dHeight / 8 ? 2 : 0;
  const double depthRate = p / MidRadius(g);

  // The field is the integral over t = phi' - phi of q(t) Gq(t) + turning(t) Gt(t): the
  // magnetisation's factors, q = M_z / (Br E) on the faces and in the axial part of the volume
  // charge, turning = -dM_phi/dphi' / (Br E) in its circumferential part, times the geometric
  // parts, each integrated over the radius in closed form and the volume parts over the height.
  // Over the turn |q| integrates to at most 2 pi and |turning| to 2 p (M_phi runs p times from
  // 1 to -1 or back): the geometric parts are scaled by these, so that an error of one of them
  // adds at most itself to the field.
  const double qNorm = 2.0 * pi, turningNorm = 2.0 * p;
  // Of the accuracy, each component's error takes at most 0.5 in the products' integral, 0.3 in
  // the series of the spans (0.15 for each factor) and 0.2 in the inner integrals.
  const double innerTolerance = 0.1 * dAccuracy, spanTolerance = 0.15 * dAccuracy;
  using Parts = std::array<double, 6>;  // Gq (3 components), then Gt
  auto geometric = [&](double t) {
    const double c = std::cos(t), s = -std::sin(t);
    // r' - r c at both limits, with 1 - c = 2 sin^2(t/2) so that it keeps its digits beside a
    // wall.
    const double sHalf = std::sin(0.5 * t), lift = 2.0 * r * sHalf * sHalf;
    const double uIn = (Ri - r) + lift, uOut = (Ro - r) + lift, rs2 = r * r * s * s;
    const RadialLineField line(r, c, s);
    // Volume: -div M = E (turning / r' - q dE/dz' / E), the first part through the weighted
    // line, the second through the surface line.
    // A panel at a time: the radial integrals of its nodes side by side (RadialLines16, the
    // logarithms by vecmath::Log).
    struct Volume {
      const RadialLineField& line;
      double uIn, uOut, rs2, z, h2, depthRate, surfaceFactor, weightedFactor;
      Parts At(double zs, const RadialIntegrals& j) const {
        const double zeta = h2 - zs, D = z - zs;
        const double a = depthRate * zeta, weight = std::exp(-0.25 * a * a);
        Parts v{};
        line.Surface(j, D, surfaceFactor * zeta * weight, v.data());
        line.Weighted(j, D, weightedFactor * weight, v.data() + 3);
        return v;
      }
      Parts operator()(double zs) const {
        return At(zs, RadialLine(uIn, uOut, (z - zs) * (z - zs) + rs2));
      }
      void Panel(double centre, double half, Parts (&v)[15]) const {
        double zs[16], delta[16], j1[16], jt[16], t2[16], uOverR[16];
        for (int k = 0; k < 15; ++k) {
          zs[k] = gauss_kronrod::Node(centre, half, k);
          delta[k] = (z - zs[k]) * (z - zs[k]) + rs2;
        }
        zs[15] = zs[7], delta[15] = delta[7];
        RadialLines16(uIn, uOut, delta, j1, jt, t2, uOverR);
        vecmath::Log(t2, t2, 16);
        for (int k = 0; k < 15; ++k)
          v[k] = At(zs[k], RadialIntegrals{j1[k], jt[k], t2[k] - uOverR[k]});
      }
    };
    // clang-format off
    const Volume volume{line, uIn, uOut, rs2, z, h2, depthRate,
                        -0.5 * p * p / (rm * rm) * qNorm * scale, turningNorm * scale};
    // clang-format on
    const double centre = std::clamp(r * c, Ri, Ro);
    const double width = std::sqrt(RingDistance2Half(r, centre, sHalf) + dzOut * dzOut);
    double breaks[64];
    const int nb = GradedBreaks(-h2, h2, z, width, 0.0, depthBreaks, nDepthBreaks, breaks, 64);
    Parts v = AdaptiveGaussKronrodN<6>(breaks, nb, innerTolerance, volume);
    // Faces: M_z on the top face, -M_z on the bottom face.
    line.Surface(RadialLine(uIn, uOut, (z - h2) * (z - h2) + rs2), z - h2, qNorm * scale, v.data());
    line.Surface(RadialLine(uIn, uOut, (z + h2) * (z + h2) + rs2), z + h2,
                 -bottomWeight * qNorm * scale, v.data());
    return v;
  };
  // The geometric parts over the half turn, graded towards the field point's angle; the
  // products cut where a shape A != B turns the magnetisation, within about B / (A k) rad of
  // each pole boundary. A factor's integral over a span: |q| <= 1, and turning is the
  // derivative of -M_phi / (Br E) = -B cos / N (PoleTurns).
  const double angularWidth = RingAngularPeakWidth(r, z, Ri, Ro, h2);
  const PoleTurns turns(phi, p, A, B);
  auto weight = [&](double lo, double hi, int c) {
    return c < 3 ? (hi - lo) / qNorm : turns.Turning(hi - lo) / turningNorm;
  };
  auto factors = [&](double t) {
    const double theta = k * (phi + t);
    const double sn = std::sin(theta), cs = std::cos(theta);
    const double n2 = A * A * sn * sn + B * B * cs * cs, nn = std::sqrt(n2);
    const double q = A * sn / nn;                           // M_z / (Br E)
    const double turning = k * B * A * A * sn / (n2 * nn);  // -d(M_phi)/d(phi') / (Br E)
    return std::array<double, 2>{q / qNorm, turning / turningNorm};
  };
  const Vec3 field =
      IntegrateFactoredTurn(angularWidth, spanTolerance, 0.5 * dAccuracy, 4.0 * pi / p,
                            turns.boundaries, turns.n, geometric, weight, factors);
  for (int c = 0; c < 3; ++c) b[c] = field[c];
}
