// Start and Cancel Computation, the nested message pump, and the five computational-option
// commands with their dialogs, checks, messages and rounding rules (on a document built
// without windows, with scripted dialogs and message boxes).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "document/ActiveDocument.h"
#include "document/CQuelix2EDoc.h"
#include "document/CView.h"
#include "document/MessagePump.h"
#include "magnet/PointLayout.h"
#include "magnets/segments/AxSeg/AxSegInput.h"
#include "magnets/segments/AxSeg/CAxSeg.h"
#include "magnets/cuboid/CubKit/CCubKit.h"
#include "magnets/cuboid/CubKit/CubKitInput.h"
#include "magnets/cuboid/CubSeg/CCubSeg.h"
#include "magnets/cuboid/CubSeg/CubSegInput.h"
#include "magnets/cuboid/LinSys/CLinSys.h"
#include "magnets/cuboid/LinSys/LinSysInput.h"
#include "magnets/common/MagnetInput.h"
#include "magnets/segments/MSeg/CMSeg.h"
#include "magnets/segments/MSeg/MSegInput.h"
#include "magnets/segments/RadSeg/CRadSeg.h"
#include "magnets/segments/RadSeg/RadSegInput.h"
#include "platform/CArchive.h"
#include "platform/CRecordingDC.h"
#include "support/ComputingTestMagnet.h"
#include "support/MagnetPageBench.h"
#include "support/ScopedPump.h"
#include "support/ScriptedUi.h"
#include "view2d/CQuelix2EView.h"
#include "support/DocumentTestSupport.h"

namespace {

// Counts the document's updates of its views.
// Cancels every dialog except those with the given template; those go to the scripted UI.
class CancelOtherDialogs {
 public:
  // SetDialogRunner hands back the runner it replaces, and the lambda reads m_previous only when a
  // dialog is run, by which time it is set. Create this object after the ScriptedUi, or there is
  // no scripted runner to pass the chosen template on to. The lambda holds `this`, so the object
  // must stay in place while it is installed.
  explicit CancelOtherDialogs(unsigned nScripted) {
    m_previous = SetDialogRunner([this, nScripted](CDialog& dlg) {
      if (dlg.GetTemplateId() == nScripted) return m_previous(dlg);
      ++m_nCancelled;
      return IDCANCEL;
    });
  }
  // Puts the earlier runner back. Declared after the ScriptedUi in a test, this object is
  // destroyed first, so the runners come off in the reverse of the order they went on.
  ~CancelOtherDialogs() { SetDialogRunner(std::move(m_previous)); }
  int m_nCancelled = 0;

 private:
  DialogRunner m_previous;
};

// Fixture with one document built without personal data, made the active document for the length
// of a test. Define gives it a computing test magnet and RunOnPage runs one dialog command with a
// page view attached. The pump, progress recorder and scripted UI are made by the tests that need
// them.
class ComputationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Code that asks for the active document gets m_doc. The resolver found here is kept and set
    // again in TearDown, so one test does not leave a pointer to its own document for the next.
    m_previous = SetActiveDocumentResolver([this] { return &m_doc; });
    m_doc.AddView(&m_views);
  }
  void TearDown() override {
    // m_views is declared after m_doc and so is destroyed before it; taken off here, it leaves no
    // dangling pointer in the document's view list.
    m_doc.RemoveView(&m_views);
    SetActiveDocumentResolver(m_previous);
  }

  // A magnet of the given type code (its point layout), poles and points on the path type.
  ComputingTestMagnet* Define(int nType, int nPoles, unsigned nPoints, int nPathType) {
    // Set before LayoutPathPoints is called below, because the number of points depends on the
    // path type: 6 poles with N = 16 make 96 points on the circle, while on a straight path N is
    // the whole count.
    m_doc.m_nPathType = nPathType;
    auto* pMagnet = new ComputingTestMagnet(nType, nPoles, nPoints);
    // The hook by which the test magnet takes the document's path type, result coordinate system
    // and tilts. ResultCoordinatesTakeTiltsAndEraseResults relies on it when it looks for the new
    // system in the magnet itself.
    pMagnet->m_fnTakePathSettings = [this](CMagnet& m) {
      m.m_nPathType = m_doc.m_nPathType;
      m.m_nResultCsys = m_doc.m_nResultCsys;
      m.m_dTiltAlpha = m_doc.m_dTiltAlpha;
      m.m_dTiltBeta = m_doc.m_dTiltBeta;
      m.m_dTiltGamma = m_doc.m_dTiltGamma;
    };
    // The document's magnet is a bare pointer, so the one being replaced has to be deleted here.
    // On the first call in a test it is null, which delete accepts.
    delete m_doc.m_pMagnet;
    m_doc.m_pMagnet = pMagnet;
    m_doc.m_nMagnetType = nType;
    pMagnet->ResetResults();
    // Brings the document's count in line with the magnet: type 2 with 4 poles and N = 10 on the
    // circle gives 40, and the result arrays hold one entry more, 41.
    m_doc.m_nPathPoints = m_doc.LayoutPathPoints();
    // Cleared last, so that a later IsModified tells what the command under test did and not what
    // this setup did.
    m_doc.SetModifiedFlag(FALSE);
    return pMagnet;
  }

  // `command` run with the page view m_page attached and `script` answering its dialog; the
  // messages shown.
  std::vector<CString> RunOnPage(void (CQuelix2EDoc::*command)(), ScriptedUi::DialogScript script) {
    // The page is attached for this one command. What it took from the document stays in its
    // members after RemoveView, and the tests compare those afterwards. It must come off again
    // because m_page is destroyed before m_doc.
    m_doc.AddView(&m_page);
    ScriptedUi ui;
    ui.QueueDialog(std::move(script));
    (m_doc.*command)();
    m_doc.RemoveView(&m_page);
    return ui.MessageTexts();
  }

  // Adds magnitudes, so that positive and negative field values cannot cancel out. A sum of
  // exactly 0 therefore means that every entry is zero, which is how the tests recognise erased
  // results.
  static double SumAbs(const CDoubleArray& a) {
    double s = 0;
    for (long i = 0; i < a.GetSize(); ++i) s += std::abs(a[i]);
    return s;
  }

  CQuelix2EDoc m_doc{CQuelix2EDoc::NoPersonalData{}};
  CountingView m_views;
  CQuelix2EView m_page;  // attached by RunOnPage
  ActiveDocumentResolver m_previous;
};

// ---- Start / Cancel Computation ------------------------------------------------------------

TEST_F(ComputationTest, StartWithoutMagnetOnlySaysSo) {
  ScriptedUi ui;
  m_doc.OnStartComputation();
  EXPECT_EQ(ui.MessageTexts(), std::vector<CString>{"Error, no magnet defined !!!"});
  EXPECT_EQ(m_doc.m_bIdle, 1);
  EXPECT_FALSE(m_doc.IsModified());
  EXPECT_EQ(m_views.m_nUpdates, 0);
}

// A whole run on the circle: 4 poles times 10 points plus the closing point make 41 points, and
// the pump is called once for each of them.
TEST_F(ComputationTest, StartStepsProgressPumpsAndEndsIdleAndModified) {
  ScriptedUi ui;
  ProgressRecorder progress;
  ComputingTestMagnet* pMagnet = Define(2, 4, 10, 1);  // 41 points
  int nPumps = 0;
  // Starts at a value the flag does not take, so a run that did not pump at all would fail the
  // check for 0 below.
  int nIdleDuringRun = -1;
  // Takes the place of the message pump for this scope. Returning TRUE lets the run go on; FALSE
  // stands for a quit, as in QuitDuringARunKeepsNothingPartial.
  ScopedPump pump([&] {
    ++nPumps;
    nIdleDuringRun = m_doc.m_bIdle;
    EXPECT_NE(progress.m_pOpen, nullptr);  // the dialog is open while the points run
    return TRUE;
  });
  m_doc.OnStartComputation();
  EXPECT_EQ(nPumps, 41);
  EXPECT_EQ(nIdleDuringRun, 0);
  EXPECT_EQ(progress.m_nOpened, 1);
  EXPECT_EQ(progress.m_nClosed, 1);
  EXPECT_EQ(progress.m_nLower, 0);
  EXPECT_EQ(progress.m_nUpper, 60);
  EXPECT_EQ(progress.m_nStep, 5);
  EXPECT_EQ(progress.m_positions.back(), 20);  // four steps of 5
  EXPECT_EQ(m_doc.m_bIdle, 1);
  EXPECT_TRUE(m_doc.IsModified());
  // The views are updated once for the whole run, not once per point.
  EXPECT_EQ(m_views.m_nUpdates, 1);
  EXPECT_GT(SumAbs(pMagnet->m_aResults[CMagnet::kB1]), 1.0);
  EXPECT_TRUE(ui.MessageTexts().empty());
}

// Cancel reaches the document from inside the pump, while OnStartComputation is still on the
// stack. The results are zeroed but keep their 41 entries, so the arrays still fit the layout.
TEST_F(ComputationTest, CancelStopsWithMessageAndEmptyResults) {
  ScriptedUi ui;
  ProgressRecorder progress;
  ComputingTestMagnet* pMagnet = Define(2, 4, 10, 1);
  long nPoint = 0;
  // Runs before the pump does for the same point, so the pump can tell which point it is in.
  // Points count from 0: a cancel at point 5 leaves points 0 to 5 computed, which is six.
  pMagnet->m_fnAtPoint = [&](long i) { nPoint = i; };
  ScopedPump pump([&] {
    if (nPoint == 5) m_doc.OnCancelComputation();  // the user presses Cancel Computation
    return TRUE;
  });
  m_doc.OnStartComputation();
  EXPECT_EQ(ui.MessageTexts(), std::vector<CString>{"Attention, computation being canceld !"});
  EXPECT_EQ(pMagnet->m_nPointsComputed, 6);  // the point being pumped still completes
  EXPECT_EQ(SumAbs(pMagnet->m_aResults[CMagnet::kB1]), 0.0);
  EXPECT_EQ(pMagnet->m_aResults[CMagnet::kB1].GetSize(), 41);
  EXPECT_EQ(progress.m_nClosed, 1);
  EXPECT_EQ(m_doc.m_bIdle, 1);
  // A cancelled run marks the document modified too, since the results it held before are gone.
  EXPECT_TRUE(m_doc.IsModified());
}

TEST_F(ComputationTest, CancelWhileIdleChangesNothing) {
  m_doc.OnCancelComputation();
  EXPECT_EQ(m_doc.m_bIdle, 1);
  EXPECT_FALSE(m_doc.IsModified());
  EXPECT_EQ(m_views.m_nUpdates, 0);
}

// Calls the handlers directly from within the pump, so each handler has to refuse by itself,
// without a disabled menu item to stop it. The outer run must then finish as if nothing had been
// asked.
TEST_F(ComputationTest, CommandsThatWouldTouchTheMagnetAreRefusedDuringARun) {
  ScriptedUi ui;  // any dialog shown here without a script fails the test
  ComputingTestMagnet* pMagnet = Define(2, 4, 10, 1);
  bool bDone = false;
  ScopedPump pump([&] {
    if (bDone) return TRUE;
    // Set before the commands are called: should one of them start a nested run, its pump would
    // return at once instead of entering this block again.
    bDone = true;
    const int nComputeCalls = pMagnet->m_nComputeCalls;
    m_doc.OnStartComputation();
    m_doc.OnPathType();
    m_doc.OnResultCoordinateSystem();
    m_doc.OnNumberOfPathPoints();
    m_doc.OnAccuracy();
    m_doc.OnForceDiscretization();
    EXPECT_EQ(pMagnet->m_nComputeCalls, nComputeCalls);
    EXPECT_EQ(m_doc.m_bIdle, 0);
    return TRUE;
  });
  m_doc.OnStartComputation();
  EXPECT_TRUE(bDone);
  EXPECT_TRUE(ui.DialogsShown().empty());
  // Full size and non-zero values show that the outer run went through to its end on arrays nobody
  // resized or cleared.
  EXPECT_EQ(pMagnet->m_aResults[CMagnet::kB1].GetSize(), 41);
  EXPECT_GT(SumAbs(pMagnet->m_aResults[CMagnet::kB1]), 1.0);
}

// A pump that returns FALSE ends the run at once, unlike a cancel, which lets the current point
// complete, and it shows no message. Partial values are wiped in the components and in the sum.
TEST_F(ComputationTest, QuitDuringARunKeepsNothingPartial) {
  ScriptedUi ui;
  ComputingTestMagnet* pMagnet = Define(2, 4, 10, 1);
  int nPumps = 0;
  // Calls 1 to 3 return TRUE and the fourth returns FALSE, so three points are complete and the
  // fourth is dropped.
  ScopedPump pump([&] { return ++nPumps < 4 ? TRUE : FALSE; });
  m_doc.OnStartComputation();
  EXPECT_EQ(pMagnet->m_nPointsComputed, 3);
  EXPECT_EQ(SumAbs(pMagnet->m_aResults[CMagnet::kB1]), 0.0);
  EXPECT_EQ(SumAbs(pMagnet->m_aResults[CMagnet::kBSum]), 0.0);
  EXPECT_EQ(m_doc.m_bIdle, 1);
  EXPECT_TRUE(ui.MessageTexts().empty());
}

// Closing the progress dialog ends in the same state and message as Cancel Computation. Here the
// cancel comes at the start of point 2, before the run looks for it, so only points 0 and 1 are
// computed.
TEST_F(ComputationTest, ClosingTheProgressDialogCancelsTheRun) {
  ScriptedUi ui;
  ProgressRecorder progress;
  ComputingTestMagnet* pMagnet = Define(2, 4, 10, 1);
  pMagnet->m_fnAtPoint = [&](long i) {
    if (i == 2 && progress.m_pOpen) progress.m_pOpen->OnCancel();  // Esc in the dialog
  };
  m_doc.OnStartComputation();
  EXPECT_EQ(pMagnet->m_nPointsComputed, 2);
  EXPECT_EQ(progress.m_nClosed, 1);
  EXPECT_EQ(SumAbs(pMagnet->m_aResults[CMagnet::kB1]), 0.0);
  EXPECT_EQ(ui.MessageTexts(), std::vector<CString>{"Attention, computation being canceld !"});
  EXPECT_EQ(m_doc.m_bIdle, 1);
}

// An exception thrown at a point passes through OnStartComputation to the caller. On its way the
// document must become idle again, or later commands would be refused as if a run were still going
// on, and the half-filled results must be erased.
TEST_F(ComputationTest, ExceptionInARunLeavesTheDocumentIdle) {
  ProgressRecorder progress;
  ComputingTestMagnet* pMagnet = Define(2, 4, 10, 1);
  pMagnet->m_fnAtPoint = [](long i) {
    if (i == 3) throw CInvalidArgException();
  };
  EXPECT_THROW(m_doc.OnStartComputation(), CInvalidArgException);
  EXPECT_EQ(m_doc.m_bIdle, 1);
  EXPECT_EQ(SumAbs(pMagnet->m_aResults[CMagnet::kB1]), 0.0);
  EXPECT_EQ(progress.m_nClosed, progress.m_nOpened);  // the dialog went with the exception
}

// ---- No. of Path Points ---------------------------------------------------------------------

struct PathPointsCase {
  const char* name;
  int nType;
  int nPoles;
  unsigned nPoints;
  int nPathType;
  std::vector<const char*> entered;  // values typed, one per OK
  std::vector<CString> messages;     // every message box, in order
  unsigned nPathPoints;              // the document's count afterwards
  unsigned nN;                       // the magnet's N afterwards
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name on failure in
// place of the struct's raw bytes. It has to stay in the same namespace as the struct.
void PrintTo(const PathPointsCase& c, std::ostream* os) { *os << c.name; }

class PathPointsTest : public ComputationTest,
                       public ::testing::WithParamInterface<PathPointsCase> {};

// A count that does not fit the poles is rounded down, with a message: 100 typed for 6 poles gives
// 16 per pole and so 96 points. Type 1 with 2 poles works in quarter turns, so 362 becomes 4 times
// 90, which is 360. On whole-turn layouts such as type 10, N is the full count.
TEST_P(PathPointsTest, ChecksRoundsAndSetsTheLayout) {
  const PathPointsCase& c = GetParam();
  ComputingTestMagnet* pMagnet = Define(c.nType, c.nPoles, c.nPoints, c.nPathType);
  const unsigned nBefore = m_doc.m_nPathPoints;
  ScriptedUi ui;
  ui.QueueDialog([&](DialogSession& s) {
    EXPECT_EQ(s.Caption(), "Number of Path Points");
    EXPECT_EQ(s.Text(1035), std::to_string(nBefore));
    // Entries before the last must be refused while the dialog stays open, so they are all typed
    // in one session. In RangeCheckFirst, 3601 is refused by the dialog's range check and 120 is
    // then accepted, giving N = 20.
    for (std::size_t i = 0; i < c.entered.size(); ++i) {
      s.SetText(1035, c.entered[i]);
      const bool bLast = i + 1 == c.entered.size();
      EXPECT_EQ(s.PressOk(), bLast) << "value " << c.entered[i];
    }
  });
  m_doc.OnNumberOfPathPoints();
  EXPECT_EQ(ui.MessageTexts(), c.messages);
  EXPECT_EQ(m_doc.m_nPathPoints, c.nPathPoints);
  EXPECT_EQ(pMagnet->m_nPoints, c.nN);
  // The document's count is exactly what the arrays hold.
  EXPECT_EQ(pMagnet->m_aResults[0].GetSize(), static_cast<long>(c.nPathPoints) + 1);
  EXPECT_TRUE(m_doc.IsModified());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Accepted, PathPointsTest,
    ::testing::Values(
        PathPointsCase{"StraightThousand", 2, 6, 100, 0, {"1000"}, {}, 1000, 1000},
        PathPointsCase{"SixPolesHundredBecomes96", 2, 6, 10, 1, {"100"},
                       {"Number of field values changed to 96 to fit to pole pattern !"}, 96, 16},
        PathPointsCase{"SegmentsRoundToEven", 10, 4, 360, 1, {"101"},
                       {"Number of field values changed to 100 to fit to pole pattern !"}, 100,
                       100},
        PathPointsCase{"CuboidKeepsOdd", 5, 4, 360, 1, {"101"}, {}, 101, 101},
        PathPointsCase{"QuarterTurn362BecomesMultipleOf4", 1, 2, 90, 1, {"362"},
                       {"Number of field values changed to 360 to fit to pole pattern !"}, 360,
                       90},
        PathPointsCase{"QuarterTurn364Stays", 1, 2, 90, 1, {"364"}, {}, 364, 91},
        PathPointsCase{"OnePoleAxialAcceptsOne", 3, 1, 360, 1, {"1"}, {}, 1, 1},
        PathPointsCase{"OnePoleRadialAcceptsOne", 8, 1, 360, 1, {"1"}, {}, 1, 1},
        PathPointsCase{"RangeCheckFirst", 2, 6, 10, 1, {"3601", "120"},
                       {"Enter an integer between 1 and 3600."}, 120, 20},
        PathPointsCase{"NoNumber", 2, 6, 10, 1, {"-5", "120"}, {"Enter a positive integer."}, 120,
                       20},
        PathPointsCase{"StraightTwoIsEnough", 2, 6, 100, 0, {"2"}, {}, 2, 2}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// A magnet entered again with OK keeps the document's number of field values on the layouts
// over the whole turn, odd or not (a loaded file may hold any count): no rounding, no message.
// Only "No. of Path Points" rounds the count of the segments and the kit to whole pairs.
TEST_F(ComputationTest, ReenteredWholeTurnMagnetKeepsItsCount) {
  struct Reentry {
    int nType;
    // Runs the input command of this magnet type on the document, with its dialog answered by the
    // scripted UI.
    void (*command)(CQuelix2EDoc&);
    std::function<CMagnet*()> make;  // a magnet that the circular dialog accepts as it is
  };
  // Fills the fields that the three segment classes share by name; being generic, it serves all of
  // them and returns the class it was given. Pole arrays are filled from index 1. The two poles
  // span 0 to 90 and 180 to 270, and the measuring radius 15 lies outside the outer radius 10.
  auto segments = [](auto* m) {
    m->m_dInnerRadius = 5, m->m_dOuterRadius = 10, m->m_dHeight = 4, m->m_dRemanence = 1;
    m->m_nPoles = 2;
    m->m_aPoleStart[1] = 0, m->m_aPoleEnd[1] = 90, m->m_aPoleStart[2] = 180, m->m_aPoleEnd[2] = 270;
    m->m_dMeasRadius = 15;
    return m;
  };
  const Reentry reentries[] = {
      {5, &OnCuboidMultipolar,
       [] {
         auto* m = new CLinSys;
         m->m_nPoles = 2, m->m_dLengthX = 20, m->m_dLengthY = 10, m->m_dLengthZ = 5;
         m->m_dRemanence = 1, m->m_dMeasRadius = 30;
         return m;
       }},
      {10, &OnSegmentsAxiallyMultipolar, [&] { return segments(new CAxSeg); }},
      {11, &OnSegmentedCuboidMultipolar,
       [] {
         // No length in X is set here: the poles' own bounds, -20 to -2 and 2 to 20, give the
         // extent, with a gap of 4 between them. The measuring radius 30 is larger than either
         // end.
         auto* m = new CCubSeg;
         m->m_nPoles = 2, m->m_dLengthY = 10, m->m_dLengthZ = 5, m->m_dRemanence = 1;
         m->m_aPoleStart[1] = -20, m->m_aPoleEnd[1] = -2, m->m_aPoleStart[2] = 2,
         m->m_aPoleEnd[2] = 20, m->m_aPolarity[2] = -1;
         m->m_dMeasRadius = 30;
         return m;
       }},
      {12, &OnSegmentsRadiallyMultipolar, [&] { return segments(new CRadSeg); }},
      {17, &OnSegmentsHomogenouslyMultipolar, [&] { return segments(new CMSeg); }},
      {18, &OnCuboidKit,
       [] {
         // For the kit m_nPoles is the number of blocks, and the block arrays are filled from
         // index 1 like the pole arrays.
         auto* m = new CCubKit;
         m->m_nPoles = 1;
         m->m_aBlockBr[1] = 1, m->m_aBlockGamma[1] = 0;
         m->m_aBlockX[1] = -5, m->m_aBlockY[1] = -5, m->m_aBlockZ[1] = -5;
         m->m_aBlockLx[1] = 10, m->m_aBlockLy[1] = 10, m->m_aBlockLz[1] = 10;
         m->m_dMeasRadius = 30;
         return m;
       }},
  };
  for (const Reentry& r : reentries) {
    SCOPED_TRACE(r.nType);
    // As loaded from a file: 361 field values over the whole turn.
    CMagnet* pMagnet = r.make();
    // Frees the magnet of the previous round. The document holds the new one from here on, and the
    // check after the command expects this same object still in place.
    delete m_doc.m_pMagnet;
    m_doc.m_pMagnet = pMagnet;
    m_doc.m_nMagnetType = r.nType;
    m_doc.m_nPathType = 1;
    // 361 is odd, so any rounding to whole pairs would show as 360. On these layouts the magnet's
    // N equals the document's count, hence the same number in both.
    m_doc.m_nPathPoints = 361;
    pMagnet->m_nPoints = 361;
    // Called after the counts are set, since the arrays take their size from them: 361 points give
    // the 362 entries checked below.
    pMagnet->ResetResults();
    ScriptedUi ui;
    ui.QueueDialog([](DialogSession& s) { EXPECT_TRUE(s.PressOk()); });
    r.command(m_doc);
    EXPECT_EQ(ui.DialogsShown().size(), 1u);
    EXPECT_EQ(m_doc.m_pMagnet, pMagnet);
    EXPECT_EQ(ui.MessageTexts(), std::vector<CString>{});
    EXPECT_EQ(m_doc.m_nPathPoints, 361u);
    EXPECT_EQ(pMagnet->m_nPoints, 361u);
    EXPECT_EQ(pMagnet->m_aResults[0].GetSize(), 362);
  }
}

struct RefusedCase {
  const char* name;
  int nType;
  int nPoles;
  unsigned nPoints;
  int nPathType;
  const char* entered;
  CString message;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class PathPointsRefusedTest : public ComputationTest,
                              public ::testing::WithParamInterface<RefusedCase> {};

// These counts pass the dialog's own check, so OK closes it; the command then refuses them and
// opens the dialog again. That is why two scripts are queued, where PathPointsTest keeps to one
// session. On the circle the limit is two values per pole: 6 poles need 12, so 11 is refused.
TEST_P(PathPointsRefusedTest, RefusesAndShowsTheOldCountAgain) {
  const RefusedCase& c = GetParam();
  ComputingTestMagnet* pMagnet = Define(c.nType, c.nPoles, c.nPoints, c.nPathType);
  const unsigned nBefore = m_doc.m_nPathPoints;
  const unsigned nN = pMagnet->m_nPoints;
  ScriptedUi ui;
  ui.QueueDialog(ScriptedUi::FillAndOk({{1035, c.entered}}));
  ui.QueueDialog([&](DialogSession& s) {
    EXPECT_EQ(s.Text(1035), std::to_string(nBefore));  // the old count, not the refused one
    s.PressCancel();
  });
  m_doc.OnNumberOfPathPoints();
  EXPECT_EQ(ui.MessageTexts(), std::vector<CString>{c.message});
  EXPECT_EQ(m_doc.m_nPathPoints, nBefore);
  EXPECT_EQ(pMagnet->m_nPoints, nN);
  // A refused entry followed by Cancel leaves no trace, not even the modified flag.
  EXPECT_FALSE(m_doc.IsModified());
}

INSTANTIATE_TEST_SUITE_P(
    Refused, PathPointsRefusedTest,
    ::testing::Values(
        RefusedCase{"StraightAbove1000", 2, 6, 100, 0, "1001",
                    "Error, only values <=1000 being permitted for linear Paths !!!"},
        RefusedCase{"StraightBelowTwo", 2, 6, 100, 0, "1",
                    "Error, alt least two data points needed for linear paths !!!"},
        RefusedCase{"LessThanTwoPerPole", 2, 6, 10, 1, "11",
                    "Error,input results is less then 2 values per pole for cylinder symmetry !"},
        RefusedCase{"KitBlocksCountAsPoles", 18, 3, 360, 1, "5",
                    "Error,input results is less then 2 values per pole for cylinder symmetry !"},
        // Only the one-pole axial and radial cylinders are the same all around the axis.
        RefusedCase{"OnePoleMultipolarNeedsTwo", 2, 1, 360, 1, "1",
                    "Error,input results is less then 2 values per pole for cylinder symmetry !"},
        RefusedCase{"TwoPoleAxialNeedsTwoPerPole", 3, 2, 360, 1, "3",
                    "Error,input results is less then 2 values per pole for cylinder symmetry !"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ComputationTest, PathPointsWithoutMagnet) {
  ScriptedUi ui;
  m_doc.OnNumberOfPathPoints();
  EXPECT_EQ(ui.MessageTexts(), std::vector<CString>{"Error, define any magnet first !!!"});
  EXPECT_TRUE(ui.DialogsShown().empty());
}

TEST_F(ComputationTest, PathPointsCancelStillAlignsTheDocumentCount) {
  Define(2, 6, 10, 1);
  // The dialog must show 60, the 6 poles times 10 points of the magnet, and not this 7. The
  // document's count is corrected before the dialog opens, so it stays corrected after Cancel, and
  // the correction alone does not mark the document modified.
  m_doc.m_nPathPoints = 7;  // out of line with the magnet
  ScriptedUi ui;
  ui.QueueDialog([](DialogSession& s) {
    EXPECT_EQ(s.Text(1035), "60");
    s.PressCancel();
  });
  m_doc.OnNumberOfPathPoints();
  EXPECT_EQ(m_doc.m_nPathPoints, 60u);
  EXPECT_FALSE(m_doc.IsModified());
}

// ---- Path type ----------------------------------------------------------------------------

TEST_F(ComputationTest, PathTypeWithoutMagnetChangesOnlyTheSetting) {
  const auto messages = RunOnPage(&CQuelix2EDoc::OnPathType, [](DialogSession& s) {
    EXPECT_EQ(s.Caption(), "Path Type");
    EXPECT_TRUE(s.Checked(1179));  // circular
    s.SetCheck(1178, true);
    EXPECT_TRUE(s.PressOk());
  });
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(m_doc.m_nPathType, 0);
  // The attached page holds its own copy of the path type, and the command has to bring it up to
  // date along with the document's.
  EXPECT_EQ(m_page.m_nPathType, 0);
  EXPECT_TRUE(m_doc.IsModified());
}

// With a magnet defined, a new path type leads on to the magnet's input dialog. If that is
// cancelled, the path type, the point counts and the erased results must all come back, on the
// same magnet object.
TEST_F(ComputationTest, PathTypeCancelledMagnetInputRestoresPathAndResults) {
  ComputingTestMagnet* pMagnet = Define(2, 4, 10, 1);
  m_doc.OnStartComputation();
  // Kept as a fingerprint of the results: the same sum afterwards shows that the values came back,
  // not merely the array size.
  const double dSum = SumAbs(pMagnet->m_aResults[CMagnet::kB1]);
  ASSERT_GT(dSum, 1.0);
  m_doc.SetModifiedFlag(FALSE);

  ScriptedUi ui;
  ui.QueueDialog([](DialogSession& s) {
    s.SetCheck(1178, true);  // straight
    EXPECT_TRUE(s.PressOk());
  });
  // Must be declared after `ui`, whose runner it forwards to. Template 189 is the path type
  // dialog, which gets the script queued above.
  CancelOtherDialogs cancel(189);  // the magnet's input dialog that follows is cancelled
  m_doc.OnPathType();
  EXPECT_EQ(
      ui.MessageTexts(),
      std::vector<CString>{"Attention, due to change of path type results have been erased !"});
  EXPECT_EQ(m_doc.m_nPathType, 1);
  EXPECT_EQ(m_doc.m_nPathPoints, 40u);
  EXPECT_EQ(m_doc.m_pMagnet, pMagnet);
  EXPECT_EQ(pMagnet->m_nPathType, 1);
  EXPECT_EQ(pMagnet->m_nPoints, 10u);
  EXPECT_EQ(pMagnet->m_aResults[CMagnet::kB1].GetSize(), 41);
  EXPECT_DOUBLE_EQ(SumAbs(pMagnet->m_aResults[CMagnet::kB1]), dSum);
}

// ---- Result coordinate system, accuracy, force divisions --------------------------------------

TEST_F(ComputationTest, ResultCoordinatesTakeTiltsAndEraseResults) {
  ComputingTestMagnet* pMagnet = Define(2, 4, 10, 1);
  m_doc.OnStartComputation();
  const auto messages = RunOnPage(&CQuelix2EDoc::OnResultCoordinateSystem, [](DialogSession& s) {
    EXPECT_EQ(s.Caption(), "Result coordinates");
    EXPECT_TRUE(s.Checked(1182));
    s.SetCheck(1181, true);
    // 360 lies just outside the range and leaves the dialog open, while -359.99 below is the limit
    // itself and is accepted.
    s.SetText(1482, "360");
    EXPECT_FALSE(s.PressOk());
    EXPECT_EQ(s.NewMessages(), std::vector<CString>{"Enter a number between -359.99 and 359.99."});
    s.SetText(1482, "30");
    s.SetText(1483, "-359.99");
    s.SetText(1485, "1.5");
    EXPECT_TRUE(s.PressOk());
  });
  // Only the last message is compared, because the list also holds the range message from the
  // refused 360.
  EXPECT_EQ(messages.back(), "Attention, change of coordinate system, results have been erased !");
  EXPECT_EQ(m_doc.m_nResultCsys, 0);
  EXPECT_EQ(m_page.m_nResultCsys, 0);
  EXPECT_DOUBLE_EQ(m_doc.m_dTiltAlpha, 30.0);
  EXPECT_DOUBLE_EQ(m_doc.m_dTiltBeta, -359.99);
  EXPECT_DOUBLE_EQ(m_doc.m_dTiltGamma, 1.5);
  // The new system has reached the magnet as well as the document and the page, and the field
  // values computed in the old one are zeroed.
  EXPECT_EQ(pMagnet->m_nResultCsys, 0);
  EXPECT_EQ(SumAbs(pMagnet->m_aResults[CMagnet::kB1]), 0.0);
}

TEST_F(ComputationTest, AccuracyRangeAndMessage) {
  const auto messages = RunOnPage(&CQuelix2EDoc::OnAccuracy, [](DialogSession& s) {
    EXPECT_EQ(s.Caption(), "Accuracy / Resolution");
    // Just below the lower limit of 1e-08, so OK is refused and the dialog stays open for the
    // second value.
    s.SetText(1037, "1e-9");
    EXPECT_FALSE(s.PressOk());
    EXPECT_EQ(s.NewMessages(), std::vector<CString>{"Enter a number between 1e-08 and 1."});
    s.SetText(1037, "0.001");
    EXPECT_TRUE(s.PressOk());
  });
  EXPECT_EQ(messages.back(), "Attention, computational accuracy has been changed !");
  EXPECT_DOUBLE_EQ(m_doc.m_dAccuracy, 0.001);
  EXPECT_DOUBLE_EQ(m_page.m_dAccuracy, 0.001);
  EXPECT_TRUE(m_doc.IsModified());
}

TEST_F(ComputationTest, ForceDiscretizationRangeAndMessage) {
  const auto messages = RunOnPage(&CQuelix2EDoc::OnForceDiscretization, [](DialogSession& s) {
    EXPECT_EQ(s.Caption(), "Force Discretization");
    EXPECT_EQ(s.Text(1105), "25");
    // One below the minimum of 4. The two fields are separate settings: 1105 sets the radial
    // divisions and 1106 those in the angle, so the test gives them different values to catch a
    // mix-up.
    s.SetText(1105, "3");
    EXPECT_FALSE(s.PressOk());
    EXPECT_EQ(s.NewMessages(), std::vector<CString>{"Enter an integer between 4 and 100."});
    s.SetText(1105, "40");
    s.SetText(1106, "60");
    EXPECT_TRUE(s.PressOk());
  });
  EXPECT_EQ(messages.back(), "Attention, discretization for attraction force has changed !");
  EXPECT_EQ(m_doc.m_nForceDivR, 40u);
  EXPECT_EQ(m_doc.m_nForceDivPhi, 60u);
  EXPECT_EQ(m_page.m_nForceDivR, 40);
  EXPECT_EQ(m_page.m_nForceDivPhi, 60);
}

TEST_F(ComputationTest, CancelledOptionDialogsChangeNothing) {
  ScriptedUi ui;
  // One Cancel for each of the four commands below. Number of Path Points is left out because
  // without a magnet it shows a message and no dialog.
  for (int i = 0; i < 4; ++i) ui.QueueDialog(ScriptedUi::Cancel());
  m_doc.OnPathType();
  m_doc.OnResultCoordinateSystem();
  m_doc.OnAccuracy();
  m_doc.OnForceDiscretization();
  EXPECT_TRUE(ui.MessageTexts().empty());
  EXPECT_FALSE(m_doc.IsModified());
  EXPECT_EQ(m_views.m_nUpdates, 0);
}

}  // namespace

// ---- the accuracy a page states ---------------------------------------------------------

namespace {

// The accuracy the screen's graph page of the bench's magnet states.
CString StatedAccuracy(MagnetPageBench& bench) {
  // Updates the view from the document, draws it into a recording device context and reads the
  // value back from the recorded texts: the first one listed at the label's height that lies to
  // its right.
  CQuelix2EView& view = bench.View();
  view.m_nPageKind = 4;
  view.OnUpdate(nullptr, 0, nullptr);
  CRecordingDC dc(FALSE);
  view.OnDraw(&dc);
  const DcRecord* label = dc.FindText("Accuracy [T]:");
  // A readable text instead of a null access: a missing label then shows up in the failed
  // comparison of the caller.
  if (label == nullptr) return "<no label>";
  for (const DcRecord* r : dc.TextsAt(label->y))
    if (r->x > label->x) return r->text;
  return "<no value>";
}

// Computational Options > Accuracy set to `text`.
void SetAccuracy(CQuelix2EDoc& doc, const char* text) {
  // Local to this function, so it also takes the message box that follows a changed accuracy, and
  // the caller's own message checks do not see it.
  ScriptedUi ui;
  ui.QueueDialog([text](DialogSession& s) {
    s.SetText(1037, text);
    EXPECT_TRUE(s.PressOk());
  });
  doc.OnAccuracy();
}

// The document saved and read back into a new bench.
std::unique_ptr<MagnetPageBench> SavedAndRead(CQuelix2EDoc& doc) {
  std::vector<unsigned char> bytes;
  {
    // The inner block destroys the storing archive before the loading one is opened on the same
    // bytes.
    CArchive out(bytes, CArchive::store);
    doc.Serialize(out);
  }
  auto reader = std::make_unique<MagnetPageBench>();
  CArchive in(bytes, CArchive::load);
  reader->Doc().Serialize(in);
  return reader;
}

}  // namespace

// Follows two accuracies that can differ: the one set for the next run and the one the present
// results were computed with. Pages and files go by the second as long as there are results, so
// changing the option cannot make old values look finer or coarser than they are.
TEST(ResultsAccuracy, PagesStateTheAccuracyTheirResultsWereComputedWith) {
  MagnetPageBench bench;
  CQuelix2EDoc& doc = bench.Doc();
  bench.MakeMagnet(false, 1, 4, 8, false);
  SetAccuracy(doc, "1e-5");
  doc.OnStartComputation();
  EXPECT_EQ(StatedAccuracy(bench), "1.e-005");

  // A changed accuracy keeps the results and their accuracy, on the page and in the file.
  SetAccuracy(doc, "0.001");
  EXPECT_DOUBLE_EQ(doc.m_dAccuracy, 0.001);
  EXPECT_EQ(StatedAccuracy(bench), "1.e-005");
  {
    const auto reader = SavedAndRead(doc);
    // Both come back as 1e-5: the 0.001 that was set but not yet used for a run is not carried
    // over by the file.
    EXPECT_DOUBLE_EQ(reader->Doc().ResultsAccuracy(), 1e-5);
    EXPECT_DOUBLE_EQ(reader->Doc().m_dAccuracy, 1e-5);
  }

  // The next computation takes the new accuracy and states it.
  doc.OnStartComputation();
  EXPECT_EQ(StatedAccuracy(bench), "1.e-003");

  // Without results (a new input) the page states the accuracy a computation would take.
  FinishMagnetInput(doc);
  SetAccuracy(doc, "0.01");
  EXPECT_EQ(StatedAccuracy(bench), "1.e-002");
}

// A cancelled run takes away the earlier results too, so the 1e-5 they were computed with must go
// with them, and so must the 1e-4 of the run that did not finish.
TEST(ResultsAccuracy, ARunThatEndsWithoutResultsLeavesNoAccuracyToState) {
  MagnetPageBench bench;
  CQuelix2EDoc& doc = bench.Doc();
  bench.MakeMagnet(false, 1, 4, 8, false);
  SetAccuracy(doc, "1e-5");
  doc.OnStartComputation();
  ASSERT_EQ(StatedAccuracy(bench), "1.e-005");

  // The next run at 1e-4 is cancelled at its first look for a cancel: its results are erased.
  SetAccuracy(doc, "1e-4");
  {
    // Made only after SetAccuracy has returned, so its list holds the cancel message alone.
    ScriptedUi ui;
    ScopedPump pump([&] {
      doc.OnCancelComputation();
      return TRUE;
    });
    doc.OnStartComputation();
    EXPECT_EQ(ui.MessageTexts(), std::vector<CString>{"Attention, computation being canceld !"});
  }
  // A later accuracy is the one stated and the one saved, as without results.
  SetAccuracy(doc, "0.01");
  EXPECT_EQ(StatedAccuracy(bench), "1.e-002");
  // The opposite of the test above: with no results to describe, the file stores the accuracy now
  // set, 0.01.
  EXPECT_DOUBLE_EQ(SavedAndRead(doc)->Doc().m_dAccuracy, 0.01);
}
