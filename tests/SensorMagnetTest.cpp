// The sensor magnets in the document: a computed circle holds the field of the body at every
// point of the turn (the half turn mirrored), the straight path at every point (through the
// axis of a through-hole too), the layout of a reset, and Esc on the progress window cancels
// the computation.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "document/ActiveDocument.h"
#include "document/CFortschrittDlg.h"
#include "document/CQuelix2EDoc.h"
#include "magnet/PointLayout.h"
#include "magnets/SensAl/CSensAl.h"
#include "magnets/SensAl/SensAlField.h"
#include "magnets/SensAx/CSensAx.h"
#include "magnets/SensDi/CSensDi.h"
#include "support/ComputingDocTest.h"
#include "support/ComputingTestMagnet.h"
#include "support/CylinderTestSupport.h"
#include "support/ScriptedUi.h"

namespace {

constexpr double kPi = std::numbers::pi;

template <class Magnet>
struct Traits;
template <>
struct Traits<CSensAx> {
  static double Field(const SensorBody& b, double br, int c, double r, double phi, double z) {
    return SensAxField(b, br, 1e-10, c, r, phi, z);
  }
};
template <>
struct Traits<CSensAl> {
  static double Field(const SensorBody& b, double br, int c, double r, double phi, double z) {
    return SensAlField(b, b.dHeight / 2, b.dHeight / 3, br, 1e-10, c, r, phi, z);
  }
};
template <>
struct Traits<CSensDi> {
  static double Field(const SensorBody& b, double br, int c, double r, double phi, double z) {
    return SensDiField(b, br, 1e-10, c, r, phi, z);
  }
};

template <class Magnet>
class SensorDocument : public ComputingDocTest {
 protected:
  // R 5, H 4, Br 1.1 with all four recesses; circle r 6, z 1.5; straight path (-8, 6, 2.5) to
  // (8, 5.5, -3), outside the body.
  Magnet& Put(bool bLinear, int nCsys, std::uint32_t nFieldValues) {
    Magnet& m = PutCylinder<Magnet>(
        doc, {.dRemanence = 1.1, .dOuterRadius = 5, .dHeight = 4, .dMeasRadius = 6,
              .dMeasHeight = 1.5, .dStartX = -8, .dStartY = 6, .dStartZ = 2.5, .dEndX = 8,
              .dEndY = 5.5, .dEndZ = -3, .nPoles = 2,
              .nPoints = bLinear ? nFieldValues : nFieldValues / 4});
    const double r[4] = {1.5, 1.0, 2.0, 0.7}, h[4] = {1.0, 0.8, 1.2, 0.4};
    for (int k = 0; k < 4; ++k) m.m_bVol[k] = 1, m.m_dVolRadius[k] = r[k], m.m_dVolHeight[k] = h[k];
    doc.m_nPathType = bLinear ? 0 : 1;
    doc.m_nResultCsys = nCsys;
    doc.m_nPathPoints = nFieldValues;
    doc.m_dAccuracy = 1e-9;
    m.ResetResults();
    return m;
  }
};

using Types = ::testing::Types<CSensAx, CSensAl, CSensDi>;
TYPED_TEST_SUITE(SensorDocument, Types);

}  // namespace

TYPED_TEST(SensorDocument, CircleHoldsTheFieldAtEveryPointOfTheTurn) {
  for (int csys : {1, 0}) {
    SCOPED_TRACE(csys);
    TypeParam& m = this->Put(false, csys, 16);
    ComputeOnDocumentPath(this->doc);
    ASSERT_EQ(m.m_nPoints, 4u);
    ASSERT_EQ(m.m_aResults[0].GetSize(), 17);
    for (long i = 0; i <= 16; ++i) {
      SCOPED_TRACE(i);
      EXPECT_DOUBLE_EQ(m.m_aResults[0][i], 22.5 * i);
      const double phi = 2 * kPi * i / 16;
      double b[3];
      for (int c = 0; c < 3; ++c) b[c] = Traits<TypeParam>::Field(m.Body(), 1.1, c, 6, phi, 1.5);
      if (csys == 0) {
        const double br = b[0];
        b[0] = std::cos(phi) * br - std::sin(phi) * b[1];
        b[1] = std::cos(phi) * b[1] + std::sin(phi) * br;
      }
      for (int c = 0; c < 3; ++c) EXPECT_NEAR(m.m_aResults[1 + c][i], b[c], 1e-8) << c;
    }
    EXPECT_EQ(m.m_aFourier[0].GetSize(), 9);
    EXPECT_NEAR(m.m_dPathLength, 6 * 6.283186, 1e-12);
  }
}

TYPED_TEST(SensorDocument, StraightPathHoldsTheFieldAtEveryPoint) {
  TypeParam& m = this->Put(true, 1, 10);
  ComputeOnDocumentPath(this->doc);
  ASSERT_EQ(m.m_aResults[0].GetSize(), 11);
  for (long i = 0; i <= 10; ++i) {
    SCOPED_TRACE(i);
    const double x = -8 + 1.6 * i, y = 6 - 0.05 * i, z = 2.5 - 0.55 * i;
    for (int c = 0; c < 3; ++c)
      EXPECT_NEAR(m.m_aResults[1 + c][i],
                  Traits<TypeParam>::Field(m.Body(), 1.1, c, std::hypot(x, y), std::atan2(y, x), z),
                  1e-8);
  }
  EXPECT_EQ(m.m_aFourier[0].GetSize(), 6);
}

TYPED_TEST(SensorDocument, AxisThroughAThroughHoleIsFinite) {
  TypeParam& m = this->Put(true, 1, 8);
  m.m_bVol[1] = m.m_bVol[3] = 0;
  m.m_dVolRadius[1] = m.m_dVolRadius[3] = m.m_dVolHeight[1] = m.m_dVolHeight[3] = 0;
  m.m_dVolRadius[0] = m.m_dVolRadius[2] = 1.5;
  m.m_dVolHeight[0] = 1.5, m.m_dVolHeight[2] = 2.5;  // meeting at z = 0.5
  m.m_dStartX = m.m_dStartY = m.m_dEndX = m.m_dEndY = 0;
  m.m_dStartZ = 3.5, m.m_dEndZ = -2.5;  // a point every 0.75 mm, one at the meeting height
  m.ResetResults();
  ComputeOnDocumentPath(this->doc);
  for (long i = 0; i <= 8; ++i)
    for (int c = 0; c < 3; ++c) EXPECT_TRUE(std::isfinite(m.m_aResults[1 + c][i])) << i << c;
}

TYPED_TEST(SensorDocument, EscapeOnTheProgressWindowCancels) {
  // Esc on the progress window at its first step.
  struct EscAtFirstStep : ProgressRecorder {
    void OnProgress(CFortschrittDlg& dlg) override {
      ProgressRecorder::OnProgress(dlg);
      if (!m_bPressed) m_bPressed = true, dlg.OnCancel();
    }
    bool m_bPressed = false;
  };
  for (bool bLinear : {false, true}) {
    SCOPED_TRACE(bLinear);
    TypeParam& m = this->Put(bLinear, 1, 16);
    EscAtFirstStep esc;
    this->ui.ClearMessages();
    ComputeOnDocumentPath(this->doc);
    EXPECT_TRUE(esc.m_bPressed);
    EXPECT_EQ(this->ui.MessageTexts(), std::vector<CString>{"Attention, computation being canceld !"});
    for (long i = 0; i < m.m_aResults[1].GetSize(); ++i) EXPECT_EQ(m.m_aResults[1][i], 0.0);
    EXPECT_EQ(esc.m_nOpened, esc.m_nClosed);
  }
}

TEST(SensorLayout, PrintedCircleListingRowsStayOnTheirAngles) {
  // N = 90: 361 points, one per degree; the ends of the window round to their nearest points.
  struct Case {
    double start, end;
    int first, count;
  };
  const Case cases[] = {
      {1, 360, 1, 360},     // started on the even index 2 and ran one row past the arrays
      {0, 360, 0, 361},
      {0.6, 10.2, 1, 10},   // 1 .. 10 degrees
      {359.5, 360, 360, 1},
  };
  for (int type : {14, 15, 16}) {
    PointLayout l;
    l.nMagnetType = type, l.nPathType = 1, l.nPoints = 90, l.nPoles = 2;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(type) + ": " + std::to_string(c.start));
      ListWindows w;
      w.dAngleStart = c.start, w.dAngleEnd = c.end;
      const PrintRows rows = PrintRowRange(1, l, w);
      EXPECT_EQ(rows.nFirst, c.first);
      EXPECT_EQ(rows.nCount, c.count);
      EXPECT_LE(rows.nFirst + rows.nCount - 1, 360);
    }
  }
}
