// The program's dialog runner: a QDialog built from the controls a CDialog declares.
//
// Layout: a dialog whose controls all have their places on its template (CDialog::IsPlaced) stands
// as its template draws it, in dialog units scaled to the font (see TemplateLayout.h). Any other
// dialog flows its controls into columns: labels beside their edits and combo boxes, check boxes,
// radio buttons, texts and push buttons on rows of their own, group boxes framing their controls,
// within the template's size (see DialogFlowLayout.h), OK and Cancel below. Either scrolls when the
// screen is smaller. A radio group is one tab stop and the arrow keys move its choice; a combo box
// is as wide as its longest item. Enter presses the focused push button, anywhere else OK (a
// multi-line edit takes it as a new line); Esc is Cancel. The widgets write every user change into
// the dialog's control state at once, and the dialog's own changes come back through
// DialogView::ControlChanged. Every widget of a control is named by the control's id, OK and Cancel
// by theirs.
#include <QApplication>
#include <QGuiApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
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
#include <map>
#include <memory>

#include "platform/CDialog.h"
#include "platform/CPainterDC.h"
#include "platform/Cp1252.h"
#include "platform/Cp1252Validator.h"
#include "platform/DialogFlowLayout.h"
#include "platform/Exceptions.h"
#include "platform/ModalOwner.h"
#include "platform/TemplateLayout.h"

namespace {

using dialog_flow::BuildLayout;
using dialog_flow::ChooseLayout;
using dialog_flow::Column;
using dialog_flow::Planner;
using dialog_flow::Unit;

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
    AfxMessageBox(MessageOf(e), MB_OK | MB_ICONEXCLAMATION);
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

class QtDialogWindow : public QDialog, public DialogView {
 public:
  // It belongs to the program's lasting window, never to the active one (ModalOwner).
  explicit QtDialogWindow(CDialog& dlg) : QDialog(ModalOwner()), m_dlg(dlg) {
    setWindowTitle(Cp1252ToQString(dlg.GetCaption()));
    const QFontMetricsF fm(font());
    // The platform's dialog units: a quarter of the average width of the letters, an eighth of
    // the font's height.
    m_duX = fm.horizontalAdvance(
                QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ")) /
            52.0 / 4.0;
    m_duY = fm.height() / 8.0;

    auto* outer = new QVBoxLayout(this);
    m_area = new QScrollArea;
    m_area->setFrameShape(QFrame::NoFrame);
    m_area->setWidgetResizable(true);
    m_area->setFocusPolicy(Qt::NoFocus);  // the focus goes to the first field
    outer->addWidget(m_area, 1);
    if (dlg.IsPlaced())
      BuildFromTemplate(outer);
    else
      BuildFlow(outer);

    // Tab order: the order of declaration, then OK and Cancel.
    QWidget* previous = nullptr;
    for (QWidget* w : m_tabOrder) {
      if (previous) QWidget::setTabOrder(previous, w);
      previous = w;
    }

    // OK is the dialog's default button: Enter in a field presses it. A focused push button
    // takes the default while it has the focus and gives it back to OK when it loses it, which
    // QDialog does only for a default button it has recorded; it records one made default
    // while it belongs to the dialog, so this comes once every widget is in place.
    if (auto* ok = findChild<QPushButton*>(QString::number(IDOK))) ok->setDefault(true);
  }

  // A field entered from the keyboard (the dialog's start, Tab, a shortcut) has its whole text
  // selected, so typing replaces it; a click places the caret. Selected once the line edit has
  // handled its own focus event. The focus that comes back with the window's activation after
  // another window had it selects nothing: the caret and the selection stay as the user left
  // them, and a letter typed before the window manager took the activation away for a moment
  // is not replaced by the next.
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override {
    if (pEvent->type() == QEvent::KeyPress) {
      auto* radio = qobject_cast<QRadioButton*>(pWatched);
      const auto* key = static_cast<QKeyEvent*>(pEvent);
      const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
      int step = 0;
      if (key->key() == Qt::Key_Down || key->key() == Qt::Key_Right) step = 1;
      if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Left) step = -1;
      if (radio && step != 0 && mods == Qt::NoModifier) {
        MoveInRadioGroup(radio, step);
        return true;
      }
    }
    if (pEvent->type() == QEvent::FocusIn) {
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(pEvent)->reason();
      auto* edit = qobject_cast<QLineEdit*>(pWatched);
      if (auto* combo = qobject_cast<QComboBox*>(pWatched)) edit = combo->lineEdit();
      const bool bBack = reason == Qt::ActiveWindowFocusReason && m_bWasDeactivated;
      if (edit != nullptr && !bBack && reason != Qt::MouseFocusReason &&
          reason != Qt::PopupFocusReason && reason != Qt::MenuBarFocusReason)
        QTimer::singleShot(0, edit, [edit] {
          if (edit->hasFocus()) edit->selectAll();
        });
    }
    return QDialog::eventFilter(pWatched, pEvent);
  }

  // Notes that the window lost the activation it had (another window took it, or none has it).
  void changeEvent(QEvent* pEvent) override {
    if (pEvent->type() == QEvent::ActivationChange) {
      const bool bActive = isActiveWindow();
      if (m_bWasActive && !bActive) m_bWasDeactivated = true;
      m_bWasActive = bActive;
    }
    QDialog::changeEvent(pEvent);
  }

  // QDialog: OK (also Enter) and Cancel (also Esc and the close box) go to the dialog, which
  // decides whether it ends.
  // clang-format off
  void accept() override { Guarded([&] { m_dlg.UserPressButton(IDOK); }); }
  void reject() override { Guarded([&] { m_dlg.UserPressButton(IDCANCEL); }); }

  // clang-format on
  // DialogView.
  void ControlChanged(int id) override { Show(id); }
  void FocusControl(int id) override {
    const auto it = m_widgets.find(id);
    if (it == m_widgets.end()) return;
    it->second->setFocus(Qt::OtherFocusReason);
    // The whole field in view (ensureWidgetVisible would show only an edit's caret).
    const QPoint centre = it->second->mapTo(m_area->widget(), it->second->rect().center());
    m_area->ensureVisible(centre.x(), centre.y(), it->second->width() / 2 + 1,
                          it->second->height() / 2 + 1);
    if (auto* edit = qobject_cast<QLineEdit*>(it->second)) edit->selectAll();
    if (auto* edit = qobject_cast<QPlainTextEdit*>(it->second)) edit->selectAll();
    if (auto* combo = qobject_cast<QComboBox*>(it->second); combo && combo->lineEdit())
      combo->lineEdit()->selectAll();
  }
  void Invalidate() override {
    for (QWidget* s : m_surfaces) s->update();
  }
  void DialogEnded() override { done(m_dlg.GetModalResult()); }

  // Gives the focus to the first field (the first control that takes it by Tab).
  void FocusFirst() {
    for (QWidget* w : m_tabOrder) {
      if (w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus) {
        w->setFocus(Qt::TabFocusReason);
        return;
      }
    }
  }

  // Shows the state of every control (after OnInitDialog).
  void ShowAll() {
    for (const auto& [id, widget] : m_widgets) Show(id);
  }

 private:
  static constexpr int kFrameWidth = 16;  // room for a window frame's borders

  // The most a window can have on the screen, less its frame and title bar (those of the
  // window it opens over, else an estimate).
  QSize MostOnScreen() const {
    QSize frame(kFrameWidth, kFrameWidth + 2 * fontMetrics().height());
    if (const QWidget* p = parentWidget();
        p && p->isVisible() && p->frameGeometry().size() != p->size())
      frame = p->frameGeometry().size() - p->size();
    return ScreenArea().size() - frame;
  }

  // OK and Cancel as the dialog declares them, with their ids as names.
  QDialogButtonBox* MakeButtonBox() {
    if (!m_dlg.HasOkButton() && !m_dlg.HasCancelButton()) return nullptr;
    auto* buttons = new QDialogButtonBox;
    if (m_dlg.HasOkButton())
      buttons->addButton(QDialogButtonBox::Ok)->setObjectName(QString::number(IDOK));
    if (m_dlg.HasCancelButton())
      buttons->addButton(QDialogButtonBox::Cancel)->setObjectName(QString::number(IDCANCEL));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    return buttons;
  }

  // The controls flow into columns (see DialogFlowLayout.h), OK and Cancel below them.
  void BuildFlow(QVBoxLayout* outer) {
    const std::vector<Unit> units = ReadUnits(m_dlg);
    auto* content = new QWidget;
    QDialogButtonBox* buttons = MakeButtonBox();

    // The room for the controls: the template's, and the screen's less the dialog's margins and
    // its button row.
    const QMargins m = outer->contentsMargins();
    const int buttonRow =
        buttons ? buttons->sizeHint().height() + std::max(outer->spacing(), 0) : 0;
    const QSize most = MostOnScreen();
    const QSize screenRoom = most - QSize(m.left() + m.right(), m.top() + m.bottom() + buttonRow);
    QSize templateRoom = screenRoom;
    if (m_dlg.GetWidthDu() > 0 && m_dlg.GetHeightDu() > 0) {
      templateRoom =
          QSize(static_cast<int>(m_dlg.GetWidthDu() * m_duX) - m.left() - m.right(),
                static_cast<int>(m_dlg.GetHeightDu() * m_duY) - m.top() - m.bottom() - buttonRow)
              .boundedTo(screenRoom);
    }

    QGroupBox probe(QStringLiteral("X"));
    auto* probeLayout = new QHBoxLayout(&probe);
    probeLayout->addSpacerItem(new QSpacerItem(200, 100, QSizePolicy::Fixed, QSizePolicy::Fixed));
    QWidget gridProbe;
    auto* grid = new QGridLayout(&gridProbe);
    const Planner planner(font(), std::max(grid->horizontalSpacing(), 0),
                          std::max(grid->verticalSpacing(), 0), probe.sizeHint() - QSize(200, 100));

    const std::vector<Column> chosen = ChooseLayout(planner, units, templateRoom, screenRoom);
    content->setLayout(BuildLayout(chosen, planner, false));
    // A smaller window scrolls the controls instead of squeezing them.
    content->setMinimumSize(content->sizeHint());
    m_area->setWidget(content);
    if (buttons) {
      outer->addWidget(buttons);
      for (auto which : {QDialogButtonBox::Ok, QDialogButtonBox::Cancel})
        if (QPushButton* b = buttons->button(which)) m_tabOrder.push_back(b);
    }

    // The whole layout if the screen has room for it, else as much as it has, scrolling.
    const QSize want = content->sizeHint();
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    int w = want.width() + m.left() + m.right();
    int h = want.height() + m.top() + m.bottom() + buttonRow;
    if (h > most.height()) w += bar;
    if (w > most.width()) h += bar;
    resize(std::min(w, most.width()), std::min(h, most.height()));
  }

  // Every control at its place on the template, in dialog units scaled to the font, moved apart
  // only where it needs more room (see template_layout). A template that the screen does not hold
  // is drawn together as far as the controls allow; beyond that the controls scroll, with OK and
  // Cancel in a row below them.
  void BuildFromTemplate(QVBoxLayout* outer) {
    using template_layout::Item;
    outer->setContentsMargins(0, 0, 0, 0);
    auto* content = new QWidget;
    std::vector<Item> items;
    std::vector<QWidget*> widgets;  // of the items
    auto add = [&](QWidget* w, const DuRect& place, int box, QSize need) {
      Item it;
      it.place = place;
      it.box = box;
      it.width = need.width();
      it.height = need.height();
      items.push_back(it);
      widgets.push_back(w);
      return static_cast<int>(items.size()) - 1;
    };
    std::vector<int> boxes;  // the group boxes open at this point of the declaration
    for (const DialogControl& c : m_dlg.GetControls()) {
      const int box = boxes.empty() ? -1 : boxes.back();
      if (c.kind != DialogControl::Kind::radio) m_radioGroup = nullptr;
      if (c.kind == DialogControl::Kind::groupEnd) {
        if (!boxes.empty()) boxes.pop_back();
        continue;
      }
      if (c.kind == DialogControl::Kind::groupBox) {
        auto* frame = new QGroupBox(Cp1252ToQString(c.label));
        frame->ensurePolished();
        const int index =
            add(frame, c.place, box, {fontMetrics().horizontalAdvance(frame->title()), 0});
        const QMargins m = frame->contentsMargins();
        items.back().isBox = true;
        items.back().margins = {m.left(), m.top(), m.right(), m.bottom()};
        boxes.push_back(index);
        continue;
      }
      QWidget* w = MakeWidget(c);
      if (auto* label = qobject_cast<QLabel*>(w)) label->setWordWrap(false);
      const bool labelled =
          !c.labelPlace.IsEmpty() && !c.label.empty() &&
          (c.kind == DialogControl::Kind::edit || c.kind == DialogControl::Kind::multiLineEdit ||
           c.kind == DialogControl::Kind::combo || c.kind == DialogControl::Kind::check);
      if (labelled) {
        // The label on the line of its field, where the template puts it across.
        auto* label = new QLabel(Cp1252ToQString(c.label));
        label->setBuddy(w);
        if (c.kind == DialogControl::Kind::check) {
          m_sideLabels[c.id] = label;
          static_cast<QCheckBox*>(w)->setText(QString());
        }
        add(label, {c.labelPlace.x, c.place.y, c.labelPlace.cx, c.place.cy}, box,
            label->sizeHint());
      }
      add(w, c.place, box, NeedOf(w));
    }
    // OK and Cancel where the template puts them, unless the controls have to scroll.
    std::vector<QPushButton*> buttons;
    std::vector<DuRect> buttonPlaces;
    auto addButton = [&](int id, const char* text, const DuRect& place) {
      auto* b = new QPushButton(QString::fromLatin1(text));
      b->setObjectName(QString::number(id));
      connect(b, &QPushButton::clicked, this, id == IDOK ? &QDialog::accept : &QDialog::reject);
      buttons.push_back(b);
      buttonPlaces.push_back(place);
    };
    if (m_dlg.HasOkButton()) addButton(IDOK, "OK", m_dlg.GetOkPlace());
    if (m_dlg.HasCancelButton()) addButton(IDCANCEL, "Cancel", m_dlg.GetCancelPlace());

    QWidget probe;
    auto* grid = new QGridLayout(&probe);
    const int gap = std::max(grid->horizontalSpacing(), 0);
    const template_layout::Scale scale{m_duX, m_duY};
    const int cx = m_dlg.GetWidthDu(), cy = m_dlg.GetHeightDu();
    const QSize most = MostOnScreen();
    std::vector<Item> withButtons = items;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      Item it;
      it.place = buttonPlaces[i];
      it.width = buttons[i]->sizeHint().width();
      it.height = buttons[i]->sizeHint().height();
      withButtons.push_back(it);
    }
    bool fits = false;
    template_layout::Layout layout = template_layout::ArrangeWithin(
        withButtons, cx, cy, scale, gap, most.width(), most.height(), &fits);
    if (fits) {
      widgets.insert(widgets.end(), buttons.begin(), buttons.end());
      items = std::move(withButtons);
    } else {
      // OK and Cancel in a row of their own below the scrolling controls.
      auto* row = new QHBoxLayout;
      row->setContentsMargins(gap, gap, gap, gap);
      row->addStretch(1);
      for (QPushButton* b : buttons) row->addWidget(b);
      outer->addLayout(row);
      layout = template_layout::Arrange(items, cx, cy, scale, gap);
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
      const int box = items[i].box;
      const template_layout::PixelRect& r = layout.rects[i];
      QPoint at(r.x, r.y);
      if (box >= 0) {
        const template_layout::PixelRect& b = layout.rects[static_cast<std::size_t>(box)];
        at -= QPoint(b.x, b.y);
      }
      widgets[i]->setParent(box >= 0 ? widgets[static_cast<std::size_t>(box)] : content);
      widgets[i]->setGeometry(QRect(at, QSize(r.width, r.height)));
    }
    content->setMinimumSize(layout.width, layout.height);
    m_area->setWidget(content);
    m_tabOrder.insert(m_tabOrder.end(), buttons.begin(), buttons.end());

    int w = layout.width, h = layout.height;
    if (!fits) {
      const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
      h += buttons.empty() ? 0 : buttons.front()->sizeHint().height() + 2 * gap;
      if (h > most.height()) w += bar;
      if (w > most.width()) h += bar;
    }
    resize(std::min(w, most.width()), std::min(h, most.height()));
  }

  // The least size widget `w` needs: its text whole, its frame at its natural height.
  static QSize NeedOf(QWidget* w) {
    if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w))
      return {w->minimumSizeHint().width(), w->sizeHint().height()};
    return w->sizeHint().expandedTo(w->minimumSize());
  }

  QRect ScreenArea() const {
    QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
  }

  // A radio group is one tab stop: its checked button, or its first while none is checked.
  static void TabToCheckedRadio(QRadioButton* member) {
    const QButtonGroup* group = member->group();
    if (!group) return;
    const QList<QAbstractButton*> all = group->buttons();
    QAbstractButton* stop = all.isEmpty() ? nullptr : all.front();
    for (QAbstractButton* b : all) {
      if (b->isChecked()) {
        stop = b;
        break;
      }
    }
    for (QAbstractButton* b : all) b->setFocusPolicy(b == stop ? Qt::StrongFocus : Qt::ClickFocus);
  }

  // An arrow key on a radio button: the next (`step` 1) or previous (-1) button of its group
  // that can be chosen, round the group, takes the focus and the choice.
  void MoveInRadioGroup(QRadioButton* from, int step) {
    const QList<QAbstractButton*> all = from->group()->buttons();
    const int n = static_cast<int>(all.size());
    const int at = static_cast<int>(all.indexOf(from));
    for (int k = 1; k < n; ++k) {
      QAbstractButton* next = all[((at + step * k) % n + n) % n];
      if (!next->isEnabled() || next->isHidden()) continue;
      next->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
      if (!next->isChecked()) next->click();
      return;
    }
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
        edit->setValidator(new Cp1252Validator(edit));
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
          const QString typed = edit->toPlainText();
          const CString text = FromMultiLine(typed);
          const DialogControl* model = m_dlg.FindControl(id);
          if (model &&
              ((model->maxChars > 0 && text.size() > static_cast<std::size_t>(model->maxChars) &&
                text.size() > model->text.size()) ||
               !FitsCp1252(typed))) {
            // Beyond the edit's limit, or a letter the code page lacks: the typing or paste is
            // refused, as an edit control does, the caret back where it was.
            const QString before = ToMultiLine(model->text);
            const int cursor =
                edit->textCursor().position() - static_cast<int>(typed.size() - before.size());
            m_updating = true;
            edit->setPlainText(before);
            m_updating = false;
            QTextCursor back = edit->textCursor();
            back.setPosition(std::clamp(cursor, 0, static_cast<int>(before.size())));
            edit->setTextCursor(back);
            ExplainRefusedLetters(edit, typed);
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
        button->installEventFilter(this);  // the arrow keys move the choice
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
        // As wide as its longest item, measured with the items in it.
        combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        for (const CString& item : c.items) combo->addItem(Cp1252ToQString(item));
        combo->installEventFilter(this);
        combo->setInsertPolicy(QComboBox::NoInsert);
        // What is typed stays as typed: no completion from the list, whose selected rest the
        // first Enter would only take instead of pressing OK.
        if (combo->isEditable()) combo->setCompleter(nullptr);
        connect(combo, &QComboBox::activated, this, [this, id = c.id](int index) {
          if (!m_updating) Guarded([&] { m_dlg.UserSelectCombo(id, index); });
        });
        if (combo->lineEdit()) {
          combo->lineEdit()->setValidator(new Cp1252Validator(combo->lineEdit()));
          connect(combo->lineEdit(), &QLineEdit::textEdited, this,
                  [this, id = c.id](const QString& t) {
                    if (!m_updating) Guarded([&] { m_dlg.UserSetText(id, QStringToCp1252(t)); });
                  });
        }
        widget = combo;
        break;
      }
      case DialogControl::Kind::button: {
        auto* button = new QPushButton(Cp1252ToQString(c.label));
        button->setAutoDefault(true);  // Enter presses it while it has the focus
        connect(button, &QPushButton::clicked, this,
                [this, id = c.id] { Guarded([&] { m_dlg.UserPressButton(id); }); });
        widget = button;
        break;
      }
      case DialogControl::Kind::paintArea: {
        auto* surface = new PaintSurface(m_dlg, nullptr);
        surface->setMinimumSize(static_cast<int>(c.widthDu * m_duX),
                                static_cast<int>(c.heightDu * m_duY));
        surface->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        m_surfaces.push_back(surface);
        widget = surface;
        break;
      }
      case DialogControl::Kind::groupBox:
      case DialogControl::Kind::groupEnd: return nullptr;
    }
    if (c.id != IDC_STATIC) {
      m_widgets[c.id] = widget;
      widget->setObjectName(QString::number(c.id));
    }
    if (widget->focusPolicy() != Qt::NoFocus) m_tabOrder.push_back(widget);
    return widget;
  }

  // The row of control `c`: an edit or combo with its label beside it, anything else alone.
  Unit::Row RowOf(const DialogControl& c) {
    Unit::Row row;
    row.widget = MakeWidget(c);
    const bool labelled = c.kind == DialogControl::Kind::edit ||
                          c.kind == DialogControl::Kind::multiLineEdit ||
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

  // The line of an edit whose label follows it: the unlabelled check box before it (pCheck, or
  // none), the field and its label, from the left.
  Unit::Row LineOf(const DialogControl* pCheck, const DialogControl& edit) {
    auto* line = new QWidget;
    auto* box = new QHBoxLayout(line);
    box->setContentsMargins(0, 0, 0, 0);
    if (pCheck != nullptr) box->addWidget(MakeWidget(*pCheck));
    QWidget* field = MakeWidget(edit);
    box->addWidget(field);
    auto* label = new QLabel(Cp1252ToQString(edit.label));
    label->setBuddy(field);
    box->addWidget(label);
    box->addStretch(1);
    Unit::Row row;
    row.widget = line;
    row.align = Qt::AlignLeft;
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
      const bool checkStartsLine = c.kind == DialogControl::Kind::check && c.label.empty() &&
                                   i + 1 < cs.size() && cs[i + 1].labelAfter;
      if (checkStartsLine) {
        unit.rows.push_back(LineOf(&c, cs[i + 1]));
        i += 2;
      } else if (c.labelAfter) {
        unit.rows.push_back(LineOf(nullptr, c));
        ++i;
      } else {
        unit.rows.push_back(RowOf(c));
        ++i;
      }
      // A radio group stays together.
      while (c.kind == DialogControl::Kind::radio && i < cs.size() &&
             cs[i].kind == DialogControl::Kind::radio && !cs[i].groupStart) {
        unit.rows.push_back(RowOf(cs[i]));
        ++i;
      }
      (section >= 0 ? units[static_cast<std::size_t>(section)].inner : units)
          .push_back(std::move(unit));
    }
    return units;
  }

  std::vector<Unit> ReadUnits(const CDialog& dlg) {
    std::size_t i = 0;
    return ReadUnits(dlg.GetControls(), i, false);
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
      case DialogControl::Kind::staticText:
        static_cast<QLabel*>(w)->setText(Cp1252ToQString(c->label));
        break;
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
      case DialogControl::Kind::radio: {
        const auto side = m_sideLabels.find(id);
        if (side != m_sideLabels.end())
          side->second->setText(Cp1252ToQString(c->label));
        else
          static_cast<QAbstractButton*>(w)->setText(Cp1252ToQString(c->label));
        static_cast<QAbstractButton*>(w)->setChecked(c->checked);
        if (c->kind == DialogControl::Kind::radio) TabToCheckedRadio(static_cast<QRadioButton*>(w));
        break;
      }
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
      case DialogControl::Kind::button:
        static_cast<QPushButton*>(w)->setText(Cp1252ToQString(c->label));
        break;
      default: break;
    }
    m_updating = wasUpdating;
  }

  CDialog& m_dlg;
  std::map<int, QWidget*> m_widgets;
  std::vector<QWidget*> m_surfaces;
  std::vector<QWidget*>
      m_tabOrder;  // the focusable widgets in the order of declaration, OK, Cancel
  std::map<int, QLabel*> m_sideLabels;  // check boxes whose text stands left of them
  QButtonGroup* m_radioGroup = nullptr;
  QScrollArea* m_area = nullptr;
  bool m_updating = false;
  bool m_bWasActive = false;
  bool m_bWasDeactivated = false;  // the window has lost the activation it had
  double m_duX = 1.5;
  double m_duY = 1.75;
};

DialogRunner& InstalledDialogRunner() {
  static DialogRunner runner;
  return runner;
}

// The default runner.
int RunDialogWithQt(CDialog& dlg) {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return IDCANCEL;  // no widgets
  QtDialogWindow window(dlg);
  dlg.BeginModalSession(&window);
  if (!dlg.IsSessionEnded()) {
    window.ShowAll();
    const int focus = dlg.GetFocusControl();
    if (focus != 0)
      window.FocusControl(focus);
    else
      window.FocusFirst();
    window.exec();
  }
  dlg.EndModalSession();
  return dlg.IsSessionEnded() ? dlg.GetModalResult() : IDCANCEL;
}

}  // namespace

// DoModal and its runner live beside the default runner, so that the dialog's own code
// (CDialog.cpp) calls nothing of the widgets': the runner calls the dialog, never the reverse.
DialogRunner SetDialogRunner(DialogRunner runner) {
  DialogRunner previous = std::move(InstalledDialogRunner());
  InstalledDialogRunner() = std::move(runner);
  return previous;
}

int CDialog::DoModal() {
  const DialogRunner runner = InstalledDialogRunner();  // copy: a runner may replace itself
  return runner ? runner(*this) : RunDialogWithQt(*this);
}
