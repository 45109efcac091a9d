// Matrix4, Vector3: the small single-precision matrix helper of the 3D view.
//
// Conventions of the scene: row vectors (a point p is transformed as p x M), a left-handed
// frame (x right, y up, z into the screen) and projections onto the depth range 0..1. So
// M1 x M2 applies M1 first. The rotation matrices turn a row vector by +a about the axis
// the left-handed way; note that the mesh helpers of the bodies (QuadMesh) turn the other
// way about x and z, which is why they are kept apart from these.
#pragma once

#include <array>

struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
};

// Unit vector along v; the zero vector stays zero.
Vector3 Normalize(const Vector3& v);
Vector3 Cross(const Vector3& a, const Vector3& b);
float Dot(const Vector3& a, const Vector3& b);

struct Matrix4 {
  // m[row][column]; stored row by row, so the 16 floats are the rows one after the other.
  float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

  static Matrix4 Identity() { return Matrix4{}; }
  // Rotations by `a` radians about the axes: x' = x, y' = y cos a - z sin a,
  // z' = y sin a + z cos a for x, and the cyclic counterparts for y and z.
  static Matrix4 RotationX(float a);
  static Matrix4 RotationY(float a);
  static Matrix4 RotationZ(float a);
  static Matrix4 Translation(float x, float y, float z);
  // Left-handed view matrix looking from `eye` at `at` with the up direction `up`.
  static Matrix4 LookAtLH(const Vector3& eye, const Vector3& at, const Vector3& up);
  // Left-handed perspective projection: vertical field of view (radians), aspect width /
  // height, near and far plane; maps the depth from near to far onto 0..1.
  static Matrix4 PerspectiveFovLH(float fovY, float aspect, float zNear, float zFar);

  // The 16 floats row by row (what a shader receives).
  const float* Data() const { return &m[0][0]; }
};

// a x b: the transform that applies a first, then b.
Matrix4 operator*(const Matrix4& a, const Matrix4& b);

// p x M with w = 1, divided by the resulting w when it is neither 0 nor 1.
Vector3 TransformCoord(const Vector3& p, const Matrix4& m);
// p x M with w = 1, all four components (clip coordinates after a projection).
std::array<float, 4> Transform4(const Vector3& p, const Matrix4& m);
