// The axially lateral cylinder: kernels against reference values, the field against an
// independent dipole quadrature of its magnetisation, the symmetries of the computed path,
// the input checks and command with the shape confirmation, the file record, every page kind
// through the page engine and the 3D body.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "document/ActiveDocument.h"
#include "document/CQuelix2EDoc.h"
#include "magnets/AlZyl/AlZylInput.h"
#include "magnets/AlZyl/CAlZyl.h"
#include "magnets/AlZyl/CAlZylDlg.h"
#include "magnets/AxZyl/CAxZyl.h"
#include "magnets/Registry.h"
#include "platform/CArchive.h"
#include "platform/CRecordingDC.h"
#include "platform/Exceptions.h"
#include "support/ComputingTestMagnet.h"
#include "support/CylinderPageDraw.h"
#include "support/CylinderTestSupport.h"
#include "support/DocumentTestSupport.h"
#include "support/NearFieldCheck.h"
#include "support/MagnetPageBench.h"
#include "support/ScriptedUi.h"
#include "view3d/CAlZylX.h"
#include "view3d/CAxZylX.h"
#include "view3d/SceneBodies.h"

namespace {

using namespace alzyl_dlg;

constexpr double kPi = std::numbers::pi;
constexpr const char* kSurface =
    "Error, field computation not possible directly on magnets surface !!!";
constexpr const char* kPoleRule =
    "Error, magnet must have even and full number of poles (exeception: np=1) !!!";
constexpr const char* kFourPoles = "Error, magnet must have at least four poles !!!";
constexpr const char* kRemanenceMessage = "Error, absolute value of remanence must be > 1.e-6T !";
constexpr const char* kRadii = "Error, inner radius bigger or equal to outer radius !!!";
constexpr const char* kWall = "Error, path crosses or touches magnets wall !!!";

// ---- kernels --------------------------------------------------------------------------------

TEST(AlZylKernels, ReferenceValuesPlainAndShaped) {
  CAlZyl m;
  m.m_dInnerRadius = 10, m.m_dOuterRadius = 20, m.m_dHeight = 5, m.m_nPoles = 8;
  const double r = 25, phi = 0.3, z = 3, ps = 0.2, zs = 1.0;
  struct Case {
    const char* name;
    double plain, shaped;
    double expectedPlain, expectedShaped;
  };
  auto cases = [&] {
    return std::vector<Case>{
        {"FaceBradTopOuter", m.FaceBradTopOuter(r, phi, z, ps), m.FaceBradTopOuterShaped(r, phi, z, ps),
         -1.109954704, -1.39185448},
        {"FaceBradBottomInner", m.FaceBradBottomInner(r, phi, z, ps),
         m.FaceBradBottomInnerShaped(r, phi, z, ps), 0.4138959121, 0.5190147644},
        {"FaceBphiTopOuter", m.FaceBphiTopOuter(r, phi, z, ps), m.FaceBphiTopOuterShaped(r, phi, z, ps),
         13.47062623, 16.89181674},
        {"FaceBzBottomOuter", m.FaceBzBottomOuter(r, phi, z, ps),
         m.FaceBzBottomOuterShaped(r, phi, z, ps), -4.888526698, -6.130085991},
        {"VolumeBphiOuter", m.VolumeBphiOuter(r, phi, z, zs, ps), m.VolumeBphiOuterShaped(r, phi, z, zs, ps),
         -0.1076411134, 0.00929631675},
        {"VolumeBradCosInner", m.VolumeBradCosInner(r, phi, z, zs, ps),
         m.VolumeBradCosInnerShaped(r, phi, z, zs, ps), -1.188818664, 0.1026711311},
        {"VolumeBradRadiusOuter", m.VolumeBradRadiusOuter(r, phi, z, zs, ps),
         m.VolumeBradRadiusOuterShaped(r, phi, z, zs, ps), -0.9993262087, 0.08630580528},
        {"VolumeBzInner", m.VolumeBzInner(r, phi, z, zs, ps), m.VolumeBzInnerShaped(r, phi, z, zs, ps),
         0.09347870622, -0.008073194665},
    };
  };
  // With A = B every shaped kernel is its plain twin.
  m.m_dAxisA = m.m_dAxisB = 0.7;
  for (const Case& c : cases()) EXPECT_NEAR(c.shaped, c.plain, 1e-12 * (1 + std::fabs(c.plain))) << c.name;
  m.m_dAxisA = 1.0, m.m_dAxisB = 0.5;
  for (const Case& c : cases()) {
    EXPECT_NEAR(c.plain, c.expectedPlain, 1e-8 * (1 + std::fabs(c.expectedPlain))) << c.name;
    EXPECT_NEAR(c.shaped, c.expectedShaped, 1e-8 * (1 + std::fabs(c.expectedShaped))) << c.name;
  }
}

// ---- the field against an independent computation --------------------------------------------

// B (T) of the magnetisation Br E(z') (sin theta e_z + cos theta e_phi), theta = p phi'/2,
// E = exp(-0.25 (p (h/2 - z')/Rm)^2), summed as point dipoles over a midpoint grid of the
// ring: B = Br/(4 pi) * integral of (3 (m.d) d / |d|^5 - m / |d|^3) dV, Cartesian parts.
std::array<double, 3> DipoleField(const CAlZyl& m, double x, double y, double z, int nr,
                                  int nphi, int nz) {
  const double Ri = m.m_dInnerRadius, Ro = m.m_dOuterRadius, h = m.m_dHeight;
  const double rm = (Ri + Ro) / 2, p = m.m_nPoles;
  const double dr = (Ro - Ri) / nr, dp = 2 * kPi / nphi, dz = h / nz;
  std::array<double, 3> b{0, 0, 0};
  for (int l = 0; l < nz; ++l) {
    const double zs = -h / 2 + (l + 0.5) * dz;
    const double t = p * (h / 2 - zs) / rm;
    const double e = std::exp(-0.25 * t * t);
    for (int j = 0; j < nphi; ++j) {
      const double ps = (j + 0.5) * dp, th = p / 2 * ps;
      const double mp = e * std::cos(th);
      const double mv[3] = {-mp * std::sin(ps), mp * std::cos(ps), e * std::sin(th)};
      for (int i = 0; i < nr; ++i) {
        const double rs = Ri + (i + 0.5) * dr;
        const double dv = rs * dr * dp * dz;
        const double d[3] = {x - rs * std::cos(ps), y - rs * std::sin(ps), z - zs};
        const double d2 = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
        const double d1 = std::sqrt(d2), d3 = d2 * d1, d5 = d3 * d2;
        const double md = mv[0] * d[0] + mv[1] * d[1] + mv[2] * d[2];
        for (int c = 0; c < 3; ++c) b[c] += (3 * md * d[c] / d5 - mv[c] / d3) * dv;
      }
    }
  }
  for (double& v : b) v *= m.m_dRemanence / (4 * kPi);
  return b;
}

// The charge model takes r' = Rm in the axial derivative of the volume charge, exact for a
// thin ring: a ring 1 mm wide at Rm = 15 agrees with the dipoles to a few parts in a thousand.
TEST(AlZylField, AgreesWithADipoleQuadratureOfTheMagnetisation) {
  CAlZyl m;
  m.m_nPoles = 8, m.m_dInnerRadius = 14.5, m.m_dOuterRadius = 15.5, m.m_dHeight = 5;
  m.m_dRemanence = 1.2;
  const AlZylGeometry g = m.Geometry();
  struct Point {
    double r, phi, z;
  };
  for (const Point& pt : {Point{18, 0.3, 1.0}, Point{12, 1.1, -1.5}, Point{16, 0.5, 4.5}}) {
    SCOPED_TRACE(testing::Message() << pt.r << " " << pt.phi << " " << pt.z);
    const double x = pt.r * std::cos(pt.phi), y = pt.r * std::sin(pt.phi);
    const auto b = DipoleField(m, x, y, pt.z, 20, 1600, 100);
    const double br = AlZylField(g, 1.2, 1e-6, 0, pt.r, pt.phi, pt.z);
    const double bp = AlZylField(g, 1.2, 1e-6, 1, pt.r, pt.phi, pt.z);
    const double bz = AlZylField(g, 1.2, 1e-6, 2, pt.r, pt.phi, pt.z);
    const double c = std::cos(pt.phi), s = std::sin(pt.phi);
    const double scale = std::hypot(b[0], b[1], b[2]);
    EXPECT_GT(scale, 1e-3);
    EXPECT_NEAR(br * c - bp * s, b[0], 5e-3 * scale);
    EXPECT_NEAR(br * s + bp * c, b[1], 5e-3 * scale);
    EXPECT_NEAR(bz, b[2], 5e-3 * scale);
  }
}

// The magnetisation written out here (not taken from the field model): Br E(z') (A sin theta e_z
// + cos theta e_phi) / N, theta = p phi'/2, E = exp(-0.25 (p (h/2 - z')/Rm)^2), A = 36 d^3 + 1
// for the deformation d, and the Cartesian field of its charges by an adaptive quadrature: M_z
// on the top face, -M_z on the bottom face and -div M (by central differences) in the volume.
struct AxialLateralMagnetisation {
  double Br, Ri, Ro, h, A;
  int p;
  double Depth(double zs) const {
    const double t = p * (h / 2 - zs) / ((Ri + Ro) / 2);
    return Br * std::exp(-0.25 * t * t);
  }
  double Norm(double ps) const { return std::hypot(A * std::sin(p / 2 * ps), std::cos(p / 2 * ps)); }
  double Axial(double ps, double zs) const { return Depth(zs) * A * std::sin(p / 2 * ps) / Norm(ps); }
  double Tangential(double ps, double zs) const { return Depth(zs) * std::cos(p / 2 * ps) / Norm(ps); }
  double Divergence(double rs, double ps, double zs) const {
    const double e = 1e-5;
    return (Tangential(ps + e, zs) - Tangential(ps - e, zs)) / (2 * e * rs) +
           (Axial(ps, zs + e) - Axial(ps, zs - e)) / (2 * e);
  }
  // Cylindrical (Br, Bphi, Bz) in T at (r, phi, z), each within about tol.
  graded::Vec3 Field(double r, double phi, double z, double tol) const {
    const graded::Vec3 P = graded::CylinderPoint(r, phi, z);
    const graded::AdaptivePanels rule{4 * kPi * tol};  // the sums are 4 pi times the field
    graded::Vec3 b = graded::FaceChargeField(
        h / 2, Ri, Ro, 0, 2 * kPi, [&](double, double ps) { return Axial(ps, h / 2); }, P, rule);
    b += graded::FaceChargeField(
        -h / 2, Ri, Ro, 0, 2 * kPi, [&](double, double ps) { return -Axial(ps, -h / 2); }, P, rule);
    b += graded::VolumeChargeField(
        Ri, Ro, 0, 2 * kPi, -h / 2, h / 2,
        [&](double rs, double ps, double zs) { return -Divergence(rs, ps, zs); }, P, rule);
    return graded::ToCylindrical(1 / (4 * kPi) * b, phi);
  }
};

// A thick ring (Ri 5, Ro 10, h 10, p 4), where the axial derivative taken at the mean radius
// would be off by up to a fifth of |B|: points 0.3 mm from each wall and face at 1e-6 T,
// undistorted and deformed, every component within 2 p times the accuracy of the charge
// quadrature.
TEST(AlZylField, AgreesWithAChargeQuadratureOfAThickRingNextToEveryWallAndFace) {
  const double accuracy = 1e-6;
  const std::vector<FieldProbe> points = {
      {"beside the outer wall", 10.3, 0.5, 1.0},   {"inside the bore", 4.7, 2.0, -2.5},
      {"above the top face", 7.5, 0.2, 5.3},       {"below the bottom face", 9.0, 4.0, -5.3},
      {"off the outer top edge", 10.3, 1.3, 5.2},  {"far out", 25.0, 0.9, 7.0},
  };
  for (double d : {0.0, 0.5}) {
    CAlZyl m;
    m.m_nPoles = 4, m.m_dInnerRadius = 5, m.m_dOuterRadius = 10, m.m_dHeight = 10;
    m.m_dRemanence = 1.2, m.m_dDistortion = d;
    const AxialLateralMagnetisation ref{1.2, 5, 10, 10, 36 * d * d * d + 1, 4};
    SCOPED_TRACE(testing::Message() << "d " << d);
    ExpectFieldAtProbes(m.FieldFunction(), accuracy, 2 * 4 * accuracy, points,
                        [&](double r, double phi, double z) { return ref.Field(r, phi, z, 1e-7); });
  }
}

// The deformation takes the shape coefficients A = 36 d^3 + 1, B = 1 into the kernels and the
// field (checked against the quadrature above); d = 0 keeps A = B = 1.
TEST(AlZylField, TheDeformationStretchesTheAxialMagnetisation) {
  CAlZyl m;
  m.m_nPoles = 6, m.m_dInnerRadius = 6, m.m_dOuterRadius = 9, m.m_dHeight = 5, m.m_dRemanence = 1;
  const AlZylGeometry plain = m.Geometry();
  EXPECT_EQ(plain.dAxisA, 1.0);
  EXPECT_EQ(plain.dAxisB, 1.0);
  const double before = m.FaceBzTopOuterShaped(10, 0.3, 3, 0.2);
  EXPECT_EQ(before, m.FaceBzTopOuter(10, 0.3, 3, 0.2));
  m.m_dDistortion = 0.5;
  const AlZylGeometry deformed = m.Geometry();
  EXPECT_DOUBLE_EQ(deformed.dAxisA, 5.5);
  EXPECT_EQ(deformed.dAxisB, 1.0);
  EXPECT_GT(std::fabs(m.FaceBzTopOuterShaped(10, 0.3, 3, 0.2) - before), 1e-2);
  for (int c = 0; c < 3; ++c)
    EXPECT_GT(std::fabs(AlZylField(deformed, 1, 1e-6, c, 10, 0.3, 0.5) -
                        AlZylField(plain, 1, 1e-6, c, 10, 0.3, 0.5)), 1e-3) << c;
}

// The computation moves a radius on a wall 1e-6 mm off it: there, and as close to a face edge,
// every component converges within the point's budget at the finest accuracy.
TEST(AlZylField, ConvergesAtTheWallGuard) {
  CAlZyl m;
  m.m_nPoles = 4, m.m_dInnerRadius = 5, m.m_dOuterRadius = 10, m.m_dHeight = 10;
  m.m_dRemanence = 1.2, m.m_dDistortion = 0.5;
  const double g = 1e-6, top = 10 / 2.0;
  ExpectFieldConvergesAtProbes(m.FieldFunction(), 1e-8,
                               {{"outer wall", 10 + g, 0.4, 1.0},
                                {"inner wall", 5 + g, 1.9, -2.0},
                                {"outer top edge", 10 + g, 0.7, top},
                                {"top face", 7.0, 0.2, top + g}});
}

// ---- document, computation and record ---------------------------------------------------------

class AlZylDocTest : public ::testing::Test {
 protected:
  AlZylDocTest() : m_doc(CQuelix2EDoc::NoPersonalData{}), m_active(&m_doc) {}

  CAlZyl& Define(int p, int nPathType) {
    m_doc.DeleteContents();
    m_doc.m_nPathType = nPathType;
    return PutCylinder<CAlZyl>(m_doc, {.dRemanence = 1.2, .dInnerRadius = 5, .dOuterRadius = 10,
                                       .dHeight = 8, .dMeasRadius = 14, .dMeasHeight = 1,
                                       .dStartX = -30, .dStartY = 3, .dStartZ = 6,
                                       .dEndX = 30, .dEndY = 3, .dEndZ = 6, .nPoles = p});
  }

  CQuelix2EDoc m_doc;
  ScopedActiveDocument m_active;
};

TEST_F(AlZylDocTest, ConstructionAndTheResetLayouts) {
  CAlZyl fresh;
  EXPECT_EQ(fresh.m_dAxisA, 1.0);
  EXPECT_EQ(fresh.m_dAxisB, 1.0);
  EXPECT_EQ(fresh.m_dDistortion, 0.0);
  EXPECT_EQ(fresh.m_nPoles, 0);
  EXPECT_EQ(fresh.m_aFourier[7].GetSize(), 0);
  std::unique_ptr<CMagnet> made(CreateMagnetOfType(13));
  EXPECT_NE(dynamic_cast<CAlZyl*>(made.get()), nullptr);

  CAlZyl& m = Define(4, 1);
  m.m_nPoints = 90;
  m_doc.m_nResultCsys = 1;
  m.m_dMeasRadius = 10;
  m.ResetResults();
  EXPECT_EQ(m.m_aResults[0].GetSize(), 361);
  EXPECT_EQ(m.m_aResults[0][360], 360.0);
  EXPECT_EQ(m.m_aFourier[0].GetSize(), 91);
  EXPECT_EQ(m.m_dPathLength, 10 * 6.283186);
  EXPECT_EQ(m.m_dStartX, 0.0);
  m_doc.m_nResultCsys = 0;
  m.ResetResults();
  EXPECT_EQ(m.m_aFourier[0].GetSize(), 181);
  EXPECT_EQ(m.m_aWaveNumbers.GetSize(), 91);
}

TEST_F(AlZylDocTest, CircularComputationMirrorsThePoles) {
  CAlZyl& m = Define(4, 1);
  m_doc.m_nPathPoints = 40;
  m_doc.m_nResultCsys = 1;
  m_doc.m_dAccuracy = 1e-4;
  m.m_nPoints = 10;
  m.ResetResults();
  ScriptedUi ui;
  ProgressRecorder progress;
  ComputeOnDocumentPath(m_doc);
  EXPECT_TRUE(ui.MessageTexts().empty());
  ASSERT_EQ(m.m_aResults[1].GetSize(), 41);
  const AlZylGeometry g = m.Geometry();
  for (long i : {0L, 3L, 10L})
    for (int c = 0; c < 3; ++c)
      EXPECT_EQ(m.m_aResults[1 + c][i], AlZylField(g, 1.2, 1e-4, c, 14, 2 * kPi * i / 40, 1));
  for (long k : {1L, 2L, 4L}) {
    // The mirror rule agrees with the field computed directly in the second pole.
    const double phi = 2 * kPi * (10 + k) / 40;
    for (int c = 0; c < 3; ++c)
      EXPECT_NEAR(m.m_aResults[1 + c][10 + k], AlZylField(g, 1.2, 1e-5, c, 14, phi, 1), 1e-3) << c;
    EXPECT_NEAR(m.m_aResults[1][10 + k], -m.m_aResults[1][10 - k], 1e-12);
    EXPECT_NEAR(m.m_aResults[2][10 + k], m.m_aResults[2][10 - k], 1e-12);
    EXPECT_NEAR(m.m_aResults[3][10 + k], -m.m_aResults[3][10 - k], 1e-12);
  }
  EXPECT_GT(m.m_dMaximum[0], 0.0);
  EXPECT_EQ(progress.m_nUpper, 60);
}

TEST_F(AlZylDocTest, StraightComputationInCartesianComponents) {
  CAlZyl& m = Define(4, 0);
  m_doc.m_nPathPoints = 6;
  m_doc.m_nResultCsys = 0;
  m_doc.m_dAccuracy = 1e-4;
  m.m_nPoints = 6;
  m.ResetResults();
  ScriptedUi ui;
  ComputeOnDocumentPath(m_doc);
  const AlZylGeometry g = m.Geometry();
  for (long i : {0L, 2L, 6L}) {
    const double x = -30 + 60.0 * i / 6, y = 3, z = 6;
    const double r = std::hypot(x, y), phi = std::atan2(y, x);
    const double br = AlZylField(g, 1.2, 1e-4, 0, r, phi, z);
    const double bp = AlZylField(g, 1.2, 1e-4, 1, r, phi, z);
    EXPECT_NEAR(m.m_aResults[1][i], br * std::cos(phi) - bp * std::sin(phi), 1e-12) << i;
    EXPECT_NEAR(m.m_aResults[2][i], br * std::sin(phi) + bp * std::cos(phi), 1e-12) << i;
    EXPECT_NEAR(m.m_aResults[3][i], AlZylField(g, 1.2, 1e-4, 2, r, phi, z), 1e-12) << i;
  }
}

std::vector<unsigned char> Store(CAlZyl& m) {
  std::vector<unsigned char> bytes;
  CArchive ar(bytes, CArchive::store);
  m.Archive(ar, 33, m.m_nPathType, m.m_nResultCsys, 0, 0, 0);
  ar.Flush();
  return bytes;
}

TEST_F(AlZylDocTest, RecordKeepsTheDeformationOnlyInTheNewestFormat) {
  CAlZyl& m = Define(4, 1);
  m.m_nPoints = 2;
  m_doc.m_nResultCsys = 1;
  m.m_strDescription = std::string(20, 'd');
  m.m_dDistortion = 0.25;
  m.ResetResults();
  const std::vector<unsigned char> bytes = Store(m);
  // 12 doubles, poles, points, a 20-character description (one length byte), the deformation,
  // then four arrays of 9 values each.
  ASSERT_EQ(bytes.size(), 96u + 8 + 1 + 20 + 8 + 4 * (2 + 9 * 8));
  EXPECT_EQ(bytes[104], 0x14);
  double d = 0;
  std::memcpy(&d, &bytes[125], 8);
  EXPECT_EQ(d, 0.25);

  CAlZyl l;
  {
    std::vector<unsigned char> b = bytes;
    CArchive ar(b, CArchive::load);
    l.Archive(ar, 33, 1, 1, 0, 0, 0);
  }
  EXPECT_EQ(l.m_dDistortion, 0.25);
  EXPECT_EQ(l.m_dAxisA, 1.0);
  EXPECT_EQ(l.m_aResults[0], m.m_aResults[0]);
  // Format 32: the same without the deformation, which stays 0.
  std::vector<unsigned char> old = bytes;
  old.erase(old.begin() + 125, old.begin() + 133);
  CAlZyl o;
  {
    CArchive ar(old, CArchive::load);
    o.Archive(ar, 32, 1, 1, 0, 0, 0);
  }
  EXPECT_EQ(o.m_dDistortion, 0.0);
  EXPECT_EQ(o.m_aResults[3].GetSize(), 9);
  for (int v : {29, 34}) {
    std::vector<unsigned char> b = bytes;
    CArchive ar(b, CArchive::load);
    CAlZyl x;
    EXPECT_THROW(x.Archive(ar, v, 1, 1, 0, 0, 0), CArchiveException) << v;
  }
  // A deformation outside 0 .. 1 and fewer than four poles are refused.
  std::vector<unsigned char> bad = bytes;
  const double two = 2.0;
  std::memcpy(&bad[125], &two, 8);
  {
    CArchive ar(bad, CArchive::load);
    CAlZyl x;
    EXPECT_THROW(x.Archive(ar, 33, 1, 1, 0, 0, 0), CArchiveException);
  }
  bad = bytes;
  const std::int32_t two32 = 2;
  std::memcpy(&bad[96], &two32, 4);
  CArchive ar(bad, CArchive::load);
  CAlZyl x;
  EXPECT_THROW(x.Archive(ar, 33, 1, 1, 0, 0, 0), CArchiveException);
}

// ---- input checks and the command -------------------------------------------------------------

TEST(AlZylInputChecks, CircularChecksInOrderWithTheirMessages) {
  struct Case {
    const char* name;
    std::function<void(CAlZylDlg&)> change;
    const char* message;
  };
  const Case cases[] = {
      {"valid", [](CAlZylDlg&) {}, nullptr},
      {"1 Ri >= Ro", [](CAlZylDlg& d) { d.m_dInnerRadius = 10; }, kRadii},
      {"2 on the inner wall", [](CAlZylDlg& d) { d.m_dMeasRadius = 5, d.m_dMeasHeight = 4; }, kSurface},
      {"2 inner radius above the ring", [](CAlZylDlg& d) { d.m_dMeasRadius = 5, d.m_dMeasHeight = 4.001; },
       nullptr},
      {"3 on the outer wall", [](CAlZylDlg& d) { d.m_dMeasRadius = 10; },
       " Error, field computation not possible directly on magnets surface !!!!!!"},
      {"4 on an end face", [](CAlZylDlg& d) { d.m_dMeasRadius = 7, d.m_dMeasHeight = -4; }, kSurface},
      {"inside the material passes", [](CAlZylDlg& d) { d.m_dMeasRadius = 7, d.m_dMeasHeight = 1; }, nullptr},
      {"5 five poles", [](CAlZylDlg& d) { d.m_dPoles = 5; }, kPoleRule},
      {"5 p 6.05 passes", [](CAlZylDlg& d) { d.m_dPoles = 6.05; }, nullptr},
      {"6 two poles", [](CAlZylDlg& d) { d.m_dPoles = 2; }, kFourPoles},
      {"6 one pole", [](CAlZylDlg& d) { d.m_dPoles = 1; }, kFourPoles},
      {"7 remanence 5e-7", [](CAlZylDlg& d) { d.m_dRemanence = 5e-7; }, kRemanenceMessage},
      {"7 remanence 1e-6 passes", [](CAlZylDlg& d) { d.m_dRemanence = 1e-6; }, nullptr},
      {"remanence -1.2 passes", [](CAlZylDlg& d) { d.m_dRemanence = -1.2; }, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CAlZylDlg d;
    d.m_dHeight = 8, d.m_dInnerRadius = 5, d.m_dOuterRadius = 10, d.m_dPoles = 4;
    d.m_dRemanence = 1.2, d.m_dMeasRadius = 14, d.m_dMeasHeight = 0;
    c.change(d);
    const char* got = AlZylCircularInputError(d);
    EXPECT_STREQ(got ? got : "", c.message ? c.message : "");
  }
}

TEST(AlZylInputChecks, StraightChecksInOrderWithTheirMessages) {
  struct Case {
    const char* name;
    double s[3], e[3];
    std::function<void(CAlZylCsys0Dlg&)> change;
    const char* message;
  };
  auto none = [](CAlZylCsys0Dlg&) {};
  const Case cases[] = {
      {"beside the magnet", {20, 0, -5}, {20, 0, 5}, none, nullptr},
      {"1 Ri >= Ro", {20, 0, -5}, {20, 0, 5}, [](CAlZylCsys0Dlg& d) { d.m_dInnerRadius = 12; }, kRadii},
      {"2 odd poles", {20, 0, -5}, {20, 0, 5}, [](CAlZylCsys0Dlg& d) { d.m_dPoles = 5; }, kPoleRule},
      {"3 two poles", {20, 0, -5}, {20, 0, 5}, [](CAlZylCsys0Dlg& d) { d.m_dPoles = 2; }, kFourPoles},
      {"4 remanence", {20, 0, -5}, {20, 0, 5}, [](CAlZylCsys0Dlg& d) { d.m_dRemanence = 0; }, kRemanenceMessage},
      {"5 zero length", {20, 0, 5}, {20, 0, 5}, none, "Error, path for field evaluation has zero length !"},
      {"inside the material passes", {7, -1, 0}, {7, 1, 0}, none, nullptr},
      {"ends on the outer wall", {30, 0, 0}, {10, 0, 0}, none, kWall},
      {"parallel on the outer wall", {10, 0, -10}, {10, 0, 10}, none, kWall},
      {"parallel on the outer wall above", {10, 0, 3}, {10, 0, 10}, none, nullptr},
      {"bore axis passes", {0, 0, -10}, {0, 0, 10}, none, nullptr},
      {"solid cylinder axis", {0, 0, -10}, {0, 0, 10}, [](CAlZylCsys0Dlg& d) { d.m_dInnerRadius = 0; }, kWall},
      {"through the ring", {-20, 0, 0}, {20, 0, 0}, none, kWall},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CAlZylCsys0Dlg d;
    d.m_dHeight = 4, d.m_dInnerRadius = 5, d.m_dOuterRadius = 10, d.m_dPoles = 4, d.m_dRemanence = 1;
    d.m_dStartX = c.s[0], d.m_dStartY = c.s[1], d.m_dStartZ = c.s[2];
    d.m_dEndX = c.e[0], d.m_dEndY = c.e[1], d.m_dEndZ = c.e[2];
    c.change(d);
    const char* got = AlZylStraightInputError(d);
    EXPECT_STREQ(got ? got : "", c.message ? c.message : "");
  }
}

ScriptedUi::DialogScript CircleDialog(const char* poles, const char* deformation = "0") {
  return ScriptedUi::FillAndOk({{kPoles, poles}, {kInnerRadius, "5"}, {kOuterRadius, "10"},
                                {kHeight, "8"}, {kRemanence, "1.2"}, {kMeasRadius, "14"},
                                {kMeasHeight, "0"}, {kDeformation, deformation}});
}

TEST_F(AlZylDocTest, InputCommandFitsThePointsAndConfirmsADeformedShape) {
  m_doc.m_nPathType = 1;
  ScriptedUi ui;
  ui.QueueDialog(CircleDialog("14"));
  m_doc.OnCylinderAxiallyLateral();
  auto* m = dynamic_cast<CAlZyl*>(m_doc.m_pMagnet);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m_doc.m_nMagnetType, 13);
  // A new magnet's 360 values are fitted to its poles at once, without a message.
  EXPECT_EQ(m_doc.m_nPathPoints, 350u);
  EXPECT_EQ(m->m_nPoints, 25u);
  EXPECT_TRUE(ui.MessageTexts().empty());

  ui.QueueDialog(CircleDialog("256"));
  m_doc.OnCylinderAxiallyLateral();
  EXPECT_EQ(m_doc.m_nPathPoints, 512u);
  EXPECT_EQ(m->m_nPoints, 2u);
  EXPECT_EQ(ui.MessageTexts(),
            std::vector<CString>{"Number of field values changed to 512 to fit to pole pattern !"});

  // A deformation: the shape preview follows the checks; declining it shows the input dialog
  // again with the values entered, accepting it writes the magnet.
  ui.ClearMessages();
  ui.QueueDialog(CircleDialog("8", "0.5"));
  ui.QueueDialog([](DialogSession& s) { s.PressCancel(); });
  ui.QueueDialog([](DialogSession& s) {
    EXPECT_EQ(s.Text(kDeformation), "0.5");
    EXPECT_TRUE(s.PressOk());
  });
  ui.QueueDialog([](DialogSession& s) { s.PressOk(); });
  m_doc.OnCylinderAxiallyLateral();
  EXPECT_EQ(ui.DialogsShown(), (std::vector<unsigned>{201, 201, 201, 213, 201, 213}));
  EXPECT_EQ(m->m_dDistortion, 0.5);
  EXPECT_EQ(m->m_dAxisA, 1.0);
  EXPECT_EQ(m_doc.m_pMagnet, m);

  // A failed check shows its message and the dialog again.
  ui.ClearMessages();
  ui.QueueDialog(ScriptedUi::FillAndOk({{kPoles, "5"}}));
  ui.QueueDialog([](DialogSession& s) { s.PressCancel(); });
  m_doc.OnCylinderAxiallyLateral();
  EXPECT_EQ(ui.MessageTexts(), std::vector<CString>{kPoleRule});
  EXPECT_EQ(m->m_nPoles, 8);
}

TEST_F(AlZylDocTest, StraightInputShowsItsDialogAndMakesOneHundredPoints) {
  m_doc.m_nPathType = 0;
  ScriptedUi ui;
  ui.QueueDialog(ScriptedUi::FillAndOk(
      {{kPoles, "4"}, {kInnerRadius, "5"}, {kOuterRadius, "10"}, {kHeight, "8"},
       {kRemanence, "1"}, {kStartX, "-30"}, {kStartY, "0"}, {kStartZ, "6"}, {kEndX, "30"},
       {kEndY, "0"}, {kEndZ, "6"}, {kDeformation, "0"}}));
  m_doc.OnCylinderAxiallyLateral();
  auto* m = dynamic_cast<CAlZyl*>(m_doc.m_pMagnet);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(ui.DialogsShown(), (std::vector<unsigned>{202}));
  EXPECT_EQ(m_doc.m_nPathPoints, 100u);
  EXPECT_EQ(m->m_dPathLength, 60.0);
}

// ---- pages and body ---------------------------------------------------------------------------

TEST(AlZylPages, EveryKindOnBothPathsInBothSystemsOnScreenAndPaper) {
  MagnetPageBench bench;
  for (bool bLinear : {false, true}) {
    for (int nCsys : {0, 1}) {
      ScriptedUi ui;
      ProgressRecorder progress;
      CAlZyl& m = bench.MakeCylinder<CAlZyl>(bLinear, nCsys, 4, bLinear ? 10u : 6u, true,
                                             [](CAlZyl& l) { l.m_dDistortion = 0.25; });
      for (bool bPrint : {false, true}) {
        for (int nKind : {0, 1, 2, 3, 7, 9, 11, 13, 19, 20, 21, 22, 28, 29, 30}) {
          SCOPED_TRACE(testing::Message() << bLinear << nCsys << bPrint << " kind " << nKind);
          CRecordingDC dc(bPrint ? TRUE : FALSE);
          dc.MarkEntry();
          DrawCylinderList(m, dc, bLinear, bPrint, nKind);
          EXPECT_TRUE(dc.EntryObjectsSelected());
          EXPECT_NE(dc.FindTextContaining("CYLINDER AXIALLY LATERAL"), nullptr);
          if (nKind == 0) {
            EXPECT_NE(dc.FindText("0.25"), nullptr) << dc.Dump();
          }
        }
        for (int nKind : {4, 5, 6, 8, 10, 12, 14, 15, 16, 17, 18, 23, 24, 25, 26, 31, 32, 33}) {
          SCOPED_TRACE(testing::Message() << bLinear << nCsys << bPrint << " kind " << nKind);
          int flags[15] = {1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
          CRecordingDC dc(bPrint ? TRUE : FALSE);
          dc.MarkEntry();
          DrawCylinderGraph(m, dc, bLinear, bPrint, nKind, flags);
          EXPECT_TRUE(dc.EntryObjectsSelected());
          EXPECT_NE(dc.FindText("CYLINDER AXIALLY LATERAL:"), nullptr) << dc.Dump();
        }
      }
    }
  }
}

TEST(AlZylBody, PolesOnTheFacesAndTheTextLines) {
  CAlZyl m;
  m.m_dInnerRadius = 5, m.m_dOuterRadius = 12.5, m.m_dHeight = 10, m.m_dRemanence = 1.2;
  m.m_nPoles = 4, m.m_nPathType = 1, m.m_dMeasRadius = 20, m.m_dDistortion = 0.5;
  std::unique_ptr<CMagKoerpX> body(CreateSceneBody(13));
  ASSERT_NE(dynamic_cast<CAlZylX*>(body.get()), nullptr);
  body->BuildMesh(&m);
  EXPECT_EQ(body->m_nVertices, 9216u);
  EXPECT_EQ(body->m_nTriangles, 4608u);
  EXPECT_EQ(body->m_dDistortion, 0.5);
  EXPECT_EQ(body->m_strDescription,
            "Cylinder Axially Lateral \n\nInner radius (mm): 5\nOuter radius (mm): 12.5\n"
            "Height (mm): 10\nRemanence (T): 1.2\nNumber of poles: 4\n\n"
            "Path system: Cylindric \nPath radius (mm): 20\nAxial path position (mm): 0\n"
            "Position softmagnetic plate: -\nDistance softmagnetic plate: 0\n"
            "Polarization distortion: 0.5\n");
  // The mesh is the face-poled ring of the axially multipolar cylinder's body (north on top
  // of the first sector), also with a negative remanence, and the deformation does not show.
  for (double br : {1.2, -1.2}) {
    SCOPED_TRACE(br);
    CAxZyl ax;
    ax.m_dInnerRadius = 5, ax.m_dOuterRadius = 12.5, ax.m_dHeight = 10, ax.m_dRemanence = br;
    ax.m_nPoles = 4, ax.m_nPathType = 1, ax.m_dMeasRadius = 20;
    m.m_dRemanence = br;
    CAlZylX mine;
    CAxZylX reference;
    mine.BuildMesh(&m);
    reference.BuildMesh(&ax);
    ASSERT_EQ(mine.m_vertices.size(), reference.m_vertices.size());
    EXPECT_EQ(std::memcmp(mine.m_vertices.data(), reference.m_vertices.data(),
                          mine.m_vertices.size() * sizeof(Vertex)),
              0);
    EXPECT_EQ(mine.m_indices, reference.m_indices);
  }
}

}  // namespace
