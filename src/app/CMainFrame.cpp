/*
 * Builds the main window from the command rows and keeps its menus, bars, panes and title in step
 * with the document of the active view. OnCreate has to run before the bars are used, and AddView
 * then puts the views into the client area's layout. UpdateCommandUI pulls the state: nothing is
 * pushed to the panes, which read the document at each pass. The placement travels through one
 * profile string, written at a close request and read before and at the first show. A close during
 * a computation is only noted in m_bClosePending and carried out by StartComputation after the
 * run.
 */
#include "app/CMainFrame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>

#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QResizeEvent>
#include <QScreen>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QThread>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string_view>

#include "app/View3D.h"
#include "app/CSplashWnd.h"
#include "app/CommandIds.h"
#include "app/CommandTable.h"
#include "app/QtComputationUi.h"
#include "app/ToolIcons.h"
#include "document/CCmdUI.h"
#include "document/CQuelix2EDoc.h"
#include "document/DocumentEnvironment.h"
#include "document/FilePathText.h"
#include "magnets/Registry.h"
#include "platform/Cp1252.h"
#include "platform/MessageBox.h"
#include "platform/ModalOwner.h"
#include "platform/Profile.h"
#include "view2d/CQuelix2EView.h"

namespace {

// The path of a local file's URL as the system holds it: its bytes, percent-encoded in the URL
// (a name that is no UTF-8 too, which the URL's decoded text would turn into U+FFFD); a host
// leads it as "//host", as the URL's local file does.
FilePath LocalFileBytes(const QUrl& url) {
  // The encoded path is plain ASCII, so toLatin1 loses nothing, and each %XX becomes exactly one
  // byte: "/a%20%FC" gives "/a " and the byte 0xFC.
  QByteArray path = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
  if (!url.host().isEmpty()) path.prepend("//" + url.host(QUrl::FullyEncoded).toLatin1());
  return FilePath(path.toStdString());
}

constexpr const char* kSettingsSection = "Settings";
constexpr const char* kPlacementEntry = "PosQlx";
// Read by sscanf and written by snprintf, so both argument lists must keep this order: flags,
// showCmd, the minimized and maximized positions, then left, top, right, bottom. A change here
// makes stored placements unreadable.
constexpr const char* kPlacementFormat = "%u,%u,%d,%d,%d,%d,%d,%d,%d,%d";
constexpr const char* kWindowTitle = "VX-Quelix 3.3";

QString Q(std::string_view s) { return Cp1252ToQString(std::string(s)); }

// A status pane: as wide as its reserved text when there is room; narrower, never overlapping
// its neighbours, in a window too narrow for all of them (a small screen, a large scale
// factor).
class PaneLabel : public QLabel {
 public:
  // The Preferred policy lets the layout shrink the pane below its size hint, down to
  // minimumSizeHint.
  PaneLabel(const QString& reserved, QWidget* pParent) : QLabel(pParent), m_reserved(reserved) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  }
  QSize sizeHint() const override {
    const QSize text = QLabel::sizeHint();
    // The text's width plus the frame on both sides and 4 pixels of air: 80 pixels of text in a
    // frame 1 wide reserve 86. A current text wider than that still widens the pane.
    const int nReserved = fontMetrics().horizontalAdvance(m_reserved) + 2 * frameWidth() + 4;
    return QSize(std::max(text.width(), nReserved), text.height());
  }
  QSize minimumSizeHint() const override {
    // QLabel's own minimum would be the width of its text and would keep the window from getting
    // narrower.
    return QSize(fontMetrics().averageCharWidth() * 2, QLabel::minimumSizeHint().height());
  }

 private:
  QString m_reserved;
};

// The status bar whose message (a command's prompt) ends in an ellipsis where it is longer than
// the room left of the panes, instead of being cut in the middle of a letter at the first pane's
// edge. It keeps the whole prompt, so that a window made wider shows more of it again.
class PromptBar : public QStatusBar {
 public:
  using QStatusBar::QStatusBar;
  void ShowPrompt(const QString& prompt) {
    m_prompt = prompt;
    ShowElided();
  }

 protected:
  void resizeEvent(QResizeEvent* pEvent) override {
    QStatusBar::resizeEvent(pEvent);
    // An empty message means that the prompt has been cleared; without this test a resize would
    // bring the old m_prompt back.
    if (!currentMessage().isEmpty()) ShowElided();
  }

 private:
  // The width the toolkit draws the message in: from 6 pixels in to 2 pixels before the first
  // shown pane or the size grip, or 12 pixels before the bar's end.
  int MessageWidth() const {
    // In a bar 800 wide with the first pane at 500, the right limit falls from 788 to 498, and 492
    // pixels are left for the text.
    int nRight = width() - 12;
    for (const QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (w->isVisible()) nRight = std::min(nRight, w->x() - 2);
    // In a very narrow bar the limit can lie left of the text's start; the width then is 0 and not
    // negative.
    return std::max(0, nRight - 6);
  }
  void ShowElided() {
    showMessage(fontMetrics().elidedText(m_prompt, Qt::ElideRight, MessageWidth()));
  }

  QString m_prompt;  // as the command gives it
};

}  // namespace

// The rows are copied into the frame, but the command table and the recent-file list are held by
// reference and must outlive it.
CMainFrame::CMainFrame(CommandTable& commands, const CommandRows& rows,
                       const CRecentFileList& recentFiles, int nStartupPauseMs)
    : m_commands(commands),
      m_rows(rows),
      m_recentFiles(recentFiles),
      m_nStartupPauseMs(nStartupPauseMs) {
  setObjectName(QStringLiteral("MainFrame"));
  setWindowIcon(ApplicationIcon());
  m_pClient = new QWidget(this);
  auto* pLayout = new QVBoxLayout(m_pClient);
  pLayout->setContentsMargins(0, 0, 0, 0);
  pLayout->setSpacing(0);
  setCentralWidget(m_pClient);
  // The frame lives as long as the program: the modal windows belong to it.
  SetModalOwner(this);
}

CMainFrame::~CMainFrame() = default;

// The menus come before the toolbars, so that the accelerators set in BuildMenus land on menu
// entries or on actions of the frame, not on toolbar buttons. A result of -1 tells the caller to
// give the start up.
int CMainFrame::OnCreate() {
  CSplashWnd::ShowSplashScreen(this);
  BuildMenus();
  m_wndToolBar = BuildToolBar("ToolBar", QStringLiteral("Toolbar"), Bar::kMainBar);
  if (m_wndToolBar == nullptr) return -1;
  // Status bar: the message pane, then the indicators.
  auto* pStatus = new PromptBar(this);
  setStatusBar(pStatus);
  struct Pane {
    unsigned id;
    const char* width;
  };
  // These texts are measured for their width and not shown; the magnet, path, results and zoom
  // panes stay empty until UpdatePanes fills them.
  const Pane panes[] = {{ID_INDICATOR_MAGNET, "Magnetsort:xxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"},
                        {ID_INDICATOR_PATH, "Path:xxxxxxxxxxx"},
                        {ID_INDICATOR_RESULTS, "Results::xxxxxxxxxxx"},
                        {ID_INDICATOR_ZOOM, "Zoom (perc.): xxx    "},
                        {ID_INDICATOR_CAPS, "CAP"},
                        {ID_INDICATOR_NUM, "NUM"},
                        {ID_INDICATOR_SCRL, "SCRL"}};
  for (const Pane& pane : panes) {
    auto* pLabel = new PaneLabel(QString::fromLatin1(pane.width), pStatus);
    pLabel->setObjectName(QStringLiteral("Pane%1").arg(pane.id));
    pLabel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // A permanent widget stands at the right end and is not covered by a prompt, which a normal
    // one would be.
    pStatus->addPermanentWidget(pLabel);
    m_panes[pane.id] = pLabel;
  }
  // The keyboard lock states are not known here: their panes stay greyed.
  for (unsigned id : {ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL}) {
    m_panes[id]->setText(id == ID_INDICATOR_CAPS  ? QStringLiteral("CAP")
                         : id == ID_INDICATOR_NUM ? QStringLiteral("NUM")
                                                  : QStringLiteral("SCRL"));
    m_panes[id]->setEnabled(false);
  }
  // The two further bars dock in a row of their own below the main toolbar.
  addToolBarBreak(Qt::TopToolBarArea);
  m_wndOptionsBar = BuildToolBar("OptionsBar", QStringLiteral("Options Bar"), Bar::kOptionsBar);
  m_wndEvaluationsBar =
      BuildToolBar("EvaluationsBar", QStringLiteral("Evaluations"), Bar::kEvaluationsBar);
  if (m_wndOptionsBar == nullptr || m_wndEvaluationsBar == nullptr) return -1;
  CSplashWnd::ShowSplashScreen(this);
  // The picture stays up for the pause at least.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  // The sleep blocks the event loop, so the splash window has to be painted by the processEvents
  // call before it. User input is held back there, as the frame is not finished yet.
  if (m_nStartupPauseMs > 0) QThread::msleep(m_nStartupPauseMs);
  return 0;
}

// Works in three steps that depend on each other: the menus with their actions, then the
// accelerators, which look those actions up, then the recent files, which need the File menu and
// its separator.
void CMainFrame::BuildMenus() {
  using Kind = MenuEntry::Kind;
  // A std::function and not a plain lambda, because the submenu case calls it again by its name.
  std::function<void(QMenu*, const std::vector<MenuEntry>&)> fill =
      [&](QMenu* pMenu, const std::vector<MenuEntry>& entries) {
        for (const MenuEntry& e : entries) {
          switch (e.kind) {
            case Kind::kSeparator: pMenu->addSeparator(); break;
            case Kind::kSubmenu: fill(pMenu->addMenu(Q(e.text)), e.entries); break;
            case Kind::kRecentFiles:
              // Marks the place alone, hidden until UpdateRecentFileMenu puts the entries behind
              // it. The frame remembers one such place; a second entry of this kind would replace
              // the first.
              m_pRecentSeparator = pMenu->addSeparator();
              m_pRecentSeparator->setVisible(false);
              break;
            case Kind::kCommand: {
              QAction* pAction = m_commands.CreateAction(e.nID, Q(e.text), this);
              pAction->setStatusTip(Q(SplitPrompt(e.prompt).statusTip));
              pMenu->addAction(pAction);
              break;
            }
          }
        }
      };
  for (const MenuEntry& top : MenuBarLayout(m_rows)) {
    QMenu* pMenu = menuBar()->addMenu(Q(top.text));
    fill(pMenu, top.entries);
    if (top.menu == Menu::kFile) m_pFileMenu = pMenu;
    // The rules run as the menu opens, so its entries show the present state and not that of the
    // last timed update.
    connect(pMenu, &QMenu::aboutToShow, this, [this] { UpdateCommandUI(); });
  }
  // Accelerators: on the command's menu entry, or on an action of the frame's own.
  for (const CommandRow& row : m_rows.commands) {
    if (row.shortcut.empty()) continue;
    QAction* pAction = m_commands.ActionOf(row.nID);
    // A command without a menu entry gets an action without text. It must be added to the frame,
    // since Qt triggers a shortcut only for an action that belongs to a widget.
    if (pAction == nullptr) {
      pAction = m_commands.CreateAction(row.nID, QString(), this);
      addAction(pAction);
    }
    // PortableText reads names such as "Ctrl+S" the same way in every language setting.
    pAction->setShortcut(QKeySequence(Q(row.shortcut), QKeySequence::PortableText));
  }
  UpdateRecentFileMenu();
}

// Each button gets an action of its own, owned by the bar, even where a menu entry has the same
// command. The order of the calls sets the order of the bars in the dock area.
QToolBar* CMainFrame::BuildToolBar(const char* name, const QString& title, Bar bar) {
  auto* pBar = new QToolBar(title, this);
  pBar->setObjectName(QString::fromLatin1(name));
  pBar->setIconSize(QSize(16, 15));
  pBar->setFloatable(true);
  pBar->setMovable(true);
  for (const ToolButton& button : ToolBarLayout(m_rows, bar)) {
    if (button.nID == 0) {
      pBar->addSeparator();
      continue;
    }
    const PromptTexts prompt = SplitPrompt(button.prompt);
    QAction* pAction = m_commands.CreateAction(button.nID, Q(button.text), pBar);
    pAction->setIcon(CommandIcon(button.icon));
    // A prompt without a tool tip part falls back to the button's text.
    pAction->setToolTip(Q(prompt.toolTip.empty() ? button.text : prompt.toolTip));
    pAction->setStatusTip(Q(prompt.statusTip));
    pBar->addAction(pAction);
  }
  addToolBar(Qt::TopToolBarArea, pBar);
  return pBar;
}

void CMainFrame::UpdateRecentFileMenu() {
  // Before BuildMenus has run there is no place for entries; it calls this method itself at its
  // end.
  if (m_pFileMenu == nullptr || m_pRecentSeparator == nullptr) return;
  // Deleting an action also takes it out of the menu. This has to come before the search for
  // pBefore, which could otherwise point to an entry about to be deleted.
  for (QAction* a : m_recentActions) delete a;
  m_recentActions.clear();
  const CRecentFileList& list = m_recentFiles;
  // The entries go between the separator before them and the one after.
  const QList<QAction*> all = m_pFileMenu->actions();
  const qsizetype nAt = all.indexOf(m_pRecentSeparator);
  // The action after the separator stays the same while entries go in before it, so they keep the
  // list's order. If the separator is last, a null pBefore makes insertAction append.
  QAction* pBefore = nAt >= 0 && nAt + 1 < all.size() ? all[nAt + 1] : nullptr;
  // A long path is shortened so that the menu fits a laptop's screen: to 60 average characters
  // of the menu's font, and no more than half the screen's width.
  const QFontMetrics metrics = m_pFileMenu->fontMetrics();
  // With characters of 7 pixels the limit is 420; a screen 1366 wide leaves it so, as half of it
  // is 683, while one 800 wide lowers it to 400.
  int nMaxWidth = 60 * metrics.averageCharWidth();
  if (const QScreen* pScreen = screen())
    nMaxWidth = std::min(nMaxWidth, pScreen->availableGeometry().width() / 2);
  for (int i = 0; i < list.GetCount(); ++i) {
    // The ids run on from ID_FILE_MRU_FILE1 with the list's index, while the number shown starts
    // at 1: index 0 is entry "&1".
    QAction* pAction = m_commands.CreateAction(
        ID_FILE_MRU_FILE1 + i, RecentFileEntryText(i + 1, list[i], metrics, nMaxWidth),
        m_pFileMenu);
    m_pFileMenu->insertAction(pBefore, pAction);
    m_recentActions.push_back(pAction);
  }
  // The greyed placeholder does not come from the command table, so no update rule can enable it.
  // It is kept in m_recentActions so that the next rebuild deletes it.
  if (list.GetCount() == 0) {
    QAction* pEmpty = new QAction(QStringLiteral("Recent File"), m_pFileMenu);
    pEmpty->setEnabled(false);
    m_pFileMenu->insertAction(pBefore, pEmpty);
    m_recentActions.push_back(pEmpty);
  }
  m_pRecentSeparator->setVisible(true);
}

QString CMainFrame::RecentFileEntryText(int nNumber, const FilePath& path,
                                        const QFontMetrics& metrics, int nMaxWidth) {
  // The width is measured before the ampersands are doubled, because a doubled one is drawn as a
  // single character. The leading number is not counted in nMaxWidth.
  QString shown = QString::fromStdString(FilePathToFit(path.Shown(), [&](const std::string& s) {
    return metrics.horizontalAdvance(QString::fromStdString(s)) <= nMaxWidth;
  }));
  shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
  // The path is put in last, so that a "%1" in a file name is not taken for a place marker.
  return QStringLiteral("&%1 %2").arg(nNumber).arg(shown);
}

// For example, an area of 1366 x 728 at 0,0 with a title bar of 30 leaves room from y 30 down. A
// wanted 1600 x 600 at 1500,100 is cut to 1366 x 600 and moved to 0,100.
QRect CMainFrame::FitIntoArea(const QRect& wanted, const QRect& area, int titleBar) {
  // The title bar takes half the height at most, so that some room is left even in a very low
  // area.
  const QRect room = area.adjusted(0, std::min(titleBar, area.height() / 2), 0, 0);
  // An empty or reversed stored rectangle becomes 1 x 1 here instead of an invalid size.
  QRect r(wanted.topLeft(), wanted.size().boundedTo(room.size()).expandedTo(QSize(1, 1)));
  // The size fits already, so moving in from the right and bottom first and then from the left and
  // top does not push the rectangle out again.
  if (r.right() > room.right()) r.moveRight(room.right());
  if (r.bottom() > room.bottom()) r.moveBottom(room.bottom());
  if (r.left() < room.left()) r.moveLeft(room.left());
  if (r.top() < room.top()) r.moveTop(room.top());
  return r;
}

void CMainFrame::PreCreateWindow() {
  WINDOWPLACEMENT wp;
  if (LoadWindowPlacement(&wp)) {
    // A placement stored on a bigger screen, or at another scale, is kept on this one.
    const QScreen* pScreen = QGuiApplication::screenAt(QPoint(wp.left, wp.top));
    // The stored corner lies on no screen, for instance after a monitor was unplugged.
    if (pScreen == nullptr) pScreen = QGuiApplication::primaryScreen();
    const QRect stored(wp.left, wp.top, wp.right - wp.left, wp.bottom - wp.top);
    setGeometry(pScreen ? FitIntoArea(stored, pScreen->availableGeometry(),
                                      style()->pixelMetric(QStyle::PM_TitleBarHeight))
                        : stored);
    return;
  }
  const QScreen* pScreen = QGuiApplication::primaryScreen();
  const QSize screen = pScreen ? pScreen->geometry().size() : QSize(1280, 1024);
  // A screen of 1920 x 1080 gives a window of 1669 x 939 at 111,62, the fractions cut off.
  const int cy = static_cast<int>(screen.height() / 1.15);
  const int cx = static_cast<int>(screen.width() / 1.15);
  setGeometry(cx / 15, cy / 15, cx, cy);
}

void CMainFrame::InitialShowWindow(int nCmdShow) {
  WINDOWPLACEMENT wp;
  int nCmd = nCmdShow;
  if (LoadWindowPlacement(&wp)) {
    // The stored state counts only if a normal show was asked for, but the maximized flag below
    // wins over any command. With -1 a placement that is not maximized leaves the window as it is.
    if (nCmdShow == SW_SHOWNORMAL) nCmd = static_cast<int>(wp.showCmd);
    if (wp.flags == WPF_RESTORETOMAXIMIZED) nCmd = SW_SHOWMAXIMIZED;
  }
  switch (nCmd) {
    case SW_SHOWNORMAL: showNormal(); break;
    case SW_SHOWMINIMIZED: showMinimized(); break;
    case SW_SHOWMAXIMIZED: showMaximized(); break;
    default: break;  // no show command: the window stays as it is
  }
}

BOOL CMainFrame::LoadWindowPlacement(WINDOWPLACEMENT* pwp) const {
  const CString text = GetProfileString(kSettingsSection, kPlacementEntry);
  if (text.empty()) return FALSE;
  WINDOWPLACEMENT wp;
  const int nRead = std::sscanf(text.c_str(), kPlacementFormat, &wp.flags, &wp.showCmd,
                                &wp.ptMinPositionX, &wp.ptMinPositionY, &wp.ptMaxPositionX,
                                &wp.ptMaxPositionY, &wp.left, &wp.top, &wp.right, &wp.bottom);
  // A cut or damaged string yields fewer than ten numbers. The caller's record is written only
  // after this test and stays untouched on failure.
  if (nRead != 10) return FALSE;
  // The length is not part of the stored string and is set anew.
  wp.length = 44;
  *pwp = wp;
  return TRUE;
}

void CMainFrame::SaveWindowPlacement() {
  WINDOWPLACEMENT wp;
  wp.length = 44;
  wp.flags = isMaximized() ? WPF_RESTORETOMAXIMIZED : 0;
  wp.showCmd =
      isMinimized() ? SW_SHOWMINIMIZED : (isMaximized() ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
  // While maximized or minimized the rectangle to return to is wanted; geometry() would store the
  // maximized size as the normal one.
  const QRect r = (isMaximized() || isMinimized()) ? normalGeometry() : geometry();
  wp.left = r.left();
  wp.top = r.top();
  // Right and bottom lie one past the last pixel, unlike QRect::right(): left 100 and width 800
  // give 900. PreCreateWindow counts on this when it takes the width as right - left.
  wp.right = r.left() + r.width();
  wp.bottom = r.top() + r.height();
  WriteWindowPlacement(&wp);
}

void CMainFrame::WriteWindowPlacement(const WINDOWPLACEMENT* pwp) {
  // Two unsigned numbers of up to 10 digits, eight signed ones of up to 11 characters and nine
  // commas make 117 characters, so the text fits.
  char buffer[160];
  std::snprintf(buffer, sizeof buffer, kPlacementFormat, pwp->flags, pwp->showCmd,
                pwp->ptMinPositionX, pwp->ptMinPositionY, pwp->ptMaxPositionX, pwp->ptMaxPositionY,
                pwp->left, pwp->top, pwp->right, pwp->bottom);
  WriteProfileString(kSettingsSection, kPlacementEntry, buffer);
}

// ---- views -------------------------------------------------------------------------------

void CMainFrame::AddView(CView* pView, QWidget* pWidget, int nId, bool bVisible) {
  // The widget belongs to the client area from here and is deleted with the frame. Qt hides a
  // widget that gets a new parent, so its visibility is set afterwards.
  pWidget->setParent(m_pClient);
  m_pClient->layout()->addWidget(pWidget);
  pWidget->setVisible(bVisible);
  m_views.push_back({pView, pWidget, nId});
  // A view added hidden leaves the active view as it was.
  if (bVisible) m_pActiveView = pView;
}

// Records the view and moves the focus; showing its widget and hiding the other one is up to the
// caller.
void CMainFrame::SetActiveView(CView* pView) {
  m_pActiveView = pView;
  if (QWidget* pWidget = WidgetOf(pView)) pWidget->setFocus();
}

QWidget* CMainFrame::WidgetOf(const CView* pView) const {
  for (const ViewSlot& s : m_views)
    if (s.pView == pView) return s.pWidget;
  return nullptr;
}

int CMainFrame::ViewId(const CView* pView) const {
  for (const ViewSlot& s : m_views)
    if (s.pView == pView) return s.nId;
  // 0 stands for a view that was not added; the pane ids start at AFX_IDW_PANE_FIRST.
  return 0;
}

void CMainFrame::SetViewId(const CView* pView, int nId) {
  for (ViewSlot& s : m_views)
    if (s.pView == pView) s.nId = nId;
}

void CMainFrame::RecalcLayout() {
  // Lays the views out at once, where Qt would otherwise wait for the next pass of the event loop.
  if (m_pClient->layout() != nullptr) m_pClient->layout()->activate();
}

// ---- bars --------------------------------------------------------------------------------

void CMainFrame::OnViewOptionsBar() {
  // The bar's own visibility is the state; no flag is kept beside it. The update rules read it
  // too, so the check mark stays right when the bar was hidden in another way.
  m_wndOptionsBar->setVisible(!m_wndOptionsBar->isVisible());
  RecalcLayout();
}

void CMainFrame::OnViewEvaluations() {
  m_wndEvaluationsBar->setVisible(!m_wndEvaluationsBar->isVisible());
  RecalcLayout();
}

void CMainFrame::OnViewToolBar() {
  m_wndToolBar->setVisible(!m_wndToolBar->isVisible());
  RecalcLayout();
}

void CMainFrame::OnViewStatusBar() {
  statusBar()->setVisible(!statusBar()->isVisible());
  RecalcLayout();
}

namespace {
void CheckWhileVisible(CCmdUI* pCmdUI, const QWidget* pBar) {
  // A bar not built yet counts as unchecked, and so does one whose frame is not shown, as
  // isVisible() is false for it as well.
  pCmdUI->SetCheck(pBar != nullptr && pBar->isVisible() ? 1 : 0);
}
}  // namespace

void CMainFrame::OnUpdateViewOptionsBar(CCmdUI* pCmdUI) const {
  CheckWhileVisible(pCmdUI, m_wndOptionsBar);
}

void CMainFrame::OnUpdateViewEvaluations(CCmdUI* pCmdUI) const {
  CheckWhileVisible(pCmdUI, m_wndEvaluationsBar);
}

void CMainFrame::OnUpdateViewToolBar(CCmdUI* pCmdUI) const {
  CheckWhileVisible(pCmdUI, m_wndToolBar);
}

void CMainFrame::OnUpdateViewStatusBar(CCmdUI* pCmdUI) const {
  CheckWhileVisible(pCmdUI, statusBar());
}

// ---- status panes ------------------------------------------------------------------------

QString CMainFrame::MagnetPaneText(int nMagnetType) {
  if (nMagnetType == 0) return QStringLiteral("No magnet defined");
  const MagnetTypeRow* row = MagnetTypeRowOf(nMagnetType);
  // An unknown type code leaves the pane empty.
  if (row == nullptr) return QString();
  // The length is passed along because the text is not taken to end in a null character.
  return QString::fromLatin1(row->statusText.data(),
                             static_cast<qsizetype>(row->statusText.size()));
}

QString CMainFrame::PathPaneText(int nPathType) {
  if (nPathType == 0) return QStringLiteral("Path: linear");
  if (nPathType == 1) return QStringLiteral("Path: circular");
  return QString();
}

QString CMainFrame::ResultsPaneText(int nResultCsys) {
  if (nResultCsys == 0) return QStringLiteral("Results: cartesian");
  if (nResultCsys == 1) return QStringLiteral("Results: cylindric");
  return QString();
}

// Runs from the application's timer and as each menu opens, so what it calls has to be quick and
// must not change the document.
void CMainFrame::UpdateCommandUI() {
  m_commands.UpdateAll();
  UpdatePanes();
  UpdateTitle();
}

CQuelix2EDoc* CMainFrame::DocumentOfShownView() const {
  return m_pActiveView != nullptr ? m_pActiveView->GetDocument() : nullptr;
}

void CMainFrame::UpdatePanes() {
  for (auto& [id, pLabel] : m_panes)
    if (id != ID_INDICATOR_CAPS && id != ID_INDICATOR_NUM && id != ID_INDICATOR_SCRL) {
      pLabel->setEnabled(true);
      const QString text = PaneText(id);
      if (pLabel->text() != text) pLabel->setText(text);
    }
}

QString CMainFrame::PaneText(unsigned nIndicator) const {
  const auto it = m_panes.find(nIndicator);
  const QString current = it != m_panes.end() ? it->second->text() : QString();
  if (nIndicator == ID_INDICATOR_ZOOM) {
    // A negative value stands for "no view to ask" and empties the pane.
    double dZoom = -1.0;
    const DocumentEnvironment& env = GetDocumentEnvironment();
    // The function may be unset, and calling an empty std::function would throw; the page view is
    // asked then.
    if (env.is3DShown && env.is3DShown()) {
      if (const CDirXView* p3D = CDirXView::GetActiveDirXView())
        dZoom = static_cast<double>(p3D->Zoom());
    } else if (const CQuelix2EView* pPage = GetActiveOutputView()) {
      dZoom = pPage->m_dZoom;
    }
    if (dZoom < 0) return QString();
    // The cast cuts the fraction off: a zoom of 0.857 shows as 85.
    return QStringLiteral("Zoom (perc.): %1    ").arg(static_cast<int>(dZoom * 100));
  }
  // No view yet: the text stays.
  const CQuelix2EDoc* pDoc = DocumentOfShownView();
  if (pDoc == nullptr) return current;
  switch (nIndicator) {
    case ID_INDICATOR_MAGNET: return MagnetPaneText(pDoc->m_nMagnetType);
    case ID_INDICATOR_PATH: return PathPaneText(pDoc->m_nPathType);
    case ID_INDICATOR_RESULTS: return ResultsPaneText(pDoc->m_nResultCsys);
    default: return current;
  }
}

void CMainFrame::UpdateTitle() {
  const CQuelix2EDoc* pDoc = DocumentOfShownView();
  // A document without a file is "Untitled".
  const QString docTitle = pDoc == nullptr || pDoc->GetPathName().Empty()
                               ? QStringLiteral("Untitled")
                               : QString::fromStdString(pDoc->GetTitle().Shown());
  // A new document gives "Untitled - VX-Quelix 3.3".
  const QString title = docTitle + QStringLiteral(" - ") + QString::fromLatin1(kWindowTitle);
  if (windowTitle() != title) setWindowTitle(title);
}

// ---- computing, closing and dropping -------------------------------------------------------

void CMainFrame::StartComputation(CQuelix2EDoc& doc) {
  ResetQuitRequested();
  // Returns after the run has ended, but events are handled meanwhile, so closeEvent can set
  // m_bClosePending during this call.
  doc.OnStartComputation();
  // A close request that arrived during the run is carried out now.
  if (m_bClosePending) QTimer::singleShot(0, this, [this] { CloseAfterComputation(); });
}

void CMainFrame::CloseAfterComputation() {
  if (!m_bClosePending) return;
  // Cleared before close(), so that closeEvent can set it again if another computation runs by
  // then.
  m_bClosePending = false;
  close();
}

bool CMainFrame::event(QEvent* pEvent) {
  // A prompt (the mouse over a menu entry or a button) goes to the status bar elided to its room.
  if (pEvent->type() == QEvent::StatusTip) {
    // Before OnCreate the frame has no PromptBar, and the event takes Qt's usual way. Returning
    // true keeps QMainWindow from showing the full text over the elided one.
    if (auto* pBar = dynamic_cast<PromptBar*>(statusBar())) {
      pBar->ShowPrompt(static_cast<QStatusTipEvent*>(pEvent)->tip());
      return true;
    }
  }
  return QMainWindow::event(pEvent);
}

void CMainFrame::closeEvent(QCloseEvent* pEvent) {
  // Saved before it is decided whether the window closes, so a close that is refused below has
  // stored the placement too.
  SaveWindowPlacement();
  CQuelix2EDoc* pDoc = DocumentOfShownView();
  if (pDoc != nullptr && pDoc->ComputationRunning()) {
    // A computation runs (or was cancelled and has not returned yet): cancel it first; the
    // window closes once it has returned.
    if (pDoc != nullptr) pDoc->OnCancelComputation();
    m_bClosePending = true;
    pEvent->ignore();
    return;
  }
  // False means that the document must stay open, and the window stays with it.
  if (pDoc != nullptr && !pDoc->SaveModified()) {
    pEvent->ignore();
    return;
  }
  // Comes after the last point at which the close can be refused, as the document is given up
  // here.
  if (pDoc != nullptr) pDoc->OnCloseDocument();
  pEvent->accept();
}

// Without acceptance here Qt sends no drop event. Just the first URL is tested, the same one that
// dropEvent opens.
void CMainFrame::dragEnterEvent(QDragEnterEvent* pEvent) {
  const QMimeData* pData = pEvent->mimeData();
  if (pData != nullptr && pData->hasUrls() && !pData->urls().isEmpty() &&
      pData->urls().front().isLocalFile())
    pEvent->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* pEvent) {
  const QMimeData* pData = pEvent->mimeData();
  if (pData == nullptr || !pData->hasUrls() || pData->urls().isEmpty()) return;
  // Of several files dropped together the first is opened and the others are ignored.
  const QUrl url = pData->urls().front();
  if (!url.isLocalFile()) return;
  pEvent->acceptProposedAction();
  activateWindow();
  CQuelix2EDoc* pDoc = DocumentOfShownView();
  if (pDoc == nullptr || pDoc->ComputationRunning()) return;  // no Open during a computation
  pDoc->OpenDocumentFile(LocalFileBytes(url));
  // Sets the title at once, whether or not the file could be opened, and does not wait for the
  // next timed update.
  UpdateTitle();
}
