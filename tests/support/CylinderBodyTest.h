// What the cylinder types' 3D body tests share: the test ring, a vertex's material, and the
// scene's body of a type code.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "magnet/CMagnet.h"
#include "view3d/CMagKoerpX.h"
#include "view3d/SceneBodies.h"
#include "view3d/SceneTypes.h"

// The ring Ri 5, Ro 12.5, h 10 with the remanence br and p poles, on the circle of radius 20.
template <class Magnet>
void BodyRing(Magnet& m, int p, double br = 1.2) {
  m.m_dInnerRadius = 5;
  m.m_dOuterRadius = 12.5;
  m.m_dHeight = 10;
  m.m_dRemanence = br;
  m.m_nPoles = p;
  m.m_nPathType = 1;
  m.m_dMeasRadius = 20;
}

// The vertex is coloured (diffuse and specular) in the material.
inline bool HasMaterial(const Vertex& v, const Material& m) {
  return std::equal(m.begin(), m.end(), v.diffuse) && std::equal(m.begin(), m.end(), v.specular);
}

// The scene's body of the type code is of the class Body and builds a mesh of nVertices
// vertices for m.
template <class Body>
void ExpectSceneBody(int nTypeCode, const CMagnet& m, unsigned nVertices) {
  std::unique_ptr<CMagKoerpX> body(CreateSceneBody(nTypeCode));
  EXPECT_NE(dynamic_cast<Body*>(body.get()), nullptr);
  ASSERT_NE(body, nullptr);
  body->BuildMesh(&m);
  EXPECT_EQ(body->m_nVertices, nVertices);
}
