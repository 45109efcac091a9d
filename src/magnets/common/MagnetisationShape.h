// The distorted pole magnetisation of the laterally multipolar cylinder, the axially lateral
// cylinder and the multipolar cuboid with bow-shaped magnetisation: the axis factor their field
// models take, and the curves the shape preview plots.
#pragma once

#include <array>

// What the preview's abscissa spans: two pole pitches of a cylinder's turn (degrees) or one
// pole of a cuboid's length (mm).
enum class MagnetisationSpan { kTwoPolePitches, kOnePole };

// The preview's curves: 201 points of the abscissa (deg, or mm for the cuboid), the component
// along the magnetisation's main direction, the cross component and the magnitude, in T.
struct MagnetisationShape {
  static constexpr int kPoints = 201;
  std::array<double, kPoints> x{};
  std::array<double, kPoints> main{};
  std::array<double, kPoints> cross{};
  std::array<double, kPoints> magnitude{};
};

// The factor c = 36 d^3 + 1 of the deformation d (0 .. 1): the distorted magnetisation's
// component along sin phi is c times that along cos phi, before normalising. The field models
// of the distorted types take it as their axis factor.
double MagnetisationShapeFactor(double dDeformation);

// The distorted magnetisation: with c = 36 d^3 + 1 and the pole angle phi, the direction
// (c sin phi, cos phi) normalised, times Br; its magnitude is |Br| everywhere. A pole count
// below 1 counts as 1. Over two pole pitches in degrees, or over one pole of the length
// dLength (mm).
MagnetisationShape ComputeMagnetisationShape(double dRemanence, double dDeformation, int nPoles,
                                             MagnetisationSpan span, double dLength);
