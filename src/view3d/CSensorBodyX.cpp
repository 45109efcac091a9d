#include "view3d/CSensorBodyX.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "magnet/CMagnet.h"
#include "magnets/MagnetScene.h"
#include "view3d/SceneConstants.h"

namespace {

constexpr int kSteps = 96;  // quads per piece and half turn

// One piece of the surface: a mantle at radius a from height y0 to y1 (outward or facing the
// axis), or a ring at height y0 from radius a to b facing up or down.
struct Piece {
  bool bMantle;
  double a, b, y0, y1;
  int facing;  // mantle: +1 outward, -1 towards the axis; ring: +1 up, -1 down
};

std::vector<Piece> Pieces(const SensorBody& g) {
  const double R = g.dOuterRadius, H = g.dHeight, h = H * 0.5;
  double r[4], d[4];
  for (int k = 0; k < 4; ++k) {
    r[k] = g.Has(k) ? g.dVolRadius[k] : 0.0;
    d[k] = g.Has(k) ? g.dVolHeight[k] : 0.0;
  }
  const double tol = kBoresMeetTolerance * std::fabs(H);
  const bool v1 = g.Has(0), v2 = g.Has(1), v3 = g.Has(2), v4 = g.Has(3);
  // A bore through the whole height opens both faces; bores that meet close no floor.
  const bool through1 = v1 && std::fabs(d[0] - H) <= tol;
  const bool through3 = v3 && std::fabs(d[2] - H) <= tol;
  const bool meet = g.BoresMeet();
  const bool open = meet || through1 || through3;
  const double a0 = v1 ? r[0] : (through3 ? r[2] : 0.0);
  const double a2 = v3 ? r[2] : (through1 ? r[0] : 0.0);
  std::vector<Piece> p;
  p.push_back({true, R, R, -h + d[3], h - d[1], +1});                          // 1 outer mantle
  p.push_back({false, a0, R - r[1], h, h, +1});                                // 0 top face
  p.push_back({false, a2, R - r[3], -h, -h, -1});                              // 2 bottom face
  if (v2) p.push_back({true, R - r[1], R - r[1], h - d[1], h, +1});            // 3 wall of Vol2
  if (v2) p.push_back({false, R - r[1], R, h - d[1], h - d[1], +1});           // 4 floor of Vol2
  if (v4) p.push_back({false, R - r[3], R, -h + d[3], -h + d[3], -1});         // 5 ceiling of Vol4
  if (v4) p.push_back({true, R - r[3], R - r[3], -h, -h + d[3], +1});          // 6 wall of Vol4
  if (v1) p.push_back({true, r[0], r[0], h - d[0], h, -1});                    // 7 wall of Vol1
  if (v1 && !open) p.push_back({false, 0.0, r[0], h - d[0], h - d[0], +1});    // 8 floor of Vol1
  if (v3) p.push_back({true, r[2], r[2], -h, -h + d[2], -1});                  // 9 wall of Vol3
  if (v3 && !open) p.push_back({false, 0.0, r[2], -h + d[2], -h + d[2], -1});  // 10 ceiling
  if (meet && r[0] != r[2])                                                    // 11 the step
    p.push_back({false, std::min(r[0], r[2]), std::max(r[0], r[2]), -h + d[2], -h + d[2],
                 r[0] > r[2] ? +1 : -1});
  return p;
}

}  // namespace

void CSensorBodyX::BuildSensorBody(const CMagnet* pMagnet, int nType, const char* szCircleTitle,
                                   const char* szLineTitle, bool bPolesOnMantles) {
  const char* title = pMagnet && pMagnet->m_nPathType == 1 ? szCircleTitle : szLineTitle;
  CylinderParams c;
  if (!DescribeCylinderRing(pMagnet, nType, title, false, &c)) {
    AllocateMesh(0, 0);
    return;
  }
  // The body as the sensor family reads a magnet's members.
  const struct {
    double m_dOuterRadius, m_dHeight;
    const int (&m_bVol)[4];
    const double (&m_dVolRadius)[4];
    const double (&m_dVolHeight)[4];
  } read{c.dOuterRadius, c.dHeight, c.bRecess, c.dRecessRadius, c.dRecessDepth};
  const std::vector<Piece> pieces = Pieces(SensorBodyOf(read));
  const auto n = static_cast<std::uint32_t>(pieces.size());
  AllocateMesh(2 * kSteps * 4 * n, 2 * kSteps * 2 * n);
  int sign = pMagnet->m_dRemanence < 0.0 ? -1 : 1;
  for (int k = 0; k < 2; ++k) {
    sign = -sign;
    // The half turn's pole colour (north for the running sign -1) and the other one.
    const Material& pole = sign == -1 ? kNorthMaterial : kSouthMaterial;
    const Material& other = sign == -1 ? kSouthMaterial : kNorthMaterial;
    const float a0 = static_cast<float>(k) * kPiF;
    const float d = (static_cast<float>(k + 1) * kPiF - a0) / static_cast<float>(kSteps);
    float c[kSteps + 1], s[kSteps + 1];
    for (int j = 0; j <= kSteps; ++j) {
      const float t = static_cast<float>(j) * d + a0;
      c[j] = static_cast<float>(std::cos(static_cast<double>(t)));
      s[j] = static_cast<float>(std::sin(static_cast<double>(t)));
    }
    for (const Piece& q : pieces) {
      const Material& mat = bPolesOnMantles
                                ? (q.bMantle ? (q.facing > 0 ? pole : other) : kSideMaterial)
                                : (q.bMantle ? kSideMaterial : (q.facing > 0 ? pole : other));
      const float y0 = static_cast<float>(q.y0), y1 = static_cast<float>(q.y1);
      for (int j = 0; j < kSteps; ++j) {
        if (q.bMantle) {
          const auto x = [&](int i) { return static_cast<float>(c[i] * q.a); };
          const auto z = [&](int i) { return static_cast<float>(s[i] * q.a); };
          // clang-format off
          const float p[4][3] = {{x(j), y0, z(j)}, {x(j), y1, z(j)}, {x(j + 1), y1, z(j + 1)},
                                 {x(j + 1), y0, z(j + 1)}};
          // clang-format on
          AppendQuad(p, q.facing * c[j], 0.0f, q.facing * s[j], mat);
        } else {
          const auto pt = [&](double r, int i, float out[3]) {
            out[0] = static_cast<float>(c[i] * r), out[1] = y0,
            out[2] = static_cast<float>(s[i] * r);
          };
          float p[4][3];
          pt(q.a, j, p[0]), pt(q.a, j + 1, p[1]), pt(q.b, j + 1, p[2]), pt(q.b, j, p[3]);
          AppendQuad(p, 0.0f, static_cast<float>(q.facing), 0.0f, mat);
        }
      }
    }
  }
}
