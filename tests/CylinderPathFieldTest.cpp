// The cylinder types' computations on both paths at 1e-6 T against the graded charge quadrature:
// a circle 0.3 mm outside the outer wall (points of the integrated pitch and mirrored ones) and a
// line 0.3 mm above the top face, over the ring and across the bore, in cylindrical results.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "document/ActiveDocument.h"
#include "document/CQuelix2EDoc.h"
#include "magnets/cylinder/AxZyl/CAxZyl.h"
#include "magnets/cylinder/DiZyl/CDiZyl.h"
#include "magnets/cylinder/Halbach/CHalbach.h"
#include "magnets/cylinder/MuZyl/CMuZyl.h"
#include "magnets/cylinder/RadZyl/CRadZyl.h"
#include "support/CylinderChargeFields.h"
#include "support/CylinderTestSupport.h"
#include "support/TestMath.h"

namespace {

constexpr double kAccuracy = 1e-6;
// The ring of every case: Ri 5, Ro 10, h 8 mm, Br 1.25 T.
constexpr double kRi = 5, kRo = 10, kH = 8, kBr = 1.25;

using Reference = std::function<graded::Vec3(double r, double phi, double z)>;

class CylinderPathField : public ::testing::Test {
 protected:
  CylinderPathField() : m_doc(CQuelix2EDoc::NoPersonalData{}), m_active(&m_doc) {}

  // Puts the magnet on the circle of radius Ro + 0.3 at height 1 (360 field values) or the line
  // from (-12, 2, h/2 + 0.3) to (12, 2, h/2 + 0.3) in 12 steps, computes, and checks every point
  // listed against the reference within 2 p the accuracy.
  template <class Magnet, class Prepare>
  void Check(int nPathType, int nPoles, Prepare&& prepare, const Reference& reference) {
    m_doc.DeleteContents();
    m_doc.m_nPathType = nPathType;
    m_doc.m_nResultCsys = 1;
    m_doc.m_dAccuracy = kAccuracy;
    m_doc.m_nPathPoints = nPathType == 1 ? 360 : 12;
    // clang-format off
    Magnet& m = PutCylinder<Magnet>(
        m_doc, {.dRemanence = kBr, .dInnerRadius = kRi, .dOuterRadius = kRo, .dHeight = kH,
                .dMeasRadius = kRo + 0.3, .dMeasHeight = 1.0, .dStartX = -12, .dStartY = 2,
                .dStartZ = kH / 2 + 0.3, .dEndX = 12, .dEndY = 2, .dEndZ = kH / 2 + 0.3,
                .nPoles = nPoles, .nPoints = nPathType == 1 ? 360u / nPoles : 12u});
    // clang-format on
    prepare(m);
    m.ResetResults();
    ComputeOnDocumentPath(m_doc);
    const long n = m.m_aResults[0].GetSize();
    ASSERT_GT(n, 12);
    const double bound = 2 * nPoles * kAccuracy;
    for (long i = 0; i < n; i += nPathType == 1 ? 37 : 1) {
      double r = kRo + 0.3, phi = m.m_aResults[0][i] * kPi / 180, z = 1.0;
      if (nPathType == 0) {
        const double x = -12 + 24.0 * static_cast<double>(i) / 12;
        r = std::hypot(x, 2.0), phi = std::atan2(2.0, x), z = kH / 2 + 0.3;
      }
      SCOPED_TRACE(testing::Message() << "point " << i << " r " << r << " phi " << phi);
      const graded::Vec3 want = reference(r, phi, z);
      EXPECT_NEAR(m.m_aResults[1][i], want.x, bound);
      EXPECT_NEAR(m.m_aResults[2][i], want.y, bound);
      EXPECT_NEAR(m.m_aResults[3][i], want.z, bound);
    }
  }

  CQuelix2EDoc m_doc;
  ScopedActiveDocument m_active;
};

TEST_F(CylinderPathField, DiametricalOnBothPaths) {
  const DiZylGeometry g{kRi, kRo, kH};
  for (int path : {1, 0})
    Check<CDiZyl>(
        path, 2, [](CDiZyl&) {},
        [&](double r, double phi, double z) { return DiZylChargeField(g, kBr, r, phi, z); });
}

TEST_F(CylinderPathField, CircumferentiallyMultipolarOnBothPaths) {
  const MuZylGeometry g{kRi, kRo, kH};
  for (int path : {1, 0})
    Check<CMuZyl>(
        path, 4, [](CMuZyl&) {},
        [&](double r, double phi, double z) { return MuZylChargeField(g, 4, kBr, r, phi, z); });
}

TEST_F(CylinderPathField, AxiallyMultipolarOnBothPaths) {
  const AxZylGeometry g{kRi, kRo, kH};
  // clang-format off
  for (int path : {1, 0})
    Check<CAxZyl>(path, 4, [](CAxZyl&) {}, [&](double r, double phi, double z) {
      return AxZylChargeField(g, 4, kBr, 0, 1, r, phi, z);
    });
  // clang-format on
}

TEST_F(CylinderPathField, RadiallyMultipolarOnBothPaths) {
  const RadZylMagnet magnet{{kRi, kRo, kH}, 4, kBr};
  for (int path : {1, 0})
    Check<CRadZyl>(
        path, 4, [](CRadZyl&) {},
        [&](double r, double phi, double z) { return RadZylChargeField(magnet, r, phi, z); });
}

TEST_F(CylinderPathField, HalbachWithoutSegmentsOnBothPaths) {
  HalbachGeometry g{kRi, kRo, kH, 4, 0, kBr, true};
  for (int path : {1, 0})
    Check<CHalbach>(
        path, 4, [](CHalbach& m) { m.m_bSegmented = 0; },
        [&](double r, double phi, double z) { return HalbachContinuousChargeField(g, r, phi, z); });
}

}  // namespace
