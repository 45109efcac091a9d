// The program's dialog runner: a QDialog built from the controls a CDialog declares.
//
// Layout: labels beside their edits and combo boxes, check boxes, radio buttons, texts and push
// buttons on rows of their own, group boxes framing their controls; the rows flow into columns
// within the template's size (see Planner), in a scrolling area when the screen is smaller, with
// OK and Cancel always below it. The widgets write every user change into the dialog's control
// state at once, and the dialog's own changes come back through DialogView::ControlChanged.
#include <QApplication>
#include <QGuiApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>
#include <map>
#include <memory>

#include "platform/CDialog.h"
#include "platform/CPainterDC.h"
#include "platform/Cp1252.h"

int RunDialogWithQt(CDialog& dlg);

namespace {

// Multi-line texts keep the platform's line ends (CR LF) in the dialog's state; the widget
// shows plain line feeds.
QString ToMultiLine(const CString& text) {
  QString s = Cp1252ToQString(text);
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return s;
}

CString FromMultiLine(const QString& text) {
  QString s = text;
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  s.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  return QStringToCp1252(s);
}

// Runs what a user action starts in the dialog's code. Qt cannot carry an exception through
// its event loop: an error ends the action with its message, and the dialog stays usable.
template <class F>
void Guarded(F action) {
  try {
    action();
  } catch (const std::exception& e) {
    AfxMessageBox(e.what(), MB_OK | MB_ICONEXCLAMATION);
  }
}

// Surface of a paint area: hands its painting to the dialog through a device context.
class PaintSurface : public QWidget {
 public:
  PaintSurface(CDialog& dlg, QWidget* parent) : QWidget(parent), m_dlg(dlg) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    CPainterDC dc(&painter, FALSE);
    // An error while drawing keeps what was drawn; a message box here would come back with
    // every repaint.
    try {
      m_dlg.Paint(dc, width(), height());
    } catch (const std::exception&) {
    }
  }

 private:
  CDialog& m_dlg;
};

// ---- layout ------------------------------------------------------------------------------------
// The declared controls are read into units that stay together: a row (a label beside its field,
// or a control on its own), a radio group, a group box with the units inside it, and a section (a
// text heading the units up to the next text or group box). The units flow into columns no taller
// than the space the dialog's template gives them, and the units of a group box or a section may
// flow into a few columns of their own. Of these layouts the dialog takes the first that fits its
// template, else the first that fits the screen, else the one that overflows least (it scrolls).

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

class Planner {
 public:
  Planner(const QFont& font, int hSpacing, int vSpacing, QSize boxExtra)
      : m_fm(font), m_hsp(hSpacing), m_vsp(vSpacing), m_boxExtra(boxExtra), m_gap(3 * hSpacing) {}

  // `units` in columns of at most `maxHeight` (a unit taller than that has a column of its own);
  // group boxes and sections put their units into `k` columns.
  std::vector<Column> Flow(const std::vector<Unit>& units, int k, int maxHeight) const {
    std::vector<Column> cols(1);
    for (const Unit& u : units) {
      std::vector<Cell> cells = CellsOf(u, k);
      if (cells.empty()) continue;
      int h = -m_vsp;
      for (const Cell& c : cells) h += c.height + m_vsp;
      Column& col = cols.back();
      if (!col.cells.empty() && col.height + m_vsp + h > maxHeight) cols.emplace_back();
      Column& target = cols.back();
      target.height += (target.cells.empty() ? 0 : m_vsp) + h;
      for (Cell& c : cells) target.cells.push_back(std::move(c));
    }
    for (Column& col : cols) Measure(col);
    return cols;
  }

  QSize SizeOf(const std::vector<Column>& cols) const {
    int w = 0, h = 0;
    for (const Column& c : cols) {
      w += c.width + (w > 0 ? m_gap : 0);
      h = std::max(h, c.height);
    }
    return {w, h};
  }

  int Gap() const { return m_gap; }
  int HSpacing() const { return m_hsp; }
  int VSpacing() const { return m_vsp; }

 private:
  // The units in at most `k` columns of about equal height: the lowest column height at which
  // they flow into k columns.
  std::vector<Column> Balanced(const std::vector<Unit>& units, int k) const {
    const int total = SizeOf(Flow(units, 1, INT_MAX)).height();
    int lo = 0;
    for (const Unit& u : units) lo = std::max(lo, SizeOf(Flow({u}, 1, INT_MAX)).height());
    int hi = std::max(lo, total);
    while (lo < hi) {
      const int mid = lo + (hi - lo) / 2;
      if (static_cast<int>(Flow(units, 1, mid).size()) <= k) hi = mid;
      else lo = mid + 1;
    }
    return Flow(units, 1, hi);
  }

  std::vector<Cell> CellsOf(const Unit& u, int k) const {
    std::vector<Cell> cells;
    switch (u.kind) {
      case Unit::Kind::rows:
        for (const Unit::Row& r : u.rows) {
          Cell c;
          c.label = r.label;
          c.widget = r.widget;
          c.align = r.align;
          c.grows = r.grows;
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
        for (const Column& col : c.columns)
          for (const Cell& inner : col.cells) c.grows = c.grows || inner.grows;
        const QSize inner = SizeOf(c.columns);
        c.width = std::max(inner.width(), m_fm.horizontalAdvance(u.title) + m_fm.averageCharWidth() * 2) +
                  m_boxExtra.width();
        c.height = inner.height() + m_boxExtra.height();
        cells.push_back(c);
        break;
      }
      case Unit::Kind::section: {
        cells = CellsOf(Unit{Unit::Kind::rows, {{nullptr, u.heading, Qt::Alignment(), false}}, {}, nullptr, {}}, 1);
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
  void Measure(Column& col) const {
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
    col.width = std::max(labelled ? labels + m_hsp + fields : 0, spans);
  }

  QFontMetrics m_fm;
  int m_hsp;
  int m_vsp;
  QSize m_boxExtra;
  int m_gap;
};

// Of the layouts of `units` (with 1 to kMostInnerColumns columns inside group boxes and
// sections): the first that fits the template's room; else, as high as the template, the
// narrowest that fits the screen's room; else, as high as the screen, the first that fits it;
// else the one that overflows the screen least (the dialog scrolls).
std::vector<Column> ChooseLayout(const Planner& planner, const std::vector<Unit>& units, QSize templateRoom,
                                 QSize screenRoom) {
  constexpr int kMostInnerColumns = 3;
  std::vector<Column> chosen;
  auto fits = [](QSize s, QSize room) { return s.width() <= room.width() && s.height() <= room.height(); };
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
      const double over = std::max(static_cast<double>(s.width()) / std::max(screenRoom.width(), 1),
                                   static_cast<double>(s.height()) / std::max(screenRoom.height(), 1));
      if (chosen.empty() || over < best) {
        best = over;
        chosen = std::move(cols);
      }
    }
  }
  return chosen;
}

class QtDialogWindow : public QDialog, public DialogView {
 public:
  explicit QtDialogWindow(CDialog& dlg) : QDialog(QApplication::activeWindow()), m_dlg(dlg) {
    setWindowTitle(Cp1252ToQString(dlg.GetCaption()));
    const QFontMetrics fm(font());
    m_duX = fm.averageCharWidth() / 4.0;
    m_duY = fm.height() / 8.0;

    const std::vector<Unit> units = ReadUnits(dlg);

    auto* outer = new QVBoxLayout(this);
    m_area = new QScrollArea;
    m_area->setFrameShape(QFrame::NoFrame);
    m_area->setWidgetResizable(true);
    m_area->setFocusPolicy(Qt::NoFocus);  // the focus goes to the first field, as before
    auto* content = new QWidget;
    outer->addWidget(m_area, 1);
    QDialogButtonBox* buttons = nullptr;
    if (dlg.HasOkButton() || dlg.HasCancelButton()) {
      buttons = new QDialogButtonBox;
      if (dlg.HasOkButton()) buttons->addButton(QDialogButtonBox::Ok);
      if (dlg.HasCancelButton()) buttons->addButton(QDialogButtonBox::Cancel);
      connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
      connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    }

    // The room for the controls: the template's, and the screen's less the window frame, the
    // dialog's margins and its button row.
    const QMargins m = outer->contentsMargins();
    const int buttonRow = buttons ? buttons->sizeHint().height() + std::max(outer->spacing(), 0) : 0;
    const QRect avail = ScreenArea();
    // The most a window can have on the screen, less (an estimate of) its frame and title bar.
    const QSize most = avail.size() - QSize(kFrameWidth, kFrameWidth + 2 * fm.height());
    const QSize screenRoom = most - QSize(m.left() + m.right(), m.top() + m.bottom() + buttonRow);
    QSize templateRoom = screenRoom;
    if (dlg.GetWidthDu() > 0 && dlg.GetHeightDu() > 0) {
      templateRoom = QSize(static_cast<int>(dlg.GetWidthDu() * m_duX) - m.left() - m.right(),
                           static_cast<int>(dlg.GetHeightDu() * m_duY) - m.top() - m.bottom() - buttonRow)
                         .boundedTo(screenRoom);
    }

    QGroupBox probe(QStringLiteral("X"));
    auto* probeLayout = new QHBoxLayout(&probe);
    probeLayout->addSpacerItem(new QSpacerItem(200, 100, QSizePolicy::Fixed, QSizePolicy::Fixed));
    QWidget gridProbe;
    auto* grid = new QGridLayout(&gridProbe);
    const Planner planner(font(), std::max(grid->horizontalSpacing(), 0), std::max(grid->verticalSpacing(), 0),
                          probe.sizeHint() - QSize(200, 100));

    const std::vector<Column> chosen = ChooseLayout(planner, units, templateRoom, screenRoom);
    content->setLayout(Build(chosen, planner, false));
    // A smaller window scrolls the controls instead of squeezing them.
    content->setMinimumSize(content->sizeHint());
    m_area->setWidget(content);
    if (buttons) outer->addWidget(buttons);  // after the fields: the first field takes the focus

    // Tab order: the order of declaration, then OK and Cancel.
    QWidget* previous = nullptr;
    for (QWidget* w : m_tabOrder) {
      if (previous) QWidget::setTabOrder(previous, w);
      previous = w;
    }
    if (buttons && previous) QWidget::setTabOrder(previous, buttons);

    // The whole layout if the screen has room for it, else as much as it has, scrolling.
    const QSize want = content->sizeHint();
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    int w = want.width() + m.left() + m.right();
    int h = want.height() + m.top() + m.bottom() + buttonRow;
    if (h > most.height()) w += bar;
    if (w > most.width()) h += bar;
    resize(std::min(w, most.width()), std::min(h, most.height()));
  }

  // A field entered from the keyboard (the dialog's start, Tab, a shortcut) has its whole text
  // selected, so typing replaces it; a click places the caret. Selected once the line edit has
  // handled its own focus event.
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override {
    if (pEvent->type() == QEvent::FocusIn) {
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(pEvent)->reason();
      auto* edit = qobject_cast<QLineEdit*>(pWatched);
      if (auto* combo = qobject_cast<QComboBox*>(pWatched)) edit = combo->lineEdit();
      if (edit != nullptr && reason != Qt::MouseFocusReason && reason != Qt::PopupFocusReason &&
          reason != Qt::MenuBarFocusReason)
        QTimer::singleShot(0, edit, [edit] {
          if (edit->hasFocus()) edit->selectAll();
        });
    }
    return QDialog::eventFilter(pWatched, pEvent);
  }

  // QDialog: OK (also Enter) and Cancel (also Esc and the close box) go to the dialog, which
  // decides whether it ends.
  void accept() override { Guarded([&] { m_dlg.UserPressButton(IDOK); }); }
  void reject() override { Guarded([&] { m_dlg.UserPressButton(IDCANCEL); }); }

  // DialogView.
  void ControlChanged(int id) override { Show(id); }
  void FocusControl(int id) override {
    const auto it = m_widgets.find(id);
    if (it == m_widgets.end()) return;
    it->second->setFocus(Qt::OtherFocusReason);
    // The whole field in view (ensureWidgetVisible would show only an edit's caret).
    const QPoint centre = it->second->mapTo(m_area->widget(), it->second->rect().center());
    m_area->ensureVisible(centre.x(), centre.y(), it->second->width() / 2 + 1, it->second->height() / 2 + 1);
    if (auto* edit = qobject_cast<QLineEdit*>(it->second)) edit->selectAll();
    if (auto* edit = qobject_cast<QPlainTextEdit*>(it->second)) edit->selectAll();
    if (auto* combo = qobject_cast<QComboBox*>(it->second); combo && combo->lineEdit()) combo->lineEdit()->selectAll();
  }
  void Invalidate() override {
    for (QWidget* s : m_surfaces) s->update();
  }
  void DialogEnded() override { done(m_dlg.GetModalResult()); }

  // Shows the state of every control (after OnInitDialog).
  void ShowAll() {
    for (const auto& [id, widget] : m_widgets) Show(id);
  }

 private:
  static constexpr int kFrameWidth = 16;  // room for a window frame's borders

  QRect ScreenArea() const {
    QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
  }

  // The widget of control `c`, connected to the dialog; registered by id and in the tab order.
  QWidget* MakeWidget(const DialogControl& c) {
    QWidget* widget = nullptr;
    if (c.kind != DialogControl::Kind::radio) m_radioGroup = nullptr;
    switch (c.kind) {
      case DialogControl::Kind::staticText: {
        auto* label = new QLabel(Cp1252ToQString(c.label));
        label->setWordWrap(true);
        widget = label;
        break;
      }
      case DialogControl::Kind::edit: {
        auto* edit = new QLineEdit;
        edit->setReadOnly(c.readOnly);
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::textEdited, this, [this, id = c.id](const QString& t) {
          if (!m_updating) Guarded([&] { m_dlg.UserSetText(id, QStringToCp1252(t)); });
        });
        widget = edit;
        break;
      }
      case DialogControl::Kind::multiLineEdit: {
        auto* edit = new QPlainTextEdit;
        edit->setTabChangesFocus(true);
        connect(edit, &QPlainTextEdit::textChanged, this, [this, edit, id = c.id] {
          if (m_updating) return;
          const CString text = FromMultiLine(edit->toPlainText());
          const DialogControl* model = m_dlg.FindControl(id);
          if (model && model->maxChars > 0 && text.size() > static_cast<std::size_t>(model->maxChars) &&
              text.size() > model->text.size()) {
            // Beyond the edit's limit: the typing is refused, as an edit control does.
            const int cursor = edit->textCursor().position();
            const int overflow = static_cast<int>(text.size() - model->text.size());
            Show(id);
            QTextCursor back = edit->textCursor();
            back.setPosition(std::max(0, std::min(cursor - overflow, static_cast<int>(edit->toPlainText().size()))));
            edit->setTextCursor(back);
            return;
          }
          Guarded([&] { m_dlg.UserSetText(id, text); });
        });
        widget = edit;
        break;
      }
      case DialogControl::Kind::check: {
        auto* box = new QCheckBox(Cp1252ToQString(c.label));
        connect(box, &QCheckBox::toggled, this, [this, id = c.id](bool on) {
          if (!m_updating) Guarded([&] { m_dlg.UserSetCheck(id, on); });
        });
        widget = box;
        break;
      }
      case DialogControl::Kind::radio: {
        auto* button = new QRadioButton(Cp1252ToQString(c.label));
        if (c.groupStart || !m_radioGroup) {
          m_radioGroup = new QButtonGroup(this);
          // A group may have no button checked, as the dialog's state allows.
          m_radioGroup->setExclusive(false);
        }
        m_radioGroup->addButton(button);
        connect(button, &QRadioButton::clicked, this, [this, id = c.id] {
          if (m_updating) return;
          Guarded([&] { m_dlg.UserSetCheck(id, true); });
          Show(id);
        });
        widget = button;
        break;
      }
      case DialogControl::Kind::combo: {
        auto* combo = new QComboBox;
        combo->setEditable(!c.dropList);
        combo->installEventFilter(this);
        combo->setInsertPolicy(QComboBox::NoInsert);
        connect(combo, &QComboBox::activated, this, [this, id = c.id](int index) {
          if (!m_updating) Guarded([&] { m_dlg.UserSelectCombo(id, index); });
        });
        if (combo->lineEdit()) {
          connect(combo->lineEdit(), &QLineEdit::textEdited, this, [this, id = c.id](const QString& t) {
            if (!m_updating) Guarded([&] { m_dlg.UserSetText(id, QStringToCp1252(t)); });
          });
        }
        widget = combo;
        break;
      }
      case DialogControl::Kind::button: {
        auto* button = new QPushButton(Cp1252ToQString(c.label));
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this,
                [this, id = c.id] { Guarded([&] { m_dlg.UserPressButton(id); }); });
        widget = button;
        break;
      }
      case DialogControl::Kind::paintArea: {
        auto* surface = new PaintSurface(m_dlg, nullptr);
        surface->setMinimumSize(static_cast<int>(c.widthDu * m_duX), static_cast<int>(c.heightDu * m_duY));
        surface->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        m_surfaces.push_back(surface);
        widget = surface;
        break;
      }
      case DialogControl::Kind::groupBox:
      case DialogControl::Kind::groupEnd: return nullptr;
    }
    if (c.id != IDC_STATIC) m_widgets[c.id] = widget;
    if (widget->focusPolicy() != Qt::NoFocus) m_tabOrder.push_back(widget);
    return widget;
  }

  // The row of control `c`: an edit or combo with its label beside it, anything else alone.
  Unit::Row RowOf(const DialogControl& c) {
    Unit::Row row;
    row.widget = MakeWidget(c);
    const bool labelled = c.kind == DialogControl::Kind::edit || c.kind == DialogControl::Kind::multiLineEdit ||
                          c.kind == DialogControl::Kind::combo;
    const bool tall = c.kind == DialogControl::Kind::multiLineEdit;
    if (labelled && !c.label.empty()) {
      auto* label = new QLabel(Cp1252ToQString(c.label));
      label->setBuddy(row.widget);
      row.label = label;
      if (tall) row.align = Qt::AlignTop;
    }
    if (c.kind == DialogControl::Kind::button) row.align = Qt::AlignLeft;
    row.grows = tall || c.kind == DialogControl::Kind::paintArea;
    return row;
  }

  // The units of the controls from `i` up to the end of the group box they stand in (`inBox`)
  // or of the dialog; `i` ends after them.
  std::vector<Unit> ReadUnits(const std::vector<DialogControl>& cs, std::size_t& i, bool inBox) {
    std::vector<Unit> units;
    int section = -1;  // the section being read, by index into `units`
    while (i < cs.size()) {
      const DialogControl& c = cs[i];
      if (c.kind == DialogControl::Kind::groupEnd) {
        ++i;
        if (inBox) return units;
        continue;  // an end without a box
      }
      if (c.kind == DialogControl::Kind::groupBox) {
        ++i;
        Unit box;
        box.kind = Unit::Kind::box;
        box.title = Cp1252ToQString(c.label);
        m_radioGroup = nullptr;
        box.inner = ReadUnits(cs, i, true);
        units.push_back(std::move(box));
        section = -1;
        continue;
      }
      if (c.kind == DialogControl::Kind::staticText) {
        Unit heading;
        heading.kind = Unit::Kind::section;
        heading.heading = MakeWidget(c);
        units.push_back(std::move(heading));
        section = static_cast<int>(units.size()) - 1;
        ++i;
        continue;
      }
      Unit unit;
      unit.rows.push_back(RowOf(c));
      ++i;
      // A radio group stays together.
      while (c.kind == DialogControl::Kind::radio && i < cs.size() && cs[i].kind == DialogControl::Kind::radio &&
             !cs[i].groupStart) {
        unit.rows.push_back(RowOf(cs[i]));
        ++i;
      }
      (section >= 0 ? units[static_cast<std::size_t>(section)].inner : units).push_back(std::move(unit));
    }
    return units;
  }

  std::vector<Unit> ReadUnits(const CDialog& dlg) {
    std::size_t i = 0;
    return ReadUnits(dlg.GetControls(), i, false);
  }

  // The layout of `cols` side by side, `gap` apart; each column's labels in one grid column with
  // their fields beside them. Columns keep their natural width unless a cell in them grows.
  static QLayout* Build(const std::vector<Column>& cols, const Planner& planner, bool inBox) {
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
          QLayout* inner = Build(c.columns, planner, c.box);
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
      grid->setColumnStretch(1, 1);
      stack->addLayout(grid, grows ? 1 : 0);
      if (!grows) stack->addStretch(1);
      row->addLayout(stack, grows ? 1 : 0);
      anyGrows = anyGrows || grows;
    }
    if (!anyGrows) row->addStretch(1);
    return row;
  }

  // Control state -> widget, without echoing the change back.
  void Show(int id) {
    const auto it = m_widgets.find(id);
    const DialogControl* c = m_dlg.FindControl(id);
    if (it == m_widgets.end() || !c) return;
    QWidget* w = it->second;
    const bool wasUpdating = m_updating;
    m_updating = true;
    w->setEnabled(c->enabled);
    switch (c->kind) {
      case DialogControl::Kind::staticText: static_cast<QLabel*>(w)->setText(Cp1252ToQString(c->label)); break;
      case DialogControl::Kind::edit: {
        auto* edit = static_cast<QLineEdit*>(w);
        edit->setMaxLength(c->maxChars > 0 ? c->maxChars : 32767);
        if (QStringToCp1252(edit->text()) != c->text) edit->setText(Cp1252ToQString(c->text));
        break;
      }
      case DialogControl::Kind::multiLineEdit: {
        auto* edit = static_cast<QPlainTextEdit*>(w);
        if (FromMultiLine(edit->toPlainText()) != c->text) {
          edit->setPlainText(ToMultiLine(c->text));
          edit->moveCursor(QTextCursor::End);
        }
        break;
      }
      case DialogControl::Kind::check:
      case DialogControl::Kind::radio:
        static_cast<QAbstractButton*>(w)->setText(Cp1252ToQString(c->label));
        static_cast<QAbstractButton*>(w)->setChecked(c->checked);
        break;
      case DialogControl::Kind::combo: {
        auto* combo = static_cast<QComboBox*>(w);
        QStringList items;
        for (const CString& item : c->items) items.append(Cp1252ToQString(item));
        QStringList shown;
        for (int i = 0; i < combo->count(); ++i) shown.append(combo->itemText(i));
        if (shown != items) {
          combo->clear();
          combo->addItems(items);
        }
        combo->setCurrentIndex(c->selection);
        if (combo->isEditable()) combo->setEditText(Cp1252ToQString(c->text));
        break;
      }
      case DialogControl::Kind::button: static_cast<QPushButton*>(w)->setText(Cp1252ToQString(c->label)); break;
      default: break;
    }
    m_updating = wasUpdating;
  }

  CDialog& m_dlg;
  std::map<int, QWidget*> m_widgets;
  std::vector<QWidget*> m_surfaces;
  std::vector<QWidget*> m_tabOrder;  // the focusable widgets in the order of declaration
  QButtonGroup* m_radioGroup = nullptr;
  QScrollArea* m_area = nullptr;
  bool m_updating = false;
  double m_duX = 1.5;
  double m_duY = 1.75;
};

}  // namespace

int RunDialogWithQt(CDialog& dlg) {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return IDCANCEL;  // no widgets
  QtDialogWindow window(dlg);
  dlg.BeginModalSession(&window);
  if (!dlg.IsSessionEnded()) {
    window.ShowAll();
    const int focus = dlg.GetFocusControl();
    if (focus != 0) window.FocusControl(focus);
    window.exec();
  }
  dlg.EndModalSession();
  return dlg.IsSessionEnded() ? dlg.GetModalResult() : IDCANCEL;
}
