#include "view3d/SceneMagnetParams.h"

#include <algorithm>
#include <cmath>

#include "magnets/AlZyl/CAlZyl.h"
#include "magnets/AxZyl/CAxZyl.h"
#include "magnets/CubSeg/CCubSeg.h"
#include "magnets/LinSys/CLinSys.h"
#include "magnets/Halbach/CHalbach.h"
#include "magnets/DiZyl/CDiZyl.h"
#include "magnets/MuZyl/CMuZyl.h"
#include "magnets/LaZyl/CLaZyl.h"
#include "magnets/RadZyl/CRadZyl.h"

namespace {

constexpr float kEmptySceneSize = 57.5f;

template <class T>
void CopyCylinder(const T& m, CylinderParams& out) {
  out.dInnerRadius = m.m_dInnerRadius;
  out.dOuterRadius = m.m_dOuterRadius;
  out.dHeight = m.m_dHeight;
  out.dMeasRadius = m.m_dMeasRadius;
  out.dMeasHeight = m.m_dMeasHeight;
  out.dStartX = m.m_dStartX;
  out.dStartY = m.m_dStartY;
  out.dStartZ = m.m_dStartZ;
  out.dEndX = m.m_dEndX;
  out.dEndY = m.m_dEndY;
  out.dEndZ = m.m_dEndZ;
}

// CopyCylinder when pMagnet is a T.
template <class T>
bool CopyCylinderOf(const CMagnet* pMagnet, CylinderParams& out) {
  const auto* p = dynamic_cast<const T*>(pMagnet);
  if (p) CopyCylinder(*p, out);
  return p != nullptr;
}

// The types whose scene size is 5 x max(outer radius, height).
bool IsCylinderSizedType(int nType) {
  switch (nType) {
    case 1: case 2: case 3: case 4: case 8: case 9: case 10: case 12: case 13: case 14:
    case 15: case 16: case 17:
      return true;
    default:
      return false;
  }
}

}  // namespace

bool GetCylinderParams(const CMagnet* pMagnet, int nType, CylinderParams& out) {
  if (!pMagnet) return false;
  switch (nType) {
    case CDiZyl::kTypeCode:
      return CopyCylinderOf<CDiZyl>(pMagnet, out);
    case CMuZyl::kTypeCode:
      return CopyCylinderOf<CMuZyl>(pMagnet, out);
    case CAxZyl::kTypeCode:
      return CopyCylinderOf<CAxZyl>(pMagnet, out);
    case CLaZyl::kTypeCode:
      return CopyCylinderOf<CLaZyl>(pMagnet, out);
    case CRadZyl::kTypeCode:
      return CopyCylinderOf<CRadZyl>(pMagnet, out);
    case CAlZyl::kTypeCode:
      return CopyCylinderOf<CAlZyl>(pMagnet, out);
    case CHalbach::kTypeCode:
      return CopyCylinderOf<CHalbach>(pMagnet, out);
    default:
      return false;
  }
}

bool GetCuboidPathParams(const CMagnet* pMagnet, int nType, CuboidPathParams& out) {
  const auto* c = dynamic_cast<const CuboidMagnet*>(pMagnet);
  if (c == nullptr || c->TypeCode() != nType) return false;
  out.dMeasRadius = c->m_dMeasRadius;
  out.dMeasHeight = c->m_dMeasHeight;
  out.dStartX = c->m_dStartX, out.dStartY = c->m_dStartY, out.dStartZ = c->m_dStartZ;
  out.dEndX = c->m_dEndX, out.dEndY = c->m_dEndY, out.dEndZ = c->m_dEndZ;
  if (const auto* s = dynamic_cast<const CCubSeg*>(c)) {
    // The largest magnitude among the poles' x bounds (from -1000), and the row's x extent.
    double largest = -1000.0;
    const int n = std::min(s->m_nPoles, CCubSeg::kMaxPoles);
    for (int i = 1; i <= n; ++i)
      largest = std::max({largest, std::fabs(s->m_aPoleStart[i]), std::fabs(s->m_aPoleEnd[i])});
    out.dRingHalfWidth = 0.002 * largest;
    out.dRodRadius = n >= 1 ? 0.0025 * (s->m_aPoleEnd[n] - s->m_aPoleStart[1]) : 0.0;
  } else {
    out.dRingHalfWidth = 0.0012 * std::max({-1000.0, c->m_dLengthX, c->m_dLengthY, c->m_dLengthZ});
    out.dRodRadius = 0.0025 * std::max(c->m_dLengthX, c->m_dLengthY);
  }
  return true;
}

bool GetCuboidKitBlocks(const CMagnet* /*pMagnet*/, std::vector<CuboidBlock>& out) {
  // The cuboid kit's class is read here once it joins the program.
  out.clear();
  return false;
}

float GetSceneSize(const CMagnet* pMagnet, int nType) {
  if (nType == 0) return kEmptySceneSize;
  if (IsCylinderSizedType(nType)) {
    CylinderParams c;
    if (!GetCylinderParams(pMagnet, nType, c)) return kEmptySceneSize;
    // max keeps the first operand on equality
    const double m = (c.dHeight > c.dOuterRadius) ? c.dHeight : c.dOuterRadius;
    return static_cast<float>(5.0 * m);
  }
  return kEmptySceneSize;
}
