// The input dialogs as a user meets them on a laptop screen of 1366 x 768 (ctest runs this
// program under a virtual X display of that size): every one of the 36 input dialogs lies on the
// screen with every field visible, at least its natural height, clear of every other control and
// with its label beside it; a dialog bigger than the screen scrolls with OK and Cancel in view;
// and an eight-block kit and an eight-pole segment ring are entered by clicking into each field
// and typing, then computed.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>
#include <QtTest/QTest>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/CQuelix2EApp.h"
#include "app/CommandIds.h"
#include "document/CQuelix2EDoc.h"
#include "magnets/cylinder/AlZyl/CAlZylDlg.h"
#include "magnets/segments/AxSeg/CAxSegDlg.h"
#include "magnets/cylinder/AxZyl/CAxZylDlg.h"
#include "magnets/cuboid/CubKit/CCubKit.h"
#include "magnets/cuboid/CubKit/CCubKitDlg.h"
#include "magnets/cuboid/CubSeg/CCubSegDlg.h"
#include "magnets/cylinder/DiZyl/CDiZylDlg.h"
#include "magnets/cylinder/Halbach/CHalbachDlg.h"
#include "magnets/cylinder/LaZyl/CLaZylDlg.h"
#include "magnets/cuboid/LinSys/CLinSysDlg.h"
#include "magnets/segments/MSeg/CMSeg.h"
#include "magnets/segments/MSeg/CMSegDlg.h"
#include "magnets/machine2d/Mu2D/CMu2DDlg.h"
#include "magnets/cylinder/MuZyl/CMuZylCsys0Dlg.h"
#include "magnets/cylinder/MuZyl/CMuZylDlg.h"
#include "magnets/machine2d/Rad2D/CRad2DDlg.h"
#include "magnets/segments/RadSeg/CRadSegDlg.h"
#include "magnets/cylinder/RadZyl/CRadZylDlg.h"
#include "magnets/sensor/SensAl/CSensAlDlg.h"
#include "magnets/sensor/SensAx/CSensAxDlg.h"
#include "magnets/sensor/SensDi/CSensDiDlg.h"
#include "platform/CDialog.h"
#include "platform/Profile.h"
#include "support/ScriptedUi.h"
#include "view3d/CDirXView.h"

namespace {

void Spin(int ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// The screen this program is meant for; the layout checks mean nothing on another.
void ExpectLaptopScreen() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(screen->geometry(), QRect(0, 0, 1366, 768))
      << "run under a 1366x768 screen: xvfb-run -a -s \"-screen 0 1366x768x24\"";
}

// Runs `drive` on the next modal dialog once it is shown, then lets DoModal go on.
void WhenDialogShows(std::function<void(QDialog&)> drive) {
  auto poll = std::make_shared<std::function<void()>>();
  *poll = [drive, poll] {
    auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (w == nullptr || !w->isVisible() || !w->windowHandle() || !w->windowHandle()->isExposed()) {
      QTimer::singleShot(20, *poll);
      return;
    }
    QApplication::processEvents();
    const QPointer<QDialog> dialog(w);
    drive(*w);
    // A script that stopped early (a failed assertion) leaves the dialog open, and DoModal would
    // wait for ever: close it, so that the test fails instead of hanging.
    if (dialog && dialog->isVisible()) {
      ADD_FAILURE() << "the dialog is still open after its script";
      dialog->reject();
    }
  };
  QTimer::singleShot(20, *poll);
}

QPushButton* Button(QDialog& w, QDialogButtonBox::StandardButton which) {
  auto* box = w.findChild<QDialogButtonBox*>();
  return box ? box->button(which) : nullptr;
}

QRect GlobalRect(const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

// The group box `w` stands in ("" for none).
QString BoxOf(const QWidget* w) {
  for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
    if (auto* box = qobject_cast<const QGroupBox*>(p)) return box->title();
  return {};
}

// The label of edit `e` (the label whose buddy it is).
QString LabelOf(const QDialog& w, const QLineEdit* e) {
  for (const QLabel* l : w.findChildren<QLabel*>())
    if (l->buddy() == e) return l->text();
  return {};
}

// Scrolls the whole of `w` into view as a user would, when the dialog scrolls.
void ScrollTo(QDialog& dlg, QWidget* w) {
  if (auto* area = dlg.findChild<QScrollArea*>()) {
    const QPoint centre = w->mapTo(area->widget(), w->rect().center());
    area->ensureVisible(centre.x(), centre.y(), w->width() / 2 + 1, w->height() / 2 + 1);
  }
  QApplication::processEvents();
}

// Everything a user needs to enter dialog `w` on this screen.
void ExpectUsable(QDialog& w, const std::string& name) {
  const QRect screen = w.screen()->availableGeometry();
  EXPECT_TRUE(screen.contains(w.frameGeometry())) << w.frameGeometry().x() << "," << w.frameGeometry().y() << " "
                                                  << w.frameGeometry().width() << "x" << w.frameGeometry().height();
  for (auto which : {QDialogButtonBox::Ok, QDialogButtonBox::Cancel}) {
    QPushButton* b = Button(w, which);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->isVisible());
    EXPECT_TRUE(screen.contains(GlobalRect(b)));
    EXPECT_EQ(b->visibleRegion().boundingRect(), b->rect());
  }
  // The controls a field could collide with, in the coordinates of the scrolled content.
  auto* area = w.findChild<QScrollArea*>();
  QWidget* content = area ? area->widget() : &w;
  std::vector<QWidget*> controls;
  for (QWidget* c : content->findChildren<QWidget*>()) {
    if (!c->isVisibleTo(&w)) continue;
    if (qobject_cast<QLabel*>(c) || qobject_cast<QLineEdit*>(c) || qobject_cast<QAbstractButton*>(c) ||
        qobject_cast<QComboBox*>(c))
      controls.push_back(c);
  }
  auto rectOf = [content](const QWidget* c) { return QRect(c->mapTo(content, QPoint(0, 0)), c->size()); };
  const QList<QLineEdit*> edits = w.findChildren<QLineEdit*>();
  ASSERT_FALSE(edits.isEmpty());
  for (QLineEdit* e : edits) {
    const QString where = BoxOf(e) + QLatin1Char(' ') + LabelOf(w, e);
    SCOPED_TRACE(where.toStdString());
    ASSERT_TRUE(e->isVisibleTo(&w));
    EXPECT_GE(e->height(), e->sizeHint().height());
    EXPECT_GE(e->height(), QFontMetrics(e->font()).lineSpacing());
    EXPECT_GT(e->width(), 4 * QFontMetrics(e->font()).averageCharWidth());
    for (const QWidget* c : controls) {
      if (c != e) {
        EXPECT_FALSE(rectOf(c).intersects(rectOf(e))) << "overlaps " << c->metaObject()->className();
      }
    }
    // Its label to its left, on its line.
    for (const QLabel* l : w.findChildren<QLabel*>()) {
      if (l->buddy() != e) continue;
      EXPECT_LE(rectOf(l).right(), rectOf(e).left());
      EXPECT_GE(rectOf(l).center().y(), rectOf(e).top());
      EXPECT_LE(rectOf(l).center().y(), rectOf(e).bottom());
    }
    // In view (scrolled to, if the dialog scrolls), on the screen, and what a click there hits.
    ScrollTo(w, e);
    EXPECT_EQ(e->visibleRegion().boundingRect(), e->rect());
    EXPECT_TRUE(screen.contains(GlobalRect(e)));
    EXPECT_EQ(w.childAt(e->mapTo(&w, e->rect().center())), e);
  }
  const QString dir = qEnvironmentVariable("QUELIX_BINARY_DIR", QDir::tempPath());
  w.grab().save(dir + QStringLiteral("/dialog-") + QString::fromStdString(name) + QStringLiteral("-1366x768.png"));
}

struct DialogCase {
  const char* name;
  std::function<std::unique_ptr<CDialog>()> make;
};

template <class Dlg>
DialogCase Of(const char* name) {
  return {name, [] { return std::unique_ptr<CDialog>(new Dlg); }};
}

// The Qt dialogs instead of the scripted ones, while the object lives.
class RealDialogs {
 public:
  RealDialogs() : m_previous(SetDialogRunner({})) {}
  ~RealDialogs() { SetDialogRunner(m_previous); }

 private:
  DialogRunner m_previous;
};

TEST(DialogLayoutGui, EveryInputDialogFitsTheScreenWithEveryFieldInFullView) {
  ExpectLaptopScreen();
  ScriptedUi ui;
  RealDialogs real;
  const std::vector<DialogCase> cases = {
      Of<CDiZylDlg>("CDiZylDlg"),       Of<CDiZylCsys0Dlg>("CDiZylCsys0Dlg"),
      Of<CMuZylDlg>("CMuZylDlg"),       Of<CMuZylCsys0Dlg>("CMuZylCsys0Dlg"),
      Of<CAxZylDlg>("CAxZylDlg"),       Of<CAxZylCsys0Dlg>("CAxZylCsys0Dlg"),
      Of<CLaZylDlg>("CLaZylDlg"),       Of<CLaZylCsys0Dlg>("CLaZylCsys0Dlg"),
      Of<CLinSysDlg>("CLinSysDlg"),     Of<CLinSysCsys1Dlg>("CLinSysCsys1Dlg"),
      Of<CMu2DDlg>("CMu2DDlg"),         Of<CMu2DCsys0Dlg>("CMu2DCsys0Dlg"),
      Of<CRad2DDlg>("CRad2DDlg"),       Of<CRad2DCsys0Dlg>("CRad2DCsys0Dlg"),
      Of<CRadZylDlg>("CRadZylDlg"),     Of<CRadZylCsys0Dlg>("CRadZylCsys0Dlg"),
      Of<CHalbachDlg>("CHalbachDlg"),   Of<CHalbachCsys0Dlg>("CHalbachCsys0Dlg"),
      Of<CAxSegDlg>("CAxSegDlg"),       Of<CAxSegCsys0Dlg>("CAxSegCsys0Dlg"),
      Of<CCubSegDlg>("CCubSegDlg"),     Of<CCubSegCsys1Dlg>("CCubSegCsys1Dlg"),
      Of<CRadSegDlg>("CRadSegDlg"),     Of<CRadSegCsys0Dlg>("CRadSegCsys0Dlg"),
      Of<CAlZylDlg>("CAlZylDlg"),       Of<CAlZylCsys0Dlg>("CAlZylCsys0Dlg"),
      Of<CSensDiDlg>("CSensDiDlg"),     Of<CSensDiCsys0Dlg>("CSensDiCsys0Dlg"),
      Of<CSensAxDlg>("CSensAxDlg"),     Of<CSensAxCsys0Dlg>("CSensAxCsys0Dlg"),
      Of<CSensAlDlg>("CSensAlDlg"),     Of<CSensAlCsys0Dlg>("CSensAlCsys0Dlg"),
      Of<CMSegDlg>("CMSegDlg"),         Of<CMSegCsys0Dlg>("CMSegCsys0Dlg"),
      Of<CCubKitDlg>("CCubKitDlg"),     Of<CCubKitDlgCsys1>("CCubKitDlgCsys1"),
  };
  ASSERT_EQ(cases.size(), 36u);
  for (const DialogCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<CDialog> dlg = c.make();
    bool shown = false;
    WhenDialogShows([&](QDialog& w) {
      shown = true;
      ExpectUsable(w, c.name);
      // Everything in view at once: on this screen no input dialog needs to scroll.
      if (auto* area = w.findChild<QScrollArea*>()) {
        EXPECT_FALSE(area->verticalScrollBar()->isVisible());
        EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
      }
      Button(w, QDialogButtonBox::Cancel)->click();
    });
    EXPECT_EQ(dlg->DoModal(), IDCANCEL);
    EXPECT_TRUE(shown);
  }
  EXPECT_TRUE(ui.MessageTexts().empty());
}

// A dialog taller and wider than the screen: it stays on the screen and scrolls, with OK and
// Cancel in view below the scrolling part, and each field can be scrolled into full view.
TEST(DialogLayoutGui, DialogBiggerThanTheScreenScrollsWithItsButtonsInView) {
  ExpectLaptopScreen();
  class HugeDlg : public CDialog {
   public:
    HugeDlg() : CDialog(900, "Huge") {
      for (int g = 0; g < 12; ++g) {
        BeginGroupBox("Group " + std::to_string(g + 1));
        for (int i = 0; i < 12; ++i)
          AddEdit(1000 + 20 * g + i, "A rather long label for field number " + std::to_string(i + 1) + ":");
        EndGroupBox();
      }
    }
  };
  ScriptedUi ui;
  RealDialogs real;
  HugeDlg dlg;
  bool shown = false;
  WhenDialogShows([&](QDialog& w) {
    shown = true;
    auto* area = w.findChild<QScrollArea*>();
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(area->verticalScrollBar()->isVisible() || area->horizontalScrollBar()->isVisible());
    ExpectUsable(w, "huge");
    QPushButton* cancel = Button(w, QDialogButtonBox::Cancel);
    ScrollTo(w, w.findChildren<QLineEdit*>().back());
    EXPECT_EQ(cancel->visibleRegion().boundingRect(), cancel->rect());
    cancel->click();
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_TRUE(shown);
}

// ---- entering magnets in the running program -------------------------------------------------

// Clicks into the field, selects its text and types `text`, as a user does: the click goes to
// the window at the field's place, so it reaches the field only if nothing covers it there.
void ClickAndType(QDialog& dlg, QLineEdit* e, const QString& text) {
  ScrollTo(dlg, e);
  // The X server activates a new window when it gets to it: on a loaded machine that can come
  // after the window is exposed, and focus goes only to a widget of the active window.
  ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.windowHandle(), 10000));
  const QPoint at = e->mapTo(&dlg, QPoint(e->width() / 2, e->height() / 2));
  QTest::mouseClick(dlg.windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
  QApplication::processEvents();
  ASSERT_EQ(QApplication::focusWidget(), e) << LabelOf(dlg, e).toStdString();
  QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(e, text);
  ASSERT_EQ(e->text(), text);
}

// The field labelled `label` in group box `box` ("" for none).
QLineEdit* Field(QDialog& dlg, const QString& box, const QString& label) {
  for (QLineEdit* e : dlg.findChildren<QLineEdit*>())
    if (BoxOf(e) == box && LabelOf(dlg, e) == label) return e;
  ADD_FAILURE() << "no field " << box.toStdString() << " " << label.toStdString();
  return nullptr;
}

class MagnetEntryGui : public ::testing::Test {
 protected:
  void SetUp() override {
    ExpectLaptopScreen();
    CQuelix2EApp::s_nStartupPauseMs = 0;
    QFile::remove(QString::fromStdString(GetProfileFilePath()));
    CDirXView::SetEffectFolder(std::string(QUELIX_SOURCE_DIR "/src/view3d"));
    ASSERT_TRUE(theApp.InitInstance({"Quelix2E", "-Embedding"}));
    m_pDoc = theApp.GetDocument();
    m_pDoc->m_dAccuracy = 1e-4;
    Spin(50);
  }
  void TearDown() override {
    if (theApp.GetMainFrame() == nullptr) return;
    theApp.GetDocument()->SetModifiedFlag(FALSE);
    theApp.ExitInstance();
    CDirXView::SetEffectFolder(std::string());
  }

  // Runs input command `command` with the Qt dialog, into which `fill` types; then OK.
  void Enter(unsigned command, std::function<void(QDialog&)> fill) {
    bool shown = false;
    WhenDialogShows([&](QDialog& w) {
      shown = true;
      fill(w);
      Button(w, QDialogButtonBox::Ok)->click();
    });
    {
      RealDialogs real;
      theApp.Commands().Execute(command);
    }
    EXPECT_TRUE(shown);
  }

  ScriptedUi ui;
  CQuelix2EDoc* m_pDoc = nullptr;
};

QString Num(double v) { return QString::number(v, 'g', 15); }

TEST_F(MagnetEntryGui, EightBlockKitIsEnteredByClickingIntoEachFieldAndComputed) {
  m_pDoc->m_nPathType = 0;
  // Eight cubes of 10 mm in a row along x, 2 mm apart, each turned a little further; the path
  // runs along the row 5 mm above it.
  auto value = [](int k, int v) -> double {
    const double values[9] = {(10.0 + k) / 10, 10.0 * k, 5.0 * k, 12.0 * (k - 1), 0, 0, 10, 10, 10};
    return values[v];
  };
  const char* labels[9] = {"Remanence (T):", "Alpha (deg):", "Gamma (deg):", "xs (mm):", "ys (mm):",
                           "zs (mm):",       "lx (mm):",     "ly (mm):",     "lz (mm):"};
  Enter(33036, [&](QDialog& w) {
    ClickAndType(w, Field(w, {}, QStringLiteral("Number of blocks:")), QStringLiteral("8"));
    const char* path[6][2] = {{"Location of start, x-comp. (mm):", "-20"}, {"Location of start, y-comp. (mm):", "5"},
                              {"Location of start, z-comp. (mm):", "15"},  {"End location, x-comp. (mm):", "110"},
                              {"End location, y-comp. (mm):", "5"},        {"End location, z-comp. (mm):", "15"}};
    for (const auto& [label, text] : path)
      ClickAndType(w, Field(w, {}, QString::fromLatin1(label)), QString::fromLatin1(text));
    for (int k = 1; k <= 8; ++k)
      for (int v = 0; v < 9; ++v)
        ClickAndType(w, Field(w, QStringLiteral("BLOCK %1").arg(k), QString::fromLatin1(labels[v])),
                     Num(value(k, v)));
  });
  EXPECT_TRUE(ui.MessageTexts().empty()) << ui.MessageTexts().front();
  ASSERT_EQ(m_pDoc->m_nMagnetType, 18);
  auto* kit = dynamic_cast<CCubKit*>(m_pDoc->m_pMagnet);
  ASSERT_NE(kit, nullptr);
  ASSERT_EQ(kit->m_nPoles, 8);
  for (int k = 1; k <= 8; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(kit->m_aBlockBr[k], value(k, 0));
    EXPECT_EQ(kit->m_aBlockAlpha[k], value(k, 1));
    EXPECT_EQ(kit->m_aBlockGamma[k], value(k, 2));
    EXPECT_EQ(kit->m_aBlockX[k], value(k, 3));
    EXPECT_EQ(kit->m_aBlockLx[k], value(k, 6));
    EXPECT_EQ(kit->m_aBlockLz[k], value(k, 8));
  }
  theApp.Commands().Execute(ID_START_COMPUTATION);
  EXPECT_TRUE(ui.MessageTexts().empty()) << ui.MessageTexts().front();
  EXPECT_EQ(m_pDoc->m_bIdle, 1);
  // Above the row the field points mostly up: Bz is large and finite along the whole path.
  const CDoubleArray& bz = kit->m_aResults[CMagnet::kB3];
  ASSERT_GT(bz.GetSize(), 10);
  double peak = 0;
  for (long i = 0; i < bz.GetSize(); ++i) {
    ASSERT_TRUE(std::isfinite(bz[i])) << i;
    peak = std::max(peak, std::abs(bz[i]));
  }
  EXPECT_GT(peak, 0.05);
}

TEST_F(MagnetEntryGui, EightPoleSegmentRingIsEnteredByClickingIntoEachFieldAndComputed) {
  m_pDoc->m_nPathType = 1;
  Enter(33029, [&](QDialog& w) {
    const char* general[7][2] = {{"Number of poles:", "8"},       {"Inner radius (mm):", "20"},
                                 {"Outer radius (mm):", "25"},    {"Axial height (mm):", "10"},
                                 {"Remanence (T):", "1.2"},       {"Measuring radius (mm):", "27"},
                                 {"Measuring height (mm):", "5"}};
    for (const auto& [label, text] : general)
      ClickAndType(w, Field(w, {}, QString::fromLatin1(label)), QString::fromLatin1(text));
    for (int k = 1; k <= 8; ++k) {
      const QString pole = QStringLiteral("Pole %1").arg(k);
      ClickAndType(w, Field(w, pole, QString::fromUtf8("Start (\xC2\xB0):")), Num(45.0 * (k - 1) + 1));
      ClickAndType(w, Field(w, pole, QString::fromUtf8("End (\xC2\xB0):")), Num(45.0 * k - 1));
    }
  });
  EXPECT_TRUE(ui.MessageTexts().empty()) << ui.MessageTexts().front();
  ASSERT_EQ(m_pDoc->m_nMagnetType, 17);
  auto* ring = dynamic_cast<CMSeg*>(m_pDoc->m_pMagnet);
  ASSERT_NE(ring, nullptr);
  ASSERT_EQ(ring->m_nPoles, 8);
  EXPECT_EQ(ring->m_dOuterRadius, 25.0);
  EXPECT_EQ(ring->m_dMeasRadius, 27.0);
  for (int k = 1; k <= 8; ++k) {
    EXPECT_EQ(ring->m_aPoleStart[k], 45.0 * (k - 1) + 1) << k;
    EXPECT_EQ(ring->m_aPoleEnd[k], 45.0 * k - 1) << k;
  }
  theApp.Commands().Execute(ID_START_COMPUTATION);
  EXPECT_TRUE(ui.MessageTexts().empty()) << ui.MessageTexts().front();
  EXPECT_EQ(m_pDoc->m_bIdle, 1);
  const CDoubleArray& br = ring->m_aResults[CMagnet::kB1];
  ASSERT_GT(br.GetSize(), 10);
  double peak = 0;
  for (long i = 0; i < br.GetSize(); ++i) {
    ASSERT_TRUE(std::isfinite(br[i])) << i;
    peak = std::max(peak, std::abs(br[i]));
  }
  EXPECT_GT(peak, 0.05);
}

}  // namespace
