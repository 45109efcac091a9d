// New, Open and the input of a magnet of another type leave the document with the same
// settings whichever view is shown. The page view keeps copies of the document's display and
// computation settings and copies them into the document as it draws; the 3D view does not
// draw them. Each case runs the same commands in the running program twice, once with the page
// view shown (drawing after every command) and once with the 3D view shown, the dialogs
// answered in the program's Qt dialogs; after the action Start Computation and Save As. The
// document after the action, the saved file read back, the accuracy the computation used, the
// modified mark and the messages are the same both times, and hold what the user set.
#include <gtest/gtest.h>

#include <QDialog>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/CQuelix2EApp.h"
#include "app/CommandIds.h"
#include "document/ActiveDocument.h"
#include "document/CCsysOptDlg.h"
#include "document/CQuelix2EDoc.h"
#include "document/DocumentSettings.h"
#include "document/OptionTable.h"
#include "magnet/CMagnet.h"
#include "magnets/Registry.h"
#include "magnets/cylinder/DiZyl/CDiZyl.h"
#include "magnets/cylinder/DiZyl/CDiZylDlg.h"
#include "support/AppGuiFixture.h"
#include "support/CommandSteps.h"
#include "support/DocumentTestSupport.h"
#include "support/ScriptedUi.h"
#include "view2d/OptionsFile.h"

namespace {

// Every setting the document file stores, one "name[entry]=value" line each, as the document
// holds them.
std::vector<std::string> SettingLines(const CQuelix2EDoc& doc) {
  std::vector<std::string> lines;
  for (const document_settings::Setting& s : document_settings::kSettings) {
    int nEntry = 0;
    document_settings::ForEachValue(s, [&](auto at, const auto&) {
      std::ostringstream line;
      line.precision(17);
      line << s.name << "[" << nEntry++ << "]=" << at(doc);
      lines.push_back(line.str());
    });
  }
  return lines;
}

// The settings of the file at `path`, read back into a document of its own.
std::vector<std::string> StoredSettingLines(const std::string& path) {
  CQuelix2EDoc doc(CQuelix2EDoc::NoPersonalData{});
  EXPECT_TRUE(doc.OnOpenDocument(FilePath(path))) << path;
  return SettingLines(doc);
}

// The diametrical cylinder entered in its dialog for the circle (measuring radius 15 mm) or
// the straight path from (-15, 0, 20) to (15, 0, 20), 30 mm long. Its command is enabled while
// the document holds no magnet: the magnet is of another type than the document's.
Step DiametricalCylinder(bool bStraight) {
  using Circle = CDiZylDlg;
  using Line = CDiZylCsys0Dlg;
  std::vector<std::pair<int, const char*>> fields = {{Circle::IDC_INNER_RADIUS, "2"},
                                                     {Circle::IDC_OUTER_RADIUS, "10"},
                                                     {Circle::IDC_HEIGHT, "10"},
                                                     {Circle::IDC_REMANENCE, "1.2"}};
  const std::vector<std::pair<int, const char*>> path =
      bStraight ? std::vector<std::pair<int, const char*>>{{Line::IDC_START_X, "-15"},
                                                           {Line::IDC_START_Y, "0"},
                                                           {Line::IDC_START_Z, "20"},
                                                           {Line::IDC_END_X, "15"},
                                                           {Line::IDC_END_Y, "0"},
                                                           {Line::IDC_END_Z, "20"}}
                : std::vector<std::pair<int, const char*>>{{Circle::IDC_MEAS_RADIUS, "15"},
                                                           {Circle::IDC_MEAS_HEIGHT, "0"}};
  fields.insert(fields.end(), path.begin(), path.end());
  return Typed(MagnetTypeRowOf(CDiZyl::kTypeCode)->nCommandId, fields);
}

// "Path type": the straight path chosen.
const Step kStraightPath = {ID_PATH_TYPE, {[](QDialog& w) {
                              ClickOn(w, CCsysOptDlg::kLinear);
                              Ok(w);
                            }}};

// What a run leaves: the document's settings right after the action, its modified mark, the
// accuracy the computation after it used, the settings of the file saved then and the
// messages shown.
struct Outcome {
  std::vector<std::string> afterAction;
  bool bModified = false;
  double dComputedAccuracy = 0.0;
  std::vector<std::string> saved;
  std::vector<CString> messages;
};

// One case: how the program is prepared (the analysis before the action), the action, what
// the document holds after it, the steps after it before the computation (a magnet, after New)
// and the accuracy the computation uses.
struct Case {
  const char* name;
  std::function<void()> prepare;
  std::function<void()> action;
  std::function<void(const CQuelix2EDoc&)> holds;
  std::vector<Step> then;
  double dAccuracy = 1e-4;  // the options file's at start
};

class ShownViewSettingsTest : public AppGuiTest {
 protected:
  // The steps, each followed by the events it posted: the shown page view draws.
  static void Do(const std::vector<Step>& steps) { RunStepsDrawn(steps); }
  // The case run in a program started afresh, with the page view shown or the 3D view.
  Outcome Run(const Case& c, bool bPageShown) {
    Outcome o;
    ScriptedUi ui;
    m_pUi = &ui;
    ScopedDataHome home;  // a new options file, written at start
    Start();
    if (bPageShown) Do({{ID_GRAPHICS_STANDARD, {}}});
    EXPECT_EQ(theApp.m_b3DShown, bPageShown ? 0 : 1);
    c.prepare();
    c.action();
    o.afterAction = SettingLines(*m_pDoc);
    o.bModified = m_pDoc->IsModified() != FALSE;
    c.holds(*m_pDoc);
    Do(c.then);
    Do({{ID_START_COMPUTATION, {}}});
    o.dComputedAccuracy = m_pDoc->ResultsAccuracy();
    EXPECT_EQ(o.dComputedAccuracy, c.dAccuracy);
    const std::string path = TempPath("shown-view.qlx");
    QFile::remove(QString::fromStdString(path));
    ui.QueueFile(path);
    Do({{ID_FILE_SAVE_AS, {}}});
    o.saved = StoredSettingLines(path);
    o.messages = ui.MessageTexts();
    EXPECT_EQ(theApp.m_b3DShown, bPageShown ? 0 : 1);
    Stop();
    m_pUi = nullptr;
    return o;
  }

  // The case with either view shown: the same outcome, and what the user set holds.
  void ExpectSameWithEitherView(const Case& c) {
    SCOPED_TRACE(c.name);
    Outcome page, view3d;
    {
      SCOPED_TRACE("page view shown");
      page = Run(c, true);
    }
    {
      SCOPED_TRACE("3D view shown");
      view3d = Run(c, false);
    }
    EXPECT_EQ(view3d.afterAction, page.afterAction);
    EXPECT_EQ(view3d.bModified, page.bModified);
    EXPECT_EQ(view3d.dComputedAccuracy, page.dComputedAccuracy);
    EXPECT_EQ(view3d.saved, page.saved);
    EXPECT_EQ(view3d.messages, page.messages);
  }

  // A file made from a saved analysis of the diametrical cylinder on the straight path, its
  // settings changed by `change`.
  std::string FileFromSeed(const char* name, const std::function<void(CQuelix2EDoc&)>& change) {
    CQuelix2EDoc doc(CQuelix2EDoc::NoPersonalData{});
    EXPECT_TRUE(doc.OnOpenDocument(FilePath((SeedDocumentFolder() / "type1-line.qlx").string())));
    ScopedActiveDocument active(&doc);  // its magnet resets its results for its own path
    change(doc);
    const std::string path = TempPath(name);
    EXPECT_TRUE(doc.OnSaveDocument(FilePath(path)));
    return path;
  }

  // A file name in this test's own folder.
  std::string TempPath(const char* name) const { return m_dir.path().toStdString() + "/" + name; }

  ScriptedUi* m_pUi = nullptr;  // the user of the running case
  QTemporaryDir m_dir;
};

// A magnet entered into a document without one clears the document, its windows and zoom
// with it; the page view keeps its own, fitted to the new magnet (the path window clamped to
// its 30 mm).
TEST_F(ShownViewSettingsTest, MagnetInputOfAnotherType) {
  // clang-format off
  ExpectSameWithEitherView(
      {"straight path",
       [] { Do({kStraightPath, PathLength("5", "40"), {ID_ZOOM_50, {}}}); },
       [] { Do({DiametricalCylinder(true)}); },
       [](const CQuelix2EDoc& d) {
         EXPECT_EQ(d.m_nMagnetType, 1);
         EXPECT_TRUE(d.IsModified());
         EXPECT_EQ(d.m_dPathStart, 5.0);
         EXPECT_EQ(d.m_dPathEnd, 30.0);
         EXPECT_EQ(d.m_dZoom, 0.5);
       },
       {}});
  ExpectSameWithEitherView(
      {"circle",
       [] { Do({AngularWidth("45", "270"), WaveLimits("2", "7"), {ID_ZOOM_50, {}}}); },
       [] { Do({DiametricalCylinder(false)}); },
       [](const CQuelix2EDoc& d) {
         // clang-format on
         EXPECT_EQ(d.m_nMagnetType, 1);
         EXPECT_TRUE(d.IsModified());
         EXPECT_EQ(d.m_dAngleStart, 45.0);
         EXPECT_EQ(d.m_dAngleEnd, 270.0);
         EXPECT_EQ(d.m_nWaveLower, 2u);
         EXPECT_EQ(d.m_nWaveUpper, 7u);
         EXPECT_EQ(d.m_dZoom, 0.5);
       },
       {}});
}

// New takes the options file's display options and accuracy, not those of the analysis
// before; the next computation uses that accuracy.
TEST_F(ShownViewSettingsTest, NewTakesTheOptionsFile) {
  // clang-format off
  ExpectSameWithEitherView(
      {"New",
       [] {
         Do({DiametricalCylinder(false), Typed(ID_ACCURACY, {{1037, "0.00001"}}),
             OutputOptions({1212}), {ID_ZOOM_50, {}}});
         OptionsFields f = ReadOptions();
         f.dAccuracy = 0.001;
         f.dZoom = 0.75;
         f.nGrid = 0;
         f.nCharacters = 0;
         f.colourNames[3] = "Magenta";
         WriteOptions(f);
       },
       [this] {
         m_pUi->QueueAnswer(IDNO);  // "Save changes to Untitled?"
         Do({{ID_FILE_NEW, {}}});
       },
       [](const CQuelix2EDoc& d) {
         EXPECT_EQ(d.m_nMagnetType, 0);
         EXPECT_FALSE(d.IsModified());
         EXPECT_EQ(d.m_dAccuracy, 0.001);
         EXPECT_EQ(d.m_dZoom, 0.75);
         EXPECT_EQ(d.m_nGrid, 0);
         EXPECT_EQ(d.m_nCharacters, 0);
         EXPECT_EQ(d.m_pColourNames[3], "Magenta");
       },
       {DiametricalCylinder(false)},
       0.001});
  // clang-format on
}

// Open takes the file's settings as the page view fits them to its magnet: a path window over
// the whole path (as earlier builds stored it) as that range, a wave window and a further Fourier
// order beyond the highest index cut to it, and a colour name the program does not know as the
// colour the page view keeps.
TEST_F(ShownViewSettingsTest, OpenTakesTheFileAsThePageViewFitsIt) {
  ExpectSameWithEitherView(
      {"Open",
       [] {},
       [this] {
         const std::string path = FileFromSeed("fitted.qlx", [](CQuelix2EDoc& d) {
           ASSERT_EQ(d.m_nPathType, 0);
           d.m_dPathStart = 0.0;
           d.m_dPathEnd = d.m_pMagnet->m_dPathLength;
           d.m_nWaveLower = 1;
           d.m_nWaveUpper = 100000;
           std::copy(option_table::kDefaultCurveFlags.begin(),
                     option_table::kDefaultCurveFlags.end(), d.m_pCurveFlags);
           d.m_pCurveFlags[CQuelix2EDoc::kCurveFlags - 1] = 99999;
           d.m_pColourNames[9] = "";
           d.DiscardResults();
           d.m_dAccuracy = 0.001;
         });
         m_pUi->QueueFile(path);
         Do({{ID_FILE_OPEN, {}}});
       },
       [](const CQuelix2EDoc& d) {
         const unsigned nHighest = theApp.m_pViewStd->HighestWaveIndex();
         ASSERT_GT(nHighest, 1u);
         EXPECT_EQ(d.m_nMagnetType, 1);
         EXPECT_FALSE(d.IsModified());
         EXPECT_EQ(d.m_dPathEnd, d.m_pMagnet->m_dPathLength);
         EXPECT_EQ(d.m_nWaveLower, 1u);
         EXPECT_EQ(d.m_nWaveUpper, nHighest);
         EXPECT_EQ(d.m_pCurveFlags[CQuelix2EDoc::kCurveFlags - 1], static_cast<int>(nHighest));
         EXPECT_EQ(d.m_pColourNames[9], "Magenta");
       },
       {},
       0.001});
}

}  // namespace
