// The motor-characteristics page of the two-dimensional machines: its rows on the screen and on
// paper, the four curves and the legend, printed as one table; without a characteristic (not
// computed, empty arrays, no radial field) the frame and the data without curves, and nothing
// divided by zero.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "document/ActiveDocument.h"
#include "document/CQuelix2EDoc.h"
#include "document/PageTextColumns.h"
#include "magnets/common/pages/PageEngine.h"
#include "magnets/machine2d/Mu2D/CMu2D.h"
#include "magnets/machine2d/Rad2D/CRad2D.h"
#include "platform/CRecordingDC.h"
#include "support/DocumentTestSupport.h"
#include "support/MachineTestSupport.h"
#include "support/MagnetPageBench.h"
#include "support/PageTextChecks.h"
#include "support/PointNumbers.h"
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
  m.DrawMotorCharacteristics(&dc, 27, kMotorW, kMotorH, kMotorLeft, kMotorLine, 0, kMotorTop,
                             kGraphX, kGraphY);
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

// The view's motor page as the user sees it: on the screen as the view lays it out, or printed
// on the PDF printer's sheet, upright or across.
std::unique_ptr<CRecordingDC> ViewMotorPage(CQuelix2EView& view, PageDevice device) {
  view.m_nPageKind = CQuelix2EView::kMotorPageKind;
  if (device == PageDevice::kScreen) {
    auto dc = std::make_unique<MeasuringRecordingDC>(FALSE, 96.0);
    view.OnUpdate(nullptr, 0, nullptr);
    view.OnDraw(dc.get());
    return dc;
  }
  auto dc = std::make_unique<SheetRecordingDC>(PdfPrinterSheet(device == PageDevice::kLandscape));
  CPrintInfo info;
  view.OnPreparePrinting(&info);
  view.OnPrepareDC(dc.get(), &info);
  view.OnPrint(dc.get(), &info);
  view.OnEndPrinting(nullptr, &info);
  return dc;
}

constexpr PageDevice kMotorPageDevices[] = {PageDevice::kScreen, PageDevice::kPortrait,
                                            PageDevice::kLandscape};
const char* const kMotorPageDeviceNames[] = {"screen", "upright", "across"};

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
  EXPECT_NE(dc.FindText("24.06"), nullptr);   // max of the rotations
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
  for (CDoubleArray* a :
       {&m->m_aTorque, &m->m_aSpeed, &m->m_aCurrent, &m->m_aPower, &m->m_aEfficiency})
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
// reset, a machine without radial field and one whose friction takes all the torque at
// standstill: the page draws its frame and its data, no curve, and divides nothing by zero; the
// last two say why they have no characteristic.
TEST(MotorPage, WithoutCharacteristicNoCurves) {
  const char* const lines[4] = {
      nullptr, nullptr,
      "No motor characteristics: the radial field on the measuring circle is zero.",
      "No motor characteristics: the frictional torque is not below the torque at standstill."};
  for (int c = 0; c < 4; ++c) {
    SCOPED_TRACE(c);
    auto m = MotorMachine<CRad2D>();
    if (c >= 1) {
      for (CDoubleArray* a :
           {&m->m_aTorque, &m->m_aSpeed, &m->m_aCurrent, &m->m_aPower, &m->m_aEfficiency})
        a->SetSize(201);
    }
    if (c == 2) {
      EXPECT_FALSE(m->EvaluateMotor(0.0));
    }
    if (c == 3) {
      m->m_dFrictionTorque = 1e5;
      EXPECT_FALSE(m->EvaluateMotor(180));
    }
    CRecordingDC dc(FALSE);
    Draw(*m, dc);
    EXPECT_NE(dc.FindTextContaining("Relative parameters"), nullptr);
    EXPECT_EQ(ValueAfter(dc, "Max. torque [Nmm]:"), "0.");
    // The torque constant is the machine's, stalled or not.
    EXPECT_EQ(ValueAfter(dc, "Torque const. (Vs): "), c == 3 ? "7.854e-002" : "0.");
    for (COLORREF colour : {RGB(255, 0, 0), RGB(0, 0, 255), RGB(255, 0, 255)})
      EXPECT_EQ(Segments(dc, colour, 2), 0);
    for (const DcRecord* r : dc.Texts()) {
      EXPECT_EQ(r->text.find("nan"), CString::npos) << r->text;
      EXPECT_EQ(r->text.find("inf"), CString::npos) << r->text;
    }
    int nLines = 0;
    for (const DcRecord* r : dc.Texts())
      nLines += r->text.rfind("No motor characteristics", 0) == 0;
    EXPECT_EQ(nLines, lines[c] ? 1 : 0);
    if (lines[c]) {
      EXPECT_NE(dc.FindText(lines[c]), nullptr);
    }
  }
}

// A machine saved before it was computed opens with a field of 0 at every point; the page then
// shows what it shows before a computation (the data, no curve), on the screen and on paper,
// and claims no zero field. Computing it then gives the curves (for both types).
TEST(MotorPage, UncomputedFileOpensAsNotComputed) {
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
      ASSERT_TRUE(doc.OnSaveDocument(FilePath(path)));
    }
    CQuelix2EDoc doc{CQuelix2EDoc::NoPersonalData{}};
    ScopedActiveDocument active(&doc);
    ASSERT_TRUE(doc.OnOpenDocument(FilePath(path)));
    auto* m = dynamic_cast<CMachine2D*>(doc.m_pMagnet);
    ASSERT_NE(m, nullptr);
    CQuelix2EView view;
    doc.AddView(&view);
    view.LoadSettingsFromDoc();
    ScopedActiveOutputView activeView(&view);
    for (int d = 0; d < 3; ++d) {
      SCOPED_TRACE(kMotorPageDeviceNames[d]);
      const std::unique_ptr<CRecordingDC> dc = ViewMotorPage(view, kMotorPageDevices[d]);
      EXPECT_EQ(dc->FindTextContaining("No motor characteristics"), nullptr);
      EXPECT_EQ(ValueAfter(*dc, "Max. torque [Nmm]:"), "0.");
      EXPECT_EQ(Segments(*dc, RGB(255, 0, 0), 2), 0);
    }
    doc.OnStartComputation();
    const std::unique_ptr<CRecordingDC> dc = ViewMotorPage(view, PageDevice::kScreen);
    EXPECT_EQ(dc->FindTextContaining("No motor characteristics"), nullptr);
    EXPECT_GT(m->m_dMaxTorque, 0.0);
    EXPECT_EQ(Segments(*dc, RGB(255, 0, 0), 2), 200);
    EXPECT_EQ(Segments(*dc, RGB(0, 0, 255), 2), 200);
    EXPECT_EQ(Segments(*dc, RGB(255, 0, 255), 2), 200);
    doc.RemoveView(&view);
  }
}

// The motor results a motor page writes: the rows of the maximum torque, the flux per pole and
// the torque constant, and the legend's extreme values.
std::vector<CString> MotorValues(const CRecordingDC& dc) {
  std::vector<CString> values;
  for (const char* label : {"Max. torque [Nmm]:", "Flux per pole [Vs]:", "Torque const. (Vs): "})
    values.push_back(ValueAfter(dc, label));
  for (const DcRecord* r : dc.Texts())
    if (r->text == "min:" || r->text == "max:")
      for (const DcRecord* v : dc.TextsAt(r->y))
        if (v->x > r->x) values.push_back(v->text);
  return values;
}

// Those of the values that are negative or no number.
std::vector<CString> NegativeOrNoNumbers(const std::vector<CString>& values) {
  std::vector<CString> found;
  for (const CString& v : values)
    if (!(PointNumber(v) >= 0.0)) found.push_back(v);
  return found;
}

// The seed documents' machines (types 6 and 7; motor 12 V, 2 Ohm) computed with a frictional
// torque of 0.98 and 1.02 times the torque at standstill (1000 k U / R, k the torque constant)
// and of 1e5 Nmm, their motor page on the screen and printed upright and across: below the
// torque at standstill the curves and a maximum torque of what the friction leaves; above it no
// curve, no negative value, and the line that says why, on the page with the other texts apart;
// the parameter page shows the machine's positive torque constant.
TEST(MotorPage, FrictionNotBelowTheTorqueAtStandstillGivesNoCharacteristic) {
  ScopedDataHome dataHome;
  ScriptedUi ui;
  const std::filesystem::path folder = SeedDocumentFolder();
  for (int nType : {6, 7}) {
    SCOPED_TRACE(nType);
    CQuelix2EDoc doc(CQuelix2EDoc::NoPersonalData{});
    ScopedActiveDocument active(&doc);
    ASSERT_TRUE(doc.OnOpenDocument(
        FilePath((folder / ("type" + std::to_string(nType) + "-circle.qlx")).string())));
    auto* m = dynamic_cast<CMachine2D*>(doc.m_pMagnet);
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->m_bMotor, 1);
    CQuelix2EView view;
    doc.AddView(&view);
    view.LoadSettingsFromDoc();
    ScopedActiveOutputView activeView(&view);
    doc.OnStartComputation();
    const double k = m->m_dTorqueConstant;
    ASSERT_GT(k, 0.0);
    const double standstill = 1000 * k * m->m_dVoltage / m->m_dResistance;
    for (double friction : {0.98 * standstill, 1.02 * standstill, 1e5}) {
      SCOPED_TRACE(friction);
      m->m_dFrictionTorque = friction;
      doc.OnStartComputation();
      const bool bTurns = friction < standstill;
      EXPECT_EQ(m->m_dTorqueConstant, k);
      for (int d = 0; d < 3; ++d) {
        SCOPED_TRACE(kMotorPageDeviceNames[d]);
        const std::vector<std::string> faults =
            PageTextFaults(view, CQuelix2EView::kMotorPageKind, kMotorPageDevices[d]);
        EXPECT_TRUE(faults.empty()) << testing::PrintToString(faults);
        const std::unique_ptr<CRecordingDC> dc = ViewMotorPage(view, kMotorPageDevices[d]);
        const std::vector<CString> values = MotorValues(*dc);
        EXPECT_EQ(values.size(), 11u);
        EXPECT_EQ(NegativeOrNoNumbers(values), std::vector<CString>{});
        const double dMaxTorque = PointNumber(ValueAfter(*dc, "Max. torque [Nmm]:"));
        if (bTurns) {
          EXPECT_NEAR(dMaxTorque, standstill - friction, 1e-3 * (standstill - friction));
          EXPECT_LT(dMaxTorque, standstill);
        } else {
          EXPECT_EQ(ValueAfter(*dc, "Max. torque [Nmm]:"), "0.");
        }
        EXPECT_EQ(dc->FindText("No motor characteristics: the frictional torque is not below "
                               "the torque at standstill.") != nullptr,
                  !bTurns);
        EXPECT_EQ(dc->FindText("No motor characteristics: the radial field on the measuring "
                               "circle is zero."),
                  nullptr);
        for (COLORREF colour : {RGB(255, 0, 0), RGB(0, 0, 255), RGB(255, 0, 255)})
          EXPECT_EQ(Segments(*dc, colour, 2), bTurns ? 200 : 0);
      }
      // The parameter page: the machine's torque constant.
      view.m_nPageKind = 0;
      view.OnUpdate(nullptr, 0, nullptr);
      MeasuringRecordingDC dc(FALSE, 96.0);
      view.OnDraw(&dc);
      EXPECT_EQ(PointNumber(ValueAfter(dc, "Torque const. (Vs): ")), PointNumber(PageNumber(k)));
    }
    doc.RemoveView(&view);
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
      SCOPED_TRACE(testing::Message()
                   << (nCharacters ? "bold" : "standard") << (bAcross ? " across" : " upright"));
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
      const std::unique_ptr<CRecordingDC> pDC =
          ViewMotorPage(view, bAcross ? PageDevice::kLandscape : PageDevice::kPortrait);
      const CRecordingDC& dc = *pDC;
      const COLORREF colours[4] = {RGB(0, 0, 0), RGB(255, 0, 0), RGB(0, 0, 255), RGB(255, 0, 255)};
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
