#include "magnets/common/MagnetisationShape.h"

#include <cmath>

double MagnetisationShapeFactor(double dDeformation) {
  return 36.0 * dDeformation * dDeformation * dDeformation + 1.0;
}

MagnetisationShape ComputeMagnetisationShape(double dRemanence, double dDeformation, int nPoles,
                                             MagnetisationSpan span, double dLength) {
  MagnetisationShape s;
  const int p = nPoles < 1 ? 1 : nPoles;
  const double pi = std::acos(-1.0);
  const double c = MagnetisationShapeFactor(dDeformation);
  const int last = MagnetisationShape::kPoints - 1;
  for (int j = 0; j <= last; ++j) {
    double phi;
    if (span == MagnetisationSpan::kOnePole) {
      // One pole of the cuboid, length / poles in mm (a pole narrower than 1 mm included).
      s.x[j] = dLength / p / last * j;
      phi = dLength > 0.0 ? s.x[j] * (p * pi / dLength) : 0.0;
    } else {
      // Two pole pitches of the cylinder, in degrees: phi runs once round.
      s.x[j] = (720.0 / p) / last * j;
      phi = p * 0.5 * pi / 180.0 * s.x[j];
    }
    const double n =
        std::sqrt((c * std::sin(phi)) * (c * std::sin(phi)) + std::cos(phi) * std::cos(phi));
    s.main[j] = dRemanence * c * std::sin(phi) / n;
    s.cross[j] = dRemanence * std::cos(phi) / n;
    s.magnitude[j] = std::sqrt(s.main[j] * s.main[j] + s.cross[j] * s.cross[j]);
  }
  return s;
}
