// CMyMath: geometric and numeric formulas shared by the compute routines and the input
// checks. Stateless: construct one on the stack and call what is needed. Angles in radians.
#pragma once

class CMyMath {
 public:
  CMyMath() = default;
  virtual ~CMyMath() = default;

  // Turn the coordinate frame by +dAngle about the x axis (the vector by -dAngle):
  // x' = x; y' = cos*y + sin*z; z' = cos*z - sin*y. The outputs may alias the caller's inputs.
  void RotateAboutX(double dAngle, double x, double y, double z, double* pX, double* pY,
                    double* pZ);
  // About y: x' = cos*x - sin*z; y' = y; z' = sin*x + cos*z.
  void RotateAboutY(double dAngle, double x, double y, double z, double* pX, double* pY,
                    double* pZ);
  // About z: x' = cos*x + sin*y; y' = cos*y - sin*x; z' = z.
  void RotateAboutZ(double dAngle, double x, double y, double z, double* pX, double* pY,
                    double* pZ);

  // One root of a*t^2 + b*t + c = 0 as -b/(2a) +- sqrt(b^2/(4a^2) - c/a): the + sign for
  // nRoot == 1, the - sign otherwise. No guard: a negative discriminant gives NaN, a == 0 an
  // infinite or NaN root; callers accept only roots inside their parameter range.
  double SolveQuadratic(double a, double b, double c, int nRoot);

  // Polar angle of (x, y) in [0, 2*pi), counter-clockwise from the positive x axis; 0 for the
  // origin.
  double PolarAngle(double x, double y);

  // -1 for x < 0, +1 otherwise (also for 0, -0 and NaN).
  static int Sign(double x);

  // The sign of the interval of [dLo, dHi], cut into n equal ones, that holds dValue: +1 for
  // the first, third, ... and -1 for the second, fourth, ...; intervals continue beyond dHi
  // with the same width. 0 when nEnabled is 0 or when dValue lies within 1e-10 of an interval
  // boundary; 1 when n is 1. Where no interval can hold the value (dValue below dLo, n < 1, a
  // width that is 0 or not finite, a NaN argument) the result is 0.
  double AlternatingSign(double dValue, int n, double dLo, double dHi, int nEnabled);

  // The value at x of the line through (x1, y1) and (x2, y2).
  double LinearInterpolate(double x, double x1, double x2, double y1, double y2);
};
