// The sensor magnets in the document: a computed circle holds the field of the body at every
// point of the turn (the half turn mirrored), the straight path at every point (through the
// axis of a through-hole too), the layout of a reset, and Esc on the progress window cancels
// the computation; a record of one pole loads and evaluates its circle as one pole.
#include <gtest/gtest.h>

#include <cmath>
#include <type_traits>
#include <vector>
#include <numbers>

#include "document/ActiveDocument.h"
#include "document/CFortschrittDlg.h"
#include "document/CQuelix2EDoc.h"
#include "magnet/PointLayout.h"
#include "magnets/sensor/SensAl/CSensAl.h"
#include "magnets/sensor/SensAl/SensAlField.h"
#include "magnets/sensor/SensAx/CSensAx.h"
#include "magnets/sensor/SensDi/CSensDi.h"
#include "support/ComputingDocTest.h"
#include "support/ComputingTestMagnet.h"
#include "support/CylinderTestSupport.h"
#include "support/RecordBytes.h"
#include "support/RegisteredTypes.h"
#include "support/ScriptedUi.h"
#include "support/TestMath.h"

namespace {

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
    // clang-format off
    Magnet& m = PutCylinder<Magnet>(
        doc, {.dRemanence = 1.1, .dOuterRadius = 5, .dHeight = 4, .dMeasRadius = 6,
              .dMeasHeight = 1.5, .dStartX = -8, .dStartY = 6, .dStartZ = 2.5, .dEndX = 8,
              .dEndY = 5.5, .dEndZ = -3, .nPoles = 2,
              .nPoints = bLinear ? nFieldValues : nFieldValues / 4});
    // clang-format on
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

// The typed tests below take every type of the sensor family (its type folders).
TEST(SensorDocumentTypes, TheListHoldsEverySensorType) {
  EXPECT_EQ(registered_types::CodesOf(Types{}), registered_types::TypesOfFamily("sensor"));
}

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
    EXPECT_EQ(this->ui.MessageTexts(),
              std::vector<CString>{"Attention, computation being canceld !"});
    for (long i = 0; i < m.m_aResults[1].GetSize(); ++i) EXPECT_EQ(m.m_aResults[1][i], 0.0);
    EXPECT_EQ(esc.m_nOpened, esc.m_nClosed);
  }
}

namespace {

// A sensor of the family whose field is 1, 2 and 3 T at every point, counting how often its
// field functions are built (the component field of its vector field, as the types with a
// vector field write it).
class BuildCountingSensor : public SensorMagnet<BuildCountingSensor> {
 public:
  static constexpr int kTypeCode = 14;
  static constexpr const char* kTitle = "BUILD COUNTING SENSOR";
  static constexpr bool kMirrorHalfTurn = false;  // a field of no symmetry: every point computed
  ComponentField FieldFunction() const {
    ++m_nComponentBuilds;
    return ComponentFieldOf(VectorFieldFunction());
  }
  VectorField VectorFieldFunction() const {
    ++m_nVectorBuilds;
    return [](double, double, double, double, double b[3]) { b[0] = 1, b[1] = 2, b[2] = 3; };
  }
  mutable int m_nVectorBuilds = 0, m_nComponentBuilds = 0;
};

class SensorFieldBuilds : public ComputingDocTest {};

}  // namespace

// A type with a vector field has it built once for each computation, on the circle and on the
// line: the computation takes its component field from it (its own FieldFunction is not built),
// and every point has the field.
TEST_F(SensorFieldBuilds, AVectorFieldIsBuiltOnceForEachComputation) {
  for (int nPathType : {1, 0}) {
    SCOPED_TRACE(nPathType);
    BuildCountingSensor& m = PutOnPath(doc, new BuildCountingSensor, nPathType, 8);
    m.m_dOuterRadius = 5, m.m_dHeight = 4, m.m_dMeasRadius = 7, m.m_nPoles = 2;
    m.m_dStartX = -8, m.m_dStartY = 7, m.m_dEndX = 8, m.m_dEndY = 7;
    doc.m_nResultCsys = 1;
    m.ResetResults();
    ComputeOnDocumentPath(doc);
    EXPECT_EQ(m.m_nVectorBuilds, 1);
    EXPECT_EQ(m.m_nComponentBuilds, 0);
    ASSERT_GT(m.m_aResults[3].GetSize(), 8);
    for (long i = 0; i < m.m_aResults[3].GetSize(); ++i) EXPECT_EQ(m.m_aResults[3][i], 3.0) << i;
  }
}

TEST(SensorLayout, PrintedCircleListingRowsStayOnTheirAngles) {
  // N = 90: 361 points, one per degree; the ends of the window round to their nearest points.
  struct Case {
    double start, end;
    int first, count;
  };
  const Case cases[] = {
      {1, 360, 1, 360},  // started on the even index 2 and ran one row past the arrays
      {0, 360, 0, 361},
      {0.6, 10.2, 1, 10},  // 1 .. 10 degrees
      {359.5, 360, 360, 1},
  };
  for (int type : {14, 15, 16}) {
    PointLayout l;
    l.type = LayoutOfType(type), l.nPathType = 1, l.nPoints = 90, l.nPoles = 2;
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

namespace {

// The series that the evaluation of a sensor magnet gives on the circle over the period T with
// the order factor q, by the trapezoid rule over the 4N steps (orders 0 .. 2N).
void TrapezoidSeries(const std::vector<double>& phi, const std::vector<double>& f, double T,
                     double q, int nOrders, std::vector<double>& a, std::vector<double>& b) {
  a.assign(static_cast<std::size_t>(nOrders), 0.0);
  b.assign(static_cast<std::size_t>(nOrders), 0.0);
  for (int n = 0; n < nOrders; ++n)
    for (std::size_t i = 0; i + 1 < phi.size(); ++i) {
      const double h = phi[i + 1] - phi[i];
      a[n] += 2 / T * h *
              (f[i] * std::cos(n * q * phi[i]) + f[i + 1] * std::cos(n * q * phi[i + 1])) / 2;
      b[n] += 2 / T * h *
              (f[i] * std::sin(n * q * phi[i]) + f[i + 1] * std::sin(n * q * phi[i + 1])) / 2;
    }
}

template <class Magnet>
class SensorOnePole : public ::testing::Test {};
TYPED_TEST_SUITE(SensorOnePole, Types);

}  // namespace

// A record of one pole (older files hold them) loads. In cylindrical results its circle's
// series is the constant term alone for the axial and the axial-lateral magnet (twice the first
// point's value), and for the diametrical one the series of period 4 pi with half orders; in
// Cartesian results every type takes the whole turn, as with two poles.
TYPED_TEST(SensorOnePole, RecordLoadsAndTheCircleHoldsItsSeries) {
  constexpr int N = 4;  // 4N steps, orders 0 .. 2N
  const bool bConstantOnly = !std::is_same_v<TypeParam, CSensDi>;
  for (int csys : {1, 0}) {
    SCOPED_TRACE(csys);
    TypeParam written;
    written.m_dOuterRadius = 5, written.m_dHeight = 4, written.m_dRemanence = 1.2;
    written.m_dMeasRadius = 7, written.m_nPoles = 1, written.m_nPoints = N;
    std::vector<double> phi, f[4];
    for (int a = 0; a < 4; ++a) written.m_aResults[a].SetSize(4 * N + 1);
    for (int i = 0; i <= 4 * N; ++i) {
      const double x = 2 * kPi * i / (4 * N);
      const double b[3] = {0.3 + std::cos(x / 2), 0.2 * std::sin(x), -0.1 + 0.05 * std::cos(3 * x)};
      written.m_aResults[0][i] = 360.0 * i / (4 * N);
      for (int c = 0; c < 3; ++c) written.m_aResults[1 + c][i] = b[c];
      phi.push_back(x);
      for (int c = 0; c < 3; ++c) f[c].push_back(b[c]);
      f[3].push_back(std::sqrt(b[0] * b[0] + b[1] * b[1] + b[2] * b[2]));
    }
    std::vector<unsigned char> bytes = ArchivedRecord(written);
    TypeParam m;
    CArchive in(bytes, CArchive::load);
    ASSERT_NO_THROW(m.Archive(in, 33, 1, csys, 0, 0, 0));
    EXPECT_EQ(m.m_nPoles, 1);
    for (int c = 0; c < 4; ++c) {
      SCOPED_TRACE(c);
      const CDoubleArray& a = m.m_aFourier[2 * c];
      const CDoubleArray& b = m.m_aFourier[2 * c + 1];
      ASSERT_EQ(a.GetSize(), 2 * N + 1);
      ASSERT_EQ(b.GetSize(), 2 * N + 1);
      std::vector<double> wantA, wantB;
      if (csys == 1 && bConstantOnly) {
        wantA.assign(2 * N + 1, 0.0), wantB.assign(2 * N + 1, 0.0);
        wantA[0] = 2 * f[c][0];
        EXPECT_EQ(m.m_dDistortion[c], 0.0);
      } else if (csys == 1) {
        TrapezoidSeries(phi, f[c], 4 * kPi, 0.5, 2 * N + 1, wantA, wantB);
        // 0.3 + cos(phi / 2) over the turn: a0 = 0.3 and a1 = 0.5 (to the trapezoid error).
        if (c == 0) {
          EXPECT_NEAR(a[1], 0.5, 0.01);
        }
      } else {
        TrapezoidSeries(phi, f[c], 2 * kPi, 1.0, 2 * N + 1, wantA, wantB);
      }
      for (int n = 0; n <= 2 * N; ++n) {
        EXPECT_NEAR(a[n], wantA[static_cast<std::size_t>(n)], 1e-12) << n;
        EXPECT_NEAR(b[n], wantB[static_cast<std::size_t>(n)], 1e-12) << n;
      }
    }
    // A record of three poles is still refused.
    written.m_nPoles = 3;
    std::vector<unsigned char> three = ArchivedRecord(written);
    TypeParam refused;
    CArchive in3(three, CArchive::load);
    EXPECT_THROW(refused.Archive(in3, 33, 1, csys, 0, 0, 0), CArchiveException);
  }
}
