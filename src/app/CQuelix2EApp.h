// CQuelix2EApp: the application object, one global instance theApp.
//
// Starts the program in a fixed order (InitInstance), owns the knowledge of which of the two
// views of the one document is shown (m_b3DShown), exchanges them (SwitchView), keeps the 3D
// view repainting at idle time, lets the splash window see input first, and handles About,
// Open, "3D-View", "Standard" and "Switch". It also owns the command table that routes every
// menu and toolbar command, by the rows of the program's table of commands (app/AppCommands.h,
// installed before the start) and of its table of magnet types.
//
// The rule by which magnets, diagrams and status panes reach the document, "the shown view's
// document", is ShownDocument(); it is installed as the active-document resolver. Tests point
// the resolver at a document built without windows instead.
#pragma once

#include <QObject>

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "app/CommandRow.h"
#include "app/CommandTable.h"
#include "platform/Profile.h"
#include "platform/Types.h"

// The exit status of a print from the command line ("-p", "-pt") whose job went whole to the
// print server, which did not confirm it: neither printed (0) nor failed (1).
inline constexpr int kJobUnconfirmedStatus = 2;

class CDirXView;
class CMainFrame;
class CQuelix2EDoc;
class CQuelix2EView;
class CView;
class QTimer;

class CQuelix2EApp : public QObject {
 public:
  CQuelix2EApp();
  ~CQuelix2EApp() override;

  // Start-up with the program's arguments (argv[0] is the program). FALSE: the program ends,
  // with ExitCode(): 0 after a print or (un)registration asked for on the command line, 1 where
  // it failed, kJobUnconfirmedStatus where a print's job went whole to the print server, which
  // did not confirm it (it may print it when it goes on).
  // Also sets up the process: a write beyond the file-size limit fails instead of ending it.
  BOOL InitInstance(const std::vector<std::string>& args);
  // The table of the application's commands that InitInstance routes and lays out in the
  // frame (the program's is AppCommandRows()); the rows must outlive the application.
  void SetCommandRows(const CommandRows& rows) { m_commandRows = rows; }
  int ExitCode() const { return m_nExitCode; }
  // Shutdown: deletes the frame, the views and the document (after the frame has closed).
  int ExitInstance();

  // Exchanges the shown view; returns the view that was active. The caller sets m_b3DShown.
  CView* SwitchView();
  // Idle processing: the command states, and a 3D frame a computation held back; always FALSE.
  BOOL OnIdle(long lCount);
  // The splash window sees every input first; TRUE when it consumed the event.
  BOOL PreTranslateMessage(QEvent* pEvent);

  // Commands.
  void OnAbout();
  void OnFileOpen();
  void OnFileNew();
  void OnView3D();
  void OnViewStandard();
  void OnViewSwitch();
  // A page command of the document (page kind 0..33): while the 3D view is shown it switches
  // to the page view first, or does nothing during a computation.
  void OnPageCommand(int nKind);
  // Opens a recent file (index 0 = newest).
  void OnOpenRecentFile(int nIndex);
  // Opens `path` as File Open does after its dialog (save prompt included); TRUE on success.
  BOOL OpenDocumentFile(const FilePath& path);

  // The document of the shown view (the access rule); NULL before start-up.
  CQuelix2EDoc* ShownDocument() const;
  // The main frame's active view (the shown one); NULL before start-up.
  CView* GetActiveView() const;
  CMainFrame* GetMainFrame() const { return m_pMainFrame; }
  CQuelix2EDoc* GetDocument() const { return m_pDocument.get(); }
  CommandTable& Commands() { return m_commands; }
  CRecentFileList& RecentFiles() { return m_recentFiles; }

  // Runs every command-update rule now (menus, toolbars, status panes).
  void UpdateCommandUI();

  // Start-up pause of the main frame (ms); tests set it to 0.
  static int s_nStartupPauseMs;

  CDirXView* m_pView3D = nullptr;       // the 3D view, the template's view
  CQuelix2EView* m_pViewStd = nullptr;  // the page view; NULL until InitInstance made it
  int m_b3DShown = 1;                   // 1 while the 3D view is shown, 0 the page view

 protected:
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

 private:
  void RegisterCommands();
  // What the document needs of the application; `bListsRecentFiles`: the documents opened and
  // saved join the recent-file list.
  void InstallEnvironment(bool bListsRecentFiles);
  void OnIdleTimer();

  std::unique_ptr<CQuelix2EDoc> m_pDocument;
  std::unique_ptr<CQuelix2EView> m_pPageView;
  CMainFrame* m_pMainFrame = nullptr;
  CommandRows m_commandRows;
  CommandTable m_commands;
  CRecentFileList m_recentFiles{4};
  QTimer* m_pIdleTimer = nullptr;
  qint64 m_lastUiUpdate = 0;
  int m_nExitCode = 0;
};

extern CQuelix2EApp theApp;
