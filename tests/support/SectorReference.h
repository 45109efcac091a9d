// Reference fields of magnetic charges on ring sectors and blocks, written apart from the
// program's kernels for the accuracy tests near a body's surfaces: a body of uniformly
// magnetised sectors (a recess a sector of the opposite magnetisation) carries the charges M.n
// on its surfaces, whose fields are closed forms of charge lines (a vertical line of a wall or
// a side plane, a radial strip of a face whose charge grows with the radius, a line along y of a
// block), summed by ten-point Gauss panels that halve in width towards every place where the
// integrand may peak, down to 2^-45 of the interval: no adaptive rule and no kernel of the
// program. A magnetisation that varies adds charges in the volume and charges that vary over the
// surfaces, summed the same way (as charge lines, strips or points).
#pragma once

#include <cmath>
#include <functional>
#include <vector>

#include "support/TestMath.h"

namespace sector_reference {

// A field's three components: for the rings in the cylindrical frame of the field point
// (radial, tangential, axial), for the cuboid x, y, z.
struct Field3 {
  double c[3] = {0, 0, 0};
  Field3& operator+=(const Field3& o) {
    for (int k = 0; k < 3; ++k) c[k] += o.c[k];
    return *this;
  }
  friend Field3 operator*(double f, const Field3& v) {
    return {{f * v.c[0], f * v.c[1], f * v.c[2]}};
  }
  friend Field3 operator+(Field3 a, const Field3& b) { return a += b; }
  double operator[](int k) const { return c[k]; }
};

// ---- fine quadrature ------------------------------------------------------------------------

// The ten-point Gauss-Legendre rule on [-1, 1] (positive nodes and their weights).
constexpr double kGaussNode[5] = {0.14887433898163122, 0.4333953941292472, 0.6794095682990244,
                                  0.8650633666889845, 0.9739065285171717};
constexpr double kGaussWeight[5] = {0.29552422471475287, 0.26926671930999635, 0.21908636251598204,
                                    0.1494513491505806, 0.06667134430868814};

// A node of a quadrature rule and its weight.
struct Node {
  double x, w;
};

// The ten-point rule's nodes on the panels that halve in width from the middle of [from, to]
// towards `from` (either order), down to 2^-nLevels of the interval: a peak at `from` of any
// width down to that size is resolved.
void AddGradedNodes(double from, double to, int nLevels, std::vector<Node>& nodes);

// The nodes of [a, b] where the integrand may peak or turn at any of `peaks` (clamped into
// [a, b]) and at the ends: cut there, each piece graded towards both its ends from its middle.
// Without bEnds the ends that are not peaks are not graded towards (none given: both are).
std::vector<Node> FineNodes(double a, double b, const std::vector<double>& peaks, int nLevels = 45,
                            bool bEnds = true);
// The sum of w f(x) over the nodes.
template <class F>
Field3 Sum(const std::vector<Node>& nodes, F&& f) {
  Field3 sum;
  for (const Node& n : nodes) sum += n.w * f(n.x);
  return sum;
}

// The integral of f over [a, b] on FineNodes.
template <class F>
Field3 Fine(double a, double b, const std::vector<double>& peaks, F&& f, int nLevels = 45,
            bool bEnds = true) {
  return Sum(FineNodes(a, b, peaks, nLevels, bEnds), f);
}

// The field point's angle phi + 2 pi m nearest to the middle of [a0, a1].
double NearestImage(double a0, double a1, double phi);

// The same over source angles: the peaks are the field point's angle phi and its images 2 pi
// away (a sector near a whole turn sees the point near both its ends).
template <class F>
Field3 FineAngles(double a0, double a1, double phi, F&& f, int nLevels = 45, bool bEnds = true) {
  const double near = NearestImage(a0, a1, phi);
  return Fine(a0, a1, {near - 2 * kPi, near, near + 2 * kPi}, f, nLevels, bEnds);
}

// ---- closed forms of charge lines -------------------------------------------------------------

// s / (rho2 sqrt(rho2 + s^2)) from s = a to s = b (a < b), without cancellation where a and b
// have one sign.
double EndDifference(double a, double b, double rho2);

// 1 / sqrt(rho2 + a^2) - 1 / sqrt(rho2 + b^2).
double InverseDifference(double a, double b, double rho2);

// asinh(b / rho) - asinh(a / rho) (a < b).
double AsinhDifference(double a, double b, double rho2);

// 1 - cos d without cancellation.
double OneMinusCos(double d);

// An angle delta = phi - phi' between a point and charges, with its 1 - cos and sine taken once
// for the many charges of one angle (the sines are most of the references' time).
struct Turn {
  explicit Turn(double d) : delta(d), omc(OneMinusCos(d)), sine(std::sin(d)) {}
  double delta, omc, sine;
};

// The field sum (P - X)/|P - X|^3 of a unit charge per length on the vertical line X = (R, phi',
// z'), z0 <= z' <= z1, at the point (r, phi, z), in the point's frame (delta = phi - phi').
Field3 VerticalLine(double R, const Turn& delta, double z0, double z1, double r, double z);
inline Field3 VerticalLine(double R, double delta, double z0, double z1, double r, double z) {
  return VerticalLine(R, Turn(delta), z0, z1, r, z);
}

// The same for the radial strip X = (r', phi', zf), r0 <= r' <= r1, whose charge per length is
// perArea r' (a face's charge per area times the strip's width r' dphi') + perLength.
Field3 RadialStrip(double r0, double r1, const Turn& delta, double zf, double r, double z,
                   double perArea = 1, double perLength = 0);
inline Field3 RadialStrip(double r0, double r1, double delta, double zf, double r, double z,
                          double perArea = 1, double perLength = 0) {
  return RadialStrip(r0, r1, Turn(delta), zf, r, z, perArea, perLength);
}

// The field sum (P - X)/|P - X|^3 of a unit point charge at X = (R, phi', z') at the point (r,
// phi, z), in the point's frame (delta = phi - phi').
Field3 PointCharge(double R, const Turn& delta, double zs, double r, double z);
inline Field3 PointCharge(double R, double delta, double zs, double r, double z) {
  return PointCharge(R, Turn(delta), zs, r, z);
}

// ---- bodies of uniformly magnetised ring sectors ----------------------------------------------

// r0 <= r' <= r1, a0 <= phi' <= a1, z0 <= z' <= z1 magnetised uniformly with (mx, my, mz) T.
struct Sector {
  double r0, r1, a0, a1, z0, z1;
  double mx, my, mz;
};

// Flux density (T) of a sector at (r, phi, z) in the point's frame: its walls carry M.e_r (the
// outer) and -M.e_r (the inner), its faces +-mz, its side planes M.n with n the outward normal.
Field3 SectorField(const Sector& s, double r, double phi, double z);
// The sum of the sectors' fields.
Field3 BodyField(const std::vector<Sector>& body, double r, double phi, double z);
// The same with the charges of the sectors' side planes in closed form (SidePlaneField), which
// holds however near a plane the point lies: those in the plane at the angle `plane` as the
// limit from the side `side` of it (+1 larger angles, -1 smaller, 0 the mean of both limits),
// for a point on it or closer to it than the rounding of its angle can tell, the others at the
// point's own distance.
Field3 BodyFieldBeside(const std::vector<Sector>& body, double plane, int side, double r,
                       double phi, double z);

// The angle phi + 2 pi m in [a0, a0 + 2 pi) of the sector's start a0.
double AngleFromStart(const Sector& s, double phi);

// Whether (r, phi) lies over the sector's faces: within its radii and angles.
bool OverFace(const Sector& s, double r, double phi);

// The mean of the two sides' limits of a body's field at a point (r, phi) in the plane zPlane
// of some of its faces: the field of every charge taken in the plane itself. A face in the plane
// adds no axial field there. Along the plane, the strips of the face under the point nearly
// through it have fields that grow as the inverse of their angle from the point, with opposite
// signs on its two sides: they are summed in pairs equally far on both sides, where those parts
// cancel.
Field3 PlaneMeanField(const std::vector<Sector>& body, double r, double phi, double zPlane);

// p sectors of a ring, sector k (from 0) spanning k 2 pi/p .. (k+1) 2 pi/p and magnetised with
// magnetisation(k, centre angle).
template <class Magnetisation>
std::vector<Sector> RingSectors(double Ri, double Ro, double h, int p, Magnetisation&& m) {
  std::vector<Sector> body;
  for (int k = 0; k < p; ++k) {
    const double a0 = 2 * kPi * k / p, a1 = 2 * kPi * (k + 1) / p;
    const auto [mx, my, mz] = m(k, 0.5 * (a0 + a1));
    body.push_back({Ri, Ro, a0, a1, -h / 2, h / 2, mx, my, mz});
  }
  return body;
}

// Flux density (T) at (r, phi, z) in the point's frame of the ring sector Ri <= r' <= Ro,
// a0 <= phi' <= a1, z0 <= z' <= z1 magnetised in its cross-section plane independently of the
// height: the charges sigmaOuter(phi') on its outer wall, sigmaInner(phi') on its inner wall and
// rho(r', phi') in its volume (T, T/mm), none on its faces (nor on its side planes: the
// magnetisation is taken along them there, or the sector's neighbours carry the rest). The
// volume's charge is bounded: panels down to 2^-20 of an interval resolve it.
Field3 PlanarRingField(double Ri, double Ro, double a0, double a1, double z0, double z1,
                       const std::function<double(double)>& sigmaOuter,
                       const std::function<double(double)>& sigmaInner,
                       const std::function<double(double, double)>& rho, double r, double phi,
                       double z);

// ---- charges of a magnetisation that varies over a ring sector ---------------------------------

// The extent of a ring sector r0 <= r' <= r1, a0 <= phi' <= a1, z0 <= z' <= z1.
struct SectorBounds {
  double r0, r1, a0, a1, z0, z1;
};

// Flux density (T) of the charge sigma(phi') per area (T) on the wall r' = R of the sector.
Field3 WallChargeField(double R, const SectorBounds& s, const std::function<double(double)>& sigma,
                       double r, double phi, double z);
// The same of the charge sigma per area on the side plane phi' = ab of the sector.
Field3 PlaneChargeField(double ab, double sigma, const SectorBounds& s, double r, double phi,
                        double z);
// The same of the charge sigma(phi') per area on the face z' = zf of the sector.
Field3 FaceChargeField(double zf, const SectorBounds& s, const std::function<double(double)>& sigma,
                       double r, double phi, double z);

// Flux density (T) of the charge rho(r', phi') per volume (T/mm), the same at every height of
// the sector: its vertical lines, the radii graded towards the point as finely as the point is
// near the line through them. A volume's field is bounded (a logarithm where the point lies in
// it): the angles are graded down to 2^-30 of the sector, the radii to 2^-24 of their range.
Field3 VolumeChargeField(const SectorBounds& s, const std::function<double(double, double)>& rho,
                         double r, double phi, double z);
// The same of the charge rho = perLength(phi', z') / r' + perArea(phi', z') per volume: its
// radial strips (the radius in closed form), the heights graded as VolumeChargeField's radii.
Field3 StripChargeField(const SectorBounds& s,
                        const std::function<double(double, double)>& perLength,
                        const std::function<double(double, double)>& perArea, double r, double phi,
                        double z);

// Flux density (T) of the charge sigma(phi', z') per area (T) on the wall r' = R of the sector,
// as point charges, the angles and heights graded towards the point as finely as it is near.
Field3 WallSurfaceField(double R, const SectorBounds& s,
                        const std::function<double(double, double)>& sigma, double r, double phi,
                        double z);
// The same of the charge sigma(r', phi') per area on the face z' = zf.
Field3 FaceSurfaceField(double zf, const SectorBounds& s,
                        const std::function<double(double, double)>& sigma, double r, double phi,
                        double z);

// Whether the angle phi (any turn) lies in [a0, a1) of the sector.
bool WithinAngles(const SectorBounds& b, double phi);

// ---- magnetisations of the ring types ------------------------------------------------------

// Radially magnetised poles of one ring (pole k: the sector poles[k], sign signs[k]): the
// charges signs[k] Br on the outer wall, their negative on the inner one and -signs[k] Br / r'
// in the volume. In the material the radially magnetised types give B = mu0 H + M (the field
// of the equivalent currents): the M of the pole there is added, and on the plane between two
// poles, a sheet of current, the mean of both sides' M (within 1e-12 rad of it); with side +1
// or -1 the M of the pole on that side of the point (larger or smaller angles), for a point
// nearer a plane than that.
Field3 RadialPolesField(const std::vector<SectorBounds>& poles, const std::vector<double>& signs,
                        double Br, double r, double phi, double z, int side = 0);

// The laterally magnetised ring Ri .. Ro, -h/2 .. h/2 of p poles (undistorted): M = Br f(r')
// (sin k phi' e_r + cos k phi' e_phi), k = p/2, f(r') = exp(-(p (Ro - r') / Ro)^2 / 16): M.e_r
// on the outer wall, -M.e_r on the inner one, and -div M = -Br sin(k phi') ((1 - k) f / r' + f')
// in the volume.
Field3 LateralRingField(double Ri, double Ro, double h, int p, double Br, double r, double phi,
                        double z);

// The axially-laterally magnetised ring of p poles (undistorted): M = Br E(z') (sin t e_z +
// cos t e_phi), t = p phi' / 2, E = exp(-(p (h/2 - z') / Rm)^2 / 4), Rm = (Ri + Ro) / 2: M.e_z
// on the top face, -M.e_z on the bottom one, and -div M = Br sin t (p E / (2 r') - dE/dz') in
// the volume.
Field3 AxialLateralRingField(double Ri, double Ro, double h, int p, double Br, double r, double phi,
                             double z);

// The sectors a0 .. a1 of a cylinder of radius R and height H (-H/2 <= z <= H/2) magnetised with
// (mx, my, mz), with the four recesses of the sensor magnets cut as sectors of the opposite
// magnetisation: a bore of radius recessR[0] and depth recessH[0] and a rim step recessR[1]
// wide and recessH[1] deep into the top face, the same (entries 2, 3) into the bottom face.
void AddRecessedCylinder(std::vector<Sector>& body, double R, double H, const double (&recessR)[4],
                         const double (&recessH)[4], double a0, double a1, double mx, double my,
                         double mz);

// The field sum of a unit charge per length on the line along y from y0 to y1 at (x', z'), at
// the point P offset from it by qx, qz in x and z.
Field3 LineAlongY(double qx, double qz, double y0, double y1, double py);

// Flux density (T) at (r, phi, z) in the point's frame of the charge sigma per area (T) on the
// rectangle r0 <= r' <= r1, z0 <= z' <= z1 of the half-plane at the angle ab (s's radii and
// heights), in closed form: a charged rectangle's Coulomb integral, exact however near the
// plane the point lies. across: the point's distance from the plane along e_phi at ab, as the
// caller takes it (r sin(phi - ab), or its side's sign times 1e-300 for the limit of a side).
Field3 SidePlaneField(double ab, double sigma, const SectorBounds& s, double r, double phi,
                      double z, double across);

// ---- the bow-shaped cuboid -----------------------------------------------------------------

// The block |x| <= Lx/2, |y| <= Ly/2, |z| <= Lz/2 magnetised as a bow of p poles:
// M = Br E(z) (B cos t, 0, A sin t) / S(t), t = p pi (x + Lx/2) / Lx,
// S = sqrt(A^2 sin^2 t + B^2 cos^2 t), E = exp(-(p (z - Lz/2) / Lx)^2 / 4), A = 1 + 36 d^3,
// B = 1 for the deformation d.
struct Bow {
  double Lx, Ly, Lz, p, d, Br;
  double A() const { return 1 + 36 * d * d * d; }
  double T(double x) const { return p * kPi * (x + Lx / 2) / Lx; }
  double E(double z) const {
    const double u = p * (z - Lz / 2) / Lx;
    return std::exp(-u * u / 4);
  }
  double S(double t) const { return std::hypot(A() * std::sin(t), std::cos(t)); }
  double Mx(double x, double z) const { return Br * E(z) * std::cos(T(x)) / S(T(x)); }
  double Mz(double x, double z) const { return Br * E(z) * A() * std::sin(T(x)) / S(T(x)); }
  double DE(double z) const { return -E(z) * (p / Lx) * (p / Lx) * (z - Lz / 2) / 2; }
  // div M = E(z) across(x) + dE/dz along(x): across = dMx/dx / E, along = Mz / E.
  void DivParts(double x, double& across, double& along) const {
    const double t = T(x), s = S(t), a = A();
    const double dS = (a * a - 1) * std::sin(t) * std::cos(t) / s;  // dS/dt
    across = Br * (p * kPi / Lx) * (-std::sin(t) * s - std::cos(t) * dS) / (s * s);
    along = Br * a * std::sin(t) / s;
  }
};

// Flux density (T, Cartesian) of the bow at P = (x, y, z): the charges +-Mx on the faces x =
// +-Lx/2, +-Mz on the faces z = +-Lz/2 and -div M in the volume, as lines along y, the x'
// integrals cut where the magnetisation turns fast (its pole boundaries).
Field3 BowReference(const Bow& b, double x, double y, double z);

// ---- blocks ---------------------------------------------------------------------------------

// The flux density (T, Cartesian) at (x, y, z) of the block lo <= p <= hi magnetised uniformly
// with m (T): the charges +-m_a on its faces normal to axis a, each face's Coulomb integral in
// closed form (the primitives -ln(v + R), -ln(u + R) and atan(u v / (w R)) taken between its
// corners); in a face's plane the limit from the side of larger coordinates.
Field3 UniformBlockField(const double (&lo)[3], const double (&hi)[3], const double (&m)[3],
                         double x, double y, double z);

}  // namespace sector_reference
