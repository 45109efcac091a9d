// Field kernels of cuboid magnets: the closed-form pieces of Coulomb's law for magnetic charges on
// the faces and in the volume of an axis-parallel block, and the fields assembled from them.
//
// Charge model (E. P. Furlani, Permanent Magnet and Electromechanical Devices, Academic Press,
// 2001): a magnetisation M (tesla) puts the surface charge sigma = M . n on a face with
// outward normal n and the volume charge rho = -div M into the block. Outside the block the flux
// density is
//     B(P) = 1/(4 pi) [ integral sigma (P - Q)/|P - Q|^3 dA  +  integral rho (P - Q)/|P - Q|^3 dV
//     ],
// lengths in mm (the integrals are then dimensionless), B in tesla.
//
// The kernels take the field point (a, b, c) and a source point (d, e, f); u = a - d, v = b - e,
// w = c - f, R = |(u, v, w)|, and h the half width of the block in y. Each is an antiderivative of
// a component of (P - Q)/|P - Q|^3 along one or two source coordinates:
//   LogWidthA   d/dc = integral over y' in [-h, h] of c/R^3           (two sources at y' = -+h)
//   LogWidthC   d/dc = integral over y' in [-h, h] of (a - y')/R^3
//   LineX/Y/Z   d/de = -u/R^3, -v/R^3, -w/R^3     (end terms of a charge line along y)
//   SheetY      d/dd = -v/R^3                      (end term of a charge line along x)
//   LineOffset  d/dc = (a - d)/R^3, R^2 = b^2 + c^2 + (a - d)^2
// The fields below use them in forms that stay finite where a single kernel is 0/0 or log 0 (a
// field point in the plane of a face beside it, or on the line of an edge beyond it): the
// singular factors of the two ends of a line cancel algebraically before they are evaluated.
#pragma once

#include <cstddef>
#include <vector>

#include "numerics/Vec3.h"

namespace cuboid {

// ln((v2 + R2) / (v1 + R1)), Ri = sqrt(rho2 + vi^2), v1 >= v2: the difference of -ln(v + R) at
// v1 and v2, evaluated without cancellation for negative v (finite for rho2 = 0 when v1 and v2
// have the same sign).
double LogRatio(double v1, double v2, double rho2);

// ln((a - h + R1) / (a + h + R2)), R1 = sqrt(c^2 + (a - h)^2 + (b - d)^2), R2 the same with a + h.
double KernelLogWidthA(double h, double a, double b, double c, double d);
// ln((c + R1) / (c + R2)), R1 and R2 as above.
double KernelLogWidthC(double h, double a, double b, double c, double d);
// v u / ((v^2 + w^2) R)
double KernelSheetY(double a, double b, double c, double d, double e, double f);
// u v / ((u^2 + w^2) R)
double KernelLineX(double a, double b, double c, double d, double e, double f);
// -1 / R
double KernelLineY(double a, double b, double c, double d, double e, double f);
// w v / ((u^2 + w^2) R)
double KernelLineZ(double a, double b, double c, double d, double e, double f);
// (a - d) c / (((a - d)^2 + b^2) sqrt(b^2 + c^2 + (a - d)^2))
double KernelLineOffset(double a, double b, double c, double d);

// Component nComponent (0 x, 1 y, 2 z) of K(y' = v1 end) - K(y' = v2 end) for the line kernels of
// a charge line along y: u, w the field point's offsets from the line in x and z, v1 = y - y1,
// v2 = y - y2 (y1 < y2). The line of charge density lambda adds lambda/(4 pi) times this.
double LineDifference(int nComponent, double u, double w, double v1, double v2);
// All three components of LineDifference at once.
Vec3 LineDifference3(double u, double w, double v1, double v2);

// integral over the rectangle of (P - Q)/|P - Q|^3 dA: the rectangle lies in the plane
// Q[nAxis] = dPlane and spans [lo1, hi1] x [lo2, hi2] along the two other axes (in the order
// x, y, z). Closed form (the charged sheet of G. Akoun, J.-P. Yonnet, "3D analytical calculation
// of the forces exerted between two cuboidal magnets", IEEE Trans. Magn. 20 (1984) 1962-1964,
// and R. Engel-Herbert, T. Hesjedal, "Calculation of the magnetic stray field of a uniaxial
// magnetic domain", J. Appl. Phys. 97 (2005) 074504: the solid angle for the normal component,
// logarithms for the in-plane ones); finite everywhere off the rectangle's closed edges (0 normal
// component in the plane beside it, the limit from the positive side on the rectangle itself).
Vec3 RectangleIntegral(int nAxis, double dPlane, double lo1, double hi1, double lo2, double hi2,
                       const Vec3& p);

// A uniformly charged rectangle (sigma in tesla) of a block's face.
struct ChargedRectangle {
  int nAxis = 2;
  double dPlane = 0.0;
  double lo1 = 0.0, hi1 = 0.0, lo2 = 0.0, hi2 = 0.0;
  double dSigma = 0.0;
};

// An axis-parallel block [lo.x, hi.x] x [lo.y, hi.y] x [lo.z, hi.z] (mm).
struct Block {
  Vec3 lo{}, hi{};
};

// A block whose faces carry uniform charges: along each axis a, sigma[a] (T) on the face at
// hi[a] and -sigma[a] on the one at lo[a] (a block magnetised uniformly with the polarisation
// sigma).
struct ChargedBox {
  Block box;
  Vec3 sigma{};
};

// The parts of a cuboid magnet as its type states them, once: each pole or block with its
// extent and its polarisation (T), which the guard of its edges, its charged faces and its pages
// read. Uniform over each part (bUniform), the polarisation charges the part's faces
// (UniformBlockFaces); otherwise (the bow-shaped magnetisation, which turns) it is a bound of
// the charges on the part's faces, which carry none of their own.
struct MagnetParts {
  std::vector<ChargedBox> blocks;
  bool bUniform = true;
};

// The two charged faces of a block magnetised uniformly with dPolarisation (T) along nAxis
// (0 x, 1 y, 2 z): +J on the face at the upper end of the axis, -J on the lower one.
void AddUniformBlockFaces(const Block& block, int nAxis, double dPolarisation,
                          std::vector<ChargedRectangle>& faces);

// The charged faces of blocks magnetised uniformly, each with its polarisation: block by block,
// along each axis x, y, z where the polarisation has a component, that block's two faces
// (AddUniformBlockFaces).
std::vector<ChargedRectangle> UniformBlockFaces(const std::vector<ChargedBox>& blocks);

// The p equal poles of a block Lx x Ly x Lz centred on the origin, magnetised along nDirection
// (1 x, 2 y, 3 z) with alternating polarisation, pole 0 +Br: for x layers stacked along z, for y
// and z slices side by side along x; none for a direction outside 1..3 or no pole.
std::vector<ChargedBox> MultipolarBlocks(double dLengthX, double dLengthY, double dLengthZ,
                                         int nPoles, int nDirection, double dRemanence);

// Flux density (T) of charged rectangles at p: sum of sigma/(4 pi) RectangleIntegral.
Vec3 RectanglesField(const std::vector<ChargedRectangle>& faces, const Vec3& p);

// Charged rectangles grouped for the field of many points: each pair of opposite faces of a
// block (the same extent, opposite charges, lower face below the upper one) as a box, the pairs
// of one block in one box; the faces of no pair as they are.
struct FaceGroups {
  std::vector<ChargedBox> boxes;
  std::vector<ChargedRectangle> rest;
  std::vector<double> lanes;  // the boxes laid out for the vector code (by GroupFaces)
};
FaceGroups GroupFaces(const std::vector<ChargedRectangle>& faces);

// RectanglesField of the grouped faces. A box's faces share its eight corner distances; each
// axis's two faces share the in-plane logarithms, a face's solid angle takes two arc tangents
// instead of four, and the logarithms of the in-plane components that two axes share (the
// field's tensor is symmetric) are one logarithm of a product of quotients for the whole box.
// Equal to the sum of the faces' RectangleIntegral to rounding, in a face's plane and on the
// lines of its edges beyond it too.
// Blocks are taken eight at a time in vectors of two or four doubles (four where the
// processor runs them, chosen once; two for one or two blocks).
Vec3 GroupedFacesField(const FaceGroups& groups, const Vec3& p);
// Component nComponent (0 x, 1 y, 2 z) of the same, the terms of the others left out.
double GroupedFacesComponent(const FaceGroups& groups, const Vec3& p, int nComponent);
// The same field with vectors of at most nWidth doubles (2 or 4), for tests.
Vec3 GroupedFacesFieldOfWidth(const FaceGroups& groups, const Vec3& p, int nWidth);
// Component nComponent (0 x, 1 y, 2 z) of RectanglesField.
double RectanglesComponent(const std::vector<ChargedRectangle>& faces, const Vec3& p,
                           int nComponent);

// The sheets of charge inside the material of uniformly magnetised blocks: the planes where a
// block's charged face lies and material lies on both sides, where two blocks meet face to face
// (poles side by side) or a face lies inside another block. On such a sheet the field has no
// single value; the closed forms give a point exactly on a face the limit from the side of
// larger coordinates, as they do on an outer face between material and air, where that rule
// stays. A point exactly on a sheet inside the material takes the mean of both sides, as on the
// sheets where two poles of the ring segments meet.
class InnerSheets {
 public:
  // The sheets of the blocks, each with its polarisation (T).
  explicit InnerSheets(const std::vector<ChargedBox>& blocks);
  // Whether the blocks have no such plane (then Mean changes nothing).
  bool Empty() const;
  // The field b at p of the blocks' charged faces as the closed forms give it (with other
  // fields added, smooth at p, or not) made the mean of both sides where p lies exactly in the
  // plane of charged faces along an axis, inside the faces there and inside a block on each
  // side: within the edges of the faces of blocks that meet in the plane (or the block it lies
  // in along the axis), so that both sides hold material at p. There each face whose edges
  // hold p gives the normal component the mean of its sides, 0, instead of half its charge (on
  // an edge line, where the field has no finite value, the box guard's rule holds). Elsewhere b
  // as it is.
  void Mean(const Vec3& p, Vec3& b) const;

 private:
  std::vector<ChargedBox> m_blocks;
  // Along each axis, the planes of charged faces that a block reaches from below and one from
  // above, whatever their extents along the other axes, sorted.
  std::vector<double> m_planes[3];
};

// Ideal soft-magnetic plates (infinite permeability) filling z >= zTop (bTop) and z <= zBottom
// (bBottom). A plate acts as the image of every charge, mirrored in its plane with the opposite
// sign, so that the tangential field vanishes on the plane. With both plates the images are
// mirrored again in the other plane, as between facing mirrors.
struct Plates {
  bool bTop = false;
  double zTop = 0.0;
  bool bBottom = false;
  double zBottom = 0.0;
  bool Any() const { return bTop || bBottom; }
};

// The images of the faces, one reflection sequence at a time: sequence 0 starts in the top plane
// (or the only plate), sequence 1 in the bottom plane; nOrder 1 is the first reflection, 2 its
// reflection in the other plane, ... (with one plate only order 1 exists: empty otherwise).
std::vector<ChargedRectangle> ImageFaces(const std::vector<ChargedRectangle>& faces,
                                         const Plates& plates, int nSequence, int nOrder);

// Component (T) of the images at a point, and whether it reached its tolerance.
struct ImageComponent {
  double b = 0.0;
  bool bConverged = true;  // false only when a series stopped at its cap
};

// All three components (T) of the images at a point, and whether they reached their tolerance.
struct ImageField {
  Vec3 b{};                // T
  bool bConverged = true;  // false when a series stopped at its cap
};

// The images of charged faces in the plates, prepared once for many points. With one plate
// the mirror image; with two the images between facing mirrors, summed as lattices along z
// (numerics/ImageLattice.h): the magnet moved by multiples of the spacing when it is its
// own mirror image about the plates' mid-plane (every magnetisation along z of a body centred
// between them), else the magnet and its mirror image in the top plane moved by multiples of
// twice the spacing.
class PlateImageSeries {
 public:
  PlateImageSeries(const std::vector<ChargedRectangle>& faces, const Plates& plates);
  // Component nComponent (0 x, 1 y, 2 z) at p, to dTolerance (T).
  ImageComponent Component(const Vec3& p, int nComponent, double dTolerance) const;
  // All three components at p, each to dTolerance (T): a copy's faces and the Taylor series of
  // a tail serve the three at once (the copies one by one up to where every component's tail
  // settles).
  ImageField Field(const Vec3& p, double dTolerance) const;

 private:
  struct Family {
    int nMotif;      // 0 the magnet (or the one image), 1 its mirror image in the top plane
    int nDir;        // +1 copies above, -1 below
    double dPeriod;  // mm
    int kFirst;      // the first copy: moved by kFirst periods
  };
  double CopyComponent(const Family& f, int k, const Vec3& p, int c) const;
  double TailIntegral(const Family& f, int K, const Vec3& p, int c, double dTolerance,
                      bool& bConverged) const;
  double FamilyComponent(const Family& f, const Vec3& p, int c, double dTolerance,
                         bool& bConverged) const;
  Vec3 FamilyField(const Family& f, const Vec3& p, double dTolerance, bool& bConverged) const;

  Plates m_plates;
  std::vector<ChargedRectangle> m_motifs[2];
  std::vector<Family> m_families;
  FaceGroups m_groups[2];  // the motifs' faces grouped
};

// All three components of the images at p (a series prepared for the one point).
ImageField PlateImagesField(const std::vector<ChargedRectangle>& faces, const Plates& plates,
                            const Vec3& p, double dTolerance);

struct PlateForce {
  double dForce = 0.0;     // N
  bool bConverged = true;  // the integrals and the image series met their tolerances
};
// The z force (N) of the images on the charges of face nFace: the integral of
// sigma B_image,z / mu0 over the face (mm^2 -> m^2). dAccuracy (T) is the field accuracy; the
// force is computed to the error that a field error of dAccuracy over the face would make.
PlateForce PlateForceOnFace(const std::vector<ChargedRectangle>& faces, std::size_t nFace,
                            const Plates& plates, double dAccuracy);
// The attracting force from the net z force: with one plate the force towards it, with two the
// magnitude (the magnet is drawn to the nearer plate).
double AttractingForce(const Plates& plates, double dForceZ);
// Both together over every face.
PlateForce PlateAttraction(const std::vector<ChargedRectangle>& faces, const Plates& plates,
                           double dAccuracy);

// The bow-shaped magnetisation of a block centred on the origin (lengths Lx, Lz; the y extent
// enters only the field). M(x', z') = Br E(z') (B cos phi, 0, A sin phi) / S(phi) with
// phi = k (x' + x0), S = sqrt(A^2 sin^2 phi + B^2 cos^2 phi), E = exp(-(p (z' - Lz/2) / Lx)^2 / 4).
struct BowShape {
  double dRemanence = 0.0;  // Br, T
  double dLengthX = 0.0;    // Lx, mm
  double dLengthY = 0.0;    // Ly, mm
  double dLengthZ = 0.0;    // Lz, mm
  double dPoles = 1.0;      // p
  double dA = 1.0, dB = 1.0;
  double dWaveNumber = 0.0;  // k, 1/mm
  double dOffset = 0.0;      // x0, mm

  // The shape the deformation d gives p poles over Lx: A = 1 + 36 d^3, B = 1, k = p pi / Lx,
  // x0 = Lx / 2.
  static BowShape Of(double dRemanence, double dLengthX, double dLengthY, double dLengthZ,
                     int nPoles, double dDeformation);

  double Phi(double x) const { return dWaveNumber * (x + dOffset); }
  double Depth(double z) const;                  // E(z')
  double Stretch(double phi) const;              // S(phi)
  double CosFactor(double x, double z) const;    // C = cos phi E / S
  double SinFactor(double x, double z) const;    // Sn = sin phi E / S
  Vec3 Magnetisation(double x, double z) const;  // M (T)

  // The bow kernels: the line kernel K of the component times -C or +Sn at the source (d, f).
  double KernelBowCosX(double a, double b, double c, double d, double e, double f) const;
  double KernelBowSinX(double a, double b, double c, double d, double e, double f) const;
  double KernelBowCosY(double a, double b, double c, double d, double e, double f) const;
  double KernelBowSinY(double a, double b, double c, double d, double e, double f) const;
  double KernelBowCosZ(double a, double b, double c, double d, double e, double f) const;
  double KernelBowSinZ(double a, double b, double c, double d, double e, double f) const;
  // div M at (x', z') (so the volume charge is its negative).
  double KernelBowVolume(double x, double z) const;
  // div M at x' as E(z') (P + Q (z' - Lz/2)): the terms of x' taken once for a line along z'.
  struct VolumeTerms {
    double dP, dQ;
    double At(const BowShape& s, double z) const {
      return s.Depth(z) * (dP + dQ * (z - 0.5 * s.dLengthZ));
    }
  };
  VolumeTerms VolumeTermsAt(double x) const;
};

// Component nComponent (0 x, 1 y, 2 z) of the flux density (T) of the bow-shaped block at p
// (outside the block), to dAccuracy (T): the four charged faces and the volume, integrated over
// y' in closed form and over the other coordinates by adaptive Gauss-Kronrod rules.
double BowField(const BowShape& s, int nComponent, const Vec3& p, double dAccuracy);
// The three components at once (each to dAccuracy), from the same integrals.
Vec3 BowField3(const BowShape& s, const Vec3& p, double dAccuracy);

}  // namespace cuboid
