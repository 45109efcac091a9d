// The program's dialog runner: a QDialog built from the controls a CDialog declares.
//
// Layout: one row per control in declaration order, labels in the left column and the input
// widgets in the right; check boxes, radio buttons, texts and push buttons span both columns;
// group boxes frame their controls; OK and Cancel at the bottom. The widgets write every user
// change into the dialog's control state at once, and the dialog's own changes come back
// through DialogView::ControlChanged.
#include <QApplication>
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
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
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

class QtDialogWindow : public QDialog, public DialogView {
 public:
  explicit QtDialogWindow(CDialog& dlg) : QDialog(QApplication::activeWindow()), m_dlg(dlg) {
    setWindowTitle(Cp1252ToQString(dlg.GetCaption()));
    const QFontMetrics fm(font());
    m_duX = fm.averageCharWidth() / 4.0;
    m_duY = fm.height() / 8.0;

    auto* outer = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    outer->addLayout(grid);
    std::vector<QGridLayout*> stack{grid};
    std::vector<int> rows{0};
    QButtonGroup* radioGroup = nullptr;

    for (const DialogControl& c : dlg.GetControls()) {
      QGridLayout* g = stack.back();
      int& row = rows.back();
      QWidget* widget = nullptr;
      QWidget* labelled = nullptr;  // the widget of a labelled row
      if (c.kind != DialogControl::Kind::radio) radioGroup = nullptr;
      switch (c.kind) {
        case DialogControl::Kind::staticText: {
          auto* label = new QLabel(Cp1252ToQString(c.label));
          label->setWordWrap(true);
          widget = label;
          g->addWidget(label, row++, 0, 1, 2);
          break;
        }
        case DialogControl::Kind::edit: {
          auto* edit = new QLineEdit;
          edit->setReadOnly(c.readOnly);
          edit->installEventFilter(this);
          connect(edit, &QLineEdit::textEdited, this, [this, id = c.id](const QString& t) {
            if (!m_updating) Guarded([&] { m_dlg.UserSetText(id, QStringToCp1252(t)); });
          });
          labelled = widget = edit;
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
          labelled = widget = edit;
          break;
        }
        case DialogControl::Kind::check: {
          auto* box = new QCheckBox(Cp1252ToQString(c.label));
          connect(box, &QCheckBox::toggled, this, [this, id = c.id](bool on) {
            if (!m_updating) Guarded([&] { m_dlg.UserSetCheck(id, on); });
          });
          widget = box;
          g->addWidget(box, row++, 0, 1, 2);
          break;
        }
        case DialogControl::Kind::radio: {
          auto* button = new QRadioButton(Cp1252ToQString(c.label));
          if (c.groupStart || !radioGroup) {
            radioGroup = new QButtonGroup(this);
            // A group may have no button checked, as the dialog's state allows.
            radioGroup->setExclusive(false);
          }
          radioGroup->addButton(button);
          connect(button, &QRadioButton::clicked, this, [this, id = c.id] {
            if (m_updating) return;
            Guarded([&] { m_dlg.UserSetCheck(id, true); });
            Show(id);
          });
          widget = button;
          g->addWidget(button, row++, 0, 1, 2);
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
          labelled = widget = combo;
          break;
        }
        case DialogControl::Kind::button: {
          auto* button = new QPushButton(Cp1252ToQString(c.label));
          button->setAutoDefault(false);
          connect(button, &QPushButton::clicked, this,
                  [this, id = c.id] { Guarded([&] { m_dlg.UserPressButton(id); }); });
          widget = button;
          g->addWidget(button, row++, 0, 1, 2, Qt::AlignLeft);
          break;
        }
        case DialogControl::Kind::groupBox: {
          auto* box = new QGroupBox(Cp1252ToQString(c.label));
          auto* inner = new QGridLayout(box);
          g->addWidget(box, row++, 0, 1, 2);
          stack.push_back(inner);
          rows.push_back(0);
          break;
        }
        case DialogControl::Kind::groupEnd:
          if (stack.size() > 1) {
            stack.pop_back();
            rows.pop_back();
          }
          break;
        case DialogControl::Kind::paintArea: {
          auto* surface = new PaintSurface(dlg, this);
          surface->setMinimumSize(static_cast<int>(c.widthDu * m_duX), static_cast<int>(c.heightDu * m_duY));
          surface->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
          m_surfaces.push_back(surface);
          widget = surface;
          g->addWidget(surface, row++, 0, 1, 2);
          break;
        }
      }
      if (labelled) {
        if (!c.label.empty()) {
          auto* label = new QLabel(Cp1252ToQString(c.label));
          label->setBuddy(labelled);
          const bool tall = c.kind == DialogControl::Kind::multiLineEdit;
          g->addWidget(label, row, 0, tall ? Qt::AlignTop : Qt::Alignment());
          g->addWidget(labelled, row++, 1);
        } else {
          g->addWidget(labelled, row++, 0, 1, 2);
        }
      }
      if (widget && c.id != IDC_STATIC) m_widgets[c.id] = widget;
    }
    grid->setColumnStretch(1, 1);

    if (dlg.HasOkButton() || dlg.HasCancelButton()) {
      auto* box = new QDialogButtonBox;
      if (dlg.HasOkButton()) box->addButton(QDialogButtonBox::Ok);
      if (dlg.HasCancelButton()) box->addButton(QDialogButtonBox::Cancel);
      connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
      connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
      outer->addWidget(box);
    }
    if (dlg.GetWidthDu() > 0 || dlg.GetHeightDu() > 0) {
      setMinimumSize(static_cast<int>(dlg.GetWidthDu() * m_duX), static_cast<int>(dlg.GetHeightDu() * m_duY));
    }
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
