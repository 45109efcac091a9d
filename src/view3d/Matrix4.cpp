/*
 * Provides the vector and matrix arithmetic from which the camera's rotation, view and projection
 * matrices are built and applied to points. Each builder starts from the identity that a new
 * Matrix4 holds and writes only the elements that differ, except LookAtLH, which sets all sixteen.
 */
#include "view3d/Matrix4.h"

#include <cmath>

Vector3 Normalize(const Vector3& v) {
  const float len = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  // Written as a negation so that a NaN length also gives the zero vector instead of a division by
  // it.
  if (!(len > 0.0f)) return Vector3{};
  return Vector3{v.x / len, v.y / len, v.z / len};
}

Vector3 Cross(const Vector3& a, const Vector3& b) {
  return Vector3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Matrix4 Matrix4::RotationX(float a) {
  const float c = std::cos(a), s = std::sin(a);
  Matrix4 r;
  // Row 1 is the image of the y axis: a quarter turn takes (0, 1, 0) to (0, 0, 1).
  r.m[1][1] = c;
  r.m[1][2] = s;
  r.m[2][1] = -s;
  r.m[2][2] = c;
  return r;
}

Matrix4 Matrix4::RotationY(float a) {
  const float c = std::cos(a), s = std::sin(a);
  Matrix4 r;
  r.m[0][0] = c;
  r.m[0][2] = -s;
  r.m[2][0] = s;
  r.m[2][2] = c;
  return r;
}

Matrix4 Matrix4::RotationZ(float a) {
  const float c = std::cos(a), s = std::sin(a);
  Matrix4 r;
  r.m[0][0] = c;
  r.m[0][1] = s;
  r.m[1][0] = -s;
  r.m[1][1] = c;
  return r;
}

Matrix4 Matrix4::Translation(float x, float y, float z) {
  Matrix4 r;
  r.m[3][0] = x;
  r.m[3][1] = y;
  r.m[3][2] = z;
  return r;
}

Matrix4 Matrix4::LookAtLH(const Vector3& eye, const Vector3& at, const Vector3& up) {
  // The direction of view becomes the z axis. An eye equal to the target, or an up vector parallel
  // to the view, leaves a zero axis and so a matrix that flattens the scene.
  const Vector3 zAxis = Normalize(Vector3{at.x - eye.x, at.y - eye.y, at.z - eye.z});
  const Vector3 xAxis = Normalize(Cross(up, zAxis));
  // Needs no Normalize: the cross product of two perpendicular unit vectors already has length 1.
  const Vector3 yAxis = Cross(zAxis, xAxis);
  Matrix4 r;
  // clang-format off
  r.m[0][0] = xAxis.x; r.m[0][1] = yAxis.x; r.m[0][2] = zAxis.x; r.m[0][3] = 0;
  r.m[1][0] = xAxis.y; r.m[1][1] = yAxis.y; r.m[1][2] = zAxis.y; r.m[1][3] = 0;
  r.m[2][0] = xAxis.z; r.m[2][1] = yAxis.z; r.m[2][2] = zAxis.z; r.m[2][3] = 0;
  // clang-format on
  r.m[3][0] = -Dot(xAxis, eye);
  // The last row moves the eye to the origin, measured along the new axes.
  r.m[3][1] = -Dot(yAxis, eye);
  r.m[3][2] = -Dot(zAxis, eye);
  r.m[3][3] = 1;
  return r;
}

Matrix4 Matrix4::PerspectiveFovLH(float fovY, float aspect, float zNear, float zFar) {
  const float yScale = 1.0f / std::tan(fovY / 2.0f);
  const float xScale = yScale / aspect;
  Matrix4 r;
  r.m[0][0] = xScale;
  r.m[1][1] = yScale;
  // With near 1 and far 101 this is 1.01 and the offset in row 3 is -1.01: depth 1 gives 0, depth
  // 101 gives 102.01 - 1.01 = 101, which the division by w = 101 turns into 1.
  r.m[2][2] = zFar / (zFar - zNear);
  // Copies the view depth into w, so the later division by w makes distant things smaller.
  r.m[2][3] = 1.0f;
  r.m[3][2] = -zNear * zFar / (zFar - zNear);
  r.m[3][3] = 0.0f;
  return r;
}

Matrix4 operator*(const Matrix4& a, const Matrix4& b) {
  Matrix4 r;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      float s = 0.0f;
      for (int k = 0; k < 4; ++k) s += a.m[i][k] * b.m[k][j];
      r.m[i][j] = s;
    }
  }
  return r;
}

std::array<float, 4> Transform4(const Vector3& p, const Matrix4& m) {
  std::array<float, 4> r{};
  for (int j = 0; j < 4; ++j)
    r[j] = p.x * m.m[0][j] + p.y * m.m[1][j] + p.z * m.m[2][j] + m.m[3][j];
  return r;
}

Vector3 TransformCoord(const Vector3& p, const Matrix4& m) {
  const std::array<float, 4> v = Transform4(p, m);
  const float w = (v[3] != 0.0f) ? v[3] : 1.0f;
  return Vector3{v[0] / w, v[1] / w, v[2] / w};
}
