// The margins a print takes (app/PrintMargins.h), on page layouts alone: the user's margins,
// else the printer's own; never inside a queue's printable area; the PDF writer's own for a
// file; and which margins set in a dialog count as the user's.
#include <gtest/gtest.h>

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>

#include <optional>
#include <ostream>
#include <string>

#include "app/PrintMargins.h"

namespace {

using Unit = QPageLayout::Unit;
constexpr Unit kMm = QPageLayout::Millimeter;
constexpr Unit kPt = QPageLayout::Point;

// An A4 page in portrait with `margins` in `units`, the least `least` (a queue's printable area).
QPageLayout A4(const QMarginsF& margins, Unit units, const QMarginsF& least = {}) {
  return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, margins, units, least);
}

// The printers' own layouts: the PDF writer's (10 pt each side), and a queue's whose printable
// area leaves 18 pt at the sides and 36 pt at the top and bottom (6.35 and 12.7 mm).
const QMarginsF kQueueArea(18, 36, 18, 36);
QPageLayout OwnOfFile() { return PrintMargins::OwnOfPdf(A4(QMarginsF(30, 30, 30, 30), kMm)); }
QPageLayout OwnOfQueue() { return PrintMargins::OwnOfQueue(A4({}, kPt, kQueueArea)); }

std::string Shown(const QMarginsF& m) {
  return "(" + std::to_string(m.left()) + ", " + std::to_string(m.top()) + ", " +
         std::to_string(m.right()) + ", " + std::to_string(m.bottom()) + ")";
}

void ExpectMargins(const QPageLayout& layout, const QMarginsF& want, Unit units) {
  EXPECT_EQ(layout.units(), units);
  const QMarginsF got = layout.margins();
  EXPECT_TRUE(
      std::abs(got.left() - want.left()) < 1e-9 && std::abs(got.top() - want.top()) < 1e-9 &&
      std::abs(got.right() - want.right()) < 1e-9 && std::abs(got.bottom() - want.bottom()) < 1e-9)
      << Shown(got) << " where " << Shown(want) << " was wanted";
}

// A printer's own layout: the PDF writer's 10 pt on the page's paper and orientation, whatever
// margins it had; a queue's printable area, its least margins kept.
TEST(PrintMargins, APrintersOwnLayout) {
  const QPageLayout file = OwnOfFile();
  ExpectMargins(file, QMarginsF(10, 10, 10, 10), kPt);
  EXPECT_EQ(file.pageSize().id(), QPageSize::A4);
  EXPECT_EQ(file.minimumMargins(), QMarginsF());
  const QPageLayout landscape = PrintMargins::OwnOfPdf(
      QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape, QMarginsF()));
  EXPECT_EQ(landscape.pageSize().id(), QPageSize::Letter);
  EXPECT_EQ(landscape.orientation(), QPageLayout::Landscape);
  const QPageLayout queue = OwnOfQueue();
  ExpectMargins(queue, kQueueArea, kPt);
  EXPECT_EQ(queue.minimumMargins(), kQueueArea);
}

// The rule, case by case: margins set in a dialog (none: no dialog) that showed `shown` on a
// printer whose own layout is `own`, then the layout a print takes on `printOn`.
TEST(PrintMargins, TheUsersMarginsElseThePrintersOwn) {
  const QMarginsF user(30, 40, 25, 20);  // mm
  struct Dialog {
    QPageLayout own, shown, set;
  };
  struct Case {
    const char* label;
    std::optional<Dialog> before;  // a dialog before the one of the case
    std::optional<Dialog> dialog;
    QPageLayout printOn;  // the own layout of the printer printed on
    bool bUserSet;
    QMarginsF taken;
    Unit units;
  };
  const QPageLayout queueInMm = [] {
    QPageLayout l = OwnOfQueue();
    l.setUnits(kMm);
    return l;
  }();
  const QMarginsF queueAreaMm(6.35, 12.7, 6.35, 12.7), pdfOwn(10, 10, 10, 10);
  // The dialogs: the layout of the printer's own, the one shown, the one set.
  const Dialog userOnQueue{OwnOfQueue(), queueInMm, A4(user, kMm)};
  const Dialog fiveOnQueue{OwnOfQueue(), queueInMm, A4({5, 40, 25, 5}, kMm)};
  const Dialog hundredths{OwnOfFile(), OwnOfFile(), A4({12.34, 12.34, 12.34, 12.34}, kMm)};
  const Dialog queueAreaInMm{OwnOfQueue(), OwnOfQueue(), A4(queueAreaMm, kMm)};
  const Dialog nearlyTheUsers{OwnOfQueue(), A4(user, kMm), A4({30.004, 40, 25, 20}, kMm)};
  const Dialog otherThanTheUsers{OwnOfQueue(), A4(user, kMm), A4({50, 40, 25, 20}, kMm)};
  const Dialog queuesOwnAgain{OwnOfQueue(), A4(user, kMm), A4(queueAreaMm, kMm)};
  const Dialog userOnFile{OwnOfFile(), OwnOfFile(), A4(user, kMm)};
  const Dialog filesOwnAgain{OwnOfFile(), A4(user, kMm), A4(pdfOwn, kPt)};
  // clang-format off
  const Case cases[] = {
      {"none set: a file", {}, {}, OwnOfFile(), false, pdfOwn, kPt},
      {"none set: a queue", {}, {}, OwnOfQueue(), false, kQueueArea, kPt},
      {"set on a queue, printed there", {}, userOnQueue, OwnOfQueue(), true, user, kMm},
      {"set on a queue, printed to a file", {}, userOnQueue, OwnOfFile(), true, user, kMm},
      {"5 mm on two sides of a queue: its printable area there", {}, fiveOnQueue, OwnOfQueue(),
       true, {6.35, 40, 25, 12.7}, kMm},
      {"5 mm on two sides, printed to a file: 5 mm", {}, fiveOnQueue, OwnOfFile(),
       true, {5, 40, 25, 5}, kMm},
      {"hundredths of a millimetre kept, not rounded to points", {}, hundredths, OwnOfFile(),
       true, {12.34, 12.34, 12.34, 12.34}, kMm},
      {"the printable area shown again in millimetres: none set", {}, queueAreaInMm, OwnOfQueue(),
       false, kQueueArea, kPt},
      {"less than half the last place changed: the user's kept", userOnQueue, nearlyTheUsers,
       OwnOfQueue(), true, user, kMm},
      {"the user's changed", userOnQueue, otherThanTheUsers, OwnOfQueue(),
       true, {50, 40, 25, 20}, kMm},
      {"the queue's own set again: none set, the next printer's own", userOnQueue, queuesOwnAgain,
       OwnOfFile(), false, pdfOwn, kPt},
      {"a file's own set again: none set, the next printer's own", userOnFile, filesOwnAgain,
       OwnOfQueue(), false, kQueueArea, kPt},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    PrintMargins margins;
    for (const std::optional<Dialog>& d : {c.before, c.dialog})
      if (d) margins.Note(d->own, d->shown, d->set);
    EXPECT_EQ(margins.UserSet(), c.bUserSet);
    ExpectMargins(margins.Taken(c.printOn), c.taken, c.units);
  }
}

}  // namespace
