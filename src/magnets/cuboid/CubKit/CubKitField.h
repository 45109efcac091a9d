// Field model of the cuboid kit: up to eight axis-parallel blocks, each magnetised uniformly in
// its own direction. A block's polarisation is J = Br (sin G cos A, sin G sin A, cos G) (Alpha A
// from +x towards +y, Gamma G from +z); along each axis it charges the block's upper face with
// +J_a and its lower face with -J_a, and the field outside the blocks is that of these charged
// rectangles in closed form (cuboid/CuboidKernels.h). The blocks themselves are never turned.
//
// The corner kernels below are the antiderivatives of one face's field at one of its corners
// (field point first, corner second), regularised where a coordinate difference vanishes; the
// field sums the faces through the cancellation-safe rectangle integral instead, which equals
// the corner sums away from those planes and stays exact in them.
#pragma once

#include <vector>

#include "magnets/cuboid/CuboidKernels.h"

namespace cubkit {

// One block: the corner with the smallest coordinates, the edge lengths (mm), the remanence
// (T) and the two angles of the magnetisation (degrees).
struct KitBlock {
  double x = 0.0, y = 0.0, z = 0.0;
  double lx = 0.0, ly = 0.0, lz = 0.0;
  double dRemanence = 0.0;
  double dAlpha = 0.0, dGamma = 0.0;
};

// The polarisation (T) of a block. A direction in whole quarter turns has its components 0 and
// +-Br exactly (the sines and cosines of the angles in radians leave about 1e-16 Br where 0 is
// meant): the faces parallel to it carry no charge, as the box guard takes them (a component
// below 1e-12 of the whole is none), and the field is finite on their edge lines.
Vec3 Polarisation(const KitBlock& block);

// The blocks as the kit's parts: each its extent from its corner and lengths, polarised by
// Polarisation.
std::vector<cuboid::ChargedBox> KitParts(const std::vector<KitBlock>& blocks);

// The charged faces of the blocks (faces of a zero polarisation component left out).
std::vector<cuboid::ChargedRectangle> KitFaces(const std::vector<KitBlock>& blocks);

// Flux density (T) of the blocks at p (mm), outside every block.
Vec3 KitField(const std::vector<cuboid::ChargedRectangle>& faces, const Vec3& p);

// The corner kernels: (x, y, z) the field point, (xs, ys, zs) the corner; d = point - corner,
// R = sqrt(e^2 + dx^2 + dy^2 + dz^2) with the kernel's own regularisation e (1e-5 where it
// applies, else 0), Sign(0) = +1.
//   AtanKernelX  Sign(dx dz) atan(dy |dz| / ((|dx| + e) R)),  e when |dx| < 1e-6
//   AtanKernelY  Sign(dy dz) atan(dx |dz| / ((|dy| + e) R)),  e when |dy| < 1e-6
//   AtanKernelZ  Sign(dz dy) atan(dx |dy| / ((|dz| + e) R)),  e when |dz| < 1e-6
//   LogKernelX   ln(dx + R),  e when |dz| <= 1e-6 and |dy| < 1e-6
//   LogKernelY   ln(dy + R),  e when |dx| <= 1e-6 and |dz| < 1e-6
//   LogKernelZ   ln(dz + R),  e when |dx| <= 1e-6 and |dy| < 1e-6
double AtanKernelX(double x, double y, double z, double xs, double ys, double zs);
double AtanKernelY(double x, double y, double z, double xs, double ys, double zs);
double AtanKernelZ(double x, double y, double z, double xs, double ys, double zs);
double LogKernelX(double x, double y, double z, double xs, double ys, double zs);
double LogKernelY(double x, double y, double z, double xs, double ys, double zs);
double LogKernelZ(double x, double y, double z, double xs, double ys, double zs);

}  // namespace cubkit
