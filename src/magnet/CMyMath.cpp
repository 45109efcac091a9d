#include "magnet/CMyMath.h"

#include <cmath>

void CMyMath::RotateAboutX(double dAngle, double x, double y, double z, double* pX, double* pY,
                           double* pZ) {
  const double c = std::cos(dAngle), s = std::sin(dAngle);
  *pX = x;
  *pY = c * y + s * z;
  *pZ = c * z - s * y;
}

void CMyMath::RotateAboutY(double dAngle, double x, double y, double z, double* pX, double* pY,
                           double* pZ) {
  const double c = std::cos(dAngle), s = std::sin(dAngle);
  *pX = c * x - s * z;
  *pY = y;
  *pZ = s * x + c * z;
}

void CMyMath::RotateAboutZ(double dAngle, double x, double y, double z, double* pX, double* pY,
                           double* pZ) {
  const double c = std::cos(dAngle), s = std::sin(dAngle);
  *pX = c * x + s * y;
  *pY = c * y - s * x;
  *pZ = z;
}

double CMyMath::SolveQuadratic(double a, double b, double c, int nRoot) {
  const double dRoot = std::sqrt(std::pow(b, 2.0) / (4.0 * std::pow(a, 2.0)) - c / a);
  const double dCentre = -b / (2.0 * a);
  return nRoot == 1 ? dCentre + dRoot : dCentre - dRoot;
}

double CMyMath::PolarAngle(double x, double y) {
  const double r = std::sqrt(x * x + y * y);
  if (r == 0.0) return 0.0;
  const double pi = std::acos(-1.0);
  if (x >= 0.0 && y >= 0.0) return std::asin(y / r);
  if (x < 0.0 && y >= 0.0) return std::acos(x / r);
  if (x < 0.0 && y < 0.0) return pi - std::asin(y / r);
  return 2.0 * pi - std::acos(x / r);
}

int CMyMath::Sign(double x) { return x < 0.0 ? -1 : 1; }

double CMyMath::AlternatingSign(double dValue, int n, double dLo, double dHi, int nEnabled) {
  if (nEnabled == 0) return 0.0;
  if (n == 1) return 1.0;
  if (n < 1) return 0.0;
  const double w = (dHi - dLo) / n;
  // Without a positive finite width, or below dLo, no interval holds the value; the search
  // below would never end.
  if (!(w > 0.0) || !std::isfinite(w) || !(dValue >= dLo) || !std::isfinite(dValue)) return 0.0;
  // The interval index follows from the division; the steps after it settle the cases where
  // rounding put the value one interval off.
  double k = std::floor((dValue - dLo) / w);
  if (!std::isfinite(k)) return 0.0;
  while (k > 0.0 && dLo + k * w > dValue) {
    const double kPrev = k - 1.0;
    if (kPrev == k) return 0.0;  // beyond the precision of a double: no interval to find
    k = kPrev;
  }
  while (!(dValue < dLo + (k + 1.0) * w)) {
    const double kNext = k + 1.0;
    if (kNext == k) return 0.0;  // beyond the precision of a double: no interval to find
    k = kNext;
  }
  if (std::fabs(dValue - (dLo + k * w)) < 1e-10 ||
      std::fabs(dValue - (dLo + (k + 1.0) * w)) < 1e-10)
    return 0.0;
  return std::fmod(k, 2.0) == 0.0 ? 1.0 : -1.0;
}

double CMyMath::LinearInterpolate(double x, double x1, double x2, double y1, double y2) {
  const double m = (y2 - y1) / (x2 - x1);
  return y2 - m * x2 + m * x;
}
