// The application fixture of the GUI tests: the application started on the test display with
// a fresh profile and a scripted user, a computing test magnet put into its document, and the
// command rules read from the frame. Shared by the frame, menu and file tests.
#pragma once

#include <gtest/gtest.h>
#include <QAction>
#include <QDir>
#include <QFile>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include "app/AppCommands.h"
#include "app/CMainFrame.h"
#include "app/CQuelix2EApp.h"
#include "app/CSplashWnd.h"
#include "app/CommandIds.h"
#include "app/PageViewWidget.h"
#include "app/View3D.h"
#include "document/CQuelix2EDoc.h"
#include "magnet/MagnetTypes.h"
#include "platform/Profile.h"
#include "support/ComputingTestMagnet.h"
#include "support/DocumentTestSupport.h"
#include "support/ScriptedUi.h"
#include "support/WaitForEvents.h"

// The field values a run left in the magnet (0 when nothing was kept).
inline double SumOfResults(const CMagnet& magnet) {
  double dSum = 0;
  for (int k : {CMagnet::kB1, CMagnet::kBSum})
    for (long i = 0; i < magnet.m_aResults[k].GetSize(); ++i)
      dSum += std::abs(magnet.m_aResults[k][i]);
  return dSum;
}

class AppGuiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Whatever asks the user without a script in a test answers at once instead of waiting.
    m_pOuterUi = std::make_unique<ScriptedUi>();
    CDirXView::SetEffectFolder(QUELIX_SOURCE_DIR "/src/view3d");
    CQuelix2EApp::s_nStartupPauseMs = 0;
    CSplashWnd::s_nTimerMs = 1000;
    // Every test starts from a fresh profile: no placement, no recent files.
    QFile::remove(QString::fromStdString(GetProfileFilePath()));
  }
  void TearDown() override {
    Stop();
    EXPECT_TRUE(m_pOuterUi->MessageTexts().empty()) << m_pOuterUi->MessageTexts().front();
    m_pOuterUi.reset();
  }

  void Start(std::vector<std::string> args = {"Quelix2E", "-Embedding"}) {
    ASSERT_TRUE(theApp.InitInstance(args));
    m_pFrame = theApp.GetMainFrame();
    m_pDoc = theApp.GetDocument();
    ASSERT_TRUE(WaitFor([this] { return Exposed(m_pFrame); }));
  }
  void Stop() {
    if (theApp.GetMainFrame() == nullptr) return;
    theApp.GetDocument()->SetModifiedFlag(FALSE);
    theApp.ExitInstance();
    m_pFrame = nullptr;
    m_pDoc = nullptr;
  }

  // A computing test magnet of the type code in the document, its results sized.
  ComputingTestMagnet* Define(int nType, int nPoles = 4, unsigned nPoints = 10) {
    auto* pMagnet = new ComputingTestMagnet(nType, nPoles, nPoints);
    CQuelix2EDoc* pDoc = m_pDoc;
    pMagnet->m_fnTakePathSettings = [pDoc](CMagnet& m) {
      m.m_nPathType = pDoc->m_nPathType;
      m.m_nResultCsys = pDoc->m_nResultCsys;
    };
    delete m_pDoc->m_pMagnet;
    m_pDoc->m_pMagnet = pMagnet;
    m_pDoc->m_nMagnetType = nType;
    pMagnet->ResetResults();
    m_pDoc->m_nPathPoints = m_pDoc->LayoutPathPoints();
    m_pDoc->UpdateAllViews(nullptr);
    return pMagnet;
  }

  bool Enabled(unsigned nID) {
    theApp.UpdateCommandUI();
    const bool bRule = theApp.Commands().IsEnabled(nID);
    for (QAction* a : theApp.Commands().ActionsOf(nID)) EXPECT_EQ(a->isEnabled(), bRule) << nID;
    return bRule;
  }

  QWidget* PageWidget() const { return m_pFrame->WidgetOf(theApp.m_pViewStd); }

  std::unique_ptr<ScriptedUi> m_pOuterUi;
  CMainFrame* m_pFrame = nullptr;
  CQuelix2EDoc* m_pDoc = nullptr;
};

// ---- start-up ------------------------------------------------------------------------------

class AppFileTest : public AppGuiTest {
 protected:
  void SetUp() override {
    AppGuiTest::SetUp();
    m_previous = CQuelix2EDoc::SetMagnetFactory([](int nType) -> CMagnet* {
      auto* pMagnet = new ComputingTestMagnet(nType);
      return pMagnet;
    });
  }
  void TearDown() override {
    AppGuiTest::TearDown();
    CQuelix2EDoc::SetMagnetFactory(m_previous);
  }
  // A file name in this test's own folder, so that test programs running side by side never
  // write the same file.
  std::string TempPath(const char* name) const { return m_dir.File(name); }
  // Saves a document with a test magnet of type 2 in this test's folder and returns its path.
  std::string SaveSample(const char* name) {
    const std::string path = TempPath(name);
    CQuelix2EDoc doc(CQuelix2EDoc::NoPersonalData{});
    auto* pMagnet = new ComputingTestMagnet(2);
    pMagnet->m_nPathType = 1;
    pMagnet->ResetResults();
    doc.m_pMagnet = pMagnet;
    doc.m_nMagnetType = 2;
    EXPECT_TRUE(doc.OnSaveDocument(FilePath(path)));
    return path;
  }
  std::function<CMagnet*(int)> m_previous;
  TempFolder m_dir;  // removed by its names' bytes (a name that is no UTF-8 too)
};
