// Three doubles: a point, a field, or the three components of a vector integrand.
// (No default member values: the panel store of the adaptive rule holds thousands of them, and
// Vec3{} is zero.)
#pragma once

struct Vec3 {
  double x, y, z;
  double operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
  double& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
  Vec3& operator+=(const Vec3& o) {
    x += o.x, y += o.y, z += o.z;
    return *this;
  }
};
