// The motor-characteristics page of the two-dimensional machines: its rows on the screen and on
// paper, the four curves and the legend, printed as one table; without a characteristic (not
// computed, empty arrays, no radial field) the frame and the data without curves, and nothing
// divided by zero.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "document/ActiveDocument.h"
#include "document/CQuelix2EDoc.h"
#include "document/PageTextColumns.h"
#include "magnets/machine2d/Mu2D/CMu2D.h"
#include "magnets/machine2d/Rad2D/CRad2D.h"
#include "platform/CRecordingDC.h"
#include "support/MachineTestSupport.h"
#include "support/MagnetPageBench.h"
#include "support/PageTextChecks.h"
#include "support/ScriptedUi.h"
#include "view2d/CPrintInfo.h"

namespace {

// Page geometry of a screen page 2100 wide (the view's formulas).
constexpr int kMotorW = 1890, kMotorH = 1575, kMotorLeft = 157, kMotorLine = 52, kMotorTop = -175;
constexpr int kGraphX = kMotorW * 15 / 100, kGraphY = kMotorTop - kMotorH;

template <class Machine>
std::unique_ptr<Machine> MotorMachine() {
  auto m = std::make_unique<Machine>();
  m->m_nPoles = 4;
  m->m_nPoints = 90;
  m->m_dRemanence = 1.2;
  m->m_dPermeability = 1.05;
  m->m_dFillingFactor = 0.8;
  m->m_dRotorRadius = 16;
  m->m_dMagnetRadius = 19;
  m->m_dArmatureRadius = 21;
  m->m_dMeasRadius = 20;
  m->m_bMotor = 1;
  m->m_dArmatureLength = 50;
  m->m_dMotorConstant = 100;
  m->m_dResistance = 2;
  m->m_dFrictionTorque = 5;
  m->m_dVoltage = 12;
  return m;
}

void Draw(CMachine2D& m, CRecordingDC& dc) {
  m.DrawMotorCharacteristics(&dc, 27, kMotorW, kMotorH, kMotorLeft, kMotorLine, 0, kMotorTop, kGraphX, kGraphY);
}

// Line segments drawn in a pen of this colour and at least this width (the curves are wider
// than the legend's lines).
int Segments(const CRecordingDC& dc, COLORREF colour, int nMinWidth) {
  int n = 0;
  for (const DcRecord* r : dc.OfType(DcRecord::Type::lineTo))
    if (r->pen.lopnColor == colour && r->pen.lopnWidth >= nMinWidth) ++n;
  return n;
}

// The value written right of a label on the same row.
CString ValueAfter(const CRecordingDC& dc, const CString& label) {
  const DcRecord* l = dc.FindText(label);
  if (l == nullptr) return "<no label>";
  for (const DcRecord* r : dc.TextsAt(l->y))
    if (r->x > l->x) return r->text;
  return "<no value>";
}

}  // namespace

TEST(MotorPage, ScreenPageOfTheWorkedExample) {
  auto m = MotorMachine<CMu2D>();
  m->m_aTorque.SetSize(201);
  m->m_aSpeed.SetSize(201);
  m->m_aCurrent.SetSize(201);
  m->m_aPower.SetSize(201);
  m->m_aEfficiency.SetSize(201);
  ASSERT_TRUE(m->EvaluateMotor(180));
  CRecordingDC dc(FALSE);
  Draw(*m, dc);
  ASSERT_NE(dc.FindText("2D MACHINE CIRCUMFERENTIALLY MULTIPOLAR:"), nullptr);
  EXPECT_EQ(dc.FindText("2D MACHINE CIRCUMFERENTIALLY MULTIPOLAR:")->font.lfUnderline, 1);
  EXPECT_EQ(ValueAfter(dc, "Number of poles:"), "4.");  // numbers as _gcvt writes them
  EXPECT_EQ(ValueAfter(dc, "Max. torque [Nmm]:"), "466.2");
  EXPECT_EQ(ValueAfter(dc, "Torque const. (Vs): "), "7.854e-002");
  EXPECT_EQ(ValueAfter(dc, "Axial length [mm]:"), "50.");
  EXPECT_EQ(ValueAfter(dc, "No.of data points:"), "361.");
  EXPECT_EQ(ValueAfter(dc, "Path type:"), "Circular");
  EXPECT_EQ(ValueAfter(dc, "Result coordinates:"), "Cylindric");
  EXPECT_NE(dc.FindText("Filename:"), nullptr);
  for (const char* name : {"Rotations [1/s]", "Current [A]", "Power [W]", "Efficiency"})
    EXPECT_NE(dc.FindText(name), nullptr) << name;
  EXPECT_NE(dc.FindText("24.06"), nullptr);  // max of the rotations
  EXPECT_NE(dc.FindText("0.8046"), nullptr);  // max of the efficiency
  EXPECT_NE(dc.FindTextContaining("Torque [Nmm]"), nullptr);
  // Four curves of 200 segments each, in their colours (the frame is drawn in black too).
  EXPECT_GE(Segments(dc, RGB(0, 0, 0), 2), 200);
  EXPECT_EQ(Segments(dc, RGB(255, 0, 0), 2), 200);
  EXPECT_EQ(Segments(dc, RGB(0, 0, 255), 2), 200);
  EXPECT_EQ(Segments(dc, RGB(255, 0, 255), 2), 200);
  EXPECT_EQ(dc.FindTextContaining("No motor characteristics"), nullptr);
}

TEST(MotorPage, PrintedPageAndTheRadialTitle) {
  auto m = MotorMachine<CRad2D>();
  for (CDoubleArray* a : {&m->m_aTorque, &m->m_aSpeed, &m->m_aCurrent, &m->m_aPower,
                          &m->m_aEfficiency})
    a->SetSize(201);
  ASSERT_TRUE(m->EvaluateMotor(180));
  CRecordingDC dc(TRUE);
  Draw(*m, dc);
  const DcRecord* title = dc.FindText("2D MACHINE RADIALLY MULTIPOLAR:");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->font.lfWeight, 900);
  EXPECT_EQ(title->font.lfHeight, static_cast<int>(1.1 * kMotorLine));
  EXPECT_EQ(ValueAfter(dc, "Path type:"), "Circular");
  EXPECT_EQ(ValueAfter(dc, "Soft magnetic plate:"), "-");
  EXPECT_EQ(dc.FindText("Filename:"), nullptr);
  EXPECT_EQ(dc.FindText("No.of data points:"), nullptr);
  EXPECT_EQ(Segments(dc, RGB(255, 0, 0), 2), 200);
}

// Empty arrays (a magnet whose motor flag is set before any evaluation), zeroed results after a
// reset, and a machine without radial field: the page draws its frame and its data, no curve,
// and divides nothing by zero.
TEST(MotorPage, WithoutCharacteristicNoCurves) {
  for (int c = 0; c < 3; ++c) {
    SCOPED_TRACE(c);
    auto m = MotorMachine<CRad2D>();
    if (c >= 1) {
      for (CDoubleArray* a : {&m->m_aTorque, &m->m_aSpeed, &m->m_aCurrent, &m->m_aPower,
                              &m->m_aEfficiency})
        a->SetSize(201);
    }
    if (c == 2) {
      EXPECT_FALSE(m->EvaluateMotor(0.0));
    }
    CRecordingDC dc(FALSE);
    Draw(*m, dc);
    EXPECT_NE(dc.FindTextContaining("Relative parameters"), nullptr);
    EXPECT_EQ(ValueAfter(dc, "Max. torque [Nmm]:"), "0.");
    for (COLORREF colour : {RGB(255, 0, 0), RGB(0, 0, 255), RGB(255, 0, 255)})
      EXPECT_EQ(Segments(dc, colour, 2), 0);
    for (const DcRecord* r : dc.Texts()) {
      EXPECT_EQ(r->text.find("nan"), CString::npos) << r->text;
      EXPECT_EQ(r->text.find("inf"), CString::npos) << r->text;
    }
    EXPECT_EQ(dc.FindTextContaining("No motor characteristics") != nullptr, c == 2);
  }
}

// A machine saved before it was computed opens with a zero field, whose evaluation finds no
// characteristic; computing it then gives one, and the page shows the curves without the
// no-field line (for both types).
TEST(MotorPage, ComputedAfterOpeningAnUncomputedFileShowsTheCurves) {
  ScriptedUi ui;
  for (int nType : {6, 7}) {
    SCOPED_TRACE(nType);
    const std::string path = ::testing::TempDir() + "uncomputed-motor.qlx";
    {
      CQuelix2EDoc doc{CQuelix2EDoc::NoPersonalData{}};
      ScopedActiveDocument active(&doc);
      CMachine2D* m = nType == 6 ? static_cast<CMachine2D*>(MotorMachine<CMu2D>().release())
                                 : static_cast<CMachine2D*>(MotorMachine<CRad2D>().release());
      doc.m_pMagnet = m;
      doc.m_nMagnetType = nType;
      doc.m_nPathType = 1;
      doc.m_nResultCsys = 1;
      doc.m_nPathPoints = 360;
      m->ResetResults();
      ASSERT_TRUE(doc.OnSaveDocument(path));
    }
    CQuelix2EDoc doc{CQuelix2EDoc::NoPersonalData{}};
    ScopedActiveDocument active(&doc);
    ASSERT_TRUE(doc.OnOpenDocument(path));
    auto* m = dynamic_cast<CMachine2D*>(doc.m_pMagnet);
    ASSERT_NE(m, nullptr);
    {
      CRecordingDC dc(FALSE);
      Draw(*m, dc);
      EXPECT_NE(dc.FindTextContaining("No motor characteristics"), nullptr);  // as opened
    }
    doc.OnStartComputation();
    CRecordingDC dc(FALSE);
    Draw(*m, dc);
    EXPECT_EQ(dc.FindTextContaining("No motor characteristics"), nullptr);
    EXPECT_GT(m->m_dMaxTorque, 0.0);
    EXPECT_EQ(Segments(dc, RGB(255, 0, 0), 2), 200);
    EXPECT_EQ(Segments(dc, RGB(0, 0, 255), 2), 200);
    EXPECT_EQ(Segments(dc, RGB(255, 0, 255), 2), 200);
  }
}

namespace {

// An ordinary machine with a motor: 8 poles, rotor 15, magnets to 20, armature 22 mm, measured
// at 21 mm, 1.2 T; motor constant 200, 2.5 Ohm, 24 V, 5 Nmm, 50 mm.
template <class Machine>
void OrdinaryMotor(Machine& m) {
  SetMachineValues(m);
  SetMotorData(m);
  m.m_dRotorRadius = 15, m.m_dMagnetRadius = 20, m.m_dArmatureRadius = 22;
  m.m_dMeasRadius = 21;
  m.m_dMotorConstant = 200, m.m_dResistance = 2.5, m.m_dVoltage = 24;
}

// The texts of the printed motor page's legend: the last twenty drawn (the four names, then
// each curve's "min:" and "max:" with their values).
constexpr std::size_t kLegendTexts = 20;

// The printed legend of an ordinary machine, upright and across, in standard and bold
// characters: one table (the page-text checks), every other text where its page puts it, the
// legend too across the sheet, where it fits as it stands; upright, where the current's
// minimum reaches the printable edge, the whole table moves left together. Each curve's line
// sample starts at its name and ends on the sheet.
template <class Machine>
void ExpectPrintedLegendIsOneTable() {
  MagnetPageBench bench;
  bench.MakeOther<Machine>(false, 1, 8, 8, true, [](Machine& m) { OrdinaryMotor(m); });
  CQuelix2EView& view = bench.View();
  for (int nCharacters : {0, 1})
    for (bool bAcross : {false, true}) {
      view.m_nCharacters = nCharacters;
      SCOPED_TRACE(testing::Message() << (nCharacters ? "bold" : "standard")
                                      << (bAcross ? " across" : " upright"));
      std::vector<DrawnPageTexts> pages;
      const std::vector<std::string> faults =
          PageTextFaults(view, CQuelix2EView::kMotorPageKind,
                         bAcross ? PageDevice::kLandscape : PageDevice::kPortrait, &pages);
      EXPECT_TRUE(faults.empty()) << testing::PrintToString(faults);
      ASSERT_EQ(pages.size(), 1u);
      const DrawnPageTexts& page = pages[0];
      ASSERT_GT(page.boxes.size(), kLegendTexts);
      const std::size_t nLegend = page.boxes.size() - kLegendTexts;
      ASSERT_EQ(page.boxes[nLegend].text, "Rotations [1/s]");
      for (std::size_t i = 0; i < page.boxes.size(); ++i) {
        if (i < nLegend || bAcross)
          EXPECT_EQ(page.x[i], page.xPage[i]) << page.boxes[i].text;
        else
          EXPECT_LT(page.x[i], page.xPage[i]) << page.boxes[i].text;
      }

      // The line samples, drawn on the sheet's own context.
      const PrinterSheet& sheet = PdfPrinterSheet(bAcross);
      SheetRecordingDC dc(sheet);
      CPrintInfo info;
      view.OnPreparePrinting(&info);
      view.OnPrepareDC(&dc, &info);
      view.OnPrint(&dc, &info);
      view.OnEndPrinting(nullptr, &info);
      const COLORREF colours[4] = {RGB(0, 0, 0), RGB(255, 0, 0), RGB(0, 0, 255),
                                   RGB(255, 0, 255)};
      const char* const names[4] = {"Rotations [1/s]", "Current [A]", "Power [W]", "Efficiency"};
      for (int k = 0; k < 4; ++k) {
        const DcRecord* name = dc.FindText(names[k]);
        ASSERT_NE(name, nullptr) << names[k];
        int nSamples = 0;
        for (const DcRecord* r : dc.OfType(DcRecord::Type::lineTo))
          if (r->pen.lopnWidth <= 1 && r->pen.lopnColor == colours[k] && r->from.y == r->y &&
              r->from.x == name->x && r->y > name->y && r->y < name->y + name->font.lfHeight) {
            ++nSamples;
            EXPECT_LE(r->x, PageTextColumns::SheetRight(dc)) << names[k];
          }
        EXPECT_EQ(nSamples, 1) << names[k];
      }
    }
}

}  // namespace

TEST(MotorPage, PrintedLegendIsOneTable) {
  ExpectPrintedLegendIsOneTable<CMu2D>();
  ExpectPrintedLegendIsOneTable<CRad2D>();
}
