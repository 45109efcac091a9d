#include "magnets/cylinder/CylinderInput.h"

#include <cmath>

#include "magnets/common/CheckTexts.h"

const char* CylinderRadiiInputError(double Ri, double Ro) {
  return Ri >= Ro ? CheckTexts::kRadii : nullptr;
}

const char* CylinderCircleInputError(double Ri, double Ro, double h, double r, double z) {
  if (Ri >= Ro) return CheckTexts::kRadii;
  if (r == Ri && h / 2 >= std::fabs(z)) return CheckTexts::kOnSurface;
  if (r == Ro && h / 2 >= std::fabs(z)) return CheckTexts::kOnOuterSurface;
  if (std::fabs(z) == h / 2 && Ri <= r && r <= Ro) return CheckTexts::kOnSurface;
  return nullptr;
}
