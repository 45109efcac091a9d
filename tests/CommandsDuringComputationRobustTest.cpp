// Commands that reach the program together with a Cancel Computation, in one run of the
// computation's message pump. Cancel only marks the run to stop; the compute loop is still on
// the stack until it has seen the mark at its next point. A New, Open, magnet input, second
// Start Computation or computational option dispatched right after the Cancel must be refused
// (through the command table as from a menu or key, and by its handler reached directly), and
// nothing may be deleted or resized under the loop; once the run has returned the same commands
// work again. Also run under the sanitizers, which see a magnet deleted under the loop.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QMetaObject>

#include <functional>
#include <string>
#include <vector>

#include "app/CQuelix2EApp.h"
#include "app/CommandIds.h"
#include "document/CQuelix2EDoc.h"
#include "magnets/Registry.h"
#include "support/ComputingTestMagnet.h"
#include "support/DocumentTestSupport.h"
#include "support/ScriptedUi.h"

namespace {

// A saved analysis of type 2 (circumferentially multipolar cylinder) on the circle.
const std::string kTypeTwoFile = (SeedDocumentFolder() / "type2-circle.qlx").string();

unsigned InputCommandOfType(int nType) {
  for (const MagnetTypeRow& row : MagnetTypeRows())
    if (row.nCode == nType) return row.nCommandId;
  return 0;
}

// Runs `f` from the event queue, after what is queued already.
void Post(std::function<void()> f) {
  QMetaObject::invokeMethod(qApp, std::move(f), Qt::QueuedConnection);
}

class CommandsDuringComputation : public ::testing::Test {
 protected:
  void SetUp() override {
    m_nPause = CQuelix2EApp::s_nStartupPauseMs;
    CQuelix2EApp::s_nStartupPauseMs = 0;
    ASSERT_TRUE(theApp.InitInstance({"Quelix2E", "-Embedding"}));
    m_pDoc = theApp.GetDocument();
  }
  void TearDown() override {
    if (theApp.GetMainFrame() != nullptr) {
      theApp.GetDocument()->SetModifiedFlag(FALSE);
      theApp.ExitInstance();
    }
    CQuelix2EApp::s_nStartupPauseMs = m_nPause;
  }

  // A computing test magnet of type 2 on the circle: 4 poles, 161 points.
  ComputingTestMagnet* DefineMagnet() {
    auto* pMagnet = new ComputingTestMagnet(2, 4, 40);
    CQuelix2EDoc* pDoc = m_pDoc;
    pMagnet->m_fnTakePathSettings = [pDoc](CMagnet& m) {
      m.m_nPathType = pDoc->m_nPathType;
      m.m_nResultCsys = pDoc->m_nResultCsys;
    };
    m_pDoc->DeleteContents();
    m_pDoc->m_nPathType = 1;
    m_pDoc->m_pMagnet = pMagnet;
    m_pDoc->m_nMagnetType = 2;
    pMagnet->ResetResults();
    m_pDoc->m_nPathPoints = m_pDoc->LayoutPathPoints();
    return pMagnet;
  }

  CQuelix2EDoc* m_pDoc = nullptr;
  int m_nPause = 0;
};

// A command that a running computation forbids: its id, its handler reached directly, and,
// for one that does not open a dialog once allowed, what it does then (given the magnet that
// was in the document before it).
struct ForbiddenCommand {
  const char* name;
  unsigned nID;
  std::function<void(CQuelix2EDoc&)> handler;
  std::function<void(CQuelix2EDoc&, const ComputingTestMagnet*)> worksAgain;  // none: a dialog
};

std::vector<ForbiddenCommand> ForbiddenCommands() {
  const auto opened = [](CQuelix2EDoc& doc, const ComputingTestMagnet* pBefore) {
    EXPECT_NE(doc.m_pMagnet, pBefore);
    EXPECT_EQ(doc.m_nMagnetType, 2);
    EXPECT_EQ(doc.GetPathName().Bytes(), kTypeTwoFile);
  };
  return {
      {"New", ID_FILE_NEW, [](CQuelix2EDoc&) { theApp.OnFileNew(); },
       [](CQuelix2EDoc& doc, const ComputingTestMagnet*) {
         EXPECT_EQ(doc.m_pMagnet, nullptr);
         EXPECT_EQ(doc.m_nMagnetType, 0);
       }},
      {"Open", ID_FILE_OPEN, [](CQuelix2EDoc&) { theApp.OpenDocumentFile(FilePath(kTypeTwoFile)); },
       opened},
      {"recent file", ID_FILE_MRU_FILE1, [](CQuelix2EDoc&) { theApp.OnOpenRecentFile(0); }, opened},
      {"Start Computation", ID_START_COMPUTATION,
       [](CQuelix2EDoc& doc) { doc.OnStartComputation(); },
       [](CQuelix2EDoc&, const ComputingTestMagnet* pBefore) {
         EXPECT_EQ(pBefore->m_nComputeCalls, 2);
         EXPECT_EQ(pBefore->m_nPointsComputed, 161);
       }},
      {"magnet input", InputCommandOfType(2), [](CQuelix2EDoc& doc) { doc.OnMagnetInput(2); }, {}},
      {"Path type", ID_PATH_TYPE, [](CQuelix2EDoc& doc) { doc.OnPathType(); }, {}},
      {"Result coordinate system",
       ID_RESULT_CSYS,
       [](CQuelix2EDoc& doc) { doc.OnResultCoordinateSystem(); },
       {}},
      {"No. of Path Points",
       ID_PATH_POINTS,
       [](CQuelix2EDoc& doc) { doc.OnNumberOfPathPoints(); },
       {}},
      {"Accuracy", ID_ACCURACY, [](CQuelix2EDoc& doc) { doc.OnAccuracy(); }, {}},
      {"Force discretization",
       ID_FORCE_DISCRETIZATION,
       [](CQuelix2EDoc& doc) { doc.OnForceDiscretization(); },
       {}},
  };
}

}  // namespace

TEST_F(CommandsDuringComputation, ACommandRightAfterCancelIsRefusedUntilTheRunHasReturned) {
  theApp.RecentFiles().Add(FilePath(kTypeTwoFile));
  for (const ForbiddenCommand& command : ForbiddenCommands()) {
    SCOPED_TRACE(command.name);
    ASSERT_NE(command.nID, 0u);
    ComputingTestMagnet* pMagnet = DefineMagnet();
    ScriptedUi ui;  // a dialog or file dialog shown without a script fails the test
    long nAtCancel = -1, nAtCommand = -1;
    int nIdleAtCommand = -1;
    bool bRunning = false;
    pMagnet->m_fnAtPoint = [&](long i) {
      if (i != 3) return;
      // The user picks Cancel Computation and then the command, both before the pump runs:
      // the pump dispatches them one after the other.
      Post([&] {
        nAtCancel = pMagnet->m_nPointsComputed;
        theApp.Commands().ActionOf(ID_CANCEL_COMPUTATION)->trigger();
      });
      Post([&] {
        nAtCommand = pMagnet->m_nPointsComputed;
        nIdleAtCommand = m_pDoc->m_bIdle;
        theApp.Commands().Execute(command.nID);
        command.handler(*m_pDoc);
        bRunning = m_pDoc->ComputationRunning();
      });
    };
    theApp.Commands().Execute(ID_START_COMPUTATION);

    // Both arrived in the same run of the pump, the command after the Cancel had set m_bIdle.
    EXPECT_EQ(nAtCancel, 3);
    EXPECT_EQ(nAtCommand, 3);
    EXPECT_EQ(nIdleAtCommand, 1);
    EXPECT_TRUE(bRunning);
    // The run ended as cancelled, on its own magnet, which nothing replaced or resized.
    EXPECT_EQ(ui.MessageTexts(), std::vector<CString>{"Attention, computation being canceld !"});
    EXPECT_TRUE(ui.DialogsShown().empty());
    EXPECT_TRUE(ui.FileDialogs().empty());
    ASSERT_EQ(m_pDoc->m_pMagnet, pMagnet);
    EXPECT_EQ(m_pDoc->m_nMagnetType, 2);
    EXPECT_EQ(pMagnet->m_nComputeCalls, 1);
    EXPECT_EQ(pMagnet->m_nPointsComputed, 4);
    EXPECT_EQ(pMagnet->m_aResults[CMagnet::kAbscissa].GetSize(), 161);
    EXPECT_FALSE(m_pDoc->ComputationRunning());

    // Once the run has returned, the command works again.
    pMagnet->m_fnAtPoint = {};
    m_pDoc->SetModifiedFlag(FALSE);  // no save prompt before New and Open
    if (command.nID == ID_FILE_OPEN) ui.QueueFile(kTypeTwoFile);
    if (!command.worksAgain) ui.QueueDialog(ScriptedUi::Cancel());
    EXPECT_TRUE(theApp.Commands().Execute(command.nID));
    if (command.worksAgain)
      command.worksAgain(*m_pDoc, pMagnet);
    else
      EXPECT_EQ(ui.DialogsShown().size(), 1u);
    m_pDoc->SetModifiedFlag(FALSE);
  }
}
