// What the tests of planes inside or on a body share: the rings and their poles, the paths, the
// table of cases with its fixture and the blocks' reference of SidePlaneAccuracyTest.cpp (the
// sheets of the rings), CuboidPlaneAccuracyTest.cpp (the cuboids' planes) and
// AxisPlaneAccuracyTest.cpp (by the axis).
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "support/PathAccuracy.h"
#include "support/SectorReference.h"
#include "support/TestMath.h"

namespace side_plane {

using sector_reference::BodyField;
using sector_reference::Field3;
using sector_reference::RadialPolesField;
using sector_reference::Sector;
using sector_reference::SectorBounds;

constexpr double kBr = 1.2;  // T

// ---- the rings ----------------------------------------------------------------------------

// Ri 5, Ro 10, h 8 mm; the paths in the material at r 7.5, z 1.
constexpr double kRi = 5, kRo = 10, kH = 8, kR = 7.5, kZ = 1;

// A ring's radii and height (mm).
struct Ring {
  double Ri, Ro, h;
  double Wall() const { return Ro - Ri; }
};
constexpr Ring kRing = {kRi, kRo, kH};

// Whether the plane at the angle a (rad) is listed twice in `planes`, a whole turn apart or not:
// two poles of the segments meet there.
inline bool Shared(const std::vector<double>& planes, double a) {
  int n = 0;
  for (double o : planes) n += std::fabs(std::remainder(a - o, 2 * kPi)) < 1e-14 ? 1 : 0;
  return n > 1;
}

template <class Magnet>
Magnet* NewRing(int nPoles, const Ring& ring = kRing) {
  auto* m = new Magnet;
  m->m_dInnerRadius = ring.Ri, m->m_dOuterRadius = ring.Ro, m->m_dHeight = ring.h;
  m->m_dRemanence = kBr;
  m->m_nPoles = nPoles;
  return m;
}

// The segments' poles: start and end (deg), polarity.
struct Pole {
  double a0, a1;
  int s;
};
// Touching at 0/360 and 90 degrees, side faces beside the gap 210 .. 270: the circles' points
// at 30 degree steps lie on each plane.
inline const std::vector<Pole> kOnPoints = {{0, 90, 1}, {90, 210, -1}, {270, 360, 1}};

template <class Magnet>
Magnet* NewSegments(const std::vector<Pole>& poles, const Ring& ring = kRing) {
  auto* m = NewRing<Magnet>(static_cast<int>(poles.size()), ring);
  for (std::size_t k = 0; k < poles.size(); ++k)
    m->m_aPoleStart[k + 1] = poles[k].a0, m->m_aPoleEnd[k + 1] = poles[k].a1,
                        m->m_aPolarity[k + 1] = poles[k].s;
  return m;
}

inline SectorBounds Bounds(const Pole& p, const Ring& ring) {
  return {ring.Ri, ring.Ro, p.a0 * kDeg, p.a1 * kDeg, -ring.h / 2, ring.h / 2};
}
inline std::vector<double> PlanesOf(const std::vector<Pole>& poles) {
  std::vector<double> a;
  for (const Pole& p : poles) a.insert(a.end(), {p.a0 * kDeg, p.a1 * kDeg});
  return a;
}

// The uniformly magnetised sectors of the poles, magnetisation(sign, centre angle).
template <class Magnetisation>
std::vector<Sector> SectorsOf(const std::vector<Pole>& poles, Magnetisation m, const Ring& ring) {
  std::vector<Sector> body;
  for (const Pole& p : poles) {
    const SectorBounds b = Bounds(p, ring);
    const auto [mx, my, mz] = m(p.s, 0.5 * (b.a0 + b.a1));
    body.push_back({b.r0, b.r1, b.a0, b.a1, b.z0, b.z1, mx, my, mz});
  }
  return body;
}

// p equal poles of alternating sign from 0 degrees.
inline std::vector<Pole> EqualPoles(int p) {
  std::vector<Pole> poles;
  for (int k = 0; k < p; ++k) poles.push_back({360.0 * k / p, 360.0 * (k + 1) / p, k % 2 ? -1 : 1});
  return poles;
}

// ---- the paths ----------------------------------------------------------------------------

// A path with its name.
struct NamedPath {
  const char* where;
  CheckedPath path;
};

inline NamedPath Circle(const char* where, double r, double z, long nIntervals) {
  CheckedPath path = CheckedPath::Circle(r, z);
  path.nIntervals = nIntervals;
  return {where, path};
}
inline NamedPath Line(const char* where, const double (&from)[3], const double (&to)[3],
                      long nIntervals, int nResultCsys = 1) {
  CheckedPath path = CheckedPath::Line(from, to, nResultCsys);
  path.nIntervals = nIntervals;
  return {where, path};
}

// ---- the table ----------------------------------------------------------------------------

class SidePlane;

// A magnet under test: its pole count (of the accuracy rule), the magnet on each path checked
// against the reference (as PathAccuracyTest's ExpectPathRightOrTold), its reference and paths.
struct Case {
  std::string name;
  int p;
  std::function<std::vector<long>(SidePlane&, const PathReference&, const CheckedPath&,
                                  const PathChecks&)>
      check;
  PathReference reference;
  std::vector<NamedPath> paths;
};

class SidePlane : public PathAccuracyTest {
 public:
  template <class Magnet>
  std::vector<long> Check(Magnet* m, const PathReference& reference, const CheckedPath& path,
                          const PathChecks& checks) {
    return ExpectPathRightOrTold(m, reference, path, nullptr, checks);
  }

  // Every case on each of its paths at 1e-4, 1e-6 and 1e-8 T, bound 2 p times the accuracy; at
  // 1e-4 T resolved, none told.
  void ExpectRightOrTold(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      for (const NamedPath& path : c.paths) {
        SCOPED_TRACE(path.where);
        const std::vector<long> told =
            c.check(*this, c.reference, path.path, PathChecks{{1e-4, 1e-6, 1e-8}, 2.0 * c.p});
        EXPECT_EQ(told.at(0), 0) << "told at 1e-4 T";
      }
    }
  }
};

// The check of a magnet made by `make` (Case::check).
template <class Make>
auto Put(Make make) {
  return [make](SidePlane& test, const PathReference& reference, const CheckedPath& path,
                const PathChecks& checks) { return test.Check(make(), reference, path, checks); };
}

// The homogeneously magnetised segments: each pole along its bisector, its side faces carrying
// -s sin((F2 - F1)/2) Br.
inline std::vector<Sector> BisectorBody(const std::vector<Pole>& poles, const Ring& ring) {
  return SectorsOf(
      poles,
      [](double s, double c) {
        return std::array<double, 3>{s * kBr * std::cos(c), s * kBr * std::sin(c), 0};
      },
      ring);
}
inline PathReference BisectorSectors(const std::vector<Pole>& poles, const Ring& ring = kRing) {
  const std::vector<Sector> body = BisectorBody(poles, ring);
  return [body](double r, double phi, double z) { return BodyField(body, r, phi, z); };
}

// ---- the cuboids --------------------------------------------------------------------------

// A block lo .. hi magnetised with m (T).
struct Block {
  double lo[3], hi[3], m[3];
};

// Whether the point p lies exactly on a plane of the blocks normal to the axis a inside the
// material: within the extent of a block on each side of the plane (of one or two blocks),
// inside it along the other two axes (not on its edges), the plane a face of one of them.
inline bool OnAPlaneInside(const std::vector<Block>& blocks, const double (&p)[3], int a) {
  bool bBelow = false, bAbove = false, bFace = false;
  for (const Block& k : blocks) {
    bool bInside = true;
    for (int e = 0; e < 3; ++e) bInside = bInside && (e == a || (p[e] > k.lo[e] && p[e] < k.hi[e]));
    if (!bInside) continue;
    bBelow = bBelow || (p[a] > k.lo[a] && p[a] <= k.hi[a]);
    bAbove = bAbove || (p[a] >= k.lo[a] && p[a] < k.hi[a]);
    bFace = bFace || p[a] == k.lo[a] || p[a] == k.hi[a];
  }
  return bBelow && bAbove && bFace;
}

// The blocks' field (Cartesian) at the point's place; exactly on a block's plane, where the
// field of a charged face jumps, the limit from the side of larger coordinates (the closed
// forms' limit from w > 0), and where that plane lies inside the material (OnAPlaneInside) the
// mean of both sides: the limit from the side of smaller coordinates is the field of the blocks
// mirrored in the plane (their extents and their magnetisation's component across it turned)
// from the side of larger ones, its component across turned back.
inline PathReference BlocksField(std::vector<Block> blocks) {
  return PathReference::AtPlace([blocks](double x, double y, double z) {
    const auto field = [x, y, z](const std::vector<Block>& body) {
      Field3 b;
      for (const Block& k : body)
        b += sector_reference::UniformBlockField(k.lo, k.hi, k.m, x, y, z);
      return b;
    };
    const double p[3] = {x, y, z};
    for (int a = 0; a < 3; ++a) {
      if (!OnAPlaneInside(blocks, p, a)) continue;
      std::vector<Block> mirrored = blocks;
      for (Block& k : mirrored) {
        const double lo = 2 * p[a] - k.hi[a], hi = 2 * p[a] - k.lo[a];
        k.lo[a] = lo, k.hi[a] = hi, k.m[a] = -k.m[a];
      }
      Field3 below = field(mirrored);
      below.c[a] = -below.c[a];
      return 0.5 * (field(blocks) + below);
    }
    return field(blocks);
  });
}

}  // namespace side_plane
