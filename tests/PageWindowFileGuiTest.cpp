// The page view's windows as the user keeps them in files and through switches of the path
// type, in the running program with its Qt dialogs answered by keys and clicks. A file opened,
// shown and saved unchanged is written again byte for byte, whichever form its windows take:
// whole and stored as the range they span or unset, or narrowed; a whole window opened still
// follows a longer path and more field values. A switch of the path type that is cancelled, at
// once or after the magnet dialog refused the path, leaves every window as it was in the page
// view and the document, with the page view shown and with the 3D view shown; a switch carried
// out fits the windows as they were to the path entered. A wave window clamped to fewer orders,
// or read empty or reversed from a file, is one "Wave no. Limits" accepts, and the Fourier
// graph draws a curve over it.
#include <gtest/gtest.h>

#include <QDialog>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/CQuelix2EApp.h"
#include "app/CommandIds.h"
#include "document/ActiveDocument.h"
#include "document/CCsysOptDlg.h"
#include "document/CQuelix2EDoc.h"
#include "document/CheckTexts.h"
#include "document/OptionTable.h"
#include "magnet/CMagnet.h"
#include "magnet/PointLayout.h"
#include "magnets/Registry.h"
#include "magnets/cylinder/MuZyl/CMuZylCsys0Dlg.h"
#include "magnets/cylinder/MuZyl/CMuZylDlg.h"
#include "magnets/segments/AxSeg/CAxSegDlg.h"
#include "support/AppGuiFixture.h"
#include "support/CommandSteps.h"
#include "support/DialogGui.h"
#include "support/DocumentTestSupport.h"
#include "support/ScriptedUi.h"
#include "view2d/CQuelix2EView.h"
#include "view2d/ColourNames.h"

namespace {

constexpr double kUnsetEnd = CQuelix2EDoc::kPathEndUnset;
constexpr unsigned kUnsetUpper = CQuelix2EDoc::kWaveUpperUnset;
constexpr const char* kErasedText =
    "Attention, due to change of path type results have been erased !";

// The path and wave-number windows and the further Fourier order, as the document or the page
// view holds them.
struct Windows {
  double dPathStart = 0;
  double dPathEnd = 0;
  unsigned nWaveLower = 0;
  unsigned nWaveUpper = 0;
  int nFurtherOrder = 0;
  bool operator==(const Windows&) const = default;
};
void PrintTo(const Windows& w, std::ostream* os) {
  *os << "path " << w.dPathStart << ".." << w.dPathEnd << ", orders " << w.nWaveLower << ".."
      << w.nWaveUpper << ", further order " << w.nFurtherOrder;
}
Windows WindowsOf(const CQuelix2EDoc& d) {
  return {d.m_dPathStart, d.m_dPathEnd, d.m_nWaveLower, d.m_nWaveUpper,
          d.m_pCurveFlags[CQuelix2EDoc::kCurveFlags - 1]};
}
Windows WindowsOf(const CQuelix2EView& v) {
  return {v.m_dPathStart, v.m_dPathEnd, v.m_nWaveLower, v.m_nWaveUpper,
          v.m_pCurveFlags[CQuelix2EView::kCurveFlags - 1]};
}
void SetWindows(CQuelix2EDoc& d, const Windows& w) {
  d.m_dPathStart = w.dPathStart;
  d.m_dPathEnd = w.dPathEnd;
  d.m_nWaveLower = w.nWaveLower;
  d.m_nWaveUpper = w.nWaveUpper;
  d.m_pCurveFlags[CQuelix2EDoc::kCurveFlags - 1] = w.nFurtherOrder;
}
// The windows stored in the file at `path`.
Windows WindowsOfFile(const std::string& path) {
  CQuelix2EDoc doc(CQuelix2EDoc::NoPersonalData{});
  EXPECT_TRUE(doc.OnOpenDocument(FilePath(path))) << path;
  return WindowsOf(doc);
}

// The highest wave-number index of the document's magnet.
unsigned HighestIndex(const CQuelix2EDoc& d) {
  const CMagnet& m = *d.m_pMagnet;
  return HighestWaveIndex(PointLayout{d.MagnetLayout(), d.m_nPathType, m.m_nPoints, m.m_nPoles,
                                      d.m_nResultCsys, m.m_dPathLength});
}

// "Path type" with the straight path (bStraight) or the circle chosen and OK, then the magnet
// dialog that follows answered by `answers`.
Step PathType(bool bStraight, std::vector<DialogAnswer> answers) {
  answers.insert(answers.begin(), [bStraight](QDialog& w) {
    ClickOn(w, bStraight ? CCsysOptDlg::kLinear : CCsysOptDlg::kCircular);
    Ok(w);
  });
  return {ID_PATH_TYPE, answers};
}
// "No. of Path Points" with n field values.
Step PathPoints(const char* n) { return Typed(ID_PATH_POINTS, {{1035, n}}); }

class PageWindowFileTest : public AppGuiTest {
 protected:
  void SetUp() override {
    AppGuiTest::SetUp();
    m_home.emplace();  // a new options file, written at start
    m_ui.emplace();
  }
  void TearDown() override {
    Stop();
    m_ui.reset();
    m_home.reset();
    AppGuiTest::TearDown();
  }

  // The program started afresh, the page view shown or the 3D view.
  void StartShowing(bool bPageShown) {
    Start();
    if (bPageShown) Do({{ID_GRAPHICS_STANDARD, {}}});
    EXPECT_EQ(theApp.m_b3DShown, bPageShown ? 0 : 1);
  }
  // The steps, each followed by the events it posted: the shown page view draws.
  static void Do(const std::vector<Step>& steps) { RunStepsDrawn(steps); }
  // File Open; the analysis shown before is given up unsaved.
  void Open(const std::string& path) {
    if (m_pDoc->IsModified()) m_ui->QueueAnswer(IDNO);  // "Save changes to ...?"
    m_ui->QueueFile(path);
    Do({{ID_FILE_OPEN, {}}});
    ASSERT_EQ(m_pDoc->GetPathName().Bytes(), path);
  }
  // Save As under `name` in the test's folder; the file's path.
  std::string SaveAs(const char* name) {
    const std::string path = TempPath(name);
    QFile::remove(QString::fromStdString(path));
    m_ui->QueueFile(path);
    Do({{ID_FILE_SAVE_AS, {}}});
    return path;
  }
  // A file made from the analysis saved for type nType on the circle or the straight path, with
  // the colours and the curve selection the program starts with, then `change`d.
  std::string FileFrom(int nType, bool bStraight, const std::string& name,
                       const std::function<void(CQuelix2EDoc&)>& change) {
    CQuelix2EDoc doc(CQuelix2EDoc::NoPersonalData{});
    const std::string seed =
        "type" + std::to_string(nType) + (bStraight ? "-line" : "-circle") + ".qlx";
    EXPECT_TRUE(doc.OnOpenDocument(FilePath((SeedDocumentFolder() / seed).string())));
    ScopedActiveDocument active(&doc);
    for (int i = 0; i < CQuelix2EDoc::kColourNames; ++i)
      doc.m_pColourNames[i] = CString(*ColourName(CQuelix2EView::kDefaultColours[i]));
    std::copy(option_table::kDefaultCurveFlags.begin(), option_table::kDefaultCurveFlags.end(),
              doc.m_pCurveFlags);
    change(doc);
    const std::string path = TempPath(name);
    EXPECT_TRUE(doc.OnSaveDocument(FilePath(path)));
    return path;
  }
  std::string TempPath(const std::string& name) const {
    return m_dir.path().toStdString() + "/" + name;
  }
  static CQuelix2EView& View() { return *theApp.m_pViewStd; }
  // The document's and the page view's windows are `want`.
  void ExpectWindows(const Windows& want) {
    EXPECT_EQ(WindowsOf(*m_pDoc), want) << "in the document";
    EXPECT_EQ(WindowsOf(View()), want) << "in the page view";
  }
  // The page view's and the document's wave window is one "Wave no. Limits" takes with OK
  // unchanged, without a message; it stays as it was.
  void ExpectWaveLimitsAccepted() {
    const Windows before = WindowsOf(View());
    m_ui->QueueDialog([](DialogSession& s) { EXPECT_TRUE(s.PressOk()); });
    EXPECT_TRUE(theApp.Commands().Execute(ID_WAVE_LIMITS));
    EXPECT_EQ(m_ui->MessageTexts(), std::vector<CString>{});
    EXPECT_EQ(WindowsOf(View()), before);
    EXPECT_EQ(WindowsOf(*m_pDoc), before);
  }
  // The graph of the Fourier coefficients of the field sum, shown: the pixels of its curve
  // (colour 7, red).
  int FourierCurvePixels(const char* name) {
    Do({{ID_FOURIER_GRAPH_BSUM, {}}});
    const QImage shot = PageWidget()->grab().toImage();
    shot.save(qEnvironmentVariable("QUELIX_BINARY_DIR", QDir::tempPath()) + QStringLiteral("/") +
              QString::fromLatin1(name) + QStringLiteral(".png"));
    int nRed = 0;
    for (int y = 0; y < shot.height(); ++y)
      for (int x = 0; x < shot.width(); ++x) {
        const QRgb p = shot.pixel(x, y);
        if (qRed(p) > 200 && qGreen(p) < 80 && qBlue(p) < 80) ++nRed;
      }
    return nRed;
  }

  std::optional<ScopedDataHome> m_home;
  std::optional<ScriptedUi> m_ui;
  QTemporaryDir m_dir;
};

// ---- Open, then Save -----------------------------------------------------------------------

// The forms in which a file holds its windows, as the program writes them: over the whole path
// and every order as the range they span (as the page view writes a window it fitted) or unset,
// and narrowed. L is the straight path's length (on the circle the path window stays as an
// earlier straight path of 40 mm left it), n the highest order.
struct WindowForm {
  const char* name;
  std::function<Windows(double L, unsigned n)> windows;
};
// clang-format off
const WindowForm kWindowForms[] = {
    {"whole, stored as the range", [](double L, unsigned n) { return Windows{0, L, 0, n}; }},
    {"whole, stored unset", [](double, unsigned) { return Windows{0, kUnsetEnd, 0, kUnsetUpper}; }},
    {"narrowed",
     [](double L, unsigned n) {
       // clang-format on
       return Windows{L / 4, L / 2, 1, n - 1, static_cast<int>(n) - 2};
     }},
};
// The other unset upper order, 0.
// clang-format off
const WindowForm kUnsetWithUpperOrder0 = {
    "whole, stored unset with the upper order 0",
    [](double, unsigned) { return Windows{0, kUnsetEnd, 0, 0}; }};
// clang-format on

// Types 2, 10 and 15 (their layouts per pole, whole turn and quarter turn) on both paths, each
// file opened, its graph of the Fourier coefficients shown and saved: the same bytes.
TEST_F(PageWindowFileTest, OpenThenSaveWritesTheFileAgain) {
  StartShowing(true);
  int nFile = 0;
  for (const int nType : {2, 10, 15})
    for (const bool bStraight : {false, true}) {
      std::vector<WindowForm> forms(std::begin(kWindowForms), std::end(kWindowForms));
      if (nType == 10) forms.push_back(kUnsetWithUpperOrder0);
      for (const WindowForm& form : forms) {
        SCOPED_TRACE("type " + std::to_string(nType) + (bStraight ? ", line, " : ", circle, ") +
                     form.name);
        Windows stored;
        const std::string path = FileFrom(
            nType, bStraight, "form" + std::to_string(++nFile) + ".qlx", [&](CQuelix2EDoc& d) {
              stored = form.windows(bStraight ? d.m_pMagnet->m_dPathLength : 40.0, HighestIndex(d));
              SetWindows(d, stored);
            });
        const std::vector<unsigned char> bytes = ReadBytes(path);
        Open(path);
        EXPECT_EQ(WindowsOf(*m_pDoc), stored);
        Do({{ID_FOURIER_GRAPH_BSUM, {}}, {ID_FILE_SAVE, {}}});
        EXPECT_EQ(theApp.m_b3DShown, 0);
        EXPECT_EQ(ReadBytes(path), bytes);
      }
    }
  EXPECT_EQ(m_ui->MessageTexts(), std::vector<CString>{});
}

// A whole window opened from a file follows the path lengthened in the magnet's dialog and the
// orders of more field values with the 3D view shown, where no page is drawn; Save stores it in
// the form the file had: its new range, or unset.
TEST_F(PageWindowFileTest, AWholeWindowOpenedFollowsALongerPathAndMoreValues) {
  StartShowing(false);
  for (const bool bUnset : {false, true}) {
    SCOPED_TRACE(bUnset ? "stored unset" : "stored as the range");
    // The seed's line runs 40 mm from x = -20 to 20 mm beside the ring, in 12 intervals.
    const std::string path =
        FileFrom(2, true, bUnset ? "unset.qlx" : "range.qlx", [&](CQuelix2EDoc& d) {
          SetWindows(d, bUnset ? Windows{0, kUnsetEnd, 0, kUnsetUpper} : Windows{0, 40, 0, 6});
        });
    Open(path);
    Do({Typed(MagnetTypeRowOf(2)->nCommandId, {{CMuZylCsys0Dlg::IDC_END_X, "60"}}),
        PathPoints("40")});
    EXPECT_EQ(WindowsOf(View()), (Windows{0, 80, 0, 20}));
    Do({{ID_FILE_SAVE, {}}});
    EXPECT_EQ(WindowsOfFile(path),
              bUnset ? (Windows{0, kUnsetEnd, 0, kUnsetUpper}) : (Windows{0, 80, 0, 20}));
  }
}

// ---- switches of the path type ---------------------------------------------------------------

// Files of the axially multipolar segments: on the circle with 360 values (orders 0..180) a
// narrowed wave window above the straight path's 50 orders, a further order above them and a
// path window an earlier straight path left; on the straight path narrowed path and wave
// windows. Opened, then "Path type" to the other path, its magnet dialog cancelled at once or
// after it refused the path entered: the windows as they were in the page view, in the
// document and in the file saved then.
TEST_F(PageWindowFileTest, ACancelledPathSwitchKeepsEveryWindow) {
  const SegmentDialogIds line = axseg_dlg::Ids(false);
  const SegmentDialogIds circle = axseg_dlg::Ids(true);
  struct Case {
    const char* name;
    bool bStraight;         // the path before the switch
    unsigned nValues;       // its field values
    Windows windows;        // the windows on it, as its file holds them
    DialogAnswer refusing;  // a path the magnet dialog refuses, OK
    CString refusal;        // its message
  };
  // The seed's segments have a plate above them (type 10); the straight path from (-30, 30,
  // 500) to (30, 30, 8) crosses its plane, the circle 500 mm above the ring lies in it.
  // clang-format off
  const Case cases[] = {
      {"circle", false, 360, {10, 20, 133, 162, 100},
       TypedOk({{line.nStartX, "-30"}, {line.nStartY, "30"}, {line.nStartZ, "500"},
                {line.nEndX, "30"}, {line.nEndY, "30"}, {line.nEndZ, "8"}}),
       CheckTexts::kIronWall},
      {"straight path", true, 12, {10, 20, 2, 5, 0}, TypedOk({{circle.nMeasHeight, "500"}}),
       CheckTexts::kPathInPlate},
  };
  // clang-format on
  int nFile = 0;
  for (const bool bPageShown : {true, false}) {
    StartShowing(bPageShown);
    for (const Case& c : cases)
      for (const bool bRefused : {false, true}) {
        SCOPED_TRACE(std::string(c.name) +
                     (bRefused ? ", refused, then cancelled" : ", cancelled") +
                     (bPageShown ? ", page view" : ", 3D view"));
        Open(FileFrom(10, c.bStraight, "switch" + std::to_string(++nFile) + ".qlx",
                      [&c](CQuelix2EDoc& d) {
                        d.m_pMagnet->m_nPoints = c.nValues;  // the whole turn's layout
                        d.m_pMagnet->ResetResults();
                        d.m_nPathPoints = d.LayoutPathPoints();
                        SetWindows(d, c.windows);
                      }));
        ExpectWindows(c.windows);
        m_ui->ClearMessages();
        std::vector<DialogAnswer> answers;
        if (bRefused) answers.push_back(c.refusing);
        answers.push_back(Cancel);
        Do({PathType(!c.bStraight, answers)});
        EXPECT_EQ(m_pDoc->m_nPathType, c.bStraight ? 0 : 1);
        ExpectWindows(c.windows);
        EXPECT_EQ(WindowsOfFile(SaveAs("switched.qlx")), c.windows);
        std::vector<CString> messages = {kErasedText};
        if (bRefused) messages.push_back(c.refusal);
        EXPECT_EQ(m_ui->MessageTexts(), messages);
        m_ui->ClearMessages();
      }
    Stop();
  }
}

// A straight path of 40 mm with Path Length 10..20, switched to the circle and back with the
// same line typed again: 10..20; back with a line of 15 mm: clamped to 10..15.
TEST_F(PageWindowFileTest, ASwitchCarriedOutFitsTheWindowToThePathEntered) {
  using Line = CMuZylCsys0Dlg;
  using Circle = CMuZylDlg;
  const auto there = [](const char* endX) {
    return std::vector<Step>{
        // clang-format off
        PathType(false,
                 {TypedOk({{Circle::IDC_MEAS_RADIUS, "12"}, {Circle::IDC_MEAS_HEIGHT, "1"}})}),
        PathType(true, {TypedOk({{Line::IDC_START_X, "-20"}, {Line::IDC_START_Y, "12"},
                                 {Line::IDC_START_Z, "1"}, {Line::IDC_END_X, endX},
                                 {Line::IDC_END_Y, "12"}, {Line::IDC_END_Z, "1"}})})};
    // clang-format on
  };
  for (const bool bPageShown : {true, false}) {
    SCOPED_TRACE(bPageShown ? "page view" : "3D view");
    StartShowing(bPageShown);
    Open(FileFrom(2, true, "line.qlx", [](CQuelix2EDoc& d) { d.m_nWaveUpper = HighestIndex(d); }));
    Do({PathLength("10", "20")});
    // Back on the straight path with its 100 intervals: the wave window over every order
    // follows them.
    Do(there("20"));
    ASSERT_EQ(m_pDoc->m_pMagnet->m_dPathLength, 40.0);
    EXPECT_EQ(m_pDoc->m_nPathType, 0);
    ExpectWindows({10, 20, 0, 50});
    Do(there("-5"));
    ExpectWindows({10, 15, 0, 50});
    EXPECT_EQ(WindowsOfFile(SaveAs("line-again.qlx")), (Windows{10, 15, 0, 50}));
    EXPECT_EQ(m_ui->MessageTexts(), std::vector<CString>(4, kErasedText));
    m_ui->ClearMessages();
    Stop();
  }
}

// ---- windows "Wave no. Limits" accepts -------------------------------------------------------

// On the circle with 36 values (orders 0..18) the wave window 6..17; 12 values (orders 0..6)
// leave it 5..6. Files holding the empty wave window 6..6 and the reversed 9..4 (orders 0..6)
// open with 5..6 and the whole range; saved unchanged, they hold that window and every other
// value as they did. Each window is one "Wave no. Limits" accepts as it stands, and the Fourier
// graph draws a curve over it (the clamped one once computed).
TEST_F(PageWindowFileTest, WaveWindowsAreOnesTheDialogAccepts) {
  StartShowing(true);
  {
    SCOPED_TRACE("6..17 clamped to 12 values");
    Open(FileFrom(10, false, "clamped.qlx", [](CQuelix2EDoc&) {}));
    Do({PathPoints("36"), WaveLimits("6", "17"), PathPoints("12")});
    ExpectWindows({0, kUnsetEnd, 5, 6, 0});
    ExpectWaveLimitsAccepted();
    Do({{ID_START_COMPUTATION, {}}});
    EXPECT_EQ(m_ui->MessageTexts(), std::vector<CString>{});
    EXPECT_GT(FourierCurvePixels("clamped-wave-window"), 100);
    EXPECT_EQ(WindowsOfFile(SaveAs("clamped-saved.qlx")), (Windows{0, kUnsetEnd, 5, 6, 0}));
  }
  struct Case {
    unsigned nLower, nUpper;  // in the file
    unsigned nWantLower, nWantUpper;
  };
  int nFile = 0;
  for (const Case& c : {Case{6, 6, 5, 6}, Case{9, 4, 0, 6}}) {
    SCOPED_TRACE("the file's window " + std::to_string(c.nLower) + ".." + std::to_string(c.nUpper));
    const auto withWindow = [](unsigned nLower, unsigned nUpper) {
      return [=](CQuelix2EDoc& d) {
        d.m_nWaveLower = nLower;
        d.m_nWaveUpper = nUpper;
      };
    };
    ++nFile;
    const std::string path = FileFrom(10, false, "stored" + std::to_string(nFile) + ".qlx",
                                      withWindow(c.nLower, c.nUpper));
    const std::vector<unsigned char> expected =
        ReadBytes(FileFrom(10, false, "expected" + std::to_string(nFile) + ".qlx",
                           withWindow(c.nWantLower, c.nWantUpper)));
    Open(path);
    ExpectWindows({0, kUnsetEnd, c.nWantLower, c.nWantUpper, 0});
    ExpectWaveLimitsAccepted();
    EXPECT_GT(FourierCurvePixels(("stored-wave-window-" + std::to_string(nFile)).c_str()), 100);
    Do({{ID_FILE_SAVE, {}}});
    EXPECT_EQ(ReadBytes(path), expected);
  }
}

}  // namespace
