#include "app/CQuelix2EApp.h"

#include <QApplication>
#include <QDateTime>
#include <QEvent>
#include <QTimer>

#include <sys/stat.h>

#include <cerrno>
#include <csignal>
#include <optional>

#include "app/CAboutDlg.h"
#include "app/CMainFrame.h"
#include "app/CSplashWnd.h"
#include "app/CommandLine.h"
#include "app/FileTypeRegistration.h"
#include "app/PageViewWidget.h"
#include "app/QtComputationUi.h"
#include "app/View3D.h"
#include "document/ActiveDocument.h"
#include "document/CQuelix2EDoc.h"
#include "document/DocumentEnvironment.h"
#include "magnets/Registry.h"
#include "platform/Exceptions.h"
#include "platform/FileDialog.h"
#include "platform/FileRead.h"
#include "platform/MessageBox.h"
#include "view2d/CQuelix2EView.h"

CQuelix2EApp theApp;

int CQuelix2EApp::s_nStartupPauseMs = 2000;

namespace {

constexpr const char* kDocumentFilter = "Quelix Files (*.qlx)|*.qlx||";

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
  // 1. The command line; the splash window unless started embedded, automated, or for a
  // command that runs without a window.
  const CCommandLineInfo cmdInfo = ParseCommandLine(args);
  CSplashWnd::EnableSplashScreen(cmdInfo.m_bShowSplash ? TRUE : FALSE);
  m_nExitCode = 0;
  const bool bNoWindow = cmdInfo.RunsWithoutAWindow();
  const bool bPrint = cmdInfo.m_nShellCommand == CCommandLineInfo::FilePrint ||
                      cmdInfo.m_nShellCommand == CCommandLineInfo::FilePrintTo;
  // Such a command runs with nobody at the screen (from a script): a message box would wait
  // for ever. What it would say goes to standard error, and the run goes on, or ends with its
  // status, without a window.
  std::optional<ScopedMessageBoxHandler> unattended;
  if (bNoWindow) unattended.emplace(AnswerOnStandardError);
  const std::string dataFolder = DesktopDataFolder();
  if (cmdInfo.m_nShellCommand == CCommandLineInfo::AppRegister ||
      cmdInfo.m_nShellCommand == CCommandLineInfo::AppUnregister) {
    // Register or unregister the file type and end, saying why where it could not be done.
    const bool bRegister = cmdInfo.m_nShellCommand == CCommandLineInfo::AppRegister;
    CMessageText why;
    const bool bDone =
        bRegister ? RegisterFileType(dataFolder,
                                     QCoreApplication::applicationFilePath().toStdString(), &why)
                  : UnregisterFileType(dataFolder, &why);
    if (!bDone)
      AfxMessageBox(FailureText(bRegister ? kFileTypeNotRegistered : kFileTypeNotUnregistered, why),
                    MB_OK | MB_ICONEXCLAMATION);
    m_nExitCode = bDone ? 0 : 1;
    return FALSE;
  }

  // 3.-4. Profile and the recent-file list of four entries. A profile that cannot be read is
  // said and kept (the list is empty until it can be read). A command without a window has no
  // list to show and leaves the profile alone: the document it prints is not listed.
  m_recentFiles = CRecentFileList(4);
  if (!bNoWindow) m_recentFiles.ReadList();

  // 6. The document file type with the desktop.
  RegisterFileType(dataFolder, QCoreApplication::applicationFilePath().toStdString());

  // The routing of the commands, what the document needs of the application, the nested
  // pump and the progress window, and the access rules.
  RegisterCommands();
  InstallEnvironment(!bNoWindow);
  InstallQtComputationUi([this](long n) { return OnIdle(n) != FALSE; });
  SetActiveDocumentResolver([this] { return ShownDocument(); });
  SetActiveOutputViewResolver([this] { return GetActiveView(); });
  qApp->installEventFilter(this);

  // 7. Main frame, document and 3D view; the named file or a new document.
  m_pMainFrame = new CMainFrame(m_commands, m_commandRows, m_recentFiles, s_nStartupPauseMs);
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
  const BOOL bOpened = cmdInfo.m_strFileName.Empty()
                           ? m_pDocument->NewDocumentFile()
                           : m_pDocument->OpenDocumentFile(cmdInfo.m_strFileName);
  if (!bOpened) {
    ExitInstance();
    m_nExitCode = 1;
    return FALSE;
  }
  m_pMainFrame->UpdateTitle();
  if (!bNoWindow) m_pMainFrame->show();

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
  if (!bNoWindow) m_pMainFrame->InitialShowWindow(-1);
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
    using Job = PagePrinting::Job;
    const Job job = pWidget != nullptr ? pWidget->Printing().PrintDirect(cmdInfo.m_strPrinterName)
                                       : Job::Failed;
    ExitInstance();
    m_nExitCode = job == Job::Printed ? 0 : job == Job::Unconfirmed ? kJobUnconfirmedStatus : 1;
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
  if (m_pMainFrame != nullptr)
    m_pMainFrame->UpdateCommandUI();
  else
    m_commands.UpdateAll();
}

// ---- commands -----------------------------------------------------------------------------

void CQuelix2EApp::OnAbout() {
  CAboutDlg dlg;
  dlg.DoModal();
}

void CQuelix2EApp::OnFileNew() {
  if (m_pDocument == nullptr || m_pDocument->ComputationRunning()) return;
  m_pDocument->NewDocumentFile();
  if (m_pMainFrame != nullptr) m_pMainFrame->UpdateTitle();
}

void CQuelix2EApp::OnFileOpen() {
  if (m_pDocument == nullptr || m_pDocument->ComputationRunning()) return;
  FilePath path;
  WithMouseReleased([&] {
    CFileDialog dlg(TRUE, "qlx", FilePath(), OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, kDocumentFilter);
    dlg.StartInFolderOf(m_pDocument->GetPathName());
    if (dlg.DoModal() == IDOK) path = dlg.GetPathName();
  });
  if (!path.Empty()) OpenDocumentFile(path);
}

BOOL CQuelix2EApp::OpenDocumentFile(const FilePath& path) {
  if (m_pDocument == nullptr || m_pDocument->ComputationRunning()) return FALSE;
  const BOOL bOpened = m_pDocument->OpenDocumentFile(path);
  if (m_pMainFrame != nullptr) m_pMainFrame->UpdateTitle();
  return bOpened;
}

void CQuelix2EApp::OnOpenRecentFile(int nIndex) {
  if (m_pDocument == nullptr || m_pDocument->ComputationRunning()) return;
  if (nIndex < 0 || nIndex >= m_recentFiles.GetCount()) return;
  const FilePath path = m_recentFiles[nIndex];
  struct stat st {};
  const int error = ::stat(path.CStr(), &st) == 0 ? 0 : errno;
  if (error != ENOENT && error != ENOTDIR) {
    // There, or not to be reached now (a folder closed): opened, or the open says why.
    OpenDocumentFile(path);
    return;
  }
  // A file that is gone leaves the list; the message says which and why.
  const CMessageText reason = FileErrorText(path, error);
  m_recentFiles.RemoveAndWrite(nIndex);
  if (m_pMainFrame != nullptr) m_pMainFrame->UpdateRecentFileMenu();
  AfxMessageBox(FailureText(kFailedToOpenDocument, reason), MB_OK | MB_ICONEXCLAMATION);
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
  if (nKind < 0 || nKind >= CQuelix2EView::kPageKinds || m_pViewStd == nullptr) return;
  if (m_b3DShown == 1) {
    if (m_pDocument == nullptr || m_pDocument->m_bIdle == 0) return;  // ignored while computing
    SwitchView();
  }
  m_b3DShown = 0;
  m_pViewStd->SetPageKind(nKind);
}

void CQuelix2EApp::InstallEnvironment(bool bListsRecentFiles) {
  DocumentEnvironment& env = GetDocumentEnvironment();
  env.is3DShown = [this] { return m_b3DShown == 1; };
  env.unacquireMouse = [this] {
    if (m_pView3D != nullptr) m_pView3D->UnacquireMouse();
  };
  env.acquireMouse = [this] {
    if (m_pView3D != nullptr) m_pView3D->AcquireMouse();
  };
  env.addToRecentFileList = nullptr;
  if (bListsRecentFiles)
    env.addToRecentFileList = [this](const FilePath& path) {
      m_recentFiles.AddAndWrite(path);
      if (m_pMainFrame != nullptr) m_pMainFrame->UpdateRecentFileMenu();
    };
}

void CQuelix2EApp::RegisterCommands() {
  // The application's own commands, each by its row.
  for (const CommandRow& row : m_commandRows.commands) {
    CommandTable::UpdateRule rule;
    if (row.rule != nullptr) rule = [this, f = row.rule](CCmdUI& ui) { f(*this, ui); };
    // clang-format off
    m_commands.Add(row.nID, [this, f = row.handler] { f(*this); }, std::move(rule));
    // clang-format on
  }
  // One input command per magnet type of the type table.
  for (const MagnetTypeRow& row : MagnetTypeRows()) {
    const int nType = row.nCode;
    // clang-format off
    m_commands.Add(row.nCommandId,
                   [this, nType] {
                     if (m_pDocument != nullptr && !m_pDocument->ComputationRunning())
                       m_pDocument->OnMagnetInput(nType);
                   },
                   [this, nType](CCmdUI& ui) {
                     if (m_pDocument != nullptr) m_pDocument->OnUpdateMagnetInput(&ui, nType);
                   });
    // clang-format on
  }
}
