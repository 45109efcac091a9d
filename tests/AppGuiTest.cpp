// The application on a real (virtual) display: start-up order and the first view, view
// switching, a computation driven through the frame, closing mid-run, the window placement
// across restarts, the splash window, status panes and a screenshot of the page view. The
// menus, toolbars, keys and update rules: AppMenuGuiTest.cpp; the files: AppFileGuiTest.cpp.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QScreen>
#include <QStandardPaths>
#include <QStatusBar>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <QtTest/QTest>  // qt_sendShortcutOverrideEvent: offers a key to the shortcuts first
#include <QtTest/qtestspontaneevent.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/CMainFrame.h"
#include "app/CQuelix2EApp.h"
#include "app/CSplashWnd.h"
#include "app/CommandIds.h"
#include "app/PageViewWidget.h"
#include "app/View3D.h"
#include "document/CQuelix2EDoc.h"
#include "magnet/MagnetTypes.h"
#include "platform/CDC.h"
#include "platform/FileDialog.h"
#include "platform/Profile.h"
#include "support/ComputingTestMagnet.h"
#include "support/DialogGui.h"
#include "support/DocumentTestSupport.h"
#include "support/ScriptedUi.h"
#include "support/WaitForEvents.h"
#include "view2d/CQuelix2EView.h"
#include "support/AppGuiFixture.h"

namespace {

TEST_F(AppGuiTest, StartsWithTheThreeDViewAndAnUntitledDocument) {
  ScriptedUi ui;
  Start();
  EXPECT_EQ(m_pFrame->windowTitle(), QStringLiteral("Untitled - VX-Quelix 3.3"));
  EXPECT_TRUE(m_pFrame->isVisible());
  EXPECT_EQ(theApp.m_b3DShown, 1);
  ASSERT_NE(theApp.m_pView3D, nullptr);
  ASSERT_NE(theApp.m_pViewStd, nullptr);
  EXPECT_EQ(theApp.GetActiveView(), static_cast<CView*>(theApp.m_pView3D));
  EXPECT_TRUE(theApp.m_pView3D->isVisible());
  EXPECT_FALSE(PageWidget()->isVisible());
  EXPECT_EQ(m_pFrame->ViewId(theApp.m_pView3D), 0xE900);
  EXPECT_EQ(m_pFrame->ViewId(theApp.m_pViewStd), 0xE901);
  EXPECT_EQ(theApp.ShownDocument(), m_pDoc);
  EXPECT_EQ(m_pDoc->m_nMagnetType, 0);
  // The page view has run once: the document holds the options file's settings.
  EXPECT_DOUBLE_EQ(m_pDoc->m_dZoom, theApp.m_pViewStd->m_dZoom);
  EXPECT_EQ(m_pDoc->m_nGrid, theApp.m_pViewStd->m_nGrid);
  EXPECT_EQ(CSplashWnd::Current(), nullptr);  // "-Embedding": no splash window
  EXPECT_TRUE(ui.MessageTexts().empty()) << ui.MessageTexts().front();
  m_pFrame->grab().save(qEnvironmentVariable("QUELIX_BINARY_DIR", QDir::tempPath()) +
                        QStringLiteral("/app-start.png"));
  // The desktop knows the file type.
  const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  QFile mime(data + QStringLiteral("/mime/packages/quelix2e.xml"));
  ASSERT_TRUE(mime.open(QIODevice::ReadOnly));
  EXPECT_TRUE(mime.readAll().contains("<glob pattern=\"*.qlx\"/>"));
  EXPECT_TRUE(QFile::exists(data + QStringLiteral("/applications/quelix2e.desktop")));
}

TEST_F(AppGuiTest, SplashWindowHidesOnTheFirstKeyOrItsTimer) {
  // However slowly a loaded machine starts the program, the timer must not come first here.
  CSplashWnd::s_nTimerMs = 600000;
  Start({"Quelix2E"});
  ASSERT_NE(CSplashWnd::Current(), nullptr);
  QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
  EXPECT_TRUE(QCoreApplication::sendEvent(m_pFrame, &key));  // consumed
  EXPECT_EQ(CSplashWnd::Current(), nullptr);
  QKeyEvent second(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
  QCoreApplication::sendEvent(m_pFrame, &second);  // reaches the frame now (no crash, no splash)
  Stop();

  // Nothing pressed: the one-second timer hides it, not sooner.
  CSplashWnd::s_nTimerMs = 1000;
  QElapsedTimer since;
  since.start();
  Start({"Quelix2E"});
  EXPECT_TRUE(WaitFor([] { return CSplashWnd::Current() == nullptr; }));
  EXPECT_GE(since.elapsed(), 900);  // Qt's coarse timers may fire up to 5 % early
}

// One key stroke as the platform delivers it to a window: offered to the shortcuts first (a
// matching shortcut takes it there), then pressed; held, it repeats (an auto-repeated release
// and press, each press offered to the shortcuts); then it is released.
void Stroke(QWindow* pWindow, Qt::Key key, ulong timestamp, int nRepeats = 0) {
  const auto send = [&](QEvent::Type type, ulong t, bool bRepeat) {
    if (type == QEvent::KeyPress &&
        qt_sendShortcutOverrideEvent(pWindow, t, key, Qt::NoModifier, QString(), bRepeat))
      return;
    QKeyEvent e(type, key, Qt::NoModifier, QString(), bRepeat);
    e.setTimestamp(t);
    QSpontaneKeyEvent::setSpontaneous(&e);
    QCoreApplication::sendEvent(pWindow, &e);
  };
  send(QEvent::KeyPress, timestamp, false);
  for (int i = 1; i <= nRepeats; ++i) {
    send(QEvent::KeyRelease, timestamp + 30 * i, true);
    send(QEvent::KeyPress, timestamp + 30 * i, true);
  }
  send(QEvent::KeyRelease, timestamp + 30 * nRepeats + 80, false);
}

// The key that hides the splash window reaches nothing else: not the start-up box it was meant
// for (the first Enter, held until it repeats, only hides the picture; the second closes the
// box), nor a shortcut of the main window (the first F9 only hides the picture, the second
// fires it).
TEST_F(AppGuiTest, TheKeyThatHidesTheSplashWindowReachesNothingElse) {
  CSplashWnd::s_nTimerMs = 600000;
  for (bool bShortcut : {false, true}) {
    SCOPED_TRACE(bShortcut ? "shortcut" : "start-up box");
    Start({"Quelix2E"});
    ASSERT_NE(CSplashWnd::Current(), nullptr);
    int nShortcuts = 0;
    QAction shortcut;
    shortcut.setShortcut(Qt::Key_F9);
    shortcut.setShortcutContext(Qt::ApplicationShortcut);
    QObject::connect(&shortcut, &QAction::triggered, [&] { ++nShortcuts; });
    m_pFrame->addAction(&shortcut);
    QMessageBox box(QMessageBox::Information, QStringLiteral("VX-Quelix"),
                    QStringLiteral("A start-up message"), QMessageBox::Ok);
    if (!bShortcut) box.show();
    QWidget* pTarget = bShortcut ? static_cast<QWidget*>(m_pFrame) : &box;
    ASSERT_TRUE(
        WaitFor([&] { return pTarget->windowHandle() != nullptr && pTarget->isVisible(); }));
    QApplication::setActiveWindow(pTarget);  // as a window manager does (shortcuts need it)
    const Qt::Key key = bShortcut ? Qt::Key_F9 : Qt::Key_Return;
    Stroke(pTarget->windowHandle(), key, 1000, 2);  // held: it repeats twice
    EXPECT_EQ(CSplashWnd::Current(), nullptr);
    EXPECT_EQ(box.isVisible(), !bShortcut);
    EXPECT_EQ(nShortcuts, 0);
    Stroke(pTarget->windowHandle(), key, 2000);  // the next stroke of the key goes through
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(nShortcuts, bShortcut ? 1 : 0);
    m_pFrame->removeAction(&shortcut);
    Stop();
  }
}

// A slow start: the first event loop of the start-up, or the splash window's own first event,
// stalls for 1.5 s, longer than the splash window's one-second timer. The program starts and
// shows one splash window, which stays up its full second from the moment it is shown.
TEST_F(AppGuiTest, StartUpSurvivesAStallLongerThanTheSplashTimer) {
  struct Case {
    const char* name;
    bool bInSplashWindow;  // stall in the splash window's Show event, else in the first loop
  };
  for (const Case& c :
       {Case{"first event loop", false}, Case{"splash window's first event", true}}) {
    SCOPED_TRACE(c.name);
    // Sees every splash window shown and notes how long the first one was up.
    struct Watch : QObject {
      bool bStallInSplashWindow = false;
      std::set<QObject*> shown;
      QElapsedTimer up;
      qint64 nUpMs = -1;
      bool eventFilter(QObject* pObject, QEvent* pEvent) override {
        if (dynamic_cast<CSplashWnd*>(pObject) == nullptr) return false;
        if (pEvent->type() == QEvent::Show) {
          if (bStallInSplashWindow && shown.empty()) QThread::msleep(1500);
          if (shown.empty()) up.start();
          shown.insert(pObject);
        }
        if (pEvent->type() == QEvent::Hide && up.isValid() && nUpMs < 0) nUpMs = up.elapsed();
        return false;
      }
    } watch;
    watch.bStallInSplashWindow = c.bInSplashWindow;
    qApp->installEventFilter(&watch);
    if (!c.bInSplashWindow) QTimer::singleShot(0, [] { QThread::msleep(1500); });
    Start({"Quelix2E"});
    EXPECT_TRUE(m_pFrame->isVisible());
    EXPECT_TRUE(WaitFor([] { return CSplashWnd::Current() == nullptr; }));
    ProcessEventsFor(50);
    qApp->removeEventFilter(&watch);
    EXPECT_EQ(watch.shown.size(), 1u);
    // Qt's coarse timer may fire 5 % early from its deadline cut to the whole millisecond:
    // after 949 ms and a fraction.
    EXPECT_GE(watch.nUpMs, 949);
    Stop();
  }
}

// ---- views -----------------------------------------------------------------------------------

TEST_F(AppGuiTest, ViewCommandsSwitchAndPageCommandsShowThePageView) {
  Start();
  Define(2);
  theApp.Commands().Execute(ID_GRAPHICS_3D);  // already shown: nothing
  EXPECT_EQ(theApp.m_b3DShown, 1);
  theApp.Commands().Execute(ID_GRAPHICS_SWITCH);
  EXPECT_EQ(theApp.m_b3DShown, 0);
  EXPECT_TRUE(PageWidget()->isVisible());
  EXPECT_EQ(m_pFrame->ViewId(theApp.m_pViewStd), 0xE900);
  theApp.Commands().Execute(ID_GRAPHICS_STANDARD);  // already shown: nothing
  EXPECT_EQ(theApp.m_b3DShown, 0);
  theApp.Commands().Execute(ID_GRAPHICS_SWITCH);
  EXPECT_EQ(theApp.m_b3DShown, 1);
  EXPECT_EQ(m_pFrame->ViewId(theApp.m_pView3D), 0xE900);

  // A page command while the 3D view is shown switches to the page view.
  theApp.Commands().Execute(32827);  // Graph Bsum
  EXPECT_EQ(theApp.m_b3DShown, 0);
  EXPECT_EQ(theApp.m_pViewStd->m_nPageKind, 8);
  EXPECT_EQ(theApp.GetActiveView(), static_cast<CView*>(theApp.m_pViewStd));

  // During a computation: no view switch, and a page command from the 3D view is dropped.
  theApp.OnView3D();
  m_pDoc->m_bIdle = 0;
  theApp.Commands().Execute(ID_GRAPHICS_SWITCH);
  theApp.Commands().Execute(ID_GRAPHICS_STANDARD);
  theApp.Commands().Execute(32778);
  EXPECT_EQ(theApp.m_b3DShown, 1);
  EXPECT_EQ(theApp.m_pViewStd->m_nPageKind, 8);
  // While the page view is shown, a page command acts at once, also during a computation.
  m_pDoc->m_bIdle = 1;
  theApp.OnViewStandard();
  m_pDoc->m_bIdle = 0;
  theApp.Commands().Execute(32778);  // Br (Bx)
  EXPECT_EQ(theApp.m_pViewStd->m_nPageKind, 1);
  m_pDoc->m_bIdle = 1;
  theApp.OnView3D();

  // A display setting while the 3D view is shown: the page view's dialog, no switch.
  {
    ScriptedUi ui;
    ui.QueueDialog([](DialogSession& s) {
      EXPECT_EQ(s.TemplateId(), 147u);  // "Graph Colours"
      s.PressCancel();
    });
    theApp.Commands().Execute(ID_COLOUR_OF_GRAPHS);
    EXPECT_EQ(ui.DialogsShown(), std::vector<unsigned>{147});
  }
  EXPECT_EQ(theApp.m_b3DShown, 1);

  // Zoom: the 3D view's while it is shown; 50 % sets both.
  const double dPageZoom = theApp.m_pViewStd->m_dZoom;
  theApp.Commands().Execute(ID_ZOOM_75);
  EXPECT_FLOAT_EQ(m_pDoc->m_fZoom3D, 0.75f);
  EXPECT_DOUBLE_EQ(theApp.m_pViewStd->m_dZoom, dPageZoom);
  theApp.Commands().Execute(ID_ZOOM_50);
  EXPECT_FLOAT_EQ(m_pDoc->m_fZoom3D, 0.5f);
  EXPECT_DOUBLE_EQ(theApp.m_pViewStd->m_dZoom, 0.5);
  theApp.UpdateCommandUI();
  EXPECT_EQ(m_pFrame->PaneText(ID_INDICATOR_ZOOM), QStringLiteral("Zoom (perc.): 50    "));
}

TEST_F(AppGuiTest, StatusPanesShowTheShownDocument) {
  Start();
  theApp.UpdateCommandUI();
  EXPECT_EQ(m_pFrame->PaneText(ID_INDICATOR_MAGNET), QStringLiteral("No magnet defined"));
  EXPECT_EQ(m_pFrame->PaneText(ID_INDICATOR_PATH), QStringLiteral("Path: circular"));
  EXPECT_EQ(m_pFrame->PaneText(ID_INDICATOR_RESULTS), QStringLiteral("Results: cylindric"));
  m_pDoc->m_nMagnetType = 9;
  m_pDoc->m_nPathType = 0;
  m_pDoc->m_nResultCsys = 0;
  EXPECT_EQ(m_pFrame->PaneText(ID_INDICATOR_MAGNET), QStringLiteral("Halbach cylinder "));
  EXPECT_EQ(m_pFrame->PaneText(ID_INDICATOR_PATH), QStringLiteral("Path: linear"));
  EXPECT_EQ(m_pFrame->PaneText(ID_INDICATOR_RESULTS), QStringLiteral("Results: cartesian"));
  m_pDoc->m_nMagnetType = 18;
  EXPECT_EQ(m_pFrame->PaneText(ID_INDICATOR_MAGNET), QStringLiteral("Cuboid kit"));
  m_pDoc->m_nMagnetType = 0;
  theApp.OnViewStandard();
  theApp.m_pViewStd->m_dZoom = 0.9;
  EXPECT_EQ(m_pFrame->PaneText(ID_INDICATOR_ZOOM), QStringLiteral("Zoom (perc.): 90    "));
  theApp.UpdateCommandUI();
  const auto* pLabel = m_pFrame->statusBar()->findChild<QLabel*>(QStringLiteral("Pane103"));
  ASSERT_NE(pLabel, nullptr);
  EXPECT_EQ(pLabel->text(), QStringLiteral("Zoom (perc.): 90    "));
}

// A button's prompt, shown in the status bar while the mouse is over the button, ends in an
// ellipsis where it is longer than the room before the first pane (the toolkit cut it in the
// middle of a letter at the pane's edge), and stands whole where it fits. In a window as wide as
// a small screen, the longest prompt of a shown button is elided into its room and the shortest
// stands whole; with the window as wide as this screen, the longest shows more, whole where the
// room holds it. Each is shown by the mouse moved onto its button.
TEST_F(AppGuiTest, APromptLongerThanItsRoomEndsInAnEllipsis) {
  Start();
  QStatusBar* pBar = m_pFrame->statusBar();
  const auto* pPane = pBar->findChild<QLabel*>(QStringLiteral("Pane%1").arg(ID_INDICATOR_MAGNET));
  ASSERT_NE(pPane, nullptr);
  const QFontMetrics metrics = pBar->fontMetrics();
  // Where the toolkit draws the message: 6 pixels in, up to 2 pixels before the first pane.
  const auto room = [&] { return pPane->x() - 2 - 6; };
  const auto resize = [&](int nWidth) {
    m_pFrame->resize(nWidth, m_pFrame->height());
    return WaitFor([&] { return m_pFrame->width() == nWidth && pBar->width() == nWidth; });
  };
  // The message shown once the mouse is on the button: its prompt, whole or cut short.
  const auto hover = [&](QToolButton* pButton) {
    const QString tip = pButton->statusTip();
    QCursor::setPos(pButton->mapToGlobal(pButton->rect().center()));
    EXPECT_TRUE(WaitFor([&] {
      const QString shown = pBar->currentMessage();
      return shown.size() > 1 && tip.startsWith(shown.chopped(1));
    }));
    return pBar->currentMessage();
  };

  ASSERT_TRUE(resize(1024));
  QToolButton* pLongest = nullptr;
  QToolButton* pShortest = nullptr;
  for (QToolButton* b : m_pFrame->findChildren<QToolButton*>()) {
    if (!b->isVisible() || b->statusTip().isEmpty()) continue;
    if (!pLongest || b->statusTip().size() > pLongest->statusTip().size()) pLongest = b;
    if (!pShortest || b->statusTip().size() < pShortest->statusTip().size()) pShortest = b;
  }
  ASSERT_NE(pLongest, nullptr);
  const QString prompt = pLongest->statusTip();
  ASSERT_GT(metrics.horizontalAdvance(prompt), room()) << prompt.toStdString();
  const QString narrow = hover(pLongest);
  EXPECT_LE(metrics.horizontalAdvance(narrow), room()) << narrow.toStdString();
  EXPECT_TRUE(narrow.endsWith(QChar(0x2026))) << narrow.toStdString();
  EXPECT_TRUE(prompt.startsWith(narrow.chopped(1))) << narrow.toStdString();
  EXPECT_GT(narrow.size(), 10);
  EXPECT_EQ(hover(pShortest), pShortest->statusTip());

  ASSERT_TRUE(resize(m_pFrame->screen()->availableGeometry().width()));
  ASSERT_TRUE(pLongest->isVisible());
  const QString wide = hover(pLongest);
  EXPECT_LE(metrics.horizontalAdvance(wide), room()) << wide.toStdString();
  EXPECT_GT(wide.size(), narrow.size());
  if (metrics.horizontalAdvance(prompt) <= room()) {
    EXPECT_EQ(wide, prompt);
  }
}

// ---- computation through the frame ------------------------------------------------------------

TEST_F(AppGuiTest, StartComputationShowsProgressPumpsEventsAndEndsIdleAndModified) {
  ScriptedUi ui;
  Start();
  ComputingTestMagnet* pMagnet = Define(2, 4, 40);  // 161 points
  bool bProgressSeen = false, bTimerRan = false;
  std::vector<bool> disabled;
  QTimer::singleShot(0, [&] { bTimerRan = true; });  // delivered by the nested pump
  int nBarValue = -1, nBarMaximum = -1;
  pMagnet->m_fnAtPoint = [&](long i) {
    if (i == 100) {  // two steps of 5 so far (one per quarter of the points)
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("ProgressDialog") && w->isVisible())
          if (auto* pBar = w->findChild<QProgressBar*>(QStringLiteral("Progress1030"))) {
            nBarValue = pBar->value();
            nBarMaximum = pBar->maximum();
          }
    }
    if (i != 20) return;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == QStringLiteral("ProgressDialog") && w->isVisible())
        bProgressSeen = true;
    for (unsigned id : {ID_FILE_NEW, ID_FILE_OPEN, 32773u, ID_PATH_TYPE, ID_RESULT_CSYS,
                        ID_PATH_POINTS, ID_ACCURACY, ID_FORCE_DISCRETIZATION, ID_START_COMPUTATION})
      disabled.push_back(!theApp.Commands().IsEnabled(id));
    EXPECT_TRUE(theApp.Commands().IsEnabled(ID_CANCEL_COMPUTATION));
  };
  theApp.Commands().Execute(ID_START_COMPUTATION);
  EXPECT_TRUE(bProgressSeen);
  EXPECT_EQ(nBarValue, 10);  // the bar on the screen follows the steps
  EXPECT_EQ(nBarMaximum, 60);
  EXPECT_TRUE(bTimerRan);
  EXPECT_EQ(disabled, std::vector<bool>(9, true));
  EXPECT_EQ(m_pDoc->m_bIdle, 1);
  EXPECT_TRUE(m_pDoc->IsModified());
  EXPECT_EQ(pMagnet->m_nPointsComputed, 161);
  EXPECT_TRUE(ui.MessageTexts().empty());
  EXPECT_TRUE(WaitFor([] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == QStringLiteral("ProgressDialog") && w->isVisible()) return false;
    return true;
  }));
}

TEST_F(AppGuiTest, CancelComputationFromTheMenuStopsTheRun) {
  ScriptedUi ui;
  Start();
  ComputingTestMagnet* pMagnet = Define(2, 4, 40);
  pMagnet->m_fnAtPoint = [&](long i) {
    if (i == 10)  // the user picks Cancel Computation: it arrives through the pump
      QTimer::singleShot(0, [] { theApp.Commands().ActionOf(ID_CANCEL_COMPUTATION)->trigger(); });
  };
  theApp.Commands().Execute(ID_START_COMPUTATION);
  EXPECT_EQ(ui.MessageTexts(), std::vector<CString>{"Attention, computation being canceld !"});
  EXPECT_LT(pMagnet->m_nPointsComputed, 20);
  EXPECT_EQ(m_pDoc->m_bIdle, 1);
  EXPECT_TRUE(m_pDoc->IsModified());
}

// Esc and the close box of the progress window cancel the computation of every type, as
// Cancel Computation does: the run stops with its message and keeps nothing. Each type's
// valid document on the circle comes from the fuzzer's seed files.
TEST_F(AppGuiTest, EscOrCloseBoxOnTheProgressWindowCancelsEveryType) {
  Start();
  for (int nType = 1; nType <= kMagnetTypeCount; ++nType) {
    for (bool bEsc : {true, false}) {
      SCOPED_TRACE(testing::Message() << "type " << nType << (bEsc ? ", Esc" : ", close box"));
      ScriptedUi ui;
      m_pDoc->SetModifiedFlag(FALSE);
      const std::string seed = "type" + std::to_string(nType) + "-circle.qlx";
      ASSERT_TRUE(theApp.OpenDocumentFile(FilePath((SeedDocumentFolder() / seed).string())));
      ASSERT_GT(SumOfResults(*m_pDoc->m_pMagnet), 0.0);
      bool bPressed = false;
      // Delivered by the computation's message pump while the window is up.
      QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
          if (w->objectName() != QStringLiteral("ProgressDialog") || !w->isVisible()) continue;
          bPressed = true;
          if (bEsc) {
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(w, &esc);
          } else {
            w->close();
          }
        }
      });
      theApp.Commands().Execute(ID_START_COMPUTATION);
      EXPECT_TRUE(bPressed);
      EXPECT_EQ(ui.MessageTexts(), std::vector<CString>{"Attention, computation being canceld !"});
      EXPECT_EQ(SumOfResults(*m_pDoc->m_pMagnet), 0.0);
      EXPECT_EQ(m_pDoc->m_bIdle, 1);
    }
  }
  m_pDoc->SetModifiedFlag(FALSE);
}

TEST_F(AppGuiTest, ClosingTheWindowMidRunCancelsFirstThenCloses) {
  ScriptedUi ui;
  ui.QueueAnswer(IDOK);  // the cancel message
  ui.QueueAnswer(IDNO);  // the save prompt after the run: do not save
  Start();
  ComputingTestMagnet* pMagnet = Define(2, 4, 40);
  pMagnet->m_fnAtPoint = [&](long i) {
    if (i == 5) QTimer::singleShot(0, [this] { m_pFrame->close(); });
  };
  theApp.Commands().Execute(ID_START_COMPUTATION);
  EXPECT_TRUE(m_pFrame->isVisible());      // still there while the command returns
  EXPECT_EQ(SumOfResults(*pMagnet), 0.0);  // the cancelled run kept nothing
  EXPECT_TRUE(WaitFor([this] { return !m_pFrame->isVisible(); }));
  const std::vector<CString> texts = ui.MessageTexts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0], "Attention, computation being canceld !");
  EXPECT_EQ(texts[1].rfind("Save changes to ", 0), 0u);
}

TEST_F(AppGuiTest, QuitRequestDuringARunKeepsNothingPartialAndClosesAfterIt) {
  ScriptedUi ui;
  ui.QueueAnswer(IDNO);  // the save prompt after the run: do not save
  Start();
  ComputingTestMagnet* pMagnet = Define(2, 4, 40);
  pMagnet->m_fnAtPoint = [&](long i) {
    // What QCoreApplication::quit() sends inside the program's event loop (a test runs none).
    if (i == 5)
      QTimer::singleShot(0, [] {
        QEvent quit(QEvent::Quit);
        QCoreApplication::sendEvent(qApp, &quit);
      });
  };
  theApp.Commands().Execute(ID_START_COMPUTATION);
  // The pump noticed the quit: the run stopped at once and its partial results are gone.
  EXPECT_LT(pMagnet->m_nPointsComputed, 10);
  EXPECT_EQ(SumOfResults(*pMagnet), 0.0);
  EXPECT_EQ(m_pDoc->m_bIdle, 1);
  // The window, asked to close by the quit, closed once the run had returned.
  EXPECT_TRUE(WaitFor([this] { return !m_pFrame->isVisible(); }));
  const std::vector<CString> texts = ui.MessageTexts();
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.back().rfind("Save changes to ", 0), 0u);
}

TEST_F(AppGuiTest, PathPointsThroughTheCommandRoundsToThePolePattern) {
  ScriptedUi ui;
  Start();
  Define(2, 6, 10);
  ui.QueueDialog(ScriptedUi::FillAndOk({{1035, "100"}}));
  theApp.Commands().Execute(ID_PATH_POINTS);
  EXPECT_EQ(ui.MessageTexts(),
            std::vector<CString>{"Number of field values changed to 96 to fit to pole pattern !"});
  EXPECT_EQ(m_pDoc->m_nPathPoints, 96u);
  EXPECT_EQ(m_pDoc->m_pMagnet->m_nPoints, 16u);
}

TEST_F(AppGuiTest, AboutBoxShowsTheVersion) {
  ScriptedUi ui;
  Start();
  ui.QueueDialog([](DialogSession& s) {
    EXPECT_EQ(s.TemplateId(), 100u);
    EXPECT_EQ(s.Caption(), "About VX-QUELIX");
    bool bVersion = false;
    for (const DialogControl& c : s.Dialog().GetControls())
      bVersion = bVersion || c.label == "VX-QUELIX Version 3.3.2";
    EXPECT_TRUE(bVersion);
    EXPECT_TRUE(s.PressOk());
  });
  theApp.Commands().Execute(ID_APP_ABOUT);
  EXPECT_EQ(ui.DialogsShown(), std::vector<unsigned>{100});
}

TEST_F(AppGuiTest, FileOpenReleasesTheThreeDMouseAroundItsDialog) {
  Start();
  std::vector<bool> acquiredDuring;
  const FileDialogRunner previous = SetFileDialogRunner([&](const FileDialogRequest& r) {
    EXPECT_TRUE(r.bOpen);
    EXPECT_EQ(r.filter, "Quelix Files (*.qlx)|*.qlx||");
    acquiredDuring.push_back(theApp.m_pView3D->IsMouseAcquired());
    return std::optional<FilePath>();  // cancelled
  });
  theApp.Commands().Execute(ID_FILE_OPEN);
  EXPECT_EQ(acquiredDuring, std::vector<bool>{false});
  EXPECT_TRUE(theApp.m_pView3D->IsMouseAcquired());  // taken back after the cancelled dialog
  // While the page view is shown the 3D view's mouse is left alone.
  theApp.OnViewStandard();
  theApp.m_pView3D->AcquireMouse();
  theApp.Commands().Execute(ID_FILE_OPEN);
  EXPECT_EQ(acquiredDuring, (std::vector<bool>{false, true}));
  SetFileDialogRunner(previous);
}

// ---- window placement --------------------------------------------------------------------------

TEST_F(AppGuiTest, WindowPlacementSurvivesARestart) {
  Start();
  // First start without a stored placement: 1/1.15 of the screen, 1/15 of that from the corner.
  const QSize screen = m_pFrame->screen()->geometry().size();
  const int cx = static_cast<int>(screen.width() / 1.15),
            cy = static_cast<int>(screen.height() / 1.15);
  EXPECT_EQ(m_pFrame->geometry(), QRect(cx / 15, cy / 15, cx, cy));
  m_pFrame->showNormal();
  m_pFrame->setGeometry(120, 140, 900, 640);
  ASSERT_TRUE(WaitFor([this] { return m_pFrame->geometry() == QRect(120, 140, 900, 640); }));
  const QRect before = m_pFrame->geometry();
  m_pFrame->close();
  EXPECT_TRUE(WaitFor([] { return !GetProfileString("Settings", "PosQlx").empty(); }));
  const CString stored = GetProfileString("Settings", "PosQlx");
  EXPECT_EQ(stored, "0,1,-1,-1,-1,-1," + std::to_string(before.left()) + "," +
                        std::to_string(before.top()) + "," + std::to_string(before.right() + 1) +
                        "," + std::to_string(before.bottom() + 1));
  Stop();
  Start();
  EXPECT_EQ(m_pFrame->geometry(), before);
  EXPECT_FALSE(m_pFrame->isMaximized());

  // Maximized at close: maximized again, with the normal rectangle kept.
  m_pFrame->showMaximized();
  WaitFor([this] { return m_pFrame->isMaximized(); });
  m_pFrame->close();
  EXPECT_EQ(GetProfileString("Settings", "PosQlx").substr(0, 4), "2,3,");
  Stop();
  Start();
  EXPECT_TRUE(WaitFor([this] { return m_pFrame->isMaximized(); }));

  // Nine numbers are ignored as if there were none.
  WriteProfileString("Settings", "PosQlx", "0,1,-1,-1,-1,-1,10,10,500");
  WINDOWPLACEMENT wp;
  EXPECT_FALSE(m_pFrame->LoadWindowPlacement(&wp));
}

// A placement stored on a bigger screen or at another scale, or off the screen, opens the
// window whole on this one, its status bar in view; one that fits stays as it was.
TEST_F(AppGuiTest, StoredPlacementIsKeptOnTheScreen) {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  struct Case {
    const char* name;
    QRect stored;
    bool keepsSize;
  };
  const Case cases[] = {
      {"bigger than the screen", QRect(100, 50, 2782, 2086), false},
      {"past the right and bottom edges", QRect(area.right() - 300, area.bottom() - 200, 900, 640),
       true},
      {"left of and above the screen", QRect(-700, -400, 900, 640), true},
      {"inside", QRect(120, 140, 900, 640), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteProfileString("Settings", "PosQlx",
                       "0,1,-1,-1,-1,-1," + std::to_string(c.stored.left()) + "," +
                           std::to_string(c.stored.top()) + "," +
                           std::to_string(c.stored.left() + c.stored.width()) + "," +
                           std::to_string(c.stored.top() + c.stored.height()));
    Start();
    const QRect g = m_pFrame->geometry();
    EXPECT_TRUE(area.contains(g)) << g.x() << "," << g.y() << " " << g.width() << "x" << g.height();
    const QStatusBar* bar = m_pFrame->statusBar();
    EXPECT_TRUE(area.contains(QRect(bar->mapToGlobal(QPoint(0, 0)), bar->size())));
    if (c.keepsSize) {
      EXPECT_EQ(g.size(), c.stored.size());
    }
    if (std::string(c.name) == "inside") {
      EXPECT_EQ(g, c.stored);
    }
    Stop();
  }
}

TEST_F(AppGuiTest, CancelledSavePromptStillStoresThePlacement) {
  ScriptedUi ui;
  ui.QueueAnswer(IDCANCEL);
  Start();
  Define(2);
  m_pDoc->SetModifiedFlag(TRUE);
  WriteProfileString("Settings", "PosQlx", "");
  m_pFrame->close();
  ProcessEventsFor(50);
  EXPECT_TRUE(m_pFrame->isVisible());
  EXPECT_FALSE(GetProfileString("Settings", "PosQlx").empty());
}

// A changed setting without a magnet: the program closes without offering a save that
// could only fail.
TEST_F(AppGuiTest, ExitWithoutAMagnetDoesNotAskToSave) {
  ScriptedUi ui;
  Start();
  m_pDoc->SetModifiedFlag(TRUE);
  theApp.Commands().Execute(ID_APP_EXIT);
  EXPECT_TRUE(WaitFor([this] { return !m_pFrame->isVisible(); }));
  EXPECT_TRUE(ui.MessageTexts().empty());
}

// ---- screenshot
// ----------------------------------------------------------------------------------

// A test magnet whose graph page draws its field sum as a curve in a frame, as a real
// magnet's graph operation would (0.1 mm, y up).
class DrawingMagnet : public ComputingTestMagnet {
 public:
  using ComputingTestMagnet::ComputingTestMagnet;
  void DrawGraphCircular(CDC* pDC, int nKind, int* pCurveFlags, COLORREF* pColours, double dFrom,
                         double dTo, int nGraphWidth, int nGraphHeight, int nLeft, int nLineHeight,
                         int nBottom, int nTop, int nGraphX, int nGraphY) override {
    TestMagnet::DrawGraphCircular(pDC, nKind, pCurveFlags, pColours, dFrom, dTo, nGraphWidth,
                                  nGraphHeight, nLeft, nLineHeight, nBottom, nTop, nGraphX,
                                  nGraphY);
    CPen frame(PS_SOLID, 5, RGB(0, 0, 0)), curve(PS_SOLID, 10, pColours[3]);
    CPen* pOld = pDC->SelectObject(&frame);
    pDC->Rectangle(nGraphX, nGraphY, nGraphX + nGraphWidth, nGraphY + nGraphHeight);
    pDC->TextOut(nLeft, nTop, "Graph Bsum");
    pDC->SelectObject(&curve);
    const CDoubleArray& b = m_aResults[kB1];
    for (long i = 0; i < b.GetSize(); ++i) {
      const int x = nGraphX + static_cast<int>(nGraphWidth * i / (b.GetSize() - 1.0));
      const int y = nGraphY + nGraphHeight / 2 + static_cast<int>(b[i] * nGraphHeight * 0.4);
      // clang-format off
      if (i == 0) pDC->MoveTo(x, y); else pDC->LineTo(x, y);
      // clang-format on
    }
    pDC->SelectObject(pOld);
  }
};

TEST_F(AppGuiTest, ScreenshotOfThePageViewIsNotBlank) {
  ScriptedUi ui;
  Start();
  m_pFrame->showNormal();
  m_pFrame->resize(1200, 850);
  Define(2, 4, 30);
  auto* pMagnet = new DrawingMagnet(2, 4, 30);
  pMagnet->m_fnTakePathSettings = [this](CMagnet& m) { m.m_nPathType = m_pDoc->m_nPathType; };
  delete m_pDoc->m_pMagnet;
  m_pDoc->m_pMagnet = pMagnet;
  pMagnet->ResetResults();
  theApp.Commands().Execute(ID_START_COMPUTATION);
  theApp.Commands().Execute(32827);  // Graph Bsum: the page view comes up
  ASSERT_TRUE(WaitFor([this] { return PageWidget()->isVisible(); }));
  QCoreApplication::processEvents();  // what its showing posted (the frame's layout)
  const QImage shot = m_pFrame->grab().toImage();
  const QString dir = qEnvironmentVariable("QUELIX_BINARY_DIR", QDir::tempPath());
  shot.save(dir + QStringLiteral("/app-main-window.png"));
  ASSERT_FALSE(shot.isNull());
  std::set<QRgb> colours;
  for (int y = 0; y < shot.height(); y += 3)
    for (int x = 0; x < shot.width(); x += 3) colours.insert(shot.pixel(x, y));
  EXPECT_GT(colours.size(), 20u);
  // The page area itself is drawn (its background colour is there).
  const QImage page = PageWidget()->grab().toImage();
  std::set<QRgb> pageColours;
  for (int y = 0; y < page.height(); y += 2)
    for (int x = 0; x < page.width(); x += 2) pageColours.insert(page.pixel(x, y));
  EXPECT_GT(pageColours.size(), 2u);
}

}  // namespace
