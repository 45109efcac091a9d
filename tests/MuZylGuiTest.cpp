// The circumferentially multipolar cylinder in the running program on a real (virtual)
// display: the magnet is typed into its Qt input dialog, computed through Start Computation
// with the progress window and the message pump, and cancelled mid-run from the menu command.
// Message boxes are recorded (ScriptedUi); the input dialog is the program's own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include <string>
#include <vector>

#include "app/CMainFrame.h"
#include "app/CQuelix2EApp.h"
#include "app/CommandIds.h"
#include "document/CQuelix2EDoc.h"
#include "magnets/cylinder/MuZyl/CMuZyl.h"
#include "platform/CDialog.h"
#include "platform/Profile.h"
#include "support/DialogGui.h"
#include "support/ScriptedUi.h"
#include "view3d/CDirXView.h"
#include "support/WaitForEvents.h"

namespace {

constexpr unsigned kCylinderCommand = 32773;  // "Cylinder circumferentially multipolar"

// Types `text` into the edit as a user does: select all, then one key event per character.
void Type(QLineEdit* edit, const QString& text) {
  edit->setFocus();
  edit->selectAll();
  QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
  QApplication::sendEvent(edit, &del);
  for (QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(edit, &press);
  }
}

class MuZylGui : public ::testing::Test {
 protected:
  void SetUp() override {
    CQuelix2EApp::s_nStartupPauseMs = 0;
    QFile::remove(QString::fromStdString(GetProfileFilePath()));
    // Message boxes are recorded; the input dialog is the real Qt one.
    SetDialogRunner(DialogRunner{});
    CDirXView::SetEffectFolder(std::string(QUELIX_SOURCE_DIR) + "/src/view3d");
    ASSERT_TRUE(theApp.InitInstance({"Quelix2E", "-Embedding"}));
    m_pDoc = theApp.GetDocument();
    ASSERT_TRUE(WaitFor([] { return Exposed(theApp.GetMainFrame()); }));
  }
  void TearDown() override {
    if (theApp.GetMainFrame() == nullptr) return;
    theApp.GetDocument()->SetModifiedFlag(FALSE);
    theApp.ExitInstance();
    CDirXView::SetEffectFolder(std::string());
  }

  // Enters a ring of 8 poles through the dialog (Ri 5, Ro 10, h 8, Br 1.2, r 12, z 1).
  void EnterRing() {
    WhenDialogShows([](QDialog& w) {
      const QList<QLineEdit*> edits = w.findChildren<QLineEdit*>();
      ASSERT_EQ(edits.size(), 7);
      const char* values[] = {"8", "5", "10", "8", "1.2", "12", "1"};  // order on screen
      for (int i = 0; i < 7; ++i) Type(edits[i], QString::fromLatin1(values[i]));
      Ok(w);
    });
    theApp.Commands().Execute(kCylinderCommand);
  }

  ScriptedUi ui;
  CQuelix2EDoc* m_pDoc = nullptr;
};

}  // namespace

TEST_F(MuZylGui, EnteredInTheDialogAndComputed) {
  m_pDoc->m_dAccuracy = 1e-5;
  EnterRing();
  ASSERT_EQ(m_pDoc->m_nMagnetType, 2);
  auto* m = dynamic_cast<CMuZyl*>(m_pDoc->m_pMagnet);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->m_nPoles, 8);
  EXPECT_EQ(m->m_dRemanence, 1.2);
  EXPECT_EQ(m->m_dMeasRadius, 12);
  EXPECT_EQ(m_pDoc->m_nPathPoints, 360u);
  EXPECT_TRUE(ui.MessageTexts().empty());

  theApp.Commands().Execute(ID_START_COMPUTATION);
  EXPECT_TRUE(ui.MessageTexts().empty());
  const long p = 8, n = 45;
  for (int a = 0; a < CMagnet::kResultArrays; ++a) EXPECT_EQ(m->m_aResults[a].GetSize(), p * n + 1);
  EXPECT_DOUBLE_EQ(m->m_aResults[0][p * n], 360.0);
  EXPECT_GT(m->m_dMaximum[0], 0.05);
  EXPECT_NE(m->m_aResults[1][3], 0.0);
  EXPECT_EQ(m_pDoc->m_bIdle, 1);
  EXPECT_TRUE(m_pDoc->IsModified());
}

TEST_F(MuZylGui, CancelMidRunResetsTheResults) {
  m_pDoc->m_dAccuracy = 1e-6;
  EnterRing();
  auto* m = dynamic_cast<CMuZyl*>(m_pDoc->m_pMagnet);
  ASSERT_NE(m, nullptr);
  // A zero-time timer fires on every run of the nested message pump (after each component pass
  // and at the keep-alive interval); on the second the user picks Cancel Computation, before the
  // last pass.
  int ticks = 0;
  QTimer ticker;
  ticker.setInterval(0);
  QObject::connect(&ticker, &QTimer::timeout, [&] {
    if (++ticks == 2) theApp.Commands().ActionOf(ID_CANCEL_COMPUTATION)->trigger();
  });
  ticker.start();
  theApp.Commands().Execute(ID_START_COMPUTATION);
  ticker.stop();
  EXPECT_GE(ticks, 2);
  EXPECT_EQ(ui.MessageTexts(), std::vector<CString>{"Attention, computation being canceld !"});
  for (int a = 1; a < CMagnet::kResultArrays; ++a)
    for (double v : m->m_aResults[a].Vector()) ASSERT_EQ(v, 0.0) << a;
  for (int c = 0; c < 4; ++c) EXPECT_EQ(m->m_dDistortion[c], 0.0);
  EXPECT_EQ(m_pDoc->m_bIdle, 1);
}
