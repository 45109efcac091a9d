// The flowing layout of a dialog whose controls have no places on its template: the declared
// controls are read into units that stay together: a row (a label beside its field, or a control
// on its own), a radio group, a group box with the units inside it, and a section (a text heading
// the units up to the next text or group box). The units flow into columns no taller than the
// space the dialog's template gives them, and the units of a group box or a section may flow into
// a few columns of their own. Of these layouts the dialog takes the first that fits its template,
// else the first that fits the screen, else the one that overflows least (it scrolls).
//
// Used by the dialog runner (DialogQt.cpp), which reads the units and makes their widgets.
#pragma once

#include <QFontMetrics>
#include <QSize>
#include <QString>

#include <vector>

class QLayout;
class QWidget;

namespace dialog_flow {

struct Unit {
  enum class Kind { rows, box, section };
  struct Row {
    QWidget* label = nullptr;  // beside the widget; none: the widget spans the row
    QWidget* widget = nullptr;
    Qt::Alignment align;
    bool grows = false;  // takes the height the dialog has to spare
  };
  Kind kind = Kind::rows;
  std::vector<Row> rows;       // rows
  QString title;               // box
  QWidget* heading = nullptr;  // section
  std::vector<Unit> inner;     // box and section
};

struct Column;

// One cell of a column: a label beside its field, a widget across the column, or a nested block
// (a group box or the columns of a section).
struct Cell {
  QWidget* label = nullptr;
  QWidget* widget = nullptr;
  Qt::Alignment align;
  bool grows = false;
  bool nested = false;
  bool box = false;
  QString title;
  std::vector<Column> columns;  // nested
  int labelWidth = 0;
  int width = 0;  // of the field beside a label, else of the whole cell
  int height = 0;
};

struct Column {
  std::vector<Cell> cells;
  int width = 0;
  int height = 0;
};

// Measures units in the dialog's font and spacings (pixels) and flows them into columns.
class Planner {
 public:
  // `boxExtra`: what a group box adds to the size of its contents.
  Planner(const QFont& font, int hSpacing, int vSpacing, QSize boxExtra)
      : m_fm(font), m_hsp(hSpacing), m_vsp(vSpacing), m_boxExtra(boxExtra), m_gap(3 * hSpacing) {}

  // `units` in columns of at most `maxHeight` (a unit taller than that has a column of its own);
  // group boxes and sections put their units into `k` columns.
  std::vector<Column> Flow(const std::vector<Unit>& units, int k, int maxHeight) const;

  // The size of `cols` side by side, Gap() apart.
  QSize SizeOf(const std::vector<Column>& cols) const;

  int Gap() const { return m_gap; }
  int HSpacing() const { return m_hsp; }
  int VSpacing() const { return m_vsp; }

 private:
  std::vector<Column> Balanced(const std::vector<Unit>& units, int k) const;
  std::vector<Cell> CellsOf(const Unit& u, int k) const;
  void Measure(Column& col) const;

  QFontMetrics m_fm;
  int m_hsp;
  int m_vsp;
  QSize m_boxExtra;
  int m_gap;
};

// Of the layouts of `units` (with 1 to 3 columns inside group boxes and sections): the first
// that fits the template's room; else, as high as the template, the narrowest that fits the
// screen's room; else, as high as the screen, the first that fits it; else the one that overflows
// the screen least (the dialog scrolls).
std::vector<Column> ChooseLayout(const Planner& planner, const std::vector<Unit>& units,
                                 QSize templateRoom, QSize screenRoom);

// The layout of `cols` side by side, the planner's gap apart; each column's labels in one grid
// column with their fields beside them. Columns keep their natural width unless a cell in them
// grows. The columns of a group box (`inBox`) keep the layout's margins.
QLayout* BuildLayout(const std::vector<Column>& cols, const Planner& planner, bool inBox);

}  // namespace dialog_flow
