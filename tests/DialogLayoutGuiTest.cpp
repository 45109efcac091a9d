// The input dialogs as a user meets them on a laptop screen of 1366 x 768 (ctest runs this
// program under a virtual X display of that size, with a window manager): every one of the 36
// input dialogs stands as its template draws it, within the template's size in the dialog units
// of its font, on the screen without scrolling, every field visible, at least its natural height,
// clear of every other control and with its label beside it; each group of a template (a pole, a
// block, a recess, the plates) keeps its controls together, and the two dialogs of a type place
// their groups alike; a dialog bigger than the screen scrolls with OK and Cancel in view; and an
// eight-block kit and an eight-pole segment ring are entered by clicking into each field and
// typing, then computed.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QWindow>
#include <QtTest/QTest>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/CMainFrame.h"
#include "app/CQuelix2EApp.h"
#include "app/CommandIds.h"
#include "document/CCsysOptDlg.h"
#include "document/CQuelix2EDoc.h"
#include "document/CRsysOptDlg.h"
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
#include "support/DialogGui.h"
#include "support/RegisteredTypes.h"
#include "support/ScriptedUi.h"
#include "support/WaitForEvents.h"
#include "view2d/CColourDlg.h"
#include "view2d/CFourSelectDlg.h"
#include "view2d/COutputOptionsDlg.h"
#include "view3d/CDirXView.h"

namespace {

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
  EXPECT_TRUE(screen.contains(w.frameGeometry()))
      << w.frameGeometry().x() << "," << w.frameGeometry().y() << " " << w.frameGeometry().width()
      << "x" << w.frameGeometry().height();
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
    if (qobject_cast<QLabel*>(c) || qobject_cast<QLineEdit*>(c) ||
        qobject_cast<QAbstractButton*>(c) || qobject_cast<QComboBox*>(c))
      controls.push_back(c);
  }
  auto rectOf = [content](const QWidget* c) {
    return QRect(c->mapTo(content, QPoint(0, 0)), c->size());
  };
  // No box or button squeezed below its natural height.
  for (const QAbstractButton* b : w.findChildren<QAbstractButton*>())
    if (b->isVisibleTo(&w)) {
      EXPECT_GE(b->height(), b->sizeHint().height()) << qPrintable(b->objectName());
    }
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
        EXPECT_FALSE(rectOf(c).intersects(rectOf(e)))
            << "overlaps " << c->metaObject()->className();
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
  w.grab().save(dir + QStringLiteral("/dialog-") + QString::fromStdString(name) +
                QStringLiteral("-1366x768.png"));
}

// The radio groups of `dlg`, each by the ids of its buttons in their order.
std::vector<std::vector<int>> RadioGroups(const CDialog& dlg) {
  std::vector<std::vector<int>> groups;
  bool inGroup = false;
  for (const DialogControl& c : dlg.GetControls()) {
    if (c.kind != DialogControl::Kind::radio) {
      inGroup = false;
      continue;
    }
    if (c.groupStart || !inGroup) groups.emplace_back();
    groups.back().push_back(c.id);
    inGroup = true;
  }
  return groups;
}

// Where Tab stops, by the ids of the controls, in the order it reaches them from the dialog's
// first field: every enabled field, box and button in the order of declaration, a radio group
// once (at its checked button, or its first while none is checked), then OK and Cancel.
std::vector<QString> ExpectedTabStops(const CDialog& dlg) {
  std::vector<QString> stops;
  const auto& cs = dlg.GetControls();
  for (std::size_t i = 0; i < cs.size(); ++i) {
    const DialogControl& c = cs[i];
    if (!c.enabled) continue;
    switch (c.kind) {
      case DialogControl::Kind::edit:
      case DialogControl::Kind::multiLineEdit:
      case DialogControl::Kind::check:
      case DialogControl::Kind::combo:
      case DialogControl::Kind::button: stops.push_back(QString::number(c.id)); break;
      case DialogControl::Kind::radio: {
        if (!c.groupStart) break;
        int stop = c.id;
        for (std::size_t j = i; j < cs.size() && cs[j].kind == DialogControl::Kind::radio; ++j) {
          if (j > i && cs[j].groupStart) break;
          if (cs[j].checked) stop = cs[j].id;
        }
        stops.push_back(QString::number(stop));
        break;
      }
      default: break;
    }
  }
  stops.push_back(QString::number(IDOK));
  stops.push_back(QString::number(IDCANCEL));
  return stops;
}

// From the dialog's first field, Tab goes through ExpectedTabStops and round to that field.
void ExpectTabCycle(QDialog& w, const CDialog& dlg) {
  ASSERT_TRUE(WaitActive(w));
  const std::vector<QString> expected = ExpectedTabStops(dlg);
  std::vector<QString> stops = {FocusName(w)};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    Press(w, Qt::Key_Tab);
    stops.push_back(FocusName(w));
  }
  std::vector<QString> round = expected;
  round.push_back(expected.front());
  EXPECT_EQ(stops, round);
}

// A group of a dialog (a pole, a block, a recess, the plates ...): the ids of its controls and
// the texts that head it.
struct Group {
  std::vector<int> ids;
  std::vector<std::string> texts;
};

// The two input dialogs of a magnet type and its groups: those both hold, in the same order,
// and those of one path alone.
struct TypeDialogs {
  const char* name;
  std::function<std::unique_ptr<CDialog>()> circle, line;
  std::vector<Group> shared;
  std::vector<Group> circleOnly, lineOnly;
};

// The eight poles of a ring-segment template: start, end, N, S.
std::vector<Group> SegmentPoles(const SegmentDialogIds& ids) {
  std::vector<Group> poles;
  for (int k = 0; k < kMaxSegmentPoles; ++k)
    poles.push_back({{ids.nPoleStart[k], ids.nPoleEnd[k], ids.nNorth[k], ids.nSouth[k]},
                     {"Pole " + std::to_string(k + 1)}});
  return poles;
}

// The four recesses of a sensor template: box, radius, depth.
std::vector<Group> Recesses(const int (&box)[4], const int (&radius)[4], const int (&depth)[4]) {
  std::vector<Group> recesses;
  for (int k = 0; k < 4; ++k) recesses.push_back({{box[k], radius[k], depth[k]}, {}});
  return recesses;
}

std::vector<Group> Join(std::vector<Group> a, const std::vector<Group>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Every magnet type's dialogs, with the groups their templates keep together.
std::vector<TypeDialogs> AllTypeDialogs() {
  std::vector<Group> cubSegPoles, kitBlocks;
  for (int k = 0; k < 8; ++k) {
    cubSegPoles.push_back(
        {{CCubSegDlg::IDC_POLARITY + 2 * k, CCubSegDlg::IDC_POLARITY + 2 * k + 1,
          CCubSegDlg::IDC_POLE_BOUNDS + 2 * k, CCubSegDlg::IDC_POLE_BOUNDS + 2 * k + 1},
         {"Pole " + std::to_string(k + 1)}});
    kitBlocks.push_back(
        {std::vector<int>(std::begin(CCubKitDlg::kBlockIds[k]), std::end(CCubKitDlg::kBlockIds[k])),
         {}});
  }
  return {
      {"DiZyl", Make<CDiZylDlg>(), Make<CDiZylCsys0Dlg>(), {}, {}, {}},
      {"MuZyl", Make<CMuZylDlg>(), Make<CMuZylCsys0Dlg>(), {}, {}, {}},
      {"AxZyl",
       Make<CAxZylDlg>(),
       Make<CAxZylCsys0Dlg>(),
       {{{1098, 1099, 1100}, {"Soft magnetic plates:"}},
        {{1101, 1102, 1103}, {"Magnetic bearing:"}}},
       {},
       {}},
      {"LaZyl", Make<CLaZylDlg>(), Make<CLaZylCsys0Dlg>(), {}, {}, {}},
      {"LinSys",
       Make<CLinSysCsys1Dlg>(),
       Make<CLinSysDlg>(),
       {},
       {{{1175, 1176, 1104}, {" Soft magnetic plates:"}},
        {{1183, 1184, 1185}, {" Direction of magnetization:"}}},
       {{{1102, 1103, 1104}, {" Soft magnetic plates:"}}}},
      {"Mu2D",
       Make<CMu2DDlg>(),
       Make<CMu2DCsys0Dlg>(),
       {},
       {{{1198, 1191, 1192, 1193, 1194, 1195}, {"Motorcharacteristics:"}}},
       {}},
      {"Rad2D",
       Make<CRad2DDlg>(),
       Make<CRad2DCsys0Dlg>(),
       {},
       {{{1200, 1201, 1202, 1203, 1204, 1205}, {"Motorcharacteristics:"}}},
       {}},
      {"RadZyl", Make<CRadZylDlg>(), Make<CRadZylCsys0Dlg>(), {}, {}, {}},
      {"Halbach", Make<CHalbachDlg>(), Make<CHalbachCsys0Dlg>(), {{{122, 123}, {"Yes"}}}, {}, {}},
      {"AxSeg",
       Make<CAxSegDlg>(),
       Make<CAxSegCsys0Dlg>(),
       Join({{{1235, 1236, 1237}, {"Soft magnetic plates:"}}}, SegmentPoles(axseg_dlg::Ids(true))),
       {},
       {}},
      {"CubSeg",
       Make<CCubSegCsys1Dlg>(),
       Make<CCubSegDlg>(),
       Join({{{1311, 1312, 1313}, {" Soft magnetic plates:"}}}, cubSegPoles),
       {},
       {}},
      {"RadSeg",
       Make<CRadSegDlg>(),
       Make<CRadSegCsys0Dlg>(),
       SegmentPoles(radseg_dlg::Ids(true)),
       {},
       {}},
      {"AlZyl", Make<CAlZylDlg>(), Make<CAlZylCsys0Dlg>(), {}, {}, {}},
      {"SensDi",
       Make<CSensDiDlg>(),
       Make<CSensDiCsys0Dlg>(),
       Recesses({1199, 1425, 1426, 1427}, {1417, 1419, 1423, 1421}, {1418, 1420, 1422, 1424}),
       {},
       {}},
      {"SensAx",
       Make<CSensAxDlg>(),
       Make<CSensAxCsys0Dlg>(),
       Recesses({1439, 1440, 1441, 1442}, {1443, 1444, 1445, 1446}, {1447, 1448, 1449, 1450}),
       {},
       {}},
      {"SensAl",
       Make<CSensAlDlg>(),
       Make<CSensAlCsys0Dlg>(),
       Recesses({1462, 1463, 1464, 1465}, {1466, 1468, 1470, 1472}, {1467, 1469, 1471, 1473}),
       {},
       {}},
      {"MSeg", Make<CMSegDlg>(), Make<CMSegCsys0Dlg>(), SegmentPoles(mseg_dlg::Ids(true)), {}, {}},
      {"CubKit", Make<CCubKitDlgCsys1>(), Make<CCubKitDlg>(), kitBlocks, {}, {}},
  };
}

// Where `w` is in the dialog's scrolled content; a widget outside it (the buttons below a
// scrolling dialog's fields) as it stands against the content.
QRect InContent(QDialog& dlg, const QWidget* w) {
  auto* area = dlg.findChild<QScrollArea*>();
  QWidget* content = area ? area->widget() : &dlg;
  return QRect(w->mapTo(&dlg, QPoint(0, 0)) - content->mapTo(&dlg, QPoint(0, 0)), w->size());
}

// The controls of a group with the labels beside them, as they stand in the dialog.
std::vector<QWidget*> GroupWidgets(QDialog& dlg, const Group& group) {
  std::vector<QWidget*> widgets;
  for (const std::string& text : group.texts) {
    QLabel* heading = nullptr;
    for (QLabel* l : dlg.findChildren<QLabel*>())
      if (l->isVisibleTo(&dlg) && l->text() == QString::fromStdString(text)) heading = l;
    if (heading)
      widgets.push_back(heading);
    else
      ADD_FAILURE() << "no text " << text;
  }
  for (int id : group.ids) {
    auto* w = dlg.findChild<QWidget*>(QString::number(id));
    if (!w) {
      ADD_FAILURE() << "no control " << id;
      continue;
    }
    widgets.push_back(w);
    for (QLabel* l : dlg.findChildren<QLabel*>())
      if (l->buddy() == w) widgets.push_back(l);
  }
  return widgets;
}

QRect Bounds(QDialog& dlg, const std::vector<QWidget*>& widgets) {
  QRect r;
  for (const QWidget* w : widgets) r = r.united(InContent(dlg, w));
  return r;
}

// A group shares one column: the rectangle round its controls holds no other control.
void ExpectGroupTogether(QDialog& dlg, const Group& group) {
  SCOPED_TRACE("group from " + std::to_string(group.ids.front()));
  const std::vector<QWidget*> mine = GroupWidgets(dlg, group);
  const QRect bounds = Bounds(dlg, mine);
  for (QWidget* c : dlg.findChildren<QWidget*>()) {
    if (!c->isVisibleTo(&dlg) || std::find(mine.begin(), mine.end(), c) != mine.end()) continue;
    if (!qobject_cast<QLabel*>(c) && !qobject_cast<QLineEdit*>(c) &&
        !qobject_cast<QAbstractButton*>(c))
      continue;
    EXPECT_FALSE(bounds.intersects(InContent(dlg, c)))
        << qPrintable(c->objectName()) << " " << c->metaObject()->className() << " "
        << qPrintable(qobject_cast<QLabel*>(c) ? qobject_cast<QLabel*>(c)->text() : QString());
  }
}

// How group `b` stands to group `a`: left of, in the same column as or right of it (-1, 0, 1),
// and in the same column above, level with or below it.
std::pair<int, int> Relation(const QRect& a, const QRect& b) {
  const int across = b.right() < a.left() ? -1 : (b.left() > a.right() ? 1 : 0);
  const int down = b.bottom() < a.top() ? -1 : (b.top() > a.bottom() ? 1 : 0);
  return {across, across == 0 ? down : 0};
}

// The places of the groups in the open dialog.
std::vector<QRect> GroupBounds(QDialog& dlg, const std::vector<Group>& groups) {
  std::vector<QRect> bounds;
  for (const Group& g : groups) bounds.push_back(Bounds(dlg, GroupWidgets(dlg, g)));
  return bounds;
}

// The columns the groups stand in: groups whose rectangles share a stretch across, in the order
// of their places; each column by the indices of its groups.
std::vector<std::vector<int>> Columns(const std::vector<QRect>& bounds) {
  std::vector<std::vector<int>> columns;
  for (int i = 0; i < static_cast<int>(bounds.size()); ++i) {
    bool placed = false;
    for (auto& col : columns) {
      const QRect& first = bounds[static_cast<std::size_t>(col.front())];
      if (Relation(first, bounds[static_cast<std::size_t>(i)]).first == 0) {
        col.push_back(i);
        placed = true;
        break;
      }
    }
    if (!placed) columns.push_back({i});
  }
  return columns;
}

// The dialog units of the dialog's font: a quarter of the letters' average width, an eighth of
// the font's height.
QSizeF DialogUnit(const QWidget& w) {
  const QFontMetricsF fm(w.font());
  return {
      fm.horizontalAdvance(QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ")) /
          52.0 / 4.0,
      fm.height() / 8.0};
}

// Shows `dlg` with the Qt runner, runs `check` on it, then cancels.
void ShowAndCheck(CDialog& dlg, const std::function<void(QDialog&)>& check) {
  bool shown = false;
  WhenDialogShows([&](QDialog& w) {
    shown = true;
    check(w);
    Cancel(w);
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_TRUE(shown);
}

TEST(DialogLayoutGui, EveryInputDialogStandsAsItsTemplateOnTheScreenWithItsGroupsTogether) {
  ExpectLaptopScreen();
  ScriptedUi ui;
  RealDialogs real;
  const std::vector<TypeDialogs> types = AllTypeDialogs();
  std::set<unsigned> templates;
  for (const TypeDialogs& t : types)
    for (const auto& make : {t.circle, t.line}) templates.insert(make()->GetTemplateId());
  EXPECT_TRUE(
      registered_types::HoldsEveryRegisteredType(registered_types::TypesOfDialogs(templates)));
  for (const TypeDialogs& t : types) {
    SCOPED_TRACE(t.name);
    std::vector<QRect> arrangement[2];
    int path = 0;
    for (const auto& make : {t.circle, t.line}) {
      const std::unique_ptr<CDialog> dlg = make();
      const std::string name = std::string(t.name) + (path == 0 ? "-circle" : "-line");
      SCOPED_TRACE(name);
      ShowAndCheck(*dlg, [&](QDialog& w) {
        ExpectUsable(w, name);
        // Everything in view at once: on this screen no input dialog needs to scroll.
        if (auto* area = w.findChild<QScrollArea*>()) {
          EXPECT_FALSE(area->verticalScrollBar()->isVisible());
          EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
        }
        // Within the template's size, in the dialog units of its font.
        const QSizeF du = DialogUnit(w);
        EXPECT_LE(w.width(), std::ceil(dlg->GetWidthDu() * du.width()))
            << dlg->GetWidthDu() << " du";
        EXPECT_LE(w.height(), std::ceil(dlg->GetHeightDu() * du.height()))
            << dlg->GetHeightDu() << " du";
        for (const Group& g : t.shared) ExpectGroupTogether(w, g);
        for (const Group& g : path == 0 ? t.circleOnly : t.lineOnly) ExpectGroupTogether(w, g);
        arrangement[path] = GroupBounds(w, t.shared);
        // Opened on its first field, Tab goes down the fields, then to OK and Cancel.
        ExpectTabCycle(w, *dlg);
      });
      ++path;
    }
    // Both paths' dialogs place their groups alike.
    for (std::size_t a = 0; a < t.shared.size(); ++a)
      for (std::size_t b = a + 1; b < t.shared.size(); ++b)
        EXPECT_EQ(Relation(arrangement[0][a], arrangement[0][b]),
                  Relation(arrangement[1][a], arrangement[1][b]))
            << "groups " << a << " and " << b;
  }
  EXPECT_TRUE(ui.MessageTexts().empty());
}

// The kit's blocks stand in the template's three columns, 2, 3 and 3 blocks from top to bottom;
// the poles of the segments stand in one column right of the ring's and the path's fields.
TEST(DialogLayoutGui, BlocksAndPolesStandInTheirTemplatesColumns) {
  ExpectLaptopScreen();
  ScriptedUi ui;
  RealDialogs real;
  for (const TypeDialogs& t : AllTypeDialogs()) {
    const std::string name = t.name;
    if (name != "CubKit" && name != "AxSeg" && name != "RadSeg" && name != "MSeg" &&
        name != "CubSeg")
      continue;
    for (const auto& make : {t.circle, t.line}) {
      const std::unique_ptr<CDialog> dlg = make();
      SCOPED_TRACE(name + " " + std::to_string(dlg->GetTemplateId()));
      ShowAndCheck(*dlg, [&](QDialog& w) {
        std::vector<Group> units = t.shared;
        if (name != "CubKit" && name != "RadSeg" && name != "MSeg")
          units.erase(units.begin());  // the plates
        const std::vector<QRect> bounds = GroupBounds(w, units);
        const std::vector<std::vector<int>> columns = Columns(bounds);
        if (name == "CubKit") {
          EXPECT_EQ(columns, (std::vector<std::vector<int>>{{0, 1}, {2, 3, 4}, {5, 6, 7}}));
        } else {
          EXPECT_EQ(columns, (std::vector<std::vector<int>>{{0, 1, 2, 3, 4, 5, 6, 7}}));
          // Right of every field that belongs to no pole.
          for (QLineEdit* e : w.findChildren<QLineEdit*>()) {
            const int id = e->objectName().toInt();
            bool pole = false;
            for (const Group& g : units)
              pole = pole || std::find(g.ids.begin(), g.ids.end(), id) != g.ids.end();
            if (!pole) {
              EXPECT_LT(InContent(w, e).right(), bounds.front().left()) << id;
            }
          }
        }
        for (const auto& col : columns)
          for (std::size_t i = 1; i < col.size(); ++i)
            EXPECT_LT(bounds[static_cast<std::size_t>(col[i - 1])].bottom(),
                      bounds[static_cast<std::size_t>(col[i])].top());
      });
    }
  }
}

// The Halbach dialogs show "segmented ?" left of the box and "Yes" right of it, on its line.
TEST(DialogLayoutGui, HalbachSegmentBoxReadsSegmentedYes) {
  ExpectLaptopScreen();
  ScriptedUi ui;
  RealDialogs real;
  CHalbachDlg circle;
  CHalbachCsys0Dlg line;
  for (CDialog* dlg : std::initializer_list<CDialog*>{&circle, &line}) {
    SCOPED_TRACE(dlg->GetTemplateId());
    ShowAndCheck(*dlg, [&](QDialog& w) {
      auto* box = w.findChild<QCheckBox*>(QStringLiteral("122"));
      ASSERT_NE(box, nullptr);
      EXPECT_TRUE(box->text().isEmpty());
      const QRect at = InContent(w, box);
      const QLabel* question = nullptr;
      const QLabel* yes = nullptr;
      for (const QLabel* l : w.findChildren<QLabel*>()) {
        if (!l->isVisibleTo(&w)) continue;
        if (l->text() == QStringLiteral("segmented ?")) question = l;
        if (l->text() == QStringLiteral("Yes")) yes = l;
      }
      ASSERT_NE(question, nullptr);
      ASSERT_NE(yes, nullptr);
      const QRect q = InContent(w, question), y = InContent(w, yes);
      EXPECT_LE(q.right(), at.left());
      EXPECT_GE(y.left(), at.right());
      for (const QRect& r : {q, y}) {
        EXPECT_GE(r.center().y(), at.top());
        EXPECT_LE(r.center().y(), at.bottom());
      }
      // "Yes" is whole: its label as wide as its text.
      EXPECT_GE(yes->width(), yes->fontMetrics().horizontalAdvance(yes->text()));
    });
  }
}

// A dialog taller and wider than the screen: it stays on the screen and scrolls, with OK and
// Cancel in view below the scrolling part, and each field can be scrolled into full view.
// Dialogs taller and wider than the screen, flowing or placed on a template whose rows the
// screen cannot hold even drawn together: each stays on the screen and scrolls, with OK and
// Cancel in view below the scrolling part, and each field can be scrolled into full view.
TEST(DialogLayoutGui, DialogBiggerThanTheScreenScrollsWithItsButtonsInView) {
  ExpectLaptopScreen();
  class HugeDlg : public CDialog {
   public:
    explicit HugeDlg(bool placed) : CDialog(900, "Huge") {
      if (placed) {
        SetSizeDu(1000, 1000);
        PlaceStandardButtons({400, 980, 50, 14}, {460, 980, 50, 14});
      }
      for (int g = 0; g < 12; ++g) {
        BeginGroupBox("Group " + std::to_string(g + 1));
        if (placed) Place({5 + 330 * (g % 3), 5 + 245 * (g / 3), 320, 240});
        for (int i = 0; i < 12; ++i) {
          AddEdit(1000 + 20 * g + i,
                  "A rather long label for field number " + std::to_string(i + 1) + ":");
          const int x = 5 + 330 * (g % 3), y = 5 + 245 * (g / 3) + 15 + 18 * i;
          if (placed) Place({x + 200, y, 100, 14}, {x + 8, y, 190, 14});
        }
        EndGroupBox();
      }
    }
  };
  ScriptedUi ui;
  RealDialogs real;
  for (bool placed : {false, true}) {
    SCOPED_TRACE(placed ? "placed" : "flowing");
    HugeDlg dlg(placed);
    ASSERT_EQ(dlg.IsPlaced(), placed);
    bool shown = false;
    WhenDialogShows([&](QDialog& w) {
      shown = true;
      auto* area = w.findChild<QScrollArea*>();
      ASSERT_NE(area, nullptr);
      EXPECT_TRUE(area->verticalScrollBar()->isVisible() ||
                  area->horizontalScrollBar()->isVisible());
      ExpectUsable(w, placed ? "huge-placed" : "huge");
      QPushButton* cancel = Button(w, QDialogButtonBox::Cancel);
      ScrollTo(w, w.findChildren<QLineEdit*>().back());
      EXPECT_EQ(cancel->visibleRegion().boundingRect(), cancel->rect());
      cancel->click();
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(shown);
  }
}

// Every dialog with radio buttons, opened and driven by keys alone: it opens on its first
// field; Tab visits the fields in their order, each radio group once at its checked button, then
// OK and Cancel, and comes round to the first field; on each group Down goes through every
// button of the group, checking each as it gets there, round to the first, and Up goes back.
TEST(DialogKeysGui, EveryRadioButtonIsReachedByTabAndTheArrowKeys) {
  ExpectLaptopScreen();
  ScriptedUi ui;
  RealDialogs real;
  struct KeyCase {
    const char* name;
    std::function<std::unique_ptr<CDialog>()> make;
  };
  const std::vector<KeyCase> cases = {
      {"Path Type", Make<CCsysOptDlg>()},
      {"Result coordinates", Make<CRsysOptDlg>()},
      {"Output Options", Make<COutputOptionsDlg>()},
      {"CLinSysCsys1Dlg", Make<CLinSysCsys1Dlg>()},
      {"CCubSegDlg", Make<CCubSegDlg>()},
      {"CCubSegCsys1Dlg", Make<CCubSegCsys1Dlg>()},
      {"CAxSegDlg", Make<CAxSegDlg>()},
      {"CAxSegCsys0Dlg", Make<CAxSegCsys0Dlg>()},
      {"CMSegDlg", Make<CMSegDlg>()},
      {"CMSegCsys0Dlg", Make<CMSegCsys0Dlg>()},
      {"CRadSegDlg", Make<CRadSegDlg>()},
      {"CRadSegCsys0Dlg", Make<CRadSegCsys0Dlg>()},
  };
  ASSERT_EQ(cases.size(), 12u);
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<CDialog> dlg = c.make();
    bool driven = false;
    WhenDialogShows([&](QDialog& w) {
      driven = true;
      ExpectTabCycle(w, *dlg);
      // Each group from its tab stop by the arrow keys.
      for (const std::vector<int>& group : RadioGroups(*dlg)) {
        SCOPED_TRACE("group " + std::to_string(group.front()));
        int guard = 0;
        while (std::find(group.begin(), group.end(), FocusName(w).toInt()) == group.end() &&
               ++guard < 200)
          Press(w, Qt::Key_Tab);
        ASSERT_LT(guard, 200);
        const auto at = std::find(group.begin(), group.end(), FocusName(w).toInt()) - group.begin();
        const int n = static_cast<int>(group.size());
        for (int k = 1; k <= n; ++k) {
          Press(w, k % 2 ? Qt::Key_Down : Qt::Key_Right);
          const int id = group[static_cast<std::size_t>((at + k) % n)];
          EXPECT_EQ(FocusName(w), QString::number(id));
          for (int other : group) {  // the dialog's choice, and the buttons on the screen
            EXPECT_EQ(dlg->IsDlgButtonChecked(other), other == id ? BST_CHECKED : BST_UNCHECKED)
                << other;
            EXPECT_EQ(w.findChild<QRadioButton*>(QString::number(other))->isChecked(), other == id)
                << other;
          }
        }
        Press(w, Qt::Key_Up);
        EXPECT_EQ(FocusName(w), QString::number(group[static_cast<std::size_t>((at + n - 1) % n)]));
        Press(w, Qt::Key_Left);
        EXPECT_EQ(FocusName(w),
                  QString::number(group[static_cast<std::size_t>((at + n - 2 + n) % n)]));
        Press(w, Qt::Key_Tab);  // on to the next control
      }
      Press(w, Qt::Key_Escape);
    });
    EXPECT_EQ(dlg->DoModal(), IDCANCEL);
    EXPECT_TRUE(driven);
  }
  EXPECT_TRUE(ui.MessageTexts().empty());
}

// "Circular" and "Cylindric" chosen by keys alone: the arrow key from the checked first
// choice, then Enter.
TEST(DialogKeysGui, PathTypeAndResultCoordinatesAreChosenByKeys) {
  ExpectLaptopScreen();
  ScriptedUi ui;
  RealDialogs real;
  auto chooseSecond = [](QDialog& w, int first, int second) {
    ASSERT_TRUE(WaitActive(w));
    EXPECT_EQ(FocusName(w), QString::number(first));  // the dialog opens on its choice
    Press(w, Qt::Key_Down);
    EXPECT_EQ(FocusName(w), QString::number(second));
    Press(w, Qt::Key_Return);
  };
  CCsysOptDlg path;
  path.m_nPathType = 0;
  WhenDialogShows(
      [&](QDialog& w) { chooseSecond(w, CCsysOptDlg::kLinear, CCsysOptDlg::kCircular); });
  EXPECT_EQ(path.DoModal(), IDOK);
  EXPECT_EQ(path.m_nPathType, 1);
  // Shown again, Tab into the group lands on the checked "Circular".
  WhenDialogShows([&](QDialog& w) {
    ASSERT_TRUE(WaitActive(w));
    EXPECT_EQ(FocusName(w), QString::number(CCsysOptDlg::kCircular));
    for (int i = 0; i < 3; ++i) Press(w, Qt::Key_Tab);  // OK, Cancel, and round
    EXPECT_EQ(FocusName(w), QString::number(CCsysOptDlg::kCircular));
    Press(w, Qt::Key_Escape);
  });
  EXPECT_EQ(path.DoModal(), IDCANCEL);

  CRsysOptDlg result;
  result.m_nResultCsys = 0;
  WhenDialogShows(
      [&](QDialog& w) { chooseSecond(w, CRsysOptDlg::kCartesian, CRsysOptDlg::kCylindric); });
  EXPECT_EQ(result.DoModal(), IDOK);
  EXPECT_EQ(result.m_nResultCsys, 1);
  EXPECT_TRUE(ui.MessageTexts().empty());
}

// Every combo box shows each of its items whole: chosen, in its box, and in its open list.
TEST(DialogLayoutGui, GraphColoursShowEveryColourNameWhole) {
  ExpectLaptopScreen();
  ScriptedUi ui;
  RealDialogs real;
  CColourDlg dlg;
  bool shown = false;
  WhenDialogShows([&](QDialog& w) {
    shown = true;
    const QList<QComboBox*> combos = w.findChildren<QComboBox*>();
    ASSERT_EQ(combos.size(), CColourDlg::kColours);
    for (QComboBox* combo : combos) {
      SCOPED_TRACE(combo->objectName().toStdString());
      ASSERT_EQ(combo->count(), 9);
      QLineEdit* edit = combo->lineEdit();
      ASSERT_NE(edit, nullptr);
      for (int i = 0; i < combo->count(); ++i) {
        combo->setCurrentIndex(i);
        const QString name = combo->itemText(i);
        // The edit's room for text: its inside less the margins it keeps round the text.
        const QMargins m = edit->textMargins();
        const int room = edit->contentsRect().width() - m.left() - m.right() - 4;
        EXPECT_GE(room, edit->fontMetrics().horizontalAdvance(name)) << name.toStdString();
      }
      combo->showPopup();
      QApplication::processEvents();
      QAbstractItemView* list = combo->view();
      for (int i = 0; i < combo->count(); ++i) {
        const QString name = combo->itemText(i);
        EXPECT_GE(list->visualRect(list->model()->index(i, 0)).width(),
                  list->fontMetrics().horizontalAdvance(name) +
                      2 * list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin))
            << name.toStdString();
      }
      EXPECT_GE(list->viewport()->width(), list->sizeHintForColumn(0));
      combo->hidePopup();
    }
    w.grab().save(qEnvironmentVariable("QUELIX_BINARY_DIR", QDir::tempPath()) +
                  QStringLiteral("/dialog-CColourDlg-1366x768.png"));
    Cancel(w);
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_TRUE(shown);
}

// ---- entering magnets in the running program -------------------------------------------------

// Clicks into the field, selects its text and types `text`, as a user does: the click goes to
// the window at the field's place, so it reaches the field only if nothing covers it there.
void ClickAndType(QDialog& dlg, QLineEdit* e, const QString& text) {
  ASSERT_NE(e, nullptr);
  ScrollTo(dlg, e);
  // The X server activates a new window when it gets to it: on a loaded machine that can come
  // after the window is exposed, and focus goes only to a widget of the active window.
  ASSERT_TRUE(WaitActive(dlg));
  const QPoint at = e->mapTo(&dlg, QPoint(e->width() / 2, e->height() / 2));
  QTest::mouseClick(dlg.windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
  ASSERT_EQ(Focused(dlg), e) << LabelOf(dlg, e).toStdString();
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

// The field of control `id`.
QLineEdit* Field(QDialog& dlg, int id) {
  auto* e = dlg.findChild<QLineEdit*>(QString::number(id));
  if (!e) ADD_FAILURE() << "no field " << id;
  return e;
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
    ASSERT_TRUE(WaitFor([] { return Exposed(theApp.GetMainFrame()); }));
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
      Ok(w);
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
    const char* path[6][2] = {
        {"Location of start, x-comp. (mm):", "-20"}, {"Location of start, y-comp. (mm):", "5"},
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
    const char* general[7][2] = {{"Number of poles:", "8"},      {"Inner radius (mm):", "20"},
                                 {"Outer radius (mm):", "25"},   {"Axial height (mm):", "10"},
                                 {"Remanence (T):", "1.2"},      {"Measuring radius (mm):", "27"},
                                 {"Measuring height (mm):", "5"}};
    for (const auto& [label, text] : general)
      ClickAndType(w, Field(w, {}, QString::fromLatin1(label)), QString::fromLatin1(text));
    const SegmentDialogIds ids = mseg_dlg::Ids(true);
    for (int k = 1; k <= 8; ++k) {
      ClickAndType(w, Field(w, ids.nPoleStart[k - 1]), Num(45.0 * (k - 1) + 1));
      ClickAndType(w, Field(w, ids.nPoleEnd[k - 1]), Num(45.0 * k - 1));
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

// The Fourier curve selection's further order reads as one line, as "[x] [12] th Fourier Order":
// its check box, the order's field and the label after the field, from left to right on one
// line (the label stood before the field, "th Fourier Order [12]"), the label naming the field
// for its key; Tab goes from the box to the field.
TEST(DialogLayoutGui, TheFurtherFourierOrderReadsAsOneLine) {
  ExpectLaptopScreen();
  ScriptedUi ui;
  RealDialogs real;
  CFourSelectDlg dlg;
  ShowAndCheck(dlg, [](QDialog& w) {
    QCheckBox* box = nullptr;
    for (QCheckBox* b : w.findChildren<QCheckBox*>())
      if (b->text().isEmpty()) box = b;
    QLabel* label = nullptr;
    for (QLabel* l : w.findChildren<QLabel*>())
      if (l->text() == QStringLiteral("th Fourier Order")) label = l;
    const QList<QLineEdit*> fields = w.findChildren<QLineEdit*>();
    ASSERT_NE(box, nullptr);
    ASSERT_NE(label, nullptr);
    ASSERT_EQ(fields.size(), 1);
    QLineEdit* field = fields.front();
    EXPECT_EQ(label->buddy(), field);
    const auto at = [&w](const QWidget* x) { return QRect(x->mapTo(&w, QPoint()), x->size()); };
    const QRect b = at(box), f = at(field), l = at(label);
    EXPECT_LT(b.right(), f.left());
    EXPECT_LT(f.right(), l.left());
    for (const QRect& r : {b, l})  // on the field's line
      EXPECT_TRUE(r.center().y() >= f.top() && r.center().y() <= f.bottom()) << r.y();
    box->setFocus();
    ASSERT_TRUE(WaitFor([&] { return box->hasFocus(); }));
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_TRUE(WaitFor([&] { return field->hasFocus(); }));
  });
}

}  // namespace
