// The magnetisation-shape preview: its curves against the closed form, and what its paint
// handler draws.
#include <gtest/gtest.h>

#include <cmath>

#include "magnets/common/CMShapeDlg.h"
#include "platform/CRecordingDC.h"
#include "support/ScriptedUi.h"

TEST(ShapePreview, CurvesFollowTheDistortedDirectionAndKeepTheMagnitude) {
  const double pi = std::acos(-1.0);
  constexpr auto kPitches = MagnetisationSpan::kTwoPolePitches;
  constexpr auto kPole = MagnetisationSpan::kOnePole;
  struct Case {
    const char* name;
    double br, d;
    int poles;
    MagnetisationSpan span;
    double length;
    double xEnd, phiEnd;
  };
  const Case cases[] = {
      {"undistorted cylinder", 1.2, 0.0, 4, kPitches, 0, 180.0, 2 * pi},
      {"fully distorted cylinder", 1.2, 1.0, 4, kPitches, 0, 180.0, 2 * pi},
      {"negative remanence", -0.8, 0.5, 6, kPitches, 0, 120.0, 2 * pi},
      {"cuboid, 50 mm on 4 poles", 1.0, 0.3, 4, kPole, 50, 12.5, pi},
      // Poles narrower than a millimetre keep their width (not a whole number of mm, not 0).
      {"cuboid, 3 mm on 4 poles", 1.0, 0.3, 4, kPole, 3, 0.75, pi},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MagnetisationShape s = ComputeMagnetisationShape(c.br, c.d, c.poles, c.span, c.length);
    EXPECT_DOUBLE_EQ(s.x[0], 0.0);
    EXPECT_NEAR(s.x[200], c.xEnd, 1e-9);
    const double k = 36 * c.d * c.d * c.d + 1;
    for (int j : {0, 37, 100, 163, 200}) {
      const double phi = c.phiEnd * j / 200;
      // The direction (k sin phi, cos phi) normalised, times Br.
      const double n = std::hypot(k * std::sin(phi), std::cos(phi));
      EXPECT_NEAR(s.main[j], c.br * k * std::sin(phi) / n, 1e-12);
      EXPECT_NEAR(s.cross[j], c.br * std::cos(phi) / n, 1e-12);
      EXPECT_NEAR(s.magnitude[j], std::abs(c.br), 1e-12);
    }
  }
  // Deformation 1: close to +-Br over most of the period, the cross component near 0.
  const MagnetisationShape s = ComputeMagnetisationShape(1.0, 1.0, 4, kPitches, 0);
  EXPECT_GT(s.main[50], 0.99);
  EXPECT_LT(std::abs(s.cross[50]), 0.01);
  // No pole or no length: no division by zero, the dialog still paints.
  const MagnetisationShape none = ComputeMagnetisationShape(1.0, 0.5, 0, kPole, 0);
  EXPECT_DOUBLE_EQ(none.x[200], 0.0);
}

TEST(ShapePreview, DialogPaintsGraphLegendAndQuestion) {
  ScriptedUi ui;
  CMShapeDlg dlg;
  dlg.m_dRemanence = 1.1;
  dlg.m_dDeformation = 0.4;
  dlg.m_nPoles = 8;
  CRecordingDC dc;  // 1080 pixels for 286 mm
  ui.QueueDialog([&](DialogSession& s) {
    EXPECT_EQ(s.TemplateId(), 213u);
    EXPECT_EQ(s.Caption(), "Shape of Magnetization");
    s.Dialog().Paint(dc, 800, 500);
    EXPECT_TRUE(s.PressOk());
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);

  EXPECT_EQ(dc.GetMapMode(), MM_LOMETRIC);
  EXPECT_EQ(dc.GetBkMode(), TRANSPARENT);
  const double k = 286.0 / 1080.0;
  const int H = static_cast<int>(500 * k * 10 * 0.8), W = static_cast<int>(800 * k * 10 * 0.8);
  const int lh = H / 30, oy = static_cast<int>(-0.9 * H);
  EXPECT_NE(dc.FindText("Position * 10^ 0"), nullptr);  // 0 .. 90 degrees
  EXPECT_NE(dc.FindText("Magnetization (T) * 10^ -1"), nullptr);
  const char* legend[3] = {"Mx or Mr or Mz [T]", "My or Mphi [T]", "Abs(M) [T]"};
  const COLORREF colours[3] = {RGB(255, 0, 0), RGB(0, 210, 0), RGB(0, 0, 255)};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(legend[i]);
    const DcRecord* t = dc.FindText(legend[i]);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->x, static_cast<int>(0.93 * W));
    EXPECT_EQ(t->y, oy + static_cast<int>(0.68 * H) - 5 * i * lh);
    EXPECT_EQ(t->font.lfWeight, 500);
    // The legend line, and the curve, in the curve's colour.
    int nLines = 0;
    for (const DcRecord* r : dc.OfType(DcRecord::Type::lineTo))
      if (r->pen.lopnColor == colours[i]) ++nLines;
    EXPECT_GE(nLines, 200 + 1);
  }
  const DcRecord* q = dc.FindText("Magnetization shape ok ?");
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q->font.lfWeight, 400);
  EXPECT_EQ(q->x, static_cast<int>(0.2 * W));
  EXPECT_TRUE(dc.EntryObjectsSelected());
}
