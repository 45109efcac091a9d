// Short-lived windows going away while a message box, a dialog or a file dialog waits on the
// user: the progress window closed through the window system as its computation's cancel
// message comes up, the splash window hidden and deleted while a start-up message is up, the
// active window deleted while a dialog is up. The program's own Qt windows run here (no
// scripted answers): the short-lived window is deleted by the modal window's own event loop,
// and the modal window must stay up, answer and leave nothing freed twice. Also run under the
// sanitizers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

#include "app/CQuelix2EApp.h"
#include "app/CSplashWnd.h"
#include "app/QtComputationUi.h"
#include "document/ActiveDocument.h"
#include "document/CQuelix2EDoc.h"
#include "document/CResolutionDlg.h"
#include "platform/CDialog.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/ModalOwner.h"
#include "support/ComputingTestMagnet.h"
#include "support/DialogWatch.h"

namespace {

// While it lives, message boxes are the program's own Qt boxes. Each is answered with its
// default button once `ready` holds (asked while the box is up); `whileUp` runs once as soon
// as a box is up. A box still waiting after 20 s is answered all the same, and the test fails.
class RealBoxAnswerer {
 public:
  RealBoxAnswerer(std::function<bool()> ready, std::function<void(QMessageBox&)> whileUp = {})
      : m_ready(std::move(ready)),
        m_whileUp(std::move(whileUp)),
        m_previous(SetMessageBoxHandler({})) {
    m_timer.setInterval(5);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
    m_timer.start();
  }
  ~RealBoxAnswerer() { SetMessageBoxHandler(m_previous); }
  RealBoxAnswerer(const RealBoxAnswerer&) = delete;
  RealBoxAnswerer& operator=(const RealBoxAnswerer&) = delete;

  // The texts of the boxes answered, in order.
  const std::vector<std::string>& Texts() const { return m_texts; }

 private:
  void Poll() {
    auto* pBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (pBox == nullptr || !pBox->isVisible()) return;
    if (pBox != m_pSeen) {
      m_pSeen = pBox;
      m_up.start();
      if (m_whileUp) m_whileUp(*pBox);
    }
    const bool bReady = m_ready();
    if (!bReady && m_up.elapsed() < 20000) return;
    EXPECT_TRUE(bReady) << "the box was answered before its condition held";
    m_texts.push_back(pBox->text().toStdString());
    pBox->defaultButton()->click();
  }

  std::function<bool()> m_ready;
  std::function<void(QMessageBox&)> m_whileUp;
  MessageBoxHandler m_previous;
  ExpectingDialogs m_expecting;  // the boxes are its own to answer
  QTimer m_timer;
  QPointer<QMessageBox> m_pSeen;
  QElapsedTimer m_up;
  std::vector<std::string> m_texts;
};

QWidget* VisibleProgressWindow() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == QStringLiteral("ProgressDialog") && w->isVisible()) return w;
  return nullptr;
}

// The program's start-up state a test changes, put back afterwards.
class StartUpSettings {
 public:
  StartUpSettings() : m_nPause(CQuelix2EApp::s_nStartupPauseMs), m_nTimer(CSplashWnd::s_nTimerMs) {
    CQuelix2EApp::s_nStartupPauseMs = 0;
  }
  ~StartUpSettings() {
    if (theApp.GetMainFrame() != nullptr) {
      theApp.GetDocument()->SetModifiedFlag(FALSE);
      theApp.ExitInstance();
    }
    CQuelix2EApp::s_nStartupPauseMs = m_nPause;
    CSplashWnd::s_nTimerMs = m_nTimer;
  }
  StartUpSettings(const StartUpSettings&) = delete;
  StartUpSettings& operator=(const StartUpSettings&) = delete;

 private:
  int m_nPause;
  int m_nTimer;
};

}  // namespace

// The user closes the progress window from the window manager (its close box, Alt+F4): the
// computation is cancelled and says so in a box, while the closed window's deferred deletion
// runs in that box's event loop. Twenty runs in a row.
TEST(TransientWindowRobustTest, ProgressWindowClosedUnderTheCancelMessage) {
  QWidget frame;  // the program's lasting window
  frame.show();
  SetModalOwner(&frame);
  InstallQtComputationUi([](long) { return false; });
  CQuelix2EDoc doc(CQuelix2EDoc::NoPersonalData{});
  ScopedActiveDocument active(&doc);
  auto* pMagnet = new ComputingTestMagnet(2, 4, 10);
  doc.m_pMagnet = pMagnet;
  doc.m_nMagnetType = 2;
  doc.m_nPathType = 1;
  pMagnet->m_nPathType = 1;
  pMagnet->ResetResults();
  for (int run = 0; run < 20; ++run) {
    SCOPED_TRACE(run);
    QPointer<QWidget> pProgress;
    pMagnet->m_fnAtPoint = [&](long i) {
      // A window manager moves the focus away from a closed window only a while later: the
      // closed window is still the active one when the cancel message comes.
      if (i == 4 && pProgress) QApplication::setActiveWindow(pProgress);
      if (i != 3) return;
      pProgress = VisibleProgressWindow();
      ASSERT_FALSE(pProgress.isNull());
      // Reaches the window through the computation's message pump, as the window manager's
      // close request would.
      QTimer::singleShot(0, pProgress, [w = pProgress] { w->close(); });
    };
    RealBoxAnswerer answerer([&] { return pProgress.isNull(); });
    doc.OnStartComputation();
    EXPECT_EQ(answerer.Texts(), std::vector<std::string>{"Attention, computation being canceld !"});
    EXPECT_TRUE(pProgress.isNull());
    EXPECT_EQ(pMagnet->m_nPointsComputed, 4);  // the close arrives in point 3's pump
    EXPECT_EQ(doc.m_bIdle, 1);
  }
  RemoveQtComputationUi();
  SetModalOwner(nullptr);
}

// A start-up message comes while the splash window is up; the splash window is closed through
// the window system and then goes by its timer, deleted in the message box's event loop.
// Twenty runs in a row.
TEST(TransientWindowRobustTest, SplashWindowGoesUnderAStartUpMessage) {
  StartUpSettings settings;
  CSplashWnd::s_nTimerMs = 20;
  CSplashWnd::EnableSplashScreen(TRUE);
  for (int run = 0; run < 20; ++run) {
    SCOPED_TRACE(run);
    QWidget frame;
    SetModalOwner(&frame);
    CSplashWnd::ShowSplashScreen(&frame);
    const QPointer<CSplashWnd> pSplash = CSplashWnd::Current();
    ASSERT_FALSE(pSplash.isNull());
    // The splash window becomes the active window: the window system's events are delivered
    // here, its timer is not. However long the machine held the test up since the picture came
    // up, the timer runs out in the box's event loop: run out here, outside any event loop, it
    // would leave the deletion to the return here, after the box.
    QCoreApplication::processEvents(QEventLoop::X11ExcludeTimers);
    EXPECT_EQ(QApplication::activeWindow(), pSplash.data());
    RealBoxAnswerer answerer([&] { return pSplash.isNull(); },
                             [&](QMessageBox&) {
                               if (pSplash) pSplash->close();
                             });
    AfxMessageBox("Failed to open document.");
    EXPECT_EQ(answerer.Texts(), std::vector<std::string>{"Failed to open document."});
    EXPECT_EQ(CSplashWnd::Current(), nullptr);
  }
  SetModalOwner(nullptr);
}

// The same through the program's start-up: a device named on the command line is refused
// with a message while the splash window is up; the user's first click, meant for the box,
// hides the splash window (and is consumed), whose deletion follows in the box's event loop.
TEST(TransientWindowRobustTest, DeviceNamedOnTheCommandLineWhileTheSplashWindowIsUp) {
  StartUpSettings settings;
  CSplashWnd::s_nTimerMs = 600000;  // only the click hides it
  for (int run = 0; run < 3; ++run) {
    SCOPED_TRACE(run);
    QPointer<CSplashWnd> pSplash;
    RealBoxAnswerer answerer([&] { return pSplash.isNull(); },
                             [&](QMessageBox& box) {
                               pSplash = CSplashWnd::Current();
                               EXPECT_FALSE(pSplash.isNull());
                               const QPointF at(box.width() / 2.0, box.height() / 2.0);
                               QMouseEvent click(QEvent::MouseButtonPress, at, box.mapToGlobal(at),
                                                 Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
                               EXPECT_TRUE(QCoreApplication::sendEvent(&box, &click));  // consumed
                               EXPECT_EQ(CSplashWnd::Current(), nullptr);
                             });
    EXPECT_FALSE(theApp.InitInstance({"Quelix2E", "/dev/zero"}));
    EXPECT_EQ(theApp.ExitCode(), 1);
    EXPECT_EQ(answerer.Texts(),
              std::vector<std::string>{"Failed to open document.\n/dev/zero: Not a regular file"});
    EXPECT_EQ(CSplashWnd::Current(), nullptr);
  }
}

// A dialog and a file dialog open while a short-lived window is the active one; that window is
// hidden and deleted while the dialog is up, in the dialog's own event loop. The dialog belongs
// to the program's lasting window, stays up and ends as the user ends it. Twenty runs each.
TEST(TransientWindowRobustTest, DialogsOutliveTheWindowThatWasActiveWhenTheyOpened) {
  QWidget frame;  // the program's lasting window
  frame.show();
  SetModalOwner(&frame);
  // The program's own Qt dialogs, not the tests' refusal of unscripted ones.
  const DialogRunner previousDialogs = SetDialogRunner({});
  const FileDialogRunner previousFiles = SetFileDialogRunner({});
  const ExpectingDialogs expecting;  // ended by `poll` below
  struct Modal {
    const char* name;
    std::function<int()> run;
  };
  const Modal modals[] = {
      {"dialog", [] { return CResolutionDlg().DoModal(); }},
      {"file dialog",
       [] {
         return CFileDialog(TRUE, "qlx", FilePath(), OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                            "Quelix Files (*.qlx)|*.qlx||")
             .DoModal();
       }},
  };
  for (const Modal& modal : modals) {
    for (int run = 0; run < 20; ++run) {
      SCOPED_TRACE(testing::Message() << modal.name << ", run " << run);
      const QPointer<QWidget> pTransient = new QWidget;
      pTransient->show();
      QApplication::setActiveWindow(pTransient);
      QPointer<QDialog> pShown;
      QWidget* pOwner = nullptr;
      QTimer poll;
      poll.setInterval(5);
      QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* pDialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (pDialog == nullptr || !pDialog->isVisible()) return;
        if (pShown.isNull()) {
          pShown = pDialog;
          pOwner = pDialog->parentWidget();
          pTransient->hide();
          pTransient->deleteLater();
        } else if (pTransient.isNull()) {
          pDialog->reject();  // the user cancels once the short-lived window is gone
        }
      });
      poll.start();
      EXPECT_EQ(modal.run(), IDCANCEL);
      EXPECT_TRUE(pTransient.isNull());
      EXPECT_EQ(pOwner, &frame);
    }
  }
  SetFileDialogRunner(previousFiles);
  SetDialogRunner(previousDialogs);
  SetModalOwner(nullptr);
}
