#include "magnets/cylinder/CylinderInput.h"

#include <cmath>

#include "document/CQuelix2EDoc.h"
#include "document/CheckTexts.h"
#include "document/PathChecks.h"
#include "magnets/common/CMShapeDlg.h"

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

const char* CylinderPolesInputError(double p, double br, CylinderPoleRule rule) {
  if (rule != CylinderPoleRule::kFixed) {
    if (std::fabs(p / 2) - std::floor(p / 2) > 0.1 && p != 1) return CheckTexts::kEvenPolesOrOne;
    if (rule == CylinderPoleRule::kOneOrEvenFour && p < 4) return CheckTexts::kFourPoles;
  }
  if (std::fabs(br) < input_limits::kMinRemanence) return CheckTexts::kRemanence;
  return nullptr;
}

const char* CylinderStraightPathInputError(double Ri, double Ro, double h, double sx, double sy,
                                           double sz, double ex, double ey, double ez) {
  if (const char* e = ZeroLengthPathError(sx, sy, sz, ex, ey, ez)) return e;
  if (StraightPathMeetsRing(Ri, Ro, -h / 2, h / 2, {sx, sy, sz}, {ex, ey, ez}))
    return CheckTexts::kCrossesMagnet;
  return nullptr;
}

bool CylinderStraightPathPasses(CQuelix2EDoc& doc, double Ri, double Ro, double h, double sx,
                                double sy, double sz, double ex, double ey, double ez) {
  if (const char* e = ZeroLengthPathError(sx, sy, sz, ex, ey, ez)) return InputError(e);
  return !doc.PathCrossesCylinderWall(Ri, Ro, h / 2, h / 2, sx, sy, sz, ex, ey, ez) &&
         !doc.PathCrossesCylinderWall(Ri, Ro, -h / 2, -h / 2, sx, sy, sz, ex, ey, ez) &&
         !doc.PathCrossesCylinderWall(Ri, 0, -h / 2, h / 2, sx, sy, sz, ex, ey, ez) &&
         !doc.PathCrossesCylinderWall(Ro, 0, -h / 2, h / 2, sx, sy, sz, ex, ey, ez);
}

bool DeformedShapeAccepted(double dRemanence, double dDeformation, double dPoles) {
  if (dDeformation == 0.0) return true;
  CMShapeDlg shape;
  shape.m_dRemanence = dRemanence;
  shape.m_dDeformation = dDeformation;
  shape.m_nPoles = static_cast<int>(dPoles);
  return shape.DoModal() == IDOK;
}
