#include "app/PrintMargins.h"

#include <QPdfWriter>
#include <QPrinter>

#include <algorithm>
#include <cmath>

namespace {

// The margins Qt's PDF writer gives a page of its own accord, in points.
QMarginsF PdfWriterMargins() {
  static const QMarginsF margins = QPdfWriter(QString()).pageLayout().margins(QPageLayout::Point);
  return margins;
}

// The margins of `layout` in `units`, converted as Qt's page layout converts them (to hundredths
// of a unit, to whole points).
QMarginsF MarginsIn(QPageLayout layout, QPageLayout::Unit units) {
  layout.setUnits(units);
  return layout.margins();
}

// Margins alike but for less than half the last place a dialog shows.
bool SameMargins(const QMarginsF& a, const QMarginsF& b) {
  constexpr double kPlace = 0.005;
  return std::abs(a.left() - b.left()) < kPlace && std::abs(a.top() - b.top()) < kPlace &&
         std::abs(a.right() - b.right()) < kPlace && std::abs(a.bottom() - b.bottom()) < kPlace;
}

}  // namespace

QPageLayout PrintMargins::OwnOfPdf(const QPageLayout& page) {
  return QPageLayout(page.pageSize(), page.orientation(), PdfWriterMargins());
}

QPageLayout PrintMargins::OwnOfQueue(const QPageLayout& page) {
  QPageLayout layout = page;
  layout.setMargins(layout.minimumMargins());
  return layout;
}

QPageLayout PrintMargins::Taken(const QPageLayout& own) const {
  QPageLayout layout = own;
  if (m_user) {
    layout.setUnits(m_user->units);
    const QMarginsF& user = m_user->margins;
    const QMarginsF least = layout.minimumMargins();  // a queue prints nothing outside its area
    layout.setMargins(
        QMarginsF(std::max(user.left(), least.left()), std::max(user.top(), least.top()),
                  std::max(user.right(), least.right()), std::max(user.bottom(), least.bottom())));
  }
  return layout;
}

bool PrintMargins::Changed(const QPageLayout& shown, const QPageLayout& set) {
  return !SameMargins(set.margins(), MarginsIn(shown, set.units()));
}

void PrintMargins::Note(const QPageLayout& own, const QPageLayout& shown, const QPageLayout& set) {
  if (!Changed(shown, set)) return;
  // Set to the printer's own: the next printer's own again.
  if (SameMargins(set.margins(), MarginsIn(own, set.units())))
    m_user.reset();
  else
    m_user = UserMargins{set.margins(), set.units()};
}

QPageLayout OwnLayout(QPrinter& printer) {
  if (printer.outputFormat() == QPrinter::PdfFormat)
    return PrintMargins::OwnOfPdf(printer.pageLayout());
  printer.setPageSize(printer.pageLayout().pageSize());
  return PrintMargins::OwnOfQueue(printer.pageLayout());
}

void NoteUserMargins(PrintMargins& margins, QPrinter& printer, const QPageLayout& shown,
                     const QPageLayout& set) {
  if (PrintMargins::Changed(shown, set)) margins.Note(OwnLayout(printer), shown, set);
}

void TakeMargins(QPrinter& printer, const PrintMargins& margins) {
  const QPageLayout layout = margins.Taken(OwnLayout(printer));
  if (printer.outputFormat() == QPrinter::PdfFormat)
    printer.setPageLayout(layout);
  else
    printer.setPageMargins(layout.margins(), layout.units());
}
