// The force between a ring and its soft-magnetic plate or counter-magnet where the ring's wall
// or height is a small part of its radius (1e-3 down to 1e-7 of it) and the plate is near: the
// axially multipolar cylinder (type 3) with a plate or a counter-magnet and the axially
// magnetised ring segments (type 10) with a plate, at seven accuracies across the options'
// range (1 T .. 1e-8 T).
//
// The force is the sum over the cells of the force divisions of the face charge Br/mu0 of the
// ring's pole on the cell times the other ring's axial field at the cell's centre on the upper
// face minus that on the lower one (the other ring: the counter-magnet, or the ring's image in
// the plate), each field a sum of p pole integrals and p side integrals, each to the accuracy.
// So a force may differ from the same sum of exact fields by the charges' sum on both faces
// times 2 p times the accuracy, or the message after the computation counts it as one value
// short of its accuracy. Over a thin wall the currents of its two sides nearly cancel, and the
// field they leave at the cell's angle peaks as narrowly as the plate is near; the thin ring's
// two faces likewise. Cells at the walls and at a pole's side: the finest divisions the options
// allow put a cell's centre 1/200 of the wall from it.
//
// The reference: the other ring's face charges, each face's strips along the radius in closed
// form (support/SectorReference.h) summed over the angle from the field point on graded Gauss
// panels; nothing of the program's field models.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "document/CQuelix2EDoc.h"
#include "magnets/cylinder/AxZyl/AxZylField.h"
#include "magnets/cylinder/AxZyl/CAxZyl.h"
#include "magnets/segments/AxSeg/AxSegField.h"
#include "magnets/segments/AxSeg/CAxSeg.h"
#include "numerics/PointBudget.h"
#include "support/ComputingDocTest.h"
#include "support/SectorReference.h"
#include "support/TestMath.h"

namespace thin_wall_force {
namespace {

using sector_reference::Fine;
using sector_reference::RadialStrip;

constexpr double kBr = 1.2;  // T
// Seven accuracies across the range the options allow (T).
constexpr double kAccuracies[] = {1, 1e-1, 1e-2, 1e-3, 1e-4, 1e-6, 1e-8};
// The force divisions of a computation: the fewest radial ones the options allow, an odd number
// of angular ones (the cylinder computes half a pole's cells and the middle column on its own);
// the most of both, for single cells.
constexpr int kDivR = 4, kDivPhi = 5, kMostDivisions = 100;
constexpr double kMu0Cylinder = 1.257e-6, kMu0 = 4e-7 * kPi;  // V s/(A m)

// A ring: inner and outer radius, height (mm), and its thinnest dimension.
struct Ring {
  double Ri, Ro, h;
  double Thin() const { return std::fmin(Ro - Ri, h); }
};

// The rings: walls of 1e-3, 1e-5 and 1e-7 of the outer radius (7.2 mm, 72 mm for the thinnest)
// 0.7 times as high as wide, and rings as high as those walls are wide, their walls half the
// outer radius.
std::vector<Ring> ThinRings() {
  std::vector<Ring> rings;
  for (const auto& [share, Ro] : {std::pair{1e-3, 7.2}, {1e-5, 7.2}, {1e-7, 72.0}}) {
    rings.push_back({Ro * (1 - share), Ro, 0.7 * Ro});
    rings.push_back({0.5 * Ro, Ro, share * Ro});
  }
  return rings;
}

// The gaps between the ring's face and the face of the other ring beside it: touching, a tenth
// of the thin dimension, three times it and a thirtieth of the outer radius.
std::vector<double> Gaps(const Ring& ring) {
  return {0.0, 0.1 * ring.Thin(), 3 * ring.Thin(), ring.Ro / 30};
}

// A pole: its angles (rad) and its magnetisation along z (T).
struct Pole {
  double a0, a1, mz;
};

// The axial field (T) at (r, phi, z) of the charges +-mz on the faces z = zc +- h/2 of the poles
// of the ring Ri .. Ro: each face's strips over the angle phi - phi' from the point, graded
// towards 0 and a turn off it (a node's angle from the point keeps every digit however near it
// lies). A point in a face's plane over that face (a zero gap) takes the field on the side away
// from the ring: that face adds none in its plane, and beside it the jump of half its charge,
// mz / 2 outside either face.
double OtherRingBz(const Ring& ring, double zc, const std::vector<Pole>& poles, double r,
                   double phi, double z) {
  double sum = 0;
  for (const Pole& pole : poles) {
    for (double side : {-1.0, 1.0}) {
      const double zf = zc + side * ring.h / 2;
      const double from = phi - pole.a1, to = phi - pole.a0;
      const double near = 2 * kPi * std::round(0.5 * (from + to) / (2 * kPi));
      const auto strip = [&](double d) { return RadialStrip(ring.Ri, ring.Ro, d, zf, r, z); };
      // clang-format off
      sum += side * pole.mz * Fine(from, to, {near - 2 * kPi, near, near + 2 * kPi}, strip, 45,
                                   false)[2] / (4 * kPi);
      // clang-format on
      const double d = std::fmod(std::fmod(phi - pole.a0, 2 * kPi) + 2 * kPi, 2 * kPi);
      if (z == zf && r > ring.Ri && r < ring.Ro && d < pole.a1 - pole.a0) sum += pole.mz / 2;
    }
  }
  return sum;
}

// A force's reference (N, along +z) and the bound of its deviation per tesla of field error:
// the sum of the cells' charges' magnitudes on both faces (N/T).
struct ForceReference {
  double dForce = 0, dPerTesla = 0;
  ForceReference& operator+=(const ForceReference& o) {
    dForce += o.dForce, dPerTesla += o.dPerTesla;
    return *this;
  }
};

// The force on cell (i, j) of nR x nPhi divisions of `pole` of the ring at the origin: the face
// charge mz / mu0 on the cell times the axial field of `other` (the ring centred at zc) at the
// cell's centre on the upper face minus the lower one.
ForceReference CellForce(const Ring& ring, const Pole& pole, int nR, int nPhi, int i, int j,
                         double mu0, double zc, const std::vector<Pole>& other) {
  const double dr = (ring.Ro - ring.Ri) / nR, dphi = (pole.a1 - pole.a0) / nPhi;
  const double r = ring.Ri + (i + 0.5) * dr, phi = pole.a0 + (j + 0.5) * dphi;
  const double charge = pole.mz / mu0 * r * dr * dphi * 1e-6;  // mm^2 -> m^2
  return {charge * (OtherRingBz(ring, zc, other, r, phi, ring.h / 2) -
                    OtherRingBz(ring, zc, other, r, phi, -ring.h / 2)),
          2 * std::fabs(charge)};
}

// p equal poles of alternating sign over the turn, the first magnetised along +z times sign.
std::vector<Pole> EqualPoles(int p, double sign) {
  std::vector<Pole> poles;
  for (int k = 0; k < p; ++k)
    poles.push_back({2 * kPi * k / p, 2 * kPi * (k + 1) / p, (k % 2 == 0 ? kBr : -kBr) * sign});
  return poles;
}

// The segments: four poles of 71 degrees 19 degrees apart from 5 degrees, north first.
constexpr double kPoleStartDeg[4] = {5, 95, 185, 275}, kPoleWidthDeg = 71;
std::vector<Pole> SegmentPoles() {
  std::vector<Pole> poles;
  for (int k = 0; k < 4; ++k)
    poles.push_back({kPoleStartDeg[k] * kDeg, (kPoleStartDeg[k] + kPoleWidthDeg) * kDeg,
                     k % 2 == 0 ? kBr : -kBr});
  return poles;
}

// An arrangement under test: the ring's poles, the other ring's (its centre zc from the ring's
// and the gap), and the sign of the program's force along +z; all have p poles of alternating
// sign a pitch apart, so each pole of the ring takes the force of the first (turned by a pitch,
// both rings change sign). The magnet put into a document on a ring with the gap between the
// faces, its force, and the program's forces of the cells (i, j) of the first pole at n x n
// divisions with the reference of what such a value stands for.
struct Arrangement {
  const char* name;
  int p;
  std::vector<Pole> mine, other;
  double mu0, dForceSign;
  std::function<double(const Ring&, double gap)> zc;
  std::function<CMagnet*(CQuelix2EDoc&, const Ring&, double gap)> magnet;
  std::function<double(const CMagnet&)> force;
  std::function<std::vector<double>(const CMagnet&, double accuracy, int n,
                                    const std::vector<std::pair<int, int>>& cells)>
      programCells;
  std::function<ForceReference(const Arrangement&, const Ring&, double gap, int n, int i, int j)>
      referenceCell;

  // The force computed from kDivR x kDivPhi cells (one cell over the turn for a whole ring).
  ForceReference Reference(const Ring& ring, double gap) const {
    const int nPhi = mine[0].a1 - mine[0].a0 >= 2 * kPi ? 1 : kDivPhi;
    ForceReference f;
    for (int i = 0; i < kDivR; ++i)
      for (int j = 0; j < nPhi; ++j)
        f += CellForce(ring, mine[0], kDivR, nPhi, i, j, mu0, zc(ring, gap), other);
    return {p * dForceSign * f.dForce, p * f.dPerTesla};
  }
};

// The cylinder or the segments of p poles on the ring in the document, measured at 4 p points
// of a circle twice its outer radius out in its middle plane (far from the walls: the path's
// values reach every accuracy, so a message counts the force alone).
template <class Magnet>
Magnet* OnRing(CQuelix2EDoc& doc, const Ring& ring, int p) {
  auto* m = new Magnet;
  m->m_dRemanence = kBr;
  m->m_dInnerRadius = ring.Ri, m->m_dOuterRadius = ring.Ro, m->m_dHeight = ring.h;
  m->m_dMeasRadius = 2 * ring.Ro, m->m_dMeasHeight = 0;
  m->m_nPoles = p;
  return &PutOnPath(doc, m, 1, static_cast<std::uint32_t>(4 * p));
}

// The cylinder's cells (i, j) of pole 1: each stands for its mirror image across the pole's
// middle too and for all p poles.
std::vector<double> CylinderCells(const CMagnet& m, double accuracy, int n,
                                  const std::vector<std::pair<int, int>>& ij) {
  const AxZylArrangement a = dynamic_cast<const CAxZyl&>(m).Arrangement();
  const AxZylForceCells cells = AxZylForceCellsFor(a.nPoles, n, n);
  std::vector<double> values;
  for (const auto& [i, j] : ij)
    values.push_back(
        AxZylForceCell(a, accuracy, cells, static_cast<long>(i) * cells.Columns() + j));
  return values;
}
ForceReference CylinderCellReference(const Arrangement& a, const Ring& ring, double gap, int n,
                                     int i, int j) {
  ForceReference f = CellForce(ring, a.mine[0], n, n, i, j, a.mu0, a.zc(ring, gap), a.other);
  if (2 * j + 1 != n)
    f += CellForce(ring, a.mine[0], n, n, i, n - 1 - j, a.mu0, a.zc(ring, gap), a.other);
  return {a.p * a.dForceSign * f.dForce, a.p * f.dPerTesla};
}

// The segments' cells (i, j) of pole 1 as a computation takes them: through the plan of all
// cells.
std::vector<double> SegmentCells(const CMagnet& m, double accuracy, int n,
                                 const std::vector<std::pair<int, int>>& ij) {
  const AxSegArrangement a = dynamic_cast<const CAxSeg&>(m).Arrangement();
  const AxSegForcePlan plan(a, accuracy, {a.poles.nPoles, n, n});
  std::vector<double> values;
  for (const auto& [i, j] : ij) values.push_back(plan.Cell(static_cast<long>(i) * n + j));
  return values;
}
ForceReference SegmentCellReference(const Arrangement& a, const Ring& ring, double gap, int n,
                                    int i, int j) {
  const ForceReference f = CellForce(ring, a.mine[0], n, n, i, j, a.mu0, a.zc(ring, gap), a.other);
  return {a.dForceSign * f.dForce, f.dPerTesla};
}

std::vector<Arrangement> Arrangements() {
  const auto cylinderForce = [](const CMagnet& m) {
    return dynamic_cast<const CAxZyl&>(m).m_dForce;
  };
  return {
      // The image beyond the plate: the magnet's poles.
      {"3, plate above, 4 poles", 4, EqualPoles(4, 1), EqualPoles(4, 1), kMu0Cylinder, 1,
       [](const Ring& ring, double gap) { return ring.h + gap; },
       [](CQuelix2EDoc& doc, const Ring& ring, double gap) -> CMagnet* {
         CAxZyl* m = OnRing<CAxZyl>(doc, ring, 4);
         m->m_bPlateTop = 1, m->m_dPlateDistance = gap / 2;
         return m;
       },
       cylinderForce, CylinderCells, CylinderCellReference},
      // The counter-magnet's poles are the magnet's reversed.
      {"3, counter-magnet below, 2 poles", 2, EqualPoles(2, 1), EqualPoles(2, -1), kMu0Cylinder, 1,
       [](const Ring& ring, double gap) { return -ring.h - gap; },
       [](CQuelix2EDoc& doc, const Ring& ring, double gap) -> CMagnet* {
         CAxZyl* m = OnRing<CAxZyl>(doc, ring, 2);
         m->m_bBearingBottom = 1, m->m_dMutualDistance = gap;
         return m;
       },
       cylinderForce, CylinderCells, CylinderCellReference},
      {"3, plate below, 1 pole", 1, EqualPoles(1, 1), EqualPoles(1, 1), kMu0Cylinder, 1,
       [](const Ring& ring, double gap) { return -ring.h - gap; },
       [](CQuelix2EDoc& doc, const Ring& ring, double gap) -> CMagnet* {
         CAxZyl* m = OnRing<CAxZyl>(doc, ring, 1);
         m->m_bPlateBottom = 1, m->m_dPlateDistance = gap / 2;
         return m;
       },
       cylinderForce, nullptr, nullptr},
      // Positive when it attracts: towards the plate below.
      {"10, plate below", 4, SegmentPoles(), SegmentPoles(), kMu0, -1,
       [](const Ring& ring, double gap) { return -ring.h - gap; },
       [](CQuelix2EDoc& doc, const Ring& ring, double gap) -> CMagnet* {
         CAxSeg* m = OnRing<CAxSeg>(doc, ring, 4);
         for (int k = 1; k <= 4; ++k) {
           m->m_aPoleStart[k] = kPoleStartDeg[k - 1];
           m->m_aPoleEnd[k] = kPoleStartDeg[k - 1] + kPoleWidthDeg;
           m->m_aPolarity[k] = k % 2 == 1 ? 1 : -1;
         }
         m->m_bPlateBottom = 1, m->m_dPlateDistance = gap / 2;
         return m;
       },
       [](const CMagnet& m) { return dynamic_cast<const CAxSeg&>(m).m_dForce; }, SegmentCells,
       SegmentCellReference},
  };
}

// A value against its reference at every accuracy: within 2 p times the accuracy per tesla of
// the reference's charges, or told; never told at 1e-4 T and coarser.
void ExpectRightOrTold(double value, const ForceReference& want, int p, double accuracy,
                       bool bTold) {
  if (!bTold) {
    EXPECT_NEAR(value, want.dForce, 2.0 * p * accuracy * want.dPerTesla)
        << "off by " << (value - want.dForce) / want.dPerTesla << " T per charge, untold";
  }
  EXPECT_FALSE(accuracy >= 1e-4 && bTold) << "told at " << accuracy << " T";
}

class ThinWallForce : public ComputingDocTest {
 protected:
  // The arrangement on the ring with the gap, computed by Start Computation at every accuracy:
  // the force right or counted as the one value short in the message after the computation.
  void ExpectForceRightOrTold(const Arrangement& a, const Ring& ring, double gap) {
    SCOPED_TRACE(::testing::Message() << a.name << ", ring " << ring.Ri << " .. " << ring.Ro
                                      << " mm, " << ring.h << " mm high, gap " << gap << " mm");
    const ForceReference want = a.Reference(ring, gap);
    CMagnet* m = a.magnet(doc, ring, gap);
    doc.m_nResultCsys = 1;
    doc.m_nForceDivR = kDivR, doc.m_nForceDivPhi = kDivPhi;
    for (double accuracy : kAccuracies) {
      doc.m_dAccuracy = accuracy;
      const std::size_t nMessages = ui.MessageTexts().size();
      doc.OnStartComputation();
      const std::vector<CString> messages = ui.MessageTexts();
      ASSERT_LE(messages.size(), nMessages + 1);
      const bool bTold = messages.size() == nMessages + 1;
      if (bTold) {
        EXPECT_EQ(messages.back(),
                  CString("Attention, 1 field value did not reach the requested accuracy !"));
      }
      ExpectRightOrTold(a.force(*m), want, a.p, accuracy, bTold);
    }
  }
};

TEST_F(ThinWallForce, TheForcesOfThinRingsNearTheirPlateAreRightOrTold) {
  for (const Arrangement& a : Arrangements())
    for (const Ring& ring : ThinRings())
      for (double gap : Gaps(ring)) ExpectForceRightOrTold(a, ring, gap);
}

// At the most divisions the cells at the walls and beside a pole's side, each cell's force as a
// computation takes it, at every accuracy: right, or its integrals report the shortfall.
TEST_F(ThinWallForce, TheCellsAtTheWallsAreRightOrTold) {
  constexpr int n = kMostDivisions;
  // clang-format off
  const std::vector<std::pair<int, int>> cells = {{0, 0}, {0, n / 2 - 1}, {n - 1, 0},
                                                  {n - 1, n / 2 - 1}};
  // clang-format on
  for (const Arrangement& a : Arrangements()) {
    if (!a.programCells) continue;
    for (const Ring& ring : ThinRings())
      for (double gap : Gaps(ring)) {
        SCOPED_TRACE(::testing::Message() << a.name << ", ring " << ring.Ri << " .. " << ring.Ro
                                          << " mm, " << ring.h << " mm high, gap " << gap << " mm");
        const CMagnet* m = a.magnet(doc, ring, gap);
        std::vector<ForceReference> want;
        for (const auto& [i, j] : cells) want.push_back(a.referenceCell(a, ring, gap, n, i, j));
        for (double accuracy : kAccuracies) {
          PointScope scope;
          const std::vector<double> values = a.programCells(*m, accuracy, n, cells);
          for (std::size_t c = 0; c < cells.size(); ++c) {
            SCOPED_TRACE(::testing::Message()
                         << "cell " << cells[c].first << ", " << cells[c].second);
            ExpectRightOrTold(values[c], want[c], a.p, accuracy, scope.ShortOfAccuracy());
          }
        }
      }
  }
}

}  // namespace
}  // namespace thin_wall_force
