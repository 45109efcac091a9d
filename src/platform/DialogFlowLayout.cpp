/*
 * Turns units into measured cells, flows the cells into columns and builds Qt layouts from the
 * columns chosen. ChooseLayout tries Flow with different numbers of inner columns; Flow measures
 * each unit through CellsOf, which for a box or a divided section calls Balanced, and that calls
 * Flow again on the inner units. Planning makes plain values only, so a rejected candidate is
 * simply dropped; group boxes and layouts come into being in BuildLayout, which uses the planner's
 * own spacings so that the result matches what was measured.
 */
#include "platform/DialogFlowLayout.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <climits>

namespace dialog_flow {

std::vector<Column> Planner::Flow(const std::vector<Unit>& units, int k, int maxHeight) const {
  std::vector<Column> cols(1);
  for (const Unit& u : units) {
    std::vector<Cell> cells = CellsOf(u, k);
    if (cells.empty()) continue;
    // Starts one spacing below zero so that n cells count n - 1 gaps: two cells of 20 with a
    // spacing of 6 give -6 + 26 + 26 = 46.
    int h = -m_vsp;
    for (const Cell& c : cells) h += c.height + m_vsp;
    Column& col = cols.back();
    // Only the last column is ever filled, which keeps the units in their order. The test for an
    // empty column lets a unit taller than maxHeight in without leaving an empty column before it.
    if (!col.cells.empty() && col.height + m_vsp + h > maxHeight) cols.emplace_back();
    Column& target = cols.back();
    target.height += (target.cells.empty() ? 0 : m_vsp) + h;
    for (Cell& c : cells) target.cells.push_back(std::move(c));
  }
  for (Column& col : cols) Measure(col);
  return cols;
}

QSize Planner::SizeOf(const std::vector<Column>& cols) const {
  int w = 0, h = 0;
  for (const Column& c : cols) {
    w += c.width + (w > 0 ? m_gap : 0);
    h = std::max(h, c.height);
  }
  return {w, h};
}

// The units in at most `k` columns of about equal height: the lowest column height at which
// they flow into k columns.
std::vector<Column> Planner::Balanced(const std::vector<Unit>& units, int k) const {
  // A binary search between the tallest single unit and the height of all units in one column.
  // `hi` always flows into k columns or fewer, as k is at least 1. Units of 30, 30 and 40 with no
  // spacing and k = 2 search 40..100 and end at 60: the first two together, the third alone. Flow
  // gets 1 here, so k divides only the outermost box or section.
  const int total = SizeOf(Flow(units, 1, INT_MAX)).height();
  int lo = 0;
  for (const Unit& u : units) lo = std::max(lo, SizeOf(Flow({u}, 1, INT_MAX)).height());
  int hi = std::max(lo, total);
  while (lo < hi) {
    const int mid = lo + (hi - lo) / 2;
    // clang-format off
    if (static_cast<int>(Flow(units, 1, mid).size()) <= k) hi = mid;
    else lo = mid + 1;
    // clang-format on
  }
  return Flow(units, 1, hi);
}

std::vector<Cell> Planner::CellsOf(const Unit& u, int k) const {
  std::vector<Cell> cells;
  switch (u.kind) {
    case Unit::Kind::rows:
      for (const Unit::Row& r : u.rows) {
        Cell c;
        c.label = r.label;
        c.widget = r.widget;
        c.align = r.align;
        c.grows = r.grows;
        // A minimum size set on the widget wins over a smaller hint: a hint of 80x20 with a
        // minimum width of 120 counts as 120x20.
        const QSize hint = r.widget->sizeHint().expandedTo(r.widget->minimumSize());
        c.width = hint.width();
        c.height = hint.height();
        if (r.label) {
          c.labelWidth = r.label->sizeHint().width();
          c.height = std::max(c.height, r.label->sizeHint().height());
        }
        cells.push_back(c);
      }
      break;
    case Unit::Kind::box: {
      Cell c;
      c.nested = c.box = true;
      c.title = u.title;
      c.columns = Balanced(u.inner, k);
      // A box grows if anything inside it does; otherwise the spare height would stop at the box
      // and not reach the inner cell.
      for (const Column& col : c.columns)
        for (const Cell& inner : col.cells) c.grows = c.grows || inner.grows;
      const QSize inner = SizeOf(c.columns);
      c.width =
          std::max(inner.width(), m_fm.horizontalAdvance(u.title) + m_fm.averageCharWidth() * 2) +
          m_boxExtra.width();
      c.height = inner.height() + m_boxExtra.height();
      cells.push_back(c);
      break;
    }
    case Unit::Kind::section: {
      cells = CellsOf(
          Unit{Unit::Kind::rows, {{nullptr, u.heading, Qt::Alignment(), false}}, {}, nullptr, {}},
          1);
      // With one column the inner cells join the outer column directly, so their labels line up
      // with the labels around them. With more, they become one nested block with label columns of
      // its own.
      if (k <= 1) {
        for (const Unit& inner : u.inner)
          for (Cell& c : CellsOf(inner, 1)) cells.push_back(std::move(c));
      } else {
        Cell c;
        c.nested = true;
        c.columns = Balanced(u.inner, k);
        const QSize inner = SizeOf(c.columns);
        c.width = inner.width();
        c.height = inner.height();
        cells.push_back(c);
      }
      break;
    }
  }
  return cells;
}

// A column's size: its labels in one column and their fields beside them, the other cells
// across both.
void Planner::Measure(Column& col) const {
  int labels = 0, fields = 0, spans = 0;
  bool labelled = false;
  for (const Cell& c : col.cells) {
    if (c.label) {
      labelled = true;
      labels = std::max(labels, c.labelWidth);
      fields = std::max(fields, c.width);
    } else {
      spans = std::max(spans, c.width);
    }
  }
  // The widest label and the widest field may come from different rows: labels 40 and 60 beside
  // fields 100 and 80, 6 apart, need 60 + 6 + 100 = 166. The height is left alone, as Flow has
  // already summed it.
  col.width = std::max(labelled ? labels + m_hsp + fields : 0, spans);
}

std::vector<Column> ChooseLayout(const Planner& planner, const std::vector<Unit>& units,
                                 QSize templateRoom, QSize screenRoom) {
  constexpr int kMostInnerColumns = 3;
  // Empty means that nothing has fitted yet: Flow returns at least one column even for no units.
  std::vector<Column> chosen;
  auto fits = [](QSize s, QSize room) {
    return s.width() <= room.width() && s.height() <= room.height();
  };
  // Within the template, with as few columns inside the boxes as will do.
  for (int k = 1; k <= kMostInnerColumns && chosen.empty(); ++k) {
    std::vector<Column> cols = planner.Flow(units, k, templateRoom.height());
    if (fits(planner.SizeOf(cols), templateRoom)) chosen = std::move(cols);
  }
  // As high as the template, and the narrowest that the screen has room for.
  if (chosen.empty()) {
    int narrowest = INT_MAX;
    for (int k = 1; k <= kMostInnerColumns; ++k) {
      std::vector<Column> cols = planner.Flow(units, k, templateRoom.height());
      const QSize size = planner.SizeOf(cols);
      // The strict comparison keeps the layout with fewer inner columns when two are equally wide.
      if (fits(size, screenRoom) && size.width() < narrowest) {
        narrowest = size.width();
        chosen = std::move(cols);
      }
    }
  }
  // As high as the screen.
  for (int k = 1; k <= kMostInnerColumns && chosen.empty(); ++k) {
    std::vector<Column> cols = planner.Flow(units, k, screenRoom.height());
    if (fits(planner.SizeOf(cols), screenRoom)) chosen = std::move(cols);
  }
  if (chosen.empty()) {  // too big for the screen: the least overflow, which scrolls
    double best = 0;
    for (int k = 1; k <= kMostInnerColumns; ++k) {
      std::vector<Column> cols = planner.Flow(units, k, screenRoom.height());
      const QSize s = planner.SizeOf(cols);
      // The worse of the two ratios counts: 1200 wide on 1000 and 600 high on 800 give 1.2. The
      // lower bound of 1 keeps an empty screen size from dividing by zero.
      const double over =
          std::max(static_cast<double>(s.width()) / std::max(screenRoom.width(), 1),
                   static_cast<double>(s.height()) / std::max(screenRoom.height(), 1));
      if (chosen.empty() || over < best) {
        best = over;
        chosen = std::move(cols);
      }
    }
  }
  return chosen;
}

QLayout* BuildLayout(const std::vector<Column>& cols, const Planner& planner, bool inBox) {
  auto* row = new QHBoxLayout;
  if (!inBox) row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(planner.Gap());
  bool anyGrows = false;
  for (const Column& col : cols) {
    auto* stack = new QVBoxLayout;
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    // Nested layouts would take the spacing of the row of columns.
    grid->setHorizontalSpacing(planner.HSpacing());
    grid->setVerticalSpacing(planner.VSpacing());
    int r = 0;
    bool grows = false;
    for (const Cell& c : col.cells) {
      if (c.nested) {
        // Recurses for the nested columns; the block then spans both grid columns, so its width
        // does not push the labels and fields of other rows apart.
        QLayout* inner = BuildLayout(c.columns, planner, c.box);
        if (c.box) {
          auto* box = new QGroupBox(c.title);
          box->setLayout(inner);
          grid->addWidget(box, r, 0, 1, 2);
        } else {
          grid->addLayout(inner, r, 0, 1, 2);
        }
      } else if (c.label) {
        grid->addWidget(c.label, r, 0, c.align);
        grid->addWidget(c.widget, r, 1);
      } else {
        grid->addWidget(c.widget, r, 0, 1, 2, c.align);
      }
      if (c.grows) {
        grid->setRowStretch(r, 1);
        grows = true;
      }
      ++r;
    }
    // Spare width goes to the fields, while the labels keep their natural width.
    grid->setColumnStretch(1, 1);
    stack->addLayout(grid, grows ? 1 : 0);
    // Without a growing cell, the stretch below takes the spare height and holds the rows together
    // at the top.
    if (!grows) stack->addStretch(1);
    row->addLayout(stack, grows ? 1 : 0);
    anyGrows = anyGrows || grows;
  }
  // Keeps the columns together at the left when none of them takes the spare width.
  if (!anyGrows) row->addStretch(1);
  return row;
}

}  // namespace dialog_flow
