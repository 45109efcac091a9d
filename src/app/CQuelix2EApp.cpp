#include "app/CQuelix2EApp.h"

#include <QApplication>
#include <QDateTime>
#include <QEvent>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStatusBar>
#include <QToolBar>
#include <QTimer>

#include <algorithm>
#include <cctype>
#include <csignal>

#include "app/CAboutDlg.h"
#include "app/CMainFrame.h"
#include "app/CSplashWnd.h"
#include "app/CommandIds.h"
#include "app/CommandLine.h"
#include "app/FileTypeRegistration.h"
#include "app/PageViewWidget.h"
#include "app/QtComputationUi.h"
#include "app/View3D.h"
#include "document/ActiveDocument.h"
#include "document/CQuelix2EDoc.h"
#include "document/DocumentEnvironment.h"
#include "magnets/Registry.h"
#include "platform/Cp1252.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "view2d/CQuelix2EView.h"

CQuelix2EApp theApp;

int CQuelix2EApp::s_nStartupPauseMs = 2000;

namespace {

constexpr const char* kDocumentFilter = "Quelix Files (*.qlx)|*.qlx||";

// The page view's setter of each page kind.
constexpr void (CQuelix2EView::*kPageSetters[34])() = {
    &CQuelix2EView::OnParameters,
    &CQuelix2EView::OnBrBx,
    &CQuelix2EView::OnBphiBy,
    &CQuelix2EView::OnBz,
    &CQuelix2EView::OnGraphBrBx,
    &CQuelix2EView::OnGraphBphiBy,
    &CQuelix2EView::OnGraphBz,
    &CQuelix2EView::OnBsum,
    &CQuelix2EView::OnGraphBsum,
    &CQuelix2EView::OnAlpha,
    &CQuelix2EView::OnGraphAlpha,
    &CQuelix2EView::OnBeta,
    &CQuelix2EView::OnGraphBeta,
    &CQuelix2EView::OnGamma,
    &CQuelix2EView::OnGraphGamma,
    &CQuelix2EView::OnGraphHarmonicApproxBrBx,
    &CQuelix2EView::OnGraphHarmonicApproxBphiBy,
    &CQuelix2EView::OnGraphHarmonicApproxBz,
    &CQuelix2EView::OnGraphHarmonicApproxBsum,
    &CQuelix2EView::OnListFourierCoefficientsBrBx,
    &CQuelix2EView::OnListFourierCoefficientsBphiBy,
    &CQuelix2EView::OnListFourierCoefficientsBz,
    &CQuelix2EView::OnListFourierCoefficientsBsum,
    &CQuelix2EView::OnGraphFourierCoefficientsBrBx,
    &CQuelix2EView::OnGraphFourierCoefficientsBphiBy,
    &CQuelix2EView::OnGraphFourierCoefficientsBz,
    &CQuelix2EView::OnGraphFourierCoefficientsBsum,
    &CQuelix2EView::OnMotorCharacteristics,
    &CQuelix2EView::OnListBxy,
    &CQuelix2EView::OnListBxz,
    &CQuelix2EView::OnListByz,
    &CQuelix2EView::OnGraphBxy,
    &CQuelix2EView::OnGraphBxz,
    &CQuelix2EView::OnGraphByz,
};

// Page kinds that show the third field component (or the planes that contain it): the two
// two-dimensional machines have none.
bool NeedsThirdComponent(int nKind) {
  switch (nKind) {
    case 3: case 6: case 11: case 12: case 13: case 14: case 17: case 21: case 25: case 29:
    case 30: case 32: case 33:
      return true;
    default:
      return false;
  }
}

}  // namespace

CQuelix2EApp::CQuelix2EApp() = default;
CQuelix2EApp::~CQuelix2EApp() = default;

CQuelix2EDoc* CQuelix2EApp::ShownDocument() const {
  if (m_b3DShown == 1) return m_pView3D != nullptr ? m_pView3D->GetDocument() : nullptr;
  return m_pViewStd != nullptr ? m_pViewStd->GetDocument() : nullptr;
}

CView* CQuelix2EApp::GetActiveView() const {
  return m_pMainFrame != nullptr ? m_pMainFrame->GetActiveView() : nullptr;
}

BOOL CQuelix2EApp::InitInstance(const std::vector<std::string>& args) {
  // A write beyond the process's file-size limit (ulimit -f) would end the program by SIGXFSZ
  // and take the unsaved analysis with it; ignored, the write fails with "File too large",
  // which Save reports as it reports a full disk, leaving the old file.
  std::signal(SIGXFSZ, SIG_IGN);
  // 1. The command line; the splash window unless started embedded, automated, to print or
  // to (un)register.
  const CCommandLineInfo cmdInfo = ParseCommandLine(args);
  CSplashWnd::EnableSplashScreen(cmdInfo.m_bShowSplash ? TRUE : FALSE);
  m_nExitCode = 0;
  const std::string dataFolder =
      QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).toStdString();
  if (cmdInfo.m_nShellCommand == CCommandLineInfo::AppRegister ||
      cmdInfo.m_nShellCommand == CCommandLineInfo::AppUnregister) {
    // Register or unregister the file type and end.
    const bool bDone = cmdInfo.m_nShellCommand == CCommandLineInfo::AppRegister
                           ? RegisterFileType(dataFolder, QCoreApplication::applicationFilePath().toStdString())
                           : UnregisterFileType(dataFolder);
    m_nExitCode = bDone ? 0 : 1;
    return FALSE;
  }
  const bool bPrint = cmdInfo.m_nShellCommand == CCommandLineInfo::FilePrint ||
                      cmdInfo.m_nShellCommand == CCommandLineInfo::FilePrintTo;

  // 3.-4. Profile and the recent-file list of four entries.
  m_recentFiles = CRecentFileList(4);
  m_recentFiles.ReadList();

  // 6. The document file type with the desktop.
  RegisterFileType(dataFolder, QCoreApplication::applicationFilePath().toStdString());

  // The routing of the commands, what the document needs of the application, the nested
  // pump and the progress window, and the access rules.
  RegisterCommands();
  InstallEnvironment();
  InstallQtComputationUi([this](long n) { return OnIdle(n) != FALSE; });
  SetActiveDocumentResolver([this] { return ShownDocument(); });
  SetActiveOutputViewResolver([this] { return GetActiveView(); });
  qApp->installEventFilter(this);

  // 7. Main frame, document and 3D view; the named file or a new document.
  m_pMainFrame = new CMainFrame(m_commands);
  m_pMainFrame->PreCreateWindow();
  if (m_pMainFrame->OnCreate() == -1) {
    ExitInstance();
    return FALSE;
  }
  m_pDocument = std::make_unique<CQuelix2EDoc>();
  auto* p3D = new CDirXView;
  p3D->setObjectName(QStringLiteral("View3D"));
  m_pMainFrame->AddView(p3D, p3D, CMainFrame::AFX_IDW_PANE_FIRST, true);
  m_pDocument->AddView(p3D);
  m_pView3D = p3D;
  const BOOL bOpened = cmdInfo.m_strFileName.empty()
                           ? m_pDocument->NewDocumentFile()
                           : m_pDocument->OpenDocumentFile(cmdInfo.m_strFileName);
  if (!bOpened) {
    ExitInstance();
    m_nExitCode = 1;
    return FALSE;
  }
  m_pMainFrame->UpdateTitle();
  // Printing from the command line shows no window.
  if (!bPrint) m_pMainFrame->show();

  // 8. The 3D view is the frame's active view.
  m_pView3D = dynamic_cast<CDirXView*>(m_pMainFrame->GetActiveView());

  // 9. The page view: a hidden second child with the next pane id.
  m_pPageView = std::make_unique<CQuelix2EView>();
  m_pViewStd = m_pPageView.get();
  auto* pPageWidget = new PageViewWidget(m_pViewStd);
  m_pMainFrame->AddView(m_pViewStd, pPageWidget, CMainFrame::AFX_IDW_PANE_FIRST + 1, false);
  m_pDocument->AddView(m_pViewStd);
  m_pViewStd->OnInitialUpdate();

  // 10.-11. Stored placement, dropped files.
  if (!bPrint) m_pMainFrame->InitialShowWindow(-1);
  m_pMainFrame->update();
  m_pMainFrame->setAcceptDrops(true);

  // 12. The page view once: it reads the options file and copies its settings into the document.
  SwitchView();
  m_b3DShown = 0;
  m_pViewStd->OnInitialUpdate();
  m_pViewStd->StoreSettingsInDoc();

  // 13. The 3D view is shown first.
  SwitchView();
  m_b3DShown = 1;

  if (bPrint) {
    // The page of the opened document, straight to the printer without a dialog; then end.
    auto* pWidget = dynamic_cast<PageViewWidget*>(m_pMainFrame->WidgetOf(m_pViewStd));
    const bool bPrinted = pWidget != nullptr && pWidget->PrintDirect(cmdInfo.m_strPrinterName);
    ExitInstance();
    m_nExitCode = bPrinted ? 0 : 1;
    return FALSE;
  }

  m_pIdleTimer = new QTimer(this);
  m_pIdleTimer->setInterval(50);
  connect(m_pIdleTimer, &QTimer::timeout, this, [this] { OnIdleTimer(); });
  m_pIdleTimer->start();
  UpdateCommandUI();
  return TRUE;
}

int CQuelix2EApp::ExitInstance() {
  if (m_pIdleTimer != nullptr) {
    m_pIdleTimer->stop();
    delete m_pIdleTimer;
    m_pIdleTimer = nullptr;
  }
  qApp->removeEventFilter(this);
  if (CSplashWnd* pSplash = CSplashWnd::Current()) pSplash->HideSplashScreen();
  delete m_pMainFrame;  // the views' windows go with it
  m_pMainFrame = nullptr;
  m_pView3D = nullptr;
  m_pViewStd = nullptr;
  m_pPageView.reset();
  m_pDocument.reset();
  m_b3DShown = 1;
  SetActiveDocumentResolver({});
  SetActiveOutputViewResolver({});
  RemoveQtComputationUi();
  GetDocumentEnvironment() = DocumentEnvironment();
  m_commands = CommandTable();
  return 0;
}

CView* CQuelix2EApp::SwitchView() {
  CView* pActive = m_pMainFrame->GetActiveView();
  CView* pOther = pActive == static_cast<CView*>(m_pView3D) ? static_cast<CView*>(m_pViewStd)
                                                            : static_cast<CView*>(m_pView3D);
  // The shown view always carries the first pane id.
  const int nActiveId = m_pMainFrame->ViewId(pActive);
  m_pMainFrame->SetViewId(pActive, m_pMainFrame->ViewId(pOther));
  m_pMainFrame->SetViewId(pOther, nActiveId);
  if (QWidget* w = m_pMainFrame->WidgetOf(pActive)) w->hide();
  QWidget* pOtherWidget = m_pMainFrame->WidgetOf(pOther);
  if (pOtherWidget != nullptr) pOtherWidget->show();
  m_pMainFrame->SetActiveView(pOther);
  m_pMainFrame->RecalcLayout();
  if (pOtherWidget != nullptr) pOtherWidget->update();
  return pActive;
}

BOOL CQuelix2EApp::OnIdle(long /*lCount*/) {
  // The 3D view draws a frame when something changed, not at every idle pass; a frame held
  // back by a computation follows once it is over.
  const bool bComputing = m_pDocument != nullptr && m_pDocument->m_bIdle == 0;
  if (m_b3DShown == 1 && m_pView3D != nullptr && !bComputing) m_pView3D->OnIdleAfterComputation();
  // Menu entries, buttons and panes follow the state a few times a second.
  const qint64 now = QDateTime::currentMSecsSinceEpoch();
  if (now - m_lastUiUpdate >= 100) UpdateCommandUI();
  return FALSE;
}

void CQuelix2EApp::OnIdleTimer() {
  // The menus, buttons and panes follow the state a few times a second.
  OnIdle(0);
}

BOOL CQuelix2EApp::PreTranslateMessage(QEvent* pEvent) {
  return CSplashWnd::PreTranslateAppMessage(pEvent);
}

bool CQuelix2EApp::eventFilter(QObject* pWatched, QEvent* pEvent) {
  if (pEvent->type() == QEvent::Quit && pWatched == qApp) NoteQuitRequested();
  if (PreTranslateMessage(pEvent)) return true;
  return QObject::eventFilter(pWatched, pEvent);
}

void CQuelix2EApp::UpdateCommandUI() {
  m_lastUiUpdate = QDateTime::currentMSecsSinceEpoch();
  m_commands.UpdateAll();
  if (m_pMainFrame != nullptr) {
    m_pMainFrame->UpdatePanes();
    m_pMainFrame->UpdateTitle();
  }
}

// ---- commands -----------------------------------------------------------------------------

void CQuelix2EApp::OnAbout() {
  CAboutDlg dlg;
  dlg.DoModal();
}

void CQuelix2EApp::OnFileNew() {
  if (m_pDocument == nullptr || m_pDocument->m_bIdle == 0) return;
  m_pDocument->NewDocumentFile();
  if (m_pMainFrame != nullptr) m_pMainFrame->UpdateTitle();
}

void CQuelix2EApp::OnFileOpen() {
  if (m_pDocument == nullptr || m_pDocument->m_bIdle == 0) return;
  std::string path;
  WithMouseReleased([&] {
    CFileDialog dlg(TRUE, "qlx", nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, kDocumentFilter);
    if (dlg.DoModal() == IDOK) path = dlg.GetPathName();
  });
  if (!path.empty()) OpenDocumentFile(path);
}

BOOL CQuelix2EApp::OpenDocumentFile(const std::string& path) {
  if (m_pDocument == nullptr || m_pDocument->m_bIdle == 0) return FALSE;
  const BOOL bOpened = m_pDocument->OpenDocumentFile(path);
  if (m_pMainFrame != nullptr) m_pMainFrame->UpdateTitle();
  return bOpened;
}

void CQuelix2EApp::OnOpenRecentFile(int nIndex) {
  if (nIndex < 0 || nIndex >= m_recentFiles.GetCount()) return;
  const std::string path = m_recentFiles[nIndex];
  if (!OpenDocumentFile(path) && !QFileInfo::exists(QString::fromStdString(path))) {
    // A file that is gone leaves the list.
    m_recentFiles.Remove(nIndex);
    m_recentFiles.WriteList();
    if (m_pMainFrame != nullptr) m_pMainFrame->UpdateRecentFileMenu();
  }
}

void CQuelix2EApp::OnView3D() {
  const CQuelix2EDoc* pDoc = m_pDocument.get();
  if (m_b3DShown == 0 && pDoc != nullptr && pDoc->m_bIdle == 1) {
    SwitchView();
    m_b3DShown = 1;
  }
}

void CQuelix2EApp::OnViewStandard() {
  const CQuelix2EDoc* pDoc = m_pDocument.get();
  if (m_b3DShown == 1 && pDoc != nullptr && pDoc->m_bIdle == 1) {
    SwitchView();
    m_b3DShown = 0;
  }
}

void CQuelix2EApp::OnViewSwitch() {
  const CQuelix2EDoc* pDoc = m_pDocument.get();
  if (pDoc != nullptr && pDoc->m_bIdle == 1) {
    SwitchView();
    m_b3DShown = m_b3DShown != 1 ? 1 : 0;
  }
}

void CQuelix2EApp::OnPageCommand(int nKind) {
  if (nKind < 0 || nKind >= 34 || m_pViewStd == nullptr) return;
  if (m_b3DShown == 1) {
    if (m_pDocument == nullptr || m_pDocument->m_bIdle == 0) return;  // ignored while computing
    SwitchView();
  }
  m_b3DShown = 0;
  (m_pViewStd->*kPageSetters[nKind])();
}

void CQuelix2EApp::InstallEnvironment() {
  DocumentEnvironment& env = GetDocumentEnvironment();
  env.get3DZoom = [this]() -> std::optional<float> {
    if (m_pView3D == nullptr) return std::nullopt;
    return m_pView3D->m_fZoom;
  };
  env.is3DShown = [this] { return m_b3DShown == 1; };
  env.unacquireMouse = [this] {
    if (m_pView3D != nullptr) m_pView3D->UnacquireMouse();
  };
  env.acquireMouse = [this] {
    if (m_pView3D != nullptr) m_pView3D->AcquireMouse();
  };
  env.addToRecentFileList = [this](const CString& path) {
    m_recentFiles.Add(path);
    m_recentFiles.WriteList();
    if (m_pMainFrame != nullptr) m_pMainFrame->UpdateRecentFileMenu();
  };
}

void CQuelix2EApp::RegisterCommands() {
  CommandTable& t = m_commands;
  // While a computation runs, the commands that would replace, resize or recompute the magnet
  // are disabled (and refused when they arrive anyway).
  auto idle = [this](CCmdUI& ui) { ui.Enable(m_pDocument != nullptr && m_pDocument->m_bIdle != 0); };
  auto doc = [this](void (CQuelix2EDoc::*f)()) {
    return [this, f] {
      if (m_pDocument != nullptr) (m_pDocument.get()->*f)();
    };
  };
  auto page = [this](void (CQuelix2EView::*f)()) {
    return [this, f] {
      if (m_pViewStd != nullptr) (m_pViewStd->*f)();
    };
  };
  auto pageShown = [this](CCmdUI& ui) { ui.Enable(m_b3DShown == 0); };
  auto view3dShown = [this](CCmdUI& ui) { ui.Enable(m_b3DShown == 1); };

  // File.
  t.Add(ID_FILE_NEW, [this] { OnFileNew(); }, idle);
  t.Add(ID_FILE_OPEN, [this] { OnFileOpen(); }, idle);
  for (unsigned i = 0; i < ID_FILE_MRU_COUNT; ++i)
    t.Add(ID_FILE_MRU_FILE1 + i, [this, i] { OnOpenRecentFile(static_cast<int>(i)); },
          [this, idle, i](CCmdUI& ui) {
            idle(ui);
            if (static_cast<int>(i) >= m_recentFiles.GetCount()) ui.Enable(FALSE);
          });
  // Saving or exporting while a computation runs would write half-filled arrays as if they
  // were complete results: these commands wait for the computation too.
  auto idleDoc = [this](void (CQuelix2EDoc::*f)()) {
    return [this, f] {
      if (m_pDocument != nullptr && m_pDocument->m_bIdle != 0) (m_pDocument.get()->*f)();
    };
  };
  t.Add(ID_FILE_SAVE, idleDoc(&CQuelix2EDoc::OnFileSave), idle);
  t.Add(ID_FILE_SAVE_AS, idleDoc(&CQuelix2EDoc::OnFileSaveAs), idle);
  t.Add(ID_EXPORT_FIELDS, idleDoc(&CQuelix2EDoc::OnExportFields), idle);
  t.Add(ID_EXPORT_ANGLES, idleDoc(&CQuelix2EDoc::OnExportAngles), idle);
  auto pageWidget = [this]() -> PageViewWidget* {
    return m_pMainFrame != nullptr ? dynamic_cast<PageViewWidget*>(m_pMainFrame->WidgetOf(m_pViewStd))
                                   : nullptr;
  };
  // Printing and the preview exist while the page view is shown.
  t.Add(ID_FILE_PRINT, [pageWidget] { if (auto* w = pageWidget()) w->OnFilePrint(); }, pageShown);
  t.Add(ID_FILE_PRINT_PREVIEW, [pageWidget] { if (auto* w = pageWidget()) w->OnFilePrintPreview(); },
        pageShown);
  t.Add(ID_FILE_PRINT_SETUP, [pageWidget] { if (auto* w = pageWidget()) w->OnFilePrintSetup(); });
  t.Add(ID_APP_EXIT, [this] { if (m_pMainFrame != nullptr) m_pMainFrame->close(); });

  // Magnets: one command per type of the type table.
  for (const MagnetTypeRow& row : MagnetTypeRows()) {
    const int nType = row.nCode;
    t.Add(row.nCommandId,
          [this, nType] {
            if (m_pDocument != nullptr && m_pDocument->m_bIdle != 0) m_pDocument->OnMagnetInput(nType);
          },
          [this, nType](CCmdUI& ui) {
            if (m_pDocument != nullptr) m_pDocument->OnUpdateMagnetInput(&ui, nType);
          });
  }
  t.Add(ID_DESCRIPTION, doc(&CQuelix2EDoc::OnDescriptionOfAnalysis));

  // View: bars and pages.
  auto barCheck = [this](QWidget* (*bar)(CMainFrame&)) {
    return [this, bar](CCmdUI& ui) {
      ui.SetCheck(m_pMainFrame != nullptr && bar(*m_pMainFrame)->isVisible() ? 1 : 0);
    };
  };
  t.Add(ID_VIEW_TOOLBAR, [this] { m_pMainFrame->OnViewToolBar(); },
        barCheck([](CMainFrame& f) -> QWidget* { return f.ToolBar(); }));
  t.Add(ID_VIEW_OPTIONS_BAR, [this] { m_pMainFrame->OnViewOptionsBar(); },
        barCheck([](CMainFrame& f) -> QWidget* { return f.OptionsBar(); }));
  t.Add(ID_VIEW_EVALUATIONS, [this] { m_pMainFrame->OnViewEvaluations(); },
        barCheck([](CMainFrame& f) -> QWidget* { return f.EvaluationsBar(); }));
  t.Add(ID_VIEW_STATUS_BAR, [this] { m_pMainFrame->OnViewStatusBar(); },
        barCheck([](CMainFrame& f) -> QWidget* { return f.statusBar(); }));
  for (int nKind = 0; nKind < 34; ++nKind) {
    CommandTable::UpdateRule rule;
    if (kPageCommandIds[nKind] == ID_MOTOR_CHARACTERISTICS) {
      rule = [this](CCmdUI& ui) {
        if (m_pDocument != nullptr) m_pDocument->OnUpdateMotorCharacteristics(&ui);
      };
    } else if (NeedsThirdComponent(nKind)) {
      rule = [this](CCmdUI& ui) {
        const int nType = m_pDocument != nullptr ? m_pDocument->m_nMagnetType : 0;
        ui.Enable(nType != 6 && nType != 7);
      };
    }
    t.Add(kPageCommandIds[nKind], [this, nKind] { OnPageCommand(nKind); }, rule);
  }

  // Graphics.
  t.Add(ID_GRAPHICS_STANDARD, [this] { OnViewStandard(); });
  t.Add(ID_GRAPHICS_3D, [this] { OnView3D(); });
  t.Add(ID_GRAPHICS_SWITCH, [this] { OnViewSwitch(); });

  // Zoom: the 3D view's while it is shown, else the page view's; 50 % sets both.
  struct Zoom {
    unsigned id;
    void (CDirXView::*view3d)();
    void (CQuelix2EView::*page)();
  };
  const Zoom zooms[] = {
      {ID_ZOOM_200, &CDirXView::OnZoom200, &CQuelix2EView::OnZoom200},
      {ID_ZOOM_150, &CDirXView::OnZoom150, &CQuelix2EView::OnZoom150},
      {ID_ZOOM_125, &CDirXView::OnZoom125, &CQuelix2EView::OnZoom125},
      {ID_ZOOM_100, &CDirXView::OnZoom100, &CQuelix2EView::OnZoom100},
      {ID_ZOOM_75, &CDirXView::OnZoom75, &CQuelix2EView::OnZoom75},
      {ID_ZOOM_50, &CDirXView::OnZoom50, &CQuelix2EView::OnZoom50},
      {ID_ZOOM_25, &CDirXView::OnZoom25, &CQuelix2EView::OnZoom25},
      {ID_ZOOM_FACTOR, &CDirXView::OnZoomFactor, &CQuelix2EView::OnZoomFactor},
      {ID_ZOOM_PLUS, &CDirXView::OnZoomPlus, &CQuelix2EView::OnZoomPlus},
      {ID_ZOOM_MINUS, &CDirXView::OnZoomMinus, &CQuelix2EView::OnZoomMinus},
  };
  for (const Zoom& z : zooms) {
    t.Add(z.id, [this, z] {
      if (m_b3DShown == 1 && m_pView3D != nullptr) {
        (m_pView3D->*z.view3d)();
        if (z.id != ID_ZOOM_50) return;
      }
      if (m_pViewStd != nullptr) (m_pViewStd->*z.page)();
    });
  }

  // Display options: always the page view's, whichever view is shown.
  t.Add(ID_FOURIER_CURVE_SELECTION, page(&CQuelix2EView::OnFourierCurveSelection));
  t.Add(ID_COLOUR_OF_GRAPHS, page(&CQuelix2EView::OnColourOfGraphs));
  t.Add(ID_ANGULAR_WIDTH, page(&CQuelix2EView::OnAngularWidth), [this](CCmdUI& ui) {
    ui.Enable(m_pDocument != nullptr && m_pDocument->m_nPathType != 0);
  });
  t.Add(ID_PATH_LENGTH, page(&CQuelix2EView::OnPathLength), [this](CCmdUI& ui) {
    ui.Enable(m_pDocument != nullptr && m_pDocument->m_nPathType == 0);
  });
  t.Add(ID_WAVE_LIMITS, page(&CQuelix2EView::OnWaveLimits));
  t.Add(ID_OUTPUT_OPTIONS, page(&CQuelix2EView::OnOutputOptions));
  t.Add(ID_SAVE_OPTIONS, page(&CQuelix2EView::OnSaveOptions));
  t.Add(ID_LOAD_OPTIONS, page(&CQuelix2EView::OnLoadOptions));
  t.Add(ID_DEFAULTS, page(&CQuelix2EView::OnDefaults));

  // Computational options and computation.
  t.Add(ID_PATH_TYPE, doc(&CQuelix2EDoc::OnPathType), idle);
  t.Add(ID_RESULT_CSYS, doc(&CQuelix2EDoc::OnResultCoordinateSystem), idle);
  t.Add(ID_PATH_POINTS, doc(&CQuelix2EDoc::OnNumberOfPathPoints), idle);
  t.Add(ID_ACCURACY, doc(&CQuelix2EDoc::OnAccuracy), idle);
  t.Add(ID_FORCE_DISCRETIZATION, doc(&CQuelix2EDoc::OnForceDiscretization), idle);
  t.Add(ID_START_COMPUTATION,
        [this] {
          if (m_pDocument == nullptr) return;
          ResetQuitRequested();
          struct OnStack {
            CMainFrame* pFrame;
            explicit OnStack(CMainFrame* p) : pFrame(p) {
              if (pFrame != nullptr) pFrame->SetComputationOnStack(true);
            }
            ~OnStack() {
              if (pFrame != nullptr) pFrame->SetComputationOnStack(false);
            }
          };
          {
            const OnStack onStack(m_pMainFrame);
            m_pDocument->OnStartComputation();
          }
          // A close request that arrived during the run is carried out now.
          if (m_pMainFrame != nullptr && m_pMainFrame->IsClosePending())
            QTimer::singleShot(0, m_pMainFrame, [this] {
              if (m_pMainFrame != nullptr) m_pMainFrame->CloseAfterComputation();
            });
        },
        idle);
  t.Add(ID_CANCEL_COMPUTATION, doc(&CQuelix2EDoc::OnCancelComputation));

  // 3D options: the 3D view answers them while it is shown.
  t.Add(ID_3D_COORDINATE_SYSTEM, [this] { if (m_b3DShown == 1) m_pView3D->OnCoordinateSystem(); },
        view3dShown);
  t.Add(ID_3D_TRANSPARENCY, [this] { if (m_b3DShown == 1) m_pView3D->OnTransparency(); },
        view3dShown);
  t.Add(ID_3D_ARROWS, [this] { if (m_b3DShown == 1) m_pView3D->OnArrows(); },
        [this](CCmdUI& ui) {
          ui.Enable(m_b3DShown == 1);
          if (m_b3DShown == 1 && m_pView3D != nullptr) m_pView3D->OnUpdateArrows(&ui);
        });
  t.Add(ID_3D_DEFAULT, [this] { if (m_b3DShown == 1) m_pView3D->OnDefault3D(); }, view3dShown);

  // Extras and help.
  t.Add(ID_PERSONAL_DATA, doc(&CQuelix2EDoc::OnPersonalData));
  t.Add(ID_APP_ABOUT, [this] { OnAbout(); });
  auto help = [] {
    const QFileInfo exe(QCoreApplication::applicationFilePath());
    const QString chm = exe.absolutePath() + QStringLiteral("/") + exe.completeBaseName() +
                        QStringLiteral(".CHM");
    AfxMessageBox("Unable to open the help file " + QStringToCp1252(chm) + ".", MB_ICONEXCLAMATION);
  };
  t.Add(ID_HELP_FINDER, help);
  t.Add(ID_HELP, help);
  t.Add(ID_CONTEXT_HELP, help);
  t.Add(ID_DEFAULT_HELP, help);
}
