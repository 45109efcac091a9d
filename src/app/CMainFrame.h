// CMainFrame: the main window: menu bar, main toolbar, options bar, evaluations bar, status
// bar with the magnet, path, results and zoom panes, and the two views of the document as
// children, of which one is shown. Remembers its placement in the profile ("Settings",
// "PosQlx") between runs. Accepts a dropped document file.
#pragma once

#include <QMainWindow>

#include <map>
#include <string>

#include "platform/Types.h"

class CView;
class CommandTable;
class QLabel;
class QMenu;
class QToolBar;

// The window placement record, as the profile stores it.
struct WINDOWPLACEMENT {
  unsigned length = 0;
  unsigned flags = 0;          // 2: restore as maximized
  unsigned showCmd = 1;        // 1 normal, 2 minimized, 3 maximized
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

  explicit CMainFrame(CommandTable& commands);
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
  QMenu* RecentFilesMenuAnchor() const { return m_pFileMenu; }
  // Rebuilds the recent-file entries of the File menu.
  void UpdateRecentFileMenu();

  // Status panes: the texts by the document of the shown view.
  void UpdatePanes();
  QString PaneText(unsigned nIndicator) const;

  // The window title from the document's title.
  void UpdateTitle();

  // A close request during a computation cancels it and closes once it has returned.
  bool IsClosePending() const { return m_bClosePending; }
  // Set while Start Computation is on the stack, also after a cancel (Esc on the progress
  // window, or the progress window closed by a quit) until the run has returned: a close
  // request waits for it, so the document is never closed under the running loop.
  void SetComputationOnStack(bool bOnStack) { m_bComputationOnStack = bOnStack; }
  void CloseAfterComputation();

  // The status-bar pane texts by type code, path type and result coordinates.
  static QString MagnetPaneText(int nMagnetType);
  static QString PathPaneText(int nPathType);
  static QString ResultsPaneText(int nResultCsys);

 protected:
  void closeEvent(QCloseEvent* pEvent) override;
  void dragEnterEvent(QDragEnterEvent* pEvent) override;
  void dropEvent(QDropEvent* pEvent) override;

 private:
  void BuildMenus();
  QToolBar* BuildToolBar(const char* name, const QString& title,
                         const std::vector<unsigned>& layout);

  CommandTable& m_commands;
  QToolBar* m_wndToolBar = nullptr;
  QToolBar* m_wndOptionsBar = nullptr;
  QToolBar* m_wndEvaluationsBar = nullptr;
  std::map<unsigned, QLabel*> m_panes;
  QMenu* m_pFileMenu = nullptr;
  QAction* m_pRecentSeparator = nullptr;   // separator before the recent files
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
  bool m_bComputationOnStack = false;
};
