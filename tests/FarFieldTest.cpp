// Points far from the magnet: the field there is 0 to within the accuracy, and a computation at
// coordinates the dialogs accept (a measuring height of 1e200 mm) ends at once with that field,
// never with NaN nor with every point run to the bound.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>

#include "document/ActiveDocument.h"
#include "document/CQuelix2EDoc.h"
#include "magnet/PointLayout.h"
#include "magnets/cylinder/AlZyl/CAlZyl.h"
#include "magnets/segments/AxSeg/CAxSeg.h"
#include "magnets/cylinder/AxZyl/CAxZyl.h"
#include "magnets/cuboid/CubKit/CCubKit.h"
#include "magnets/cuboid/CubSeg/CCubSeg.h"
#include "magnets/cylinder/DiZyl/CDiZyl.h"
#include "magnets/cylinder/DiZyl/DiZylField.h"
#include "magnets/cylinder/Halbach/CHalbach.h"
#include "magnets/cylinder/LaZyl/CLaZyl.h"
#include "magnets/cuboid/LinSys/CLinSys.h"
#include "magnets/segments/MSeg/CMSeg.h"
#include "magnets/cylinder/MuZyl/CMuZyl.h"
#include "magnets/segments/RadSeg/CRadSeg.h"
#include "magnets/cylinder/RadZyl/CRadZyl.h"
#include "magnets/sensor/SensAl/CSensAl.h"
#include "magnets/sensor/SensAx/CSensAx.h"
#include "magnets/sensor/SensDi/CSensDi.h"
#include "magnets/common/FarField.h"
#include "support/ComputingDocTest.h"
#include "support/RegisteredTypes.h"
#include "support/ComputingTestMagnet.h"
#include "support/CylinderTestSupport.h"
#include "support/ScriptedUi.h"
#include "support/TestMath.h"

namespace {

const CylinderValues kRing{.dRemanence = 1.2,
                           .dInnerRadius = 5,
                           .dOuterRadius = 10,
                           .dHeight = 8,
                           .dMeasRadius = 12,
                           .dMeasHeight = 1,
                           .nPoles = 4,
                           .nPoints = 10};

}  // namespace

TEST(FarField, TheBoundHoldsWhereItIsReachedByAUniformlyMagnetisedRing) {
  // The diametrical ring has the largest dipole moment a ring of its remanence can have: its
  // field at the distance where the bound (without margin) equals the accuracy stays below it,
  // and is not far below it along the magnetisation (the bound is not loose by orders).
  const double acc = 1e-6;
  const FarFieldBody body = RingFarFieldBody(5, 10, 8, 1.2);
  EXPECT_DOUBLE_EQ(body.dMoment, 1.2 * kPi * (100 - 25) * 8);
  const double distance = body.dRadius + std::cbrt(body.dMoment / (2 * kPi * acc));
  double largest = 0.0;
  for (double phi : {0.0, kPi / 4, kPi / 2})
    for (double tilt : {0.0, 0.6, kPi / 2}) {
      const double r = distance * std::cos(tilt), z = distance * std::sin(tilt);
      const DiZylGeometry g{5, 10, 8};
      const double b = std::hypot(DiZylField(g, 1.2, 1e-12, 0, r, phi, z),
                                  DiZylField(g, 1.2, 1e-12, 1, r, phi, z),
                                  DiZylField(g, 1.2, 1e-12, 2, r, phi, z));
      EXPECT_LT(b, acc) << phi << " " << tilt;
      largest = std::fmax(largest, b);
    }
  EXPECT_GT(largest, 0.5 * acc);
}

TEST(FarField, FarOnlyBeyondTheBoundWithItsMarginAndNeverForNaN) {
  const FarFieldBody body = RingFarFieldBody(5, 10, 8, 1.2);
  const double limit = body.dRadius + std::cbrt(kFarFieldMargin * body.dMoment / (2 * kPi * 1e-6));
  EXPECT_FALSE(FarFromBody(body, 0.99 * limit, 0, 1e-6));
  EXPECT_TRUE(FarFromBody(body, 0, 1.01 * limit, 1e-6));
  EXPECT_TRUE(FarFromBody(body, 1e200, 1e200, 1e-8));
  EXPECT_TRUE(FarFromBody(body, 0, -1e308, 1e-8));
  EXPECT_FALSE(FarFromBody(body, 3, 0, 1e-8));  // in the bore
  EXPECT_FALSE(FarFromBody(body, NAN, 0, 1e-8));
  EXPECT_FALSE(FarFromBody(body, 1e200, 0, NAN));
  // Counter-magnets widen and strengthen the body.
  const FarFieldBody three = RingFarFieldBody(5, 10, 8, 1.2, 3, 14);
  EXPECT_DOUBLE_EQ(three.dMoment, 3 * body.dMoment);
  EXPECT_DOUBLE_EQ(three.dRadius, std::hypot(10.0, 14.0));
}

namespace {

// Computes the document's magnet on its path: every field value exactly 0, no result NaN.
void ExpectZeroFieldComputed(CQuelix2EDoc& doc, CMagnet& m) {
  m.ResetResults();
  ComputeOnDocumentPath(doc);
  ASSERT_GT(m.m_aResults[CMagnet::kB1].GetSize(), 1);
  for (int a = CMagnet::kB1; a <= CMagnet::kB3; ++a)
    for (double v : m.m_aResults[a].Vector()) EXPECT_EQ(v, 0.0) << "array " << a;
  for (const CDoubleArray& a : m.m_aResults)
    for (double v : a.Vector()) EXPECT_FALSE(std::isnan(v));
}

}  // namespace

template <class Magnet>
class FarFieldOfType : public ComputingDocTest {};

using BuiltTypes = ::testing::Types<CDiZyl, CMuZyl, CAxZyl, CHalbach, CRadZyl, CLaZyl, CAlZyl>;
TYPED_TEST_SUITE(FarFieldOfType, BuiltTypes);

TYPED_TEST(FarFieldOfType, FieldFunctionIsZeroFarAwayAndUnchangedNearBy) {
  TypeParam& m = PutCylinder<TypeParam>(this->doc, kRing);
  const ComponentField field = m.FieldFunction();
  for (int c = 0; c < 3; ++c) {
    EXPECT_EQ(field(c, 12, 0.3, 1e200, 1e-8), 0.0);
    EXPECT_EQ(field(c, 1e200, 0.3, 1, 1e-8), 0.0);
    EXPECT_EQ(field(c, 1e120, 2.0, -1e120, 1e-8), 0.0);
    EXPECT_EQ(field(c, 1e5, 0.3, 0, 1e-3), 0.0);  // a metre away at a coarse accuracy
  }
  // Beside the ring the field is computed as before: finite and not all zero.
  double sum = 0.0;
  for (int c = 0; c < 3; ++c) {
    const double b = field(c, 12, 0.3, 1, 1e-3);
    EXPECT_TRUE(std::isfinite(b));
    sum += std::fabs(b);
  }
  EXPECT_GT(sum, 1e-3);
}

TYPED_TEST(FarFieldOfType, ComputationFarAwayEndsWithTheZeroFieldOnBothPaths) {
  this->doc.m_dAccuracy = 1e-8;
  for (int pathType : {1, 0}) {
    SCOPED_TRACE(pathType);
    CylinderValues far = kRing;
    far.dMeasHeight = 1e200;
    // A straight path far out (its length must stay a finite number of mm).
    far.dStartX = -1e150, far.dStartY = 3, far.dStartZ = 1e150;
    far.dEndX = 1e150, far.dEndY = 3, far.dEndZ = 1e150;
    TypeParam& m = PutCylinder<TypeParam>(this->doc, far);
    this->doc.m_nPathType = pathType;
    this->doc.m_nPathPoints = pathType != 0 ? 40 : 10;
    ExpectZeroFieldComputed(this->doc, m);
  }
}

// The types that are not plain cylinders: segments, sensor magnets, cuboids and the kit (the
// two-dimensional machines measure only inside their air gap). Far away every computation ends
// with the zero field and no NaN, on both paths; a cuboid with a plate includes its image.
namespace {

template <class Magnet>
Magnet& PutFarMagnet(CQuelix2EDoc& doc, int nPlates) {
  Magnet* m = nullptr;
  if constexpr (requires(Magnet & x) { x.m_dInnerRadius; }) {
    m = &PutCylinder<Magnet>(doc, kRing);
  } else {
    m = new Magnet;
    delete doc.m_pMagnet;
    doc.m_pMagnet = m;
    doc.m_nMagnetType = Magnet::kTypeCode;
    m->m_dRemanence = 1.2;
    m->m_nPoles = 2;
    if constexpr (requires(Magnet & x) { x.m_aBlockBr; }) {
      for (int i = 1; i <= 2; ++i) {
        m->m_aBlockX[i] = 12.0 * i, m->m_aBlockY[i] = -3, m->m_aBlockZ[i] = -2;
        m->m_aBlockLx[i] = 10, m->m_aBlockLy[i] = 6, m->m_aBlockLz[i] = 4;
        m->m_aBlockBr[i] = 1.2, m->m_aBlockGamma[i] = 30.0 * i;
      }
    } else {
      m->m_dLengthX = 20, m->m_dLengthY = 6, m->m_dLengthZ = 4;
      m->m_bPlateBottom = nPlates >= 1;
      m->m_bPlateTop = nPlates >= 2;
      m->m_dPlateDistance = 1;
      if constexpr (requires(Magnet & x) { x.m_aPoleStart; }) {
        m->m_aPoleStart[1] = -10, m->m_aPoleEnd[1] = 0;
        m->m_aPoleStart[2] = 0, m->m_aPoleEnd[2] = 10;
      }
    }
  }
  m->m_nPoints = 12;
  return *m;
}

template <class Magnet>
class FarFieldOfOtherType : public FarFieldOfType<Magnet> {};

using OtherTypes =
    ::testing::Types<CAxSeg, CMSeg, CRadSeg, CSensDi, CSensAx, CSensAl, CLinSys, CCubSeg, CCubKit>;
TYPED_TEST_SUITE(FarFieldOfOtherType, OtherTypes);

}  // namespace

TYPED_TEST(FarFieldOfOtherType, ComputationFarAwayEndsWithTheZeroFieldOnBothPaths) {
  this->doc.m_dAccuracy = 1e-8;
  constexpr bool kCuboid = requires(TypeParam & x) { x.m_bPlateTop; };
  for (int nPlates : {0, 1, 2}) {
    if (nPlates > 0 && !kCuboid) break;
    for (int pathType : {1, 0}) {
      // Two plates are for the straight path only.
      if (nPlates == 2 && pathType == 1) continue;
      SCOPED_TRACE(testing::Message() << "path " << pathType << ", plates " << nPlates);
      TypeParam& m = PutFarMagnet<TypeParam>(this->doc, nPlates);
      m.m_dMeasRadius = 12, m.m_dMeasHeight = 1e200;
      m.m_dStartX = -1e150, m.m_dStartY = 3, m.m_dStartZ = 1e150;
      m.m_dEndX = 1e150, m.m_dEndY = 3, m.m_dEndZ = 1e150;
      this->doc.m_nPathType = pathType;
      this->doc.m_nPathPoints = static_cast<std::uint32_t>(
          FieldValueCount(LayoutOf<TypeParam>(), pathType, m.m_nPoints, m.m_nPoles));
      ExpectZeroFieldComputed(this->doc, m);
    }
  }
}

// The two lists hold every type but the two-dimensional machines, whose field is measured only
// inside their air gap.
TEST(FarFieldTypes, EveryRegisteredTypeButTheMachinesIsListed) {
  std::set<int> codes = registered_types::CodesOf(BuiltTypes{});
  codes.merge(registered_types::CodesOf(OtherTypes{}));
  EXPECT_TRUE(registered_types::HoldsEveryRegisteredType(codes, {6, 7}));
}
