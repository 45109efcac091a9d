// Display settings changed while the 3D view is shown reach the saved file. Each command that
// changes a setting of the page view is run from the command table with the 3D view shown, its
// dialog answered in the program's own Qt dialog; then File Save, New and Open: the setting
// holds, in the document and in the page view. A window over the whole path (every order) is
// stored as the range it spans. Document settings changed meanwhile (accuracy, result
// coordinates, force divisions) are not undone by the display commands that follow. Save As and
// the question on closing store the setting alike.
#include <gtest/gtest.h>

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

#include "app/CQuelix2EApp.h"
#include "app/CommandIds.h"
#include "document/CQuelix2EDoc.h"
#include "support/AppGuiFixture.h"
#include "support/CommandSteps.h"
#include "support/DialogGui.h"
#include "support/DocumentTestSupport.h"
#include "support/ScriptedUi.h"
#include "view2d/CQuelix2EView.h"
#include "view2d/OptionsFile.h"

namespace {

// The fifteen curve flags.
std::vector<int> Flags(const int* pFlags) { return {pFlags, pFlags + CQuelix2EView::kCurveFlags}; }

// The document's copy of a setting and the page view's equal `want`.
template <class T, class U, class W>
void ExpectBoth(const T& inDocument, const U& inView, const W& want) {
  EXPECT_EQ(inDocument, want);
  EXPECT_EQ(inView, want);
}

class DisplaySettingsSaveTest : public AppFileTest {
 protected:
  // The program started and a computing test magnet of type 2 defined on the path (0 straight,
  // 50 mm long; 1 the circle), with the 3D view shown as after start-up.
  void StartWithMagnet(int nPathType) {
    Start();
    ASSERT_EQ(theApp.m_b3DShown, 1);
    m_pDoc->m_nPathType = nPathType;
    for (CView* pView : m_pDoc->GetViews())
      pView->OnDocumentChange(CView::DocumentChange::kPathType);
    Define(2);
  }
  CQuelix2EView& PageView() const { return *theApp.m_pViewStd; }

  // The steps run with the 3D view shown; the 3D view is still shown after them.
  void Run(const std::vector<Step>& steps) {
    RunSteps(steps);
    EXPECT_EQ(theApp.m_b3DShown, 1);
  }
  // A file of the test's own temporary folder, removed.
  static std::string TempFile(const char* name) {
    const std::string path = ::testing::TempDir() + name;
    QFile::remove(QString::fromStdString(path));
    return path;
  }
  // File Save (or Save As) under `name` in the temporary folder; its path.
  std::string Save(ScriptedUi& ui, unsigned nID, const char* name) {
    const std::string path = TempFile(name);
    ui.QueueFile(path);
    theApp.Commands().Execute(nID);
    EXPECT_TRUE(QFile::exists(QString::fromStdString(path)));
    return path;
  }
  // File New, then the file opened with File Open.
  void OpenAfterNew(ScriptedUi& ui, const std::string& path) {
    theApp.Commands().Execute(ID_FILE_NEW);
    ASSERT_EQ(m_pDoc->m_nMagnetType, 0);
    ui.QueueFile(path);
    theApp.Commands().Execute(ID_FILE_OPEN);
    ASSERT_EQ(m_pDoc->GetPathName().Bytes(), path);
  }
};

// Each command changes its setting with the 3D view shown; Save, New, Open: the document and
// the page view hold the setting as entered.
TEST_F(DisplaySettingsSaveTest, EachSettingChangedWithThe3DViewShownIsSaved) {
  using D = const CQuelix2EDoc&;
  using V = const CQuelix2EView&;
  struct Case {
    const char* name;
    int nPathType;
    std::vector<Step> steps;
    std::function<void(D, V)> holds;
    std::vector<CString> messages = {};                // the message boxes shown
    std::function<void(OptionsFields&)> options = {};  // the options file changed at start
  };
  // The test magnet on the circle: highest wave-number index N = 10 (cylindrical results).
  // clang-format off
  const std::vector<Case> cases = {
      {"Angular Width", 1, {AngularWidth("45", "270")},
       [](D d, V v) {
         // clang-format on
         ExpectBoth(d.m_dAngleStart, v.m_dAngleStart, 45.0);
         ExpectBoth(d.m_dAngleEnd, v.m_dAngleEnd, 270.0);
         // clang-format off
       }},
      {"Path Length", 0, {PathLength("5", "20")},
       [](D d, V v) {
         // clang-format on
         ExpectBoth(d.m_dPathStart, v.m_dPathStart, 5.0);
         ExpectBoth(d.m_dPathEnd, v.m_dPathEnd, 20.0);
       }},
      // Narrowed, then widened to the whole path again: stored as its range, and whole.
      // clang-format off
      {"Path Length over the whole path", 0, {PathLength("5", "20"), PathLength("0", "50")},
       [](D d, V v) {
         // clang-format on
         EXPECT_EQ(d.m_dPathStart, 0.0);
         EXPECT_EQ(d.m_dPathEnd, 50.0);
         EXPECT_TRUE(v.PathWindowIsWhole());
         EXPECT_EQ(v.m_dPathEnd, 50.0);
         // clang-format off
       }},
      {"Wave no. Limits", 1, {WaveLimits("2", "7")},
       [](D d, V v) {
         // clang-format on
         ExpectBoth(d.m_nWaveLower, v.m_nWaveLower, 2u);
         ExpectBoth(d.m_nWaveUpper, v.m_nWaveUpper, 7u);
         // clang-format off
       }},
      {"Wave no. Limits over every order", 1, {WaveLimits("2", "7"), WaveLimits("0", "10")},
       [](D d, V v) {
         // clang-format on
         EXPECT_EQ(d.m_nWaveLower, 0u);
         EXPECT_EQ(d.m_nWaveUpper, 10u);
         EXPECT_TRUE(v.WaveWindowIsWhole());
         EXPECT_EQ(v.m_nWaveUpper, 10u);
         // clang-format off
       }},
      {"Colour of Graphs", 1,
       {{ID_COLOUR_OF_GRAPHS, {[](QDialog& w) {
           // clang-format on
           TypeIntoCombo(w, 1075, "Grey");   // Angle beta
           TypeIntoCombo(w, 1071, "Black");  // Fourier 1
           Ok(w);
         }}}},
       [](D d, V v) {
         EXPECT_EQ(d.m_pColourNames[5], "Grey");
         EXPECT_EQ(d.m_pColourNames[7], "Black");
         EXPECT_EQ(v.m_pColours[5], RGB(128, 128, 64));
         EXPECT_EQ(v.m_pColours[7], RGB(0, 0, 0));
         EXPECT_EQ(v.m_pColours[0], RGB(0, 0, 255));
       }},
      // Orders 2 and 6 off (entries 4 and 6), the further order 3 on: the field, order 0 and 3.
      // clang-format off
      {"Fourier Curve Selection", 1,
       {{ID_FOURIER_CURVE_SELECTION, {[](QDialog& w) {
           // clang-format on
           ClickOn(w, 1081);
           ClickOn(w, 1083);
           ClickOn(w, 1095);
           TypeInto(w, 1187, "3");
           Ok(w);
         }}}},
       [](D d, V v) {
         ExpectBoth(Flags(d.m_pCurveFlags), Flags(v.m_pCurveFlags),
                    std::vector<int>{1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3});
       }},
      // Six curves: cut to the first five and shown again; Cancel keeps the five.
      // clang-format off
      {"Fourier Curve Selection cut to five, then cancelled", 1,
       {{ID_FOURIER_CURVE_SELECTION, {[](QDialog& w) {
                                        ClickOn(w, 1078);
                                        ClickOn(w, 1080);
                                        Ok(w);
                                      },
                                      Cancel}}},
       [](D d, V v) {
         // clang-format on
         ExpectBoth(Flags(d.m_pCurveFlags), Flags(v.m_pCurveFlags),
                    std::vector<int>{1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
       },
       {"Error, only 5 curves allowed for graph, reduce chosen number !!!"}},
      // Characters standard, grid dashed, axes faint, curves medium.
      // clang-format off
      {"Output Options", 1, {OutputOptions({1201, 1212, 1221, 1232})},
       [](D d, V v) {
         // clang-format on
         ExpectBoth(d.m_nCharacters, v.m_nCharacters, 0);
         ExpectBoth(d.m_nGrid, v.m_nGrid, 1);
         ExpectBoth(d.m_nAxes, v.m_nAxes, 0);
         ExpectBoth(d.m_nCurveThickness, v.m_nCurveThickness, 1);
       }},
      // 50 % sets the page view's zoom too while the 3D view is shown.
      // clang-format off
      {"Zoom 50%", 1, {{ID_ZOOM_50, {}}},
       [](D d, V v) {
         // clang-format on
         ExpectBoth(d.m_dZoom, v.m_dZoom, 0.5);
         EXPECT_FLOAT_EQ(d.m_fZoom3D, 0.5f);
       }},
      // The options file holds zoom 0.75, no grid and a magenta field sum.
      // clang-format off
      {"Load Options", 1, {Confirmed(ID_LOAD_OPTIONS)},
       [](D d, V v) {
         // clang-format on
         ExpectBoth(d.m_dZoom, v.m_dZoom, 0.75);
         ExpectBoth(d.m_nGrid, v.m_nGrid, 0);
         EXPECT_EQ(d.m_pColourNames[3], "Magenta");
         EXPECT_EQ(v.m_pColours[3], RGB(255, 0, 255));
       },
       {},
       [](OptionsFields& f) {
         f.dZoom = 0.75;
         f.nGrid = 0;
         f.colourNames[3] = "Magenta";
       }},
      // A narrowed angle window and no grid, then the defaults.
      // clang-format off
      {"Defaults", 1,
       {AngularWidth("45", "270"), OutputOptions({1211}), Confirmed(ID_DEFAULTS)},
       [](D d, V v) {
         // clang-format on
         ExpectBoth(d.m_dAngleStart, v.m_dAngleStart, 0.0);
         ExpectBoth(d.m_dAngleEnd, v.m_dAngleEnd, 360.0);
         ExpectBoth(d.m_nGrid, v.m_nGrid, 2);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedUi ui;
    ScopedDataHome home;  // a new options file, written at start
    StartWithMagnet(c.nPathType);
    if (c.options) {
      OptionsFields fields = ReadOptions();
      c.options(fields);
      WriteOptions(fields);
    }
    Run(c.steps);
    EXPECT_EQ(ui.MessageTexts(), c.messages);
    // Not marked modified, as with the page view shown.
    EXPECT_FALSE(m_pDoc->IsModified());
    const std::string path = Save(ui, ID_FILE_SAVE, "display-setting.qlx");
    OpenAfterNew(ui, path);
    c.holds(*m_pDoc, PageView());
    Stop();
  }
}

// Accuracy, result coordinates and force divisions changed with the 3D view shown, then every
// display command: the document keeps the three, and so does the file.
TEST_F(DisplaySettingsSaveTest, DisplayCommandsKeepDocumentSettingsChangedMeanwhile) {
  ScriptedUi ui;
  StartWithMagnet(0);
  Run({{ID_ACCURACY, {[](QDialog& w) {
          TypeInto(w, 1037, "0.00001");
          Ok(w);
        }}},
       {ID_RESULT_CSYS, {[](QDialog& w) {
          ClickOn(w, 1181);  // Cartesian
          Ok(w);
        }}},
       {ID_FORCE_DISCRETIZATION, {[](QDialog& w) {
          TypeInto(w, 1105, "40");
          TypeInto(w, 1106, "60");
          Ok(w);
        }}}});
  ASSERT_EQ(m_pDoc->m_dAccuracy, 1e-5);
  ASSERT_EQ(m_pDoc->m_nResultCsys, 0);
  // clang-format off
  Run({PathLength("5", "20"), WaveLimits("1", "4"),
       {ID_COLOUR_OF_GRAPHS, {[](QDialog& w) {
          // clang-format on
          TypeIntoCombo(w, 1058, "Black");
          Ok(w);
          // clang-format off
        }}},
       {ID_FOURIER_CURVE_SELECTION, {Ok}}, OutputOptions({1212}), {ID_ZOOM_50, {}}});
  // clang-format on
  const auto keeps = [](const CQuelix2EDoc& d) {
    EXPECT_EQ(d.m_dAccuracy, 1e-5);
    EXPECT_EQ(d.m_nResultCsys, 0);
    EXPECT_EQ(d.m_nPathType, 0);
    EXPECT_EQ(d.m_nForceDivR, 40u);
    EXPECT_EQ(d.m_nForceDivPhi, 60u);
  };
  keeps(*m_pDoc);
  const std::string path = Save(ui, ID_FILE_SAVE, "document-settings.qlx");
  OpenAfterNew(ui, path);
  keeps(*m_pDoc);
  EXPECT_EQ(m_pDoc->m_dPathEnd, 20.0);
  EXPECT_EQ(m_pDoc->m_nWaveUpper, 4u);
  EXPECT_EQ(m_pDoc->m_nGrid, 1);
  EXPECT_EQ(
      ui.MessageTexts(),
      (std::vector<CString>{"Attention, computational accuracy has been changed !",
                            "Attention, change of coordinate system, results have been erased !",
                            "Attention, discretization for attraction force has changed !"}));
}

// Save As, and Yes to the question when the program is closed, store a setting changed with the
// 3D view shown.
TEST_F(DisplaySettingsSaveTest, SaveAsAndTheQuestionOnClosingStoreTheSetting) {
  ScriptedUi ui;
  StartWithMagnet(0);
  Run({PathLength("5", "20")});
  const std::string path = Save(ui, ID_FILE_SAVE_AS, "saved-as.qlx");
  OpenAfterNew(ui, path);
  EXPECT_EQ(m_pDoc->m_dPathEnd, 20.0);
  Stop();

  StartWithMagnet(0);
  m_pDoc->SetModifiedFlag(TRUE);  // as a magnet input leaves it
  Run({PathLength("10", "30")});
  const std::string closed = TempFile("saved-on-closing.qlx");
  ui.QueueAnswer(IDYES);
  ui.QueueFile(closed);
  theApp.Commands().Execute(ID_APP_EXIT);
  EXPECT_TRUE(WaitFor([this] { return !m_pFrame->isVisible(); }));
  EXPECT_EQ(ui.MessageTexts(), std::vector<CString>{"Save changes to Untitled?"});
  Stop();
  Start();
  OpenAfterNew(ui, closed);
  EXPECT_EQ(m_pDoc->m_dPathStart, 10.0);
  EXPECT_EQ(m_pDoc->m_dPathEnd, 30.0);
}

}  // namespace
