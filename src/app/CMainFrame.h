// CMainFrame: the main window: menu bar, main toolbar, options bar, evaluations bar, status
// bar with the magnet, path, results and zoom panes, and the two views of the document as
// children, of which one is shown. Remembers its placement in the profile ("Settings",
// "PosQlx") between runs. Accepts a dropped document file.
//
// The menus and bars are laid out from the rows of the program's commands (app/CommandRow.h),
// each entry and button a QAction of the command table, which runs the commands; the recent
// files come from the application's list.
#pragma once

#include <QMainWindow>

#include <map>
#include <string>

#include "app/CommandRow.h"
#include "platform/FilePath.h"
#include "platform/Types.h"

class CCmdUI;
class CQuelix2EDoc;
class CRecentFileList;
class CView;
class CommandTable;
class QFontMetrics;
class QLabel;
class QMenu;
class QToolBar;

// The window placement record, as the profile stores it.
struct WINDOWPLACEMENT {
  unsigned length = 0;
  unsigned flags = 0;    // 2: restore as maximized
  unsigned showCmd = 1;  // 1 normal, 2 minimized, 3 maximized
  int ptMinPositionX = -1, ptMinPositionY = -1;
  int ptMaxPositionX = -1, ptMaxPositionY = -1;
  int left = 0, top = 0, right = 0, bottom = 0;  // the normal rectangle, screen pixels
};
inline constexpr unsigned WPF_RESTORETOMAXIMIZED = 2;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOWMINIMIZED = 2;
inline constexpr int SW_SHOWMAXIMIZED = 3;

class CMainFrame : public QMainWindow {
 public:
  // Child window ids of the two views: the shown view carries the first pane id.
  static constexpr int AFX_IDW_PANE_FIRST = 0xE900;

  // `commands` runs what the menus and bars show of `rows`; the File menu lists `recentFiles`;
  // OnCreate pauses `nStartupPauseMs` for the splash window.
  CMainFrame(CommandTable& commands, const CommandRows& rows, const CRecentFileList& recentFiles,
             int nStartupPauseMs);
  ~CMainFrame() override;

  // Builds the bars and the status bar (after the splash window); -1 on failure.
  int OnCreate();
  // The initial rectangle: the stored normal rectangle, or 1/1.15 of the screen.
  void PreCreateWindow();
  // `wanted` made to fit `area` (the screen's available part, less `titleBar` at the top for
  // the window's title): no bigger than the area, and moved into it.
  static QRect FitIntoArea(const QRect& wanted, const QRect& area, int titleBar);
  // First show with the stored placement (n: the show command, -1 for none).
  void InitialShowWindow(int nCmdShow);
  BOOL LoadWindowPlacement(WINDOWPLACEMENT* pwp) const;
  void SaveWindowPlacement();
  void WriteWindowPlacement(const WINDOWPLACEMENT* pwp);

  // Views: `pWidget` shows `pView`; `nId` is its child window id.
  void AddView(CView* pView, QWidget* pWidget, int nId, bool bVisible);
  CView* GetActiveView() const { return m_pActiveView; }
  void SetActiveView(CView* pView);
  QWidget* WidgetOf(const CView* pView) const;
  int ViewId(const CView* pView) const;
  void SetViewId(const CView* pView, int nId);
  void RecalcLayout();

  // Bars.
  QToolBar* ToolBar() const { return m_wndToolBar; }
  QToolBar* OptionsBar() const { return m_wndOptionsBar; }
  QToolBar* EvaluationsBar() const { return m_wndEvaluationsBar; }
  void OnViewOptionsBar();
  void OnViewEvaluations();
  void OnViewToolBar();
  void OnViewStatusBar();
  // Checked while the bar is visible.
  void OnUpdateViewOptionsBar(CCmdUI* pCmdUI) const;
  void OnUpdateViewEvaluations(CCmdUI* pCmdUI) const;
  void OnUpdateViewToolBar(CCmdUI* pCmdUI) const;
  void OnUpdateViewStatusBar(CCmdUI* pCmdUI) const;
  QMenu* RecentFilesMenuAnchor() const { return m_pFileMenu; }
  // Rebuilds the recent-file entries of the File menu.
  void UpdateRecentFileMenu();
  // The File menu's entry of recent file `nNumber` (from 1): "&<number> " and the path as shown
  // (FilePath::Shown), which a path wider than `nMaxWidth` pixels of `metrics` shows shortened by
  // the rule of the pages (FilePathToFit of document/FilePathText.h): its first folder and its file
  // name kept, as few folders after the first as needed put as one
  // "...". Ampersands show as such.
  static QString RecentFileEntryText(int nNumber, const FilePath& path, const QFontMetrics& metrics,
                                     int nMaxWidth);

  // Runs every command-update rule and applies it to the menus and bars, then the panes and
  // the title.
  void UpdateCommandUI();
  // Status panes: the texts by the document of the shown view.
  void UpdatePanes();
  QString PaneText(unsigned nIndicator) const;

  // The window title from the document's title.
  void UpdateTitle();

  // Start Computation of `doc`. A close request during the run cancels it, and the window
  // closes once the run has returned, so the document is never closed under the running loop.
  void StartComputation(CQuelix2EDoc& doc);

  // The status-bar pane texts by type code, path type and result coordinates.
  static QString MagnetPaneText(int nMagnetType);
  static QString PathPaneText(int nPathType);
  static QString ResultsPaneText(int nResultCsys);

 protected:
  bool event(QEvent* pEvent) override;
  void closeEvent(QCloseEvent* pEvent) override;
  void dragEnterEvent(QDragEnterEvent* pEvent) override;
  void dropEvent(QDropEvent* pEvent) override;

 private:
  void BuildMenus();
  QToolBar* BuildToolBar(const char* name, const QString& title, Bar bar);
  void CloseAfterComputation();
  // The document of the shown view; NULL before the views exist.
  CQuelix2EDoc* DocumentOfShownView() const;

  CommandTable& m_commands;
  CommandRows m_rows;
  const CRecentFileList& m_recentFiles;
  int m_nStartupPauseMs;
  QToolBar* m_wndToolBar = nullptr;
  QToolBar* m_wndOptionsBar = nullptr;
  QToolBar* m_wndEvaluationsBar = nullptr;
  std::map<unsigned, QLabel*> m_panes;
  QMenu* m_pFileMenu = nullptr;
  QAction* m_pRecentSeparator = nullptr;  // separator before the recent files
  std::vector<QAction*> m_recentActions;
  QWidget* m_pClient = nullptr;
  struct ViewSlot {
    CView* pView;
    QWidget* pWidget;
    int nId;
  };
  std::vector<ViewSlot> m_views;
  CView* m_pActiveView = nullptr;
  bool m_bClosePending = false;
};
