// PrintMargins: the margins a print takes. Each print takes the margins the user set (Print
// Setup, a print dialog's Properties, the preview's Page setup), else the printer's own: a
// queue's printable area for its paper, the PDF writer's for a file. A queue's are never inside
// its printable area, where it prints nothing. (Qt carries a printer's margins on to the next
// queue chosen where they are wider than its printable area, and a print to a file from the
// dialog gets the queue's it passed: so the margins are set anew at each print.) The rule works
// on page layouts alone, without a printer; the functions below it apply it to a printer.
#pragma once

#include <QMarginsF>
#include <QPageLayout>

#include <optional>

class QPrinter;

class PrintMargins {
 public:
  // A printer's own layout on the paper and orientation of `page`: for a PDF file, the PDF
  // writer's margins on it; for a queue (`page` the queue's layout, its least margins the
  // queue's printable area), its printable area as the margins.
  static QPageLayout OwnOfPdf(const QPageLayout& page);
  static QPageLayout OwnOfQueue(const QPageLayout& page);

  // The layout a print takes on a printer whose own layout is `own`: the user's margins, in
  // the units they were set in, none inside `own`'s least margins; else `own`.
  QPageLayout Taken(const QPageLayout& own) const;

  // After a dialog that showed the layout `shown` and set `set` on a printer whose own layout
  // is `own`: the margins are the user's where they were changed from those shown, and none
  // where the user set the printer's own (the next printer's own are taken then). Margins count
  // as unchanged for less than half the last place a dialog shows.
  void Note(const QPageLayout& own, const QPageLayout& shown, const QPageLayout& set);
  // Whether `set` changed the margins from those `shown` (Note's first question).
  static bool Changed(const QPageLayout& shown, const QPageLayout& set);

  // Whether the user set margins of his own.
  bool UserSet() const { return m_user.has_value(); }

 private:
  // The margins the user set, in the units they were set in (in points the toolkit would round
  // them to whole points).
  struct UserMargins {
    QMarginsF margins;
    QPageLayout::Unit units;
  };
  std::optional<UserMargins> m_user;
};

// The own layout (PrintMargins) of `printer` on its paper. For a queue the paper is set anew,
// which takes the queue's printable area for it as the least margins.
QPageLayout OwnLayout(QPrinter& printer);

// Note of the margins `set` in a dialog that showed `shown` on `printer`, whose own layout is
// asked only where they changed.
void NoteUserMargins(PrintMargins& margins, QPrinter& printer, const QPageLayout& shown,
                     const QPageLayout& set);

// The layout `margins` take on `printer`, set on it: for a PDF file the whole layout (the one
// kept may hold a queue's printable area as least margins); for a queue the margins alone (a
// queue's layout must keep its least margins, which setting it whole checks against the queue's
// printable area in whole points, refusing it where they round below).
void TakeMargins(QPrinter& printer, const PrintMargins& margins);
