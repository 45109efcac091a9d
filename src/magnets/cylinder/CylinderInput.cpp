#include "magnets/cylinder/CylinderInput.h"

#include <cmath>

namespace {

constexpr const char* kRadii = "Error, inner radius bigger or equal to outer radius !!!";
constexpr const char* kSurface =
    "Error, field computation not possible directly on magnets surface !!!";
constexpr const char* kOuterSurface =
    " Error, field computation not possible directly on magnets surface !!!!!!";

}  // namespace

const char* CylinderRadiiInputError(double Ri, double Ro) { return Ri >= Ro ? kRadii : nullptr; }

const char* CylinderCircleInputError(double Ri, double Ro, double h, double r, double z) {
  if (Ri >= Ro) return kRadii;
  if (r == Ri && h / 2 >= std::fabs(z)) return kSurface;
  if (r == Ro && h / 2 >= std::fabs(z)) return kOuterSurface;
  if (std::fabs(z) == h / 2 && Ri <= r && r <= Ro) return kSurface;
  return nullptr;
}
