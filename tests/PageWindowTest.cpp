// The page view's path and wave-number windows across computations, as the user meets them. A
// window over the whole straight path follows the path when it is lengthened in the magnet's
// dialog and computed again; a window over every Fourier order follows more field values; both
// also through Save and Open, and from a file that stores the whole path as its length. A window
// narrowed by "Path Length" or "Wave no. Limits" is kept, and clamped by a shorter path. Each
// analysis is compared page by page, as drawn on the screen, with one given its final values
// before its first display.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "document/ActiveDocument.h"
#include "document/CQuelix2EDoc.h"
#include "magnet/CMagnet.h"
#include "magnets/Registry.h"
#include "magnets/cuboid/LinSys/CLinSys.h"
#include "magnets/cuboid/LinSys/CLinSysDlg.h"
#include "magnets/cylinder/MuZyl/CMuZyl.h"
#include "magnets/cylinder/MuZyl/CMuZylCsys0Dlg.h"
#include "magnets/sensor/SensAx/CSensAx.h"
#include "platform/CRecordingDC.h"
#include "support/DialogEntry.h"
#include "support/DocumentTestSupport.h"
#include "support/ExampleMagnets.h"
#include "support/PageTestSupport.h"
#include "support/PointNumbers.h"
#include "support/ScriptedUi.h"
#include "view2d/CQuelix2EView.h"

namespace {

// One drawn page: each record of the device context as a line (what it draws, where, with
// which text, font, pen and brush).
using DrawnPage = std::vector<std::string>;
// The drawn pages by page kind.
using DrawnPages = std::map<int, DrawnPage>;

// The path of a saved analysis's file (the one text a page draws as UTF-8, whole or shortened
// to its row's room with the file's name whole, as PageFilePathTest checks) and the file's date
// are written as empty texts, as an analysis without a file shows them.
DrawnPage LinesOf(const CRecordingDC& dc, const std::string& path, const CString& date) {
  const std::string name = path.substr(path.find_last_of('/') + 1);
  DrawnPage lines;
  for (const DcRecord& r : dc.Records()) {
    const bool bHidden =
        (!path.empty() && r.utf8.ends_with("/" + name)) || (!date.empty() && r.text == date);
    std::ostringstream s;
    s << static_cast<int>(r.type) << " at " << r.x << ',' << r.y << " from " << r.from.x << ','
      << r.from.y << " rect " << r.rect.left << ',' << r.rect.top << ',' << r.rect.right << ','
      << r.rect.bottom << " value " << r.value << " text '" << (bHidden ? "" : r.text)
      << "' format " << r.format << " font " << r.font.lfHeight << '/' << r.font.lfWidth << '/'
      << r.font.lfWeight << '/' << r.font.lfEscapement << '/' << r.font.lfFaceName << " pen "
      << r.pen.lopnStyle << '/' << r.pen.lopnWidth << '/' << r.pen.lopnColor << " brush "
      << r.brush.bHollow << '/' << r.brush.lbColor << " colour " << r.textColor << " mode "
      << r.bkMode << " points";
    for (const CPoint& p : r.points) s << ' ' << p.x << ',' << p.y;
    for (const CString& line : r.lines) s << " | " << line;
    lines.push_back(s.str());
  }
  return lines;
}

// The page kinds of the harmonic approximation, which clear the orders a magnet does not hold
// from the curve selection as they draw (fewer values leave fewer curves selected).
bool IsHarmonicApproximation(int nKind) { return nKind >= 15 && nKind <= 18; }

// Every page kind of the listings and graphs (all but the parameter page and the motor page of
// the 2D machines), or those that do not change the curve selection.
std::vector<int> ListAndGraphKinds(bool bHarmonics) {
  std::vector<int> kinds;
  for (int kind = 1; kind < CQuelix2EView::kPageKinds; ++kind)
    if (kind != CQuelix2EView::kMotorPageKind && (bHarmonics || !IsHarmonicApproximation(kind)))
      kinds.push_back(kind);
  return kinds;
}

// The pages of `actual` equal those of `expected`; the first line that differs is named.
void ExpectSamePages(const DrawnPages& actual, const DrawnPages& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (const auto& [kind, page] : expected) {
    SCOPED_TRACE("page kind " + std::to_string(kind));
    const DrawnPage& shown = actual.at(kind);
    for (std::size_t i = 0; i < std::min(shown.size(), page.size()); ++i)
      if (shown[i] != page[i]) {
        ADD_FAILURE() << "record " << i << " is\n  " << shown[i] << "\nnot\n  " << page[i];
        break;
      }
    EXPECT_EQ(shown.size(), page.size());
  }
}

// A document with its page view as the program keeps them: the view attached, its initial
// update run (options file, the document's settings), the document the active one. The user
// acts through the commands and their dialogs.
class WindowedAnalysis {
 public:
  WindowedAnalysis() : m_active(&doc) {
    view.SetHost(&host);
    doc.AddView(&view);
    view.OnInitialUpdate();
  }
  ~WindowedAnalysis() { doc.RemoveView(&view); }

  // The magnet `m` of type nType on the path type (100 intervals on the line, nValues field
  // values on the circle), accepted in its input dialog as it stands.
  void Enter(CMagnet* m, int nType, int nPathType, unsigned nValues = 360) {
    doc.m_pMagnet = m;
    doc.m_nMagnetType = nType;
    doc.m_nPathType = view.m_nPathType = nPathType;
    doc.m_nPathPoints = nPathType == 0 ? 100 : nValues;
    Change({});
  }
  // The magnet's input dialog again, `fields` changed, OK.
  void Change(const Fields& fields) {
    Answer(fields, [this] { MagnetTypeRowOf(doc.m_nMagnetType)->document.input(doc); });
  }
  // "No. of Path Points" (dialog 138): n field values.
  void SetValues(unsigned n) {
    Answer({{1035, std::to_string(n)}}, [this] { doc.OnNumberOfPathPoints(); });
  }
  // Start Computation.
  void Compute() {
    doc.OnStartComputation();
    ExpectNoMessage();
  }
  // "Path Length" (dialog 137) and "Wave no. Limits" (dialog 169) with the values entered.
  void NarrowPath(const char* start, const char* end) {
    Answer({{1033, start}, {1034, end}}, [this] { view.OnPathLength(); });
  }
  void NarrowWaves(const char* lower, const char* upper) {
    Answer({{1096, lower}, {1097, upper}}, [this] { view.OnWaveLimits(); });
  }
  // Save, then Open of the saved file in this document and view. `beforeSave` may change the
  // document's stored settings first (as an older build wrote them).
  void SaveAndOpen(const std::function<void(CQuelix2EDoc&)>& beforeSave = {}) {
    const std::string path = m_folder.File("analysis.qlx");
    if (beforeSave) beforeSave(doc);
    ASSERT_TRUE(doc.OnSaveDocument(FilePath(path)));
    doc.SetModifiedFlag(FALSE);
    ASSERT_TRUE(doc.OpenDocumentFile(FilePath(path)));
    ExpectNoMessage();
  }
  // The list and graph pages (bHarmonics: with the harmonic approximation), each chosen and
  // drawn as the screen shows it.
  DrawnPages Shown(bool bHarmonics = true) {
    DrawnPages pages;
    for (int kind : ListAndGraphKinds(bHarmonics)) {
      view.SetPageKind(kind);
      CRecordingDC dc;
      view.OnDraw(&dc);
      pages[kind] = LinesOf(dc, doc.m_strFilePath.Bytes(), doc.m_strFileDate);
    }
    return pages;
  }

  CQuelix2EDoc doc{CQuelix2EDoc::NoPersonalData{}};
  FakePageHost host;
  CQuelix2EView view;
  ScriptedUi ui;

 private:
  // `command` with its dialog given `fields` and OK, which it takes without a message.
  void Answer(const Fields& fields, const std::function<void()>& command) {
    ui.QueueDialog([fields](DialogSession& s) {
      EnterFields(s, fields);
      EXPECT_TRUE(s.PressOk());
    });
    command();
    ExpectNoMessage();
  }
  void ExpectNoMessage() {
    EXPECT_EQ(ui.MessageTexts(), std::vector<CString>{});
    ui.ClearMessages();
  }

  ScopedActiveDocument m_active;
  TempFolder m_folder;
};

// A type on a straight line along x from x = -8 mm, of a length given, which the type's
// straight dialog changes through its end x (control idEndX).
struct StraightType {
  const char* name;
  int nType;
  std::function<CMagnet*(double length)> make;
  int idEndX;
};

constexpr double kLineStartX = -8;

template <class Magnet>
Magnet* OnLine(Magnet* m, double length, double y, double z) {
  m->m_dStartX = kLineStartX, m->m_dStartY = y, m->m_dStartZ = z;
  m->m_dEndX = kLineStartX + length, m->m_dEndY = y, m->m_dEndZ = z;
  return m;
}

std::vector<StraightType> StraightTypes() {
  return {
      {"axial sensor magnet", 15,
       [](double length) { return OnLine(example_magnets::Sensor<CSensAx>(false), length, 12, 0); },
       1454},
      {"multipolar cuboid", 5,
       [](double length) {
         auto* m = new CLinSys;
         m->m_nPoles = 4, m->m_dLengthX = 40, m->m_dLengthY = 10, m->m_dLengthZ = 8;
         m->m_dRemanence = 1.2, m->m_dMeasRadius = 24, m->m_dMeasHeight = 3.5;
         return OnLine(m, length, 2, 6);
       },
       CLinSysDlg::IDC_END_X},
      {"circumferentially multipolar cylinder", 2,
       [](double length) { return OnLine(example_magnets::Ring<CMuZyl>(4), length, 12, 0); },
       CMuZylCsys0Dlg::IDC_END_X},
  };
}

// The end x of a line of `length` mm, as typed into the dialog.
CString EndX(double length) { return std::to_string(static_cast<int>(kLineStartX + length)); }

}  // namespace

TEST(PageWindow, WholePathWindowFollowsALengthenedPath) {
  for (const StraightType& t : StraightTypes()) {
    SCOPED_TRACE(t.name);
    WindowedAnalysis longer;
    longer.Enter(t.make(400), t.nType, 0);
    longer.Compute();
    const DrawnPages expected = longer.Shown();
    ASSERT_EQ(longer.doc.m_pMagnet->m_dPathLength, 400.0);

    // Saved and opened between the two computations; or lengthened and computed while the 3D
    // view is shown (no page drawn), then saved and opened.
    enum class Way { kShown, kSavedBetween, kSavedUnseen };
    for (const Way way : {Way::kShown, Way::kSavedBetween, Way::kSavedUnseen}) {
      SCOPED_TRACE(way == Way::kShown          ? "lengthened as shown"
                   : way == Way::kSavedBetween ? "saved and opened before it was lengthened"
                                               : "lengthened unseen, saved and opened");
      WindowedAnalysis a;
      a.Enter(t.make(16), t.nType, 0);
      a.Compute();
      a.Shown();
      EXPECT_EQ(a.view.m_dPathEnd, 16.0);
      if (way == Way::kSavedBetween) a.SaveAndOpen();
      a.Change({{t.idEndX, EndX(400)}});
      a.Compute();
      if (way == Way::kSavedUnseen) a.SaveAndOpen();
      ExpectSamePages(a.Shown(), expected);
      EXPECT_EQ(a.view.m_dPathStart, 0.0);
      EXPECT_EQ(a.view.m_dPathEnd, 400.0);
    }
  }
}

TEST(PageWindow, NarrowedPathWindowIsKeptAndClampedByAShorterPath) {
  const StraightType t = StraightTypes()[0];
  struct Case {
    const char* name;
    double length;            // mm, the path after the change
    const char *start, *end;  // the window narrowed on the 16 mm path
    const char* expectedEnd;  // the window's end on the new path
    bool bSaved;
  };
  const Case cases[] = {
      {"lengthened", 400, "2", "10", "10", false},
      {"lengthened after Save and Open", 400, "2", "10", "10", true},
      {"shortened below the window's end", 8, "2", "10", "8", false},
      {"narrowed to its start only, lengthened", 400, "3", "16", "16", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WindowedAnalysis a;
    a.Enter(t.make(16), t.nType, 0);
    a.Compute();
    a.Shown();
    a.NarrowPath(c.start, c.end);
    a.Shown();
    if (c.bSaved) a.SaveAndOpen();
    a.Change({{t.idEndX, EndX(c.length)}});
    a.Compute();
    const DrawnPages shown = a.Shown();
    EXPECT_EQ(a.view.m_dPathStart, PointNumber(c.start));
    EXPECT_EQ(a.view.m_dPathEnd, PointNumber(c.expectedEnd));

    WindowedAnalysis given;
    given.Enter(t.make(c.length), t.nType, 0);
    given.Compute();
    given.Shown();
    given.NarrowPath(c.start, c.expectedEnd);
    ExpectSamePages(shown, given.Shown());
  }
}

// A file saved by earlier builds stores a window over the whole path as the path's length and
// one over every order as the highest index: it opens showing the same pages, and its windows
// then follow the path and the orders as a window saved now does.
TEST(PageWindow, AStoredWholeWindowOpensAsBeforeAndFollows) {
  const StraightType t = StraightTypes()[0];
  WindowedAnalysis longer;
  longer.Enter(t.make(400), t.nType, 0);
  longer.Compute();
  const DrawnPages expected = longer.Shown();

  WindowedAnalysis a;
  a.Enter(t.make(16), t.nType, 0);
  a.Compute();
  const DrawnPages before = a.Shown();
  a.SaveAndOpen([](CQuelix2EDoc& doc) {
    doc.m_dPathStart = 0.0;
    doc.m_dPathEnd = doc.m_pMagnet->m_dPathLength;
    doc.m_nWaveLower = 0;
    doc.m_nWaveUpper = 50;  // 100 intervals: orders 0..50
  });
  // The page view takes the stored window as whole; the document keeps it as the range.
  EXPECT_EQ(a.view.m_dPathEnd, 16.0);
  EXPECT_TRUE(a.view.PathWindowIsWhole());
  EXPECT_EQ(a.doc.m_dPathEnd, 16.0);
  ExpectSamePages(a.Shown(), before);
  a.Change({{t.idEndX, EndX(400)}});
  a.Compute();
  ExpectSamePages(a.Shown(), expected);
}

// On the circle: computed with 8 field values, then with 360. The Fourier pages list and draw
// every order of the 360 values, as in an analysis given 360 values from the start; a narrowed
// wave window is kept. (The harmonic approximation with 8 values clears the higher orders from
// the curve selection, as its pages do, so those pages are left out here.)
TEST(PageWindow, WaveWindowOverEveryOrderFollowsMoreFieldValues) {
  struct CircleType {
    const char* name;
    int nType;
    std::function<CMagnet*()> make;
  };
  const CircleType types[] = {
      {"circumferentially multipolar cylinder", 2, [] { return example_magnets::Ring<CMuZyl>(4); }},
      {"axial sensor magnet", 15, [] { return example_magnets::Sensor<CSensAx>(false); }},
  };
  for (const CircleType& t : types) {
    SCOPED_TRACE(t.name);
    WindowedAnalysis given;
    given.Enter(t.make(), t.nType, 1, 360);
    given.Compute();
    const DrawnPages expected = given.Shown(false);
    const unsigned nHighest = given.view.m_nWaveUpper;
    given.NarrowWaves("1", "2");
    const DrawnPages expectedNarrowed = given.Shown(false);

    for (const bool bSaved : {false, true}) {
      SCOPED_TRACE(bSaved ? "saved and opened with 8 values" : "shown with 8 values");
      WindowedAnalysis a;
      a.Enter(t.make(), t.nType, 1, 8);
      a.Compute();
      a.Shown(false);
      EXPECT_LT(a.view.m_nWaveUpper, nHighest);
      if (bSaved) a.SaveAndOpen();
      a.SetValues(360);
      a.Compute();
      ExpectSamePages(a.Shown(false), expected);
      EXPECT_EQ(a.view.m_nWaveUpper, nHighest);
    }

    WindowedAnalysis narrowed;
    narrowed.Enter(t.make(), t.nType, 1, 8);
    narrowed.Compute();
    narrowed.NarrowWaves("1", "2");
    narrowed.SetValues(360);
    narrowed.Compute();
    ExpectSamePages(narrowed.Shown(false), expectedNarrowed);
    EXPECT_EQ(narrowed.view.m_nWaveLower, 1u);
    EXPECT_EQ(narrowed.view.m_nWaveUpper, 2u);
  }
}
