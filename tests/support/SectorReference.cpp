#include "support/SectorReference.h"

#include <algorithm>
#include <iterator>

namespace sector_reference {

void AddGradedNodes(double from, double to, int nLevels, std::vector<Node>& nodes) {
  const double side = to - from;
  if (side == 0) return;
  double inner = from;
  for (int k = nLevels; k >= 0; --k) {
    const double outer = k == 0 ? to : from + side * std::ldexp(1.0, -k);
    const double c = 0.5 * (inner + outer), h = 0.5 * std::fabs(outer - inner);
    for (int i = 0; i < 5; ++i)
      for (double x : {c - h * kGaussNode[i], c + h * kGaussNode[i]})
        nodes.push_back({x, kGaussWeight[i] * h});
    inner = outer;
  }
}

std::vector<Node> FineNodes(double a, double b, const std::vector<double>& peaks, int nLevels,
                            bool bEnds) {
  std::vector<Node> nodes;
  if (!(b > a)) return nodes;
  std::vector<double> cuts{a, b};
  for (double c : peaks) cuts.push_back(std::clamp(c, a, b));
  std::sort(cuts.begin(), cuts.end());
  cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
  // Whether a cut is graded towards: every one, or the peaks (both ends when none is given).
  const auto graded = [&](double x) {
    if (bEnds || peaks.empty()) return true;
    for (double c : peaks)
      if (std::clamp(c, a, b) == x) return true;
    return false;
  };
  for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
    const double lo = cuts[i], hi = cuts[i + 1], mid = 0.5 * (lo + hi);
    if (graded(lo) && graded(hi)) {
      AddGradedNodes(lo, mid, nLevels, nodes);
      AddGradedNodes(hi, mid, nLevels, nodes);
    } else {
      AddGradedNodes(graded(lo) ? lo : hi, graded(lo) ? hi : lo, nLevels, nodes);
    }
  }
  return nodes;
}

double NearestImage(double a0, double a1, double phi) {
  return phi + 2 * kPi * std::round((0.5 * (a0 + a1) - phi) / (2 * kPi));
}

double EndDifference(double a, double b, double rho2) {
  if (b <= 0) return EndDifference(-b, -a, rho2);
  const double Da = std::sqrt(rho2 + a * a), Db = std::sqrt(rho2 + b * b);
  if (a >= 0) return (b - a) * (b + a) / (Da * Db * (b * Da + a * Db));
  return (b / Db - a / Da) / rho2;
}

double InverseDifference(double a, double b, double rho2) {
  const double Da = std::sqrt(rho2 + a * a), Db = std::sqrt(rho2 + b * b);
  return (b - a) * (b + a) / (Da * Db * (Da + Db));
}

double AsinhDifference(double a, double b, double rho2) {
  const double Da = std::sqrt(rho2 + a * a), Db = std::sqrt(rho2 + b * b);
  if (a >= 0) return std::log((b + Db) / (a + Da));
  if (b <= 0) return std::log((Da - a) / (Db - b));
  return std::log((b + Db) * (Da - a) / rho2);
}

double OneMinusCos(double d) {
  const double s = std::sin(0.5 * d);
  return 2 * s * s;
}

Field3 VerticalLine(double R, const Turn& delta, double z0, double z1, double r, double z) {
  const double omc = delta.omc;
  const double qr = (r - R) + R * omc, qphi = R * delta.sine;
  const double rho2 = (r - R) * (r - R) + 2 * r * R * omc;
  const double a = z - z1, b = z - z0;
  // On the line itself (a node that rounds onto the field point) its in-plane field is 0 by
  // symmetry.
  const double e = rho2 > 0 ? EndDifference(a, b, rho2) : 0.0;
  return {{qr * e, qphi * e, InverseDifference(a, b, rho2)}};
}

Field3 RadialStrip(double r0, double r1, const Turn& delta, double zf, double r, double z,
                   double perArea, double perLength) {
  const double c = std::cos(delta.delta), s = delta.sine;
  const double a = r * c;  // the point's projection on the strip's line
  const double dz = z - zf, perp = r * s;
  const double rho2 = perp * perp + dz * dz;
  const double omc = delta.omc;
  const double t0 = (r0 - r) + r * omc, t1 = (r1 - r) + r * omc;
  const double J0 = EndDifference(t0, t1, rho2), J1 = InverseDifference(t0, t1, rho2);
  // The integrals of the charge per length (perArea r' + perLength, r' = a + t) over
  // (P - X)/|P - X|^3 across the strip's line and along it.
  double across = J1 + a * J0, along = 0;
  if (perArea != 1 || perLength != 0) across = perArea * across + perLength * J0;
  if (perArea != 0) along = perArea * (AsinhDifference(t0, t1, rho2) - rho2 * J0 + a * J1);
  along += perLength * J1;
  // P - X = perp e_perp + dz e_z - t u with u = (cos delta, -sin delta) along the strip and
  // e_perp = (sin delta, cos delta) across it.
  return {{perp * s * across - c * along, perp * c * across + s * along, dz * across}};
}

namespace {

// The charges' field sums of a sector's walls and faces into sum (without 1 / (4 pi)).
void AddWallsAndFaces(const Sector& s, double r, double phi, double z, Field3& sum) {
  for (double R : {s.r0, s.r1}) {
    if (R <= 0) continue;
    const double sign = R == s.r1 ? 1.0 : -1.0;
    sum += FineAngles(s.a0, s.a1, phi, [&](double a) {
      const double sigma = sign * (s.mx * std::cos(a) + s.my * std::sin(a)) * R;
      return sigma * VerticalLine(R, phi - a, s.z0, s.z1, r, z);
    });
  }
  if (s.mz != 0) {
    for (double zf : {s.z0, s.z1}) {
      const double sigma = zf == s.z1 ? s.mz : -s.mz;
      sum += FineAngles(s.a0, s.a1, phi, [&](double a) {
        return sigma * RadialStrip(s.r0, s.r1, phi - a, zf, r, z);
      });
    }
  }
}

// Whether the sector has side planes: it spans less than a whole turn.
bool HasSidePlanes(const Sector& s) { return s.a1 - s.a0 < 2 * kPi - 1e-12; }

// The charge per area on the sector's side plane at the angle ab (its start or end): M.n with n
// the outward normal, along +e_phi at the end angle, along -e_phi at the start.
double SideCharge(const Sector& s, double ab) {
  const double sign = ab == s.a1 ? 1.0 : -1.0;
  return sign * (-s.mx * std::sin(ab) + s.my * std::cos(ab));
}

}  // namespace

Field3 SectorField(const Sector& s, double r, double phi, double z) {
  Field3 sum;
  AddWallsAndFaces(s, r, phi, z, sum);
  if (HasSidePlanes(s)) {
    for (double ab : {s.a0, s.a1}) {
      const double sigma = SideCharge(s, ab);
      if (sigma == 0) continue;
      const Turn delta(phi - ab);
      sum += Fine(s.r0, s.r1, {r * std::cos(delta.delta)},
                  [&](double rs) { return sigma * VerticalLine(rs, delta, s.z0, s.z1, r, z); });
    }
  }
  return (1 / (4 * kPi)) * sum;
}

Field3 BodyField(const std::vector<Sector>& body, double r, double phi, double z) {
  Field3 sum;
  for (const Sector& s : body) sum += SectorField(s, r, phi, z);
  return sum;
}

Field3 BodyFieldBeside(const std::vector<Sector>& body, double plane, int side, double r,
                       double phi, double z) {
  Field3 sum;
  for (const Sector& s : body) {
    Field3 wallsAndFaces;
    AddWallsAndFaces(s, r, phi, z, wallsAndFaces);
    sum += (1 / (4 * kPi)) * wallsAndFaces;
    if (!HasSidePlanes(s)) continue;
    const SectorBounds b = {s.r0, s.r1, s.a0, s.a1, s.z0, s.z1};
    for (double ab : {s.a0, s.a1}) {
      const double sigma = SideCharge(s, ab);
      if (sigma == 0) continue;
      if (!(std::fabs(std::remainder(ab - plane, 2 * kPi)) < 1e-12)) {
        sum += SidePlaneField(ab, sigma, b, r, phi, z, r * std::sin(phi - ab));
        continue;
      }
      const Field3 larger = SidePlaneField(ab, sigma, b, r, phi, z, 1e-300);
      const Field3 smaller = SidePlaneField(ab, sigma, b, r, phi, z, -1e-300);
      sum += side > 0 ? larger : side < 0 ? smaller : 0.5 * (larger + smaller);
    }
  }
  return sum;
}

double AngleFromStart(const Sector& s, double phi) {
  return s.a0 + std::fmod(std::fmod(phi - s.a0, 2 * kPi) + 2 * kPi, 2 * kPi);
}

bool OverFace(const Sector& s, double r, double phi) {
  return r >= s.r0 && r <= s.r1 && AngleFromStart(s, phi) <= s.a1;
}

Field3 PlaneMeanField(const std::vector<Sector>& body, double r, double phi, double zPlane) {
  Field3 sum;
  for (const Sector& s : body) {
    const bool bTop = s.z1 == zPlane, bBottom = s.z0 == zPlane;
    if (!(bTop || bBottom) || !OverFace(s, r, phi)) {
      sum += SectorField(s, r, phi, zPlane);
      continue;
    }
    // The walls and the side planes (none carry charge in an axially magnetised sector) and
    // the face out of the plane, then the face in it.
    Sector rest = s;
    rest.mz = 0;
    sum += SectorField(rest, r, phi, zPlane);
    const double zOther = bTop ? s.z0 : s.z1, sigma = bTop ? s.mz : -s.mz;
    const auto strip = [&](double zf, double delta) {
      return RadialStrip(s.r0, s.r1, delta, zf, r, zPlane);
    };
    sum += (1 / (4 * kPi)) *
           FineAngles(s.a0, s.a1, phi, [&](double a) { return -sigma * strip(zOther, phi - a); });
    const double at = AngleFromStart(s, phi);
    const double u = std::min(at - s.a0, s.a1 - at);
    Field3 face = Fine(0, u, {0}, [&](double v) { return strip(zPlane, v) + strip(zPlane, -v); });
    face += Fine(s.a0, at - u, {}, [&](double a) { return strip(zPlane, at - a); });
    face += Fine(at + u, s.a1, {}, [&](double a) { return strip(zPlane, at - a); });
    sum += (sigma / (4 * kPi)) * face;
  }
  return sum;
}

Field3 PlanarRingField(double Ri, double Ro, double a0, double a1, double z0, double z1,
                       const std::function<double(double)>& sigmaOuter,
                       const std::function<double(double)>& sigmaInner,
                       const std::function<double(double, double)>& rho, double r, double phi,
                       double z) {
  Field3 sum;
  for (double R : {Ri, Ro}) {
    if (R <= 0) continue;
    const auto& sigma = R == Ro ? sigmaOuter : sigmaInner;
    sum += FineAngles(a0, a1, phi, [&](double a) {
      return (sigma(a) * R) * VerticalLine(R, phi - a, z0, z1, r, z);
    });
  }
  const double near = phi + 2 * kPi * std::round((0.5 * (a0 + a1) - phi) / (2 * kPi));
  const std::vector<Node> angles = FineNodes(a0, a1, {near - 2 * kPi, near, near + 2 * kPi}, 20);
  const std::vector<Node> radii = FineNodes(Ri, Ro, {r}, 20);
  for (const Node& a : angles) {
    const Turn delta(phi - a.x);
    for (const Node& rs : radii)
      sum += (a.w * rs.w * rho(rs.x, a.x) * rs.x) * VerticalLine(rs.x, delta, z0, z1, r, z);
  }
  return (1 / (4 * kPi)) * sum;
}

// ---- charges of a magnetisation that varies over a ring sector ---------------------------------

namespace {

// The levels of the volumes' graded panels: over the angles, and inside them over the radii or
// heights (where only the few angles nearer to the point than 2^-24 of its extent miss a part
// of their peak, and their share of the angles is as small).
constexpr int kVolumeLevels = 30, kVolumeInnerLevels = 24;

// The levels of graded panels that resolve a peak `width` wide on an interval `length` long,
// with some to spare, at most nMost (for a volume 30: where the peak is narrower, the volume's
// field is a logarithm over the panels left out, below 1e-8 of it).
int LevelsFor(double length, double width, int nMost = kVolumeLevels) {
  if (!(width > 0)) return nMost;
  return std::clamp(static_cast<int>(std::ceil(std::log2(length / width))) + 4, 1, nMost);
}

// The levels that resolve the peak of a surface's field `gap` from the point over the angles of
// a sector, seen from the radius r.
int AngleLevelsFor(const SectorBounds& s, double gap, double r) {
  return LevelsFor(s.a1 - s.a0, gap / std::max(r, 1e-300), 45);
}

// The distance of x from [lo, hi] (0 inside).
double Outside(double x, double lo, double hi) { return std::max({lo - x, x - hi, 0.0}); }

// The integral of f(r', phi', phi - phi') over the sector's angles, graded towards the point's
// angle down to 2^-nAngleLevels of them, and radii, graded towards the point's projection on
// each radial line as finely as the point is near that line (offPlane: its distance from the
// lines' plane or height range), down to 2^-nRadiusLevels of them at most.
template <class F>
Field3 OverAnglesAndRadii(const SectorBounds& s, double r, double phi, double offPlane,
                          int nAngleLevels, int nRadiusLevels, F&& f) {
  return FineAngles(
      s.a0, s.a1, phi,
      [&](double a) {
        const Turn delta(phi - a);
        const double along = r * std::cos(delta.delta);
        const double width = std::hypot(r * delta.sine, Outside(along, s.r0, s.r1), offPlane);
        return Fine(
            s.r0, s.r1, {along}, [&](double rs) { return f(rs, a, delta); },
            LevelsFor(s.r1 - s.r0, width, nRadiusLevels), false);
      },
      nAngleLevels, false);
}

}  // namespace

Field3 WallChargeField(double R, const SectorBounds& s, const std::function<double(double)>& sigma,
                       double r, double phi, double z) {
  return (1 / (4 * kPi)) *
         FineAngles(
             s.a0, s.a1, phi,
             [&](double a) { return sigma(a) * R * VerticalLine(R, phi - a, s.z0, s.z1, r, z); },
             45, false);
}

Field3 VolumeChargeField(const SectorBounds& s, const std::function<double(double, double)>& rho,
                         double r, double phi, double z) {
  return (1 / (4 * kPi)) *
         OverAnglesAndRadii(s, r, phi, Outside(z, s.z0, s.z1), kVolumeLevels, kVolumeInnerLevels,
                            [&](double rs, double a, const Turn& delta) {
                              return (rho(rs, a) * rs) * VerticalLine(rs, delta, s.z0, s.z1, r, z);
                            });
}

Field3 StripChargeField(const SectorBounds& s,
                        const std::function<double(double, double)>& perLength,
                        const std::function<double(double, double)>& perArea, double r, double phi,
                        double z) {
  return (1 / (4 * kPi)) * FineAngles(
                               s.a0, s.a1, phi,
                               [&](double a) {
                                 const Turn delta(phi - a);
                                 const double along = r * std::cos(delta.delta);
                                 const double width =
                                     std::hypot(r * delta.sine, Outside(along, s.r0, s.r1));
                                 return Fine(
                                     s.z0, s.z1, {z},
                                     [&](double zs) {
                                       return RadialStrip(s.r0, s.r1, delta, zs, r, z,
                                                          perArea(a, zs), perLength(a, zs));
                                     },
                                     LevelsFor(s.z1 - s.z0, width, kVolumeInnerLevels), false);
                               },
                               kVolumeLevels, false);
}

Field3 PlaneChargeField(double ab, double sigma, const SectorBounds& s, double r, double phi,
                        double z) {
  const Turn delta(phi - ab);
  return (sigma / (4 * kPi)) *
         Fine(
             s.r0, s.r1, {r * std::cos(delta.delta)},
             [&](double rs) { return VerticalLine(rs, delta, s.z0, s.z1, r, z); }, 45, false);
}

bool WithinAngles(const SectorBounds& b, double phi) {
  return std::fmod(std::fmod(phi - b.a0, 2 * kPi) + 2 * kPi, 2 * kPi) < b.a1 - b.a0;
}

Field3 RadialPolesField(const std::vector<SectorBounds>& poles, const std::vector<double>& signs,
                        double Br, double r, double phi, double z, int side) {
  Field3 f;
  for (std::size_t k = 0; k < poles.size(); ++k) {
    const SectorBounds& b = poles[k];
    const double s = signs[k];
    f += WallChargeField(
             b.r1, b, [&](double) { return s * Br; }, r, phi, z) +
         WallChargeField(
             b.r0, b, [&](double) { return -s * Br; }, r, phi, z) +
         VolumeChargeField(
             b, [&](double rs, double) { return -s * Br / rs; }, r, phi, z);
  }
  if (poles.empty()) return f;
  const SectorBounds& ring = poles.front();
  if (!(r > ring.r0 && r < ring.r1 && z > ring.z0 && z < ring.z1)) return f;
  for (double to : {-1.0, 1.0})
    for (std::size_t k = 0; k < poles.size(); ++k)
      if (WithinAngles(poles[k], phi + (side == 0 ? to : side) * 1e-12))
        f += Field3{{0.5 * signs[k] * Br, 0, 0}};
  return f;
}

Field3 LateralRingField(double Ri, double Ro, double h, int p, double Br, double r, double phi,
                        double z) {
  const double k = p / 2.0;
  const auto f = [&](double rs) {
    const double u = p * (Ro - rs) / Ro;
    return std::exp(-u * u / 16);
  };
  const auto df = [&](double rs) { return f(rs) * p * p * (Ro - rs) / (8 * Ro * Ro); };
  const SectorBounds b{Ri, Ro, 0, 2 * kPi, -h / 2, h / 2};
  return WallChargeField(
             Ro, b, [&](double a) { return Br * std::sin(k * a); }, r, phi, z) +
         WallChargeField(
             Ri, b, [&](double a) { return -Br * f(Ri) * std::sin(k * a); }, r, phi, z) +
         VolumeChargeField(
             b,
             [&](double rs, double a) {
               return -Br * std::sin(k * a) * ((1 - k) * f(rs) / rs + df(rs));
             },
             r, phi, z);
}

Field3 AxialLateralRingField(double Ri, double Ro, double h, int p, double Br, double r, double phi,
                             double z) {
  const double Rm = 0.5 * (Ri + Ro), h2 = h / 2;
  const auto E = [&](double zs) {
    const double u = p * (h2 - zs) / Rm;
    return std::exp(-u * u / 4);
  };
  const auto dE = [&](double zs) { return E(zs) * p * p * (h2 - zs) / (2 * Rm * Rm); };
  const auto t = [&](double a) { return p * a / 2; };
  const SectorBounds b{Ri, Ro, 0, 2 * kPi, -h2, h2};
  return FaceChargeField(
             h2, b, [&](double a) { return Br * E(h2) * std::sin(t(a)); }, r, phi, z) +
         FaceChargeField(
             -h2, b, [&](double a) { return -Br * E(-h2) * std::sin(t(a)); }, r, phi, z) +
         StripChargeField(
             b, [&](double a, double zs) { return Br * std::sin(t(a)) * p * E(zs) / 2; },
             [&](double a, double zs) { return -Br * std::sin(t(a)) * dE(zs); }, r, phi, z);
}

Field3 PointCharge(double R, const Turn& delta, double zs, double r, double z) {
  const double omc = delta.omc;
  const double qr = (r - R) + R * omc, qphi = R * delta.sine, qz = z - zs;
  const double d2 = (r - R) * (r - R) + 2 * r * R * omc + qz * qz;
  if (!(d2 > 0)) return {};  // a node that rounds onto the point
  const double inverse3 = 1 / (d2 * std::sqrt(d2));
  return {{qr * inverse3, qphi * inverse3, qz * inverse3}};
}

Field3 WallSurfaceField(double R, const SectorBounds& s,
                        const std::function<double(double, double)>& sigma, double r, double phi,
                        double z) {
  const double zOut = Outside(z, s.z0, s.z1);
  const double gap = std::hypot(r - R, zOut);
  return (1 / (4 * kPi)) *
         FineAngles(
             s.a0, s.a1, phi,
             [&](double a) {
               const Turn delta(phi - a);
               const double width =
                   std::hypot(r - R, 2 * std::sqrt(r * R) * std::sin(0.5 * delta.delta), zOut);
               return Fine(
                   s.z0, s.z1, {z},
                   [&](double zs) { return (sigma(a, zs) * R) * PointCharge(R, delta, zs, r, z); },
                   LevelsFor(s.z1 - s.z0, width, 45), false);
             },
             AngleLevelsFor(s, gap, r), false);
}

Field3 FaceSurfaceField(double zf, const SectorBounds& s,
                        const std::function<double(double, double)>& sigma, double r, double phi,
                        double z) {
  const double gap = std::hypot(Outside(r, s.r0, s.r1), z - zf);
  return (1 / (4 * kPi)) * OverAnglesAndRadii(s, r, phi, z - zf, AngleLevelsFor(s, gap, r), 45,
                                              [&](double rs, double a, const Turn& delta) {
                                                return (sigma(rs, a) * rs) *
                                                       PointCharge(rs, delta, zf, r, z);
                                              });
}

Field3 FaceChargeField(double zf, const SectorBounds& s, const std::function<double(double)>& sigma,
                       double r, double phi, double z) {
  return (1 / (4 * kPi)) *
         FineAngles(
             s.a0, s.a1, phi,
             [&](double a) { return sigma(a) * RadialStrip(s.r0, s.r1, phi - a, zf, r, z); }, 45,
             false);
}

void AddRecessedCylinder(std::vector<Sector>& body, double R, double H, const double (&recessR)[4],
                         const double (&recessH)[4], double a0, double a1, double mx, double my,
                         double mz) {
  const double h2 = H / 2;
  body.push_back({0, R, a0, a1, -h2, h2, mx, my, mz});
  const Sector recesses[4] = {{0, recessR[0], a0, a1, h2 - recessH[0], h2, -mx, -my, -mz},
                              {R - recessR[1], R, a0, a1, h2 - recessH[1], h2, -mx, -my, -mz},
                              {0, recessR[2], a0, a1, -h2, -h2 + recessH[2], -mx, -my, -mz},
                              {R - recessR[3], R, a0, a1, -h2, -h2 + recessH[3], -mx, -my, -mz}};
  body.insert(body.end(), std::begin(recesses), std::end(recesses));
}

Field3 LineAlongY(double qx, double qz, double y0, double y1, double py) {
  const double rho2 = qx * qx + qz * qz, a = py - y1, b = py - y0;
  const double e = EndDifference(a, b, rho2);
  return {{qx * e, InverseDifference(a, b, rho2), qz * e}};
}

Field3 BowReference(const Bow& b, double x, double y, double z) {
  const double hx = b.Lx / 2, hy = b.Ly / 2, hz = b.Lz / 2;
  std::vector<double> xCuts{x};
  for (int k = 1; k < b.p; ++k) xCuts.push_back(-hx + k * b.Lx / b.p);
  Field3 sum;
  for (double side : {-1.0, 1.0}) {
    sum += Fine(-hz, hz, {z}, [&](double zs) {
      return side * b.Mx(side * hx, zs) * LineAlongY(x - side * hx, z - zs, -hy, hy, y);
    });
    sum += Fine(-hx, hx, xCuts, [&](double xs) {
      return side * b.Mz(xs, side * hz) * LineAlongY(x - xs, z - side * hz, -hy, hy, y);
    });
  }
  // The volume: its charge is bounded, so panels down to 2^-20 of a piece suffice along z
  // (graded towards the point alone: the charge varies slowly with z) and along x down to a
  // 2^-20 part of the block's height (a thin block's lines pass as near as it is high).
  const double zc = std::clamp(z, -hz, hz);
  std::vector<Node> zNodes;
  AddGradedNodes(zc, -hz, 20, zNodes);
  AddGradedNodes(zc, hz, 20, zNodes);
  std::vector<double> depth, slope;  // E(z') and dE/dz' at the nodes
  for (const Node& n : zNodes) depth.push_back(b.E(n.x)), slope.push_back(b.DE(n.x));
  const int xLevels = std::clamp(static_cast<int>(std::ceil(std::log2(b.Lx / b.Lz))) + 20, 20, 45);
  sum += Sum(FineNodes(-hx, hx, xCuts, xLevels), [&](double xs) {
    double across, along;  // -div M = -(E(z') across + dE/dz' along)
    b.DivParts(xs, across, along);
    Field3 column;
    for (std::size_t j = 0; j < zNodes.size(); ++j)
      column += (-zNodes[j].w * (depth[j] * across + slope[j] * along)) *
                LineAlongY(x - xs, z - zNodes[j].x, -hy, hy, y);
    return column;
  });
  return (1 / (4 * kPi)) * sum;
}

namespace {

// ln((a0 + R0) / (a1 + R1)) for Ri = sqrt(ai^2 + rest2), a0 >= a1: the primitive ln(a + R) of
// a side's charge along it taken between its ends, without the cancellation of a + R where
// a < 0 (a + R = rest2 / (R - a)), so that on the side's line (rest2 = 0) beyond its ends it
// keeps its finite value, and on the side itself is infinite.
double LogBetween(double a0, double a1, double rest2) {
  const double R0 = std::sqrt(a0 * a0 + rest2), R1 = std::sqrt(a1 * a1 + rest2);
  if (a1 >= 0.0) return std::log((a0 + R0) / (a1 + R1));
  if (a0 <= 0.0) return std::log((R1 - a1) / (R0 - a0));
  return std::log((a0 + R0) * (R1 - a1) / rest2);
}

// Coulomb's integral of (P - Q) / |P - Q|^3 over the rectangle [a1, a2] x [b1, b2] in the plane
// w = 0 of the point's offsets (u from the first axis, v from the second, w off the plane). In
// the plane (w = 0) the limit from the side of w > 0: the arc tangents' +-pi/2.
Field3 RectangleCoulomb(double a1, double a2, double b1, double b2, double pu, double pv,
                        double w) {
  const double u[2] = {pu - a1, pu - a2}, v[2] = {pv - b1, pv - b2};
  Field3 e;
  e.c[0] =
      -(LogBetween(v[0], v[1], u[0] * u[0] + w * w) - LogBetween(v[0], v[1], u[1] * u[1] + w * w));
  e.c[1] =
      -(LogBetween(u[0], u[1], v[0] * v[0] + w * w) - LogBetween(u[0], u[1], v[1] * v[1] + w * w));
  for (int i = 0; i < 2; ++i) {
    for (int j = 0; j < 2; ++j) {
      const double s = i == j ? 1.0 : -1.0, uv = u[i] * v[j];
      const double R = std::sqrt(u[i] * u[i] + v[j] * v[j] + w * w);
      // atan(u v / (w R)); in the plane, its limit from w > 0.
      double angle = 0.0;
      if (w != 0)
        angle = std::atan(uv / (w * R));
      else if (uv != 0)
        angle = std::copysign(kPi / 2, uv);
      e.c[2] += s * angle;
    }
  }
  return e;
}

}  // namespace

Field3 UniformBlockField(const double (&lo)[3], const double (&hi)[3], const double (&m)[3],
                         double x, double y, double z) {
  const double p[3] = {x, y, z};
  Field3 sum;
  for (int a = 0; a < 3; ++a) {
    if (m[a] == 0) continue;
    // The face's own axes, in the order that keeps the frame right-handed.
    const int u = (a + 1) % 3, v = (a + 2) % 3;
    for (int side = 0; side < 2; ++side) {
      const double plane = side == 0 ? lo[a] : hi[a];
      const double w = p[a] - plane;
      const Field3 e = RectangleCoulomb(lo[u], hi[u], lo[v], hi[v], p[u], p[v], w);
      const double sigma = side == 0 ? -m[a] : m[a];
      Field3 f;
      f.c[u] = e.c[0], f.c[v] = e.c[1], f.c[a] = e.c[2];
      sum += (sigma / (4 * kPi)) * f;
    }
  }
  return sum;
}

Field3 SidePlaneField(double ab, double sigma, const SectorBounds& s, double r, double phi,
                      double z, double across) {
  const double delta = phi - ab, c = std::cos(delta), sn = std::sin(delta);
  // Along the plane's radial line, along z and across (e_phi at ab).
  const Field3 e = RectangleCoulomb(s.r0, s.r1, s.z0, s.z1, r * c, z, across);
  return (sigma / (4 * kPi)) *
         Field3{{e.c[0] * c + e.c[2] * sn, -e.c[0] * sn + e.c[2] * c, e.c[1]}};
}

}  // namespace sector_reference
