#include "platform/Cp1252Validator.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QString>
#include <QTimer>
#include <QToolTip>

#include "platform/Cp1252.h"

namespace {

// The tip that explains the letters its field refused: a tool tip window that takes no input,
// so that a click on it goes to what lies under it, placed where it covers no other control of
// the field's window. It names every letter refused since it showed, so that none refused
// before the last goes unnamed. It stays kRefusedLetterTipMs after the last refused letter,
// whatever keys follow (the letters after it, a move to another field), so that a user typing
// on at a pace still reads it; it goes earlier with the field (its window hidden or closed), and
// when another field's tip shows.
class RefusedLetterTip : public QLabel {
 public:
  explicit RefusedLetterTip(QWidget* field)
      : QLabel(field, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput |
                          Qt::WindowDoesNotAcceptFocus),
        m_field(field) {
    setObjectName(QString::fromLatin1(kRefusedLetterTipName));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setPalette(QToolTip::palette());
    setFont(QToolTip::font());
    setForegroundRole(QPalette::ToolTipText);
    setBackgroundRole(QPalette::ToolTipBase);
    setAutoFillBackground(true);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setMargin(3);
    field->installEventFilter(this);
    m_time.setSingleShot(true);
    m_time.setTimerType(Qt::PreciseTimer);
    m_time.setInterval(kRefusedLetterTipMs);
    connect(&m_time, &QTimer::timeout, this, &QWidget::hide);
  }

  // Names the letters of `typed` that the code page lacks after those refused since the tip
  // showed, each once, in the order refused (a long list's first few), and shows it near
  // `caret` (global), under the field where that covers nothing. Its time starts again.
  void Refuse(const QString& typed, const QPoint& caret) {
    constexpr int kNamed = 8;
    if (!isVisible()) {
      m_refused.clear();
      m_bMore = false;
    }
    for (const char32_t cp : typed.toUcs4()) {
      if (FitsCp1252(QString::fromUcs4(&cp, 1)) || m_refused.contains(cp)) continue;
      if (m_refused.size() == kNamed) {
        m_bMore = true;
        break;
      }
      m_refused.append(cp);
    }
    if (m_refused.isEmpty()) return;
    QStringList letters;
    for (const char32_t cp : m_refused) letters.append(QString::fromUcs4(&cp, 1));
    const QString text =
        (m_refused.size() == 1 ? QStringLiteral("This letter cannot be stored in the file: ")
                               : QStringLiteral("These letters cannot be stored in the file: ")) +
        letters.join(QLatin1Char(' ')) + (m_bMore ? QStringLiteral(" \u2026") : QString()) +
        QStringLiteral("\nOnly Western European letters can be entered here.");
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w != this && w->objectName() == QLatin1String(kRefusedLetterTipName)) w->hide();
    setText(text);
    adjustSize();
    move(Place(caret));
    show();
    raise();
    m_time.start();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == m_field && event->type() == QEvent::Hide) hide();
    return false;
  }

 private:
  // Whether a tip at `r` (global) covers a control of the field's window other than the field
  // and the widgets that hold it.
  bool CoversAnotherControl(const QRect& r) const {
    for (QWidget* w : m_field->window()->findChildren<QWidget*>()) {
      if (w == m_field || !w->isVisible() || w->focusPolicy() == Qt::NoFocus ||
          w->isAncestorOf(m_field) || m_field->isAncestorOf(w) || w->isWindow())
        continue;
      if (QRect(w->mapToGlobal(QPoint(0, 0)), w->size()).intersects(r)) return true;
    }
    return false;
  }

  // Under the field at the caret's x, else right of it, above it or left of it: the first of
  // these on the screen that covers no other control; under the field where none is.
  QPoint Place(const QPoint& caret) const {
    const QRect field(m_field->mapToGlobal(QPoint(0, 0)), m_field->size());
    const QSize size = this->size();
    const QPoint candidates[] = {{caret.x(), field.bottom() + 2},
                                 {field.right() + 4, field.top()},
                                 {caret.x(), field.top() - size.height() - 2},
                                 {field.left() - size.width() - 4, field.top()}};
    const QScreen* screen = m_field->screen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    for (const QPoint& at : candidates) {
      const QRect r(at, size);
      if ((area.isNull() || area.contains(r)) && !CoversAnotherControl(r)) return at;
    }
    return candidates[0];
  }

  QWidget* m_field;
  QTimer m_time;              // from the last refused letter
  QList<char32_t> m_refused;  // the letters named, in the order refused
  bool m_bMore = false;       // more were refused than it names
};

}  // namespace

Cp1252Validator::Cp1252Validator(QLineEdit* field) : QValidator(field), m_field(field) {}

QValidator::State Cp1252Validator::validate(QString& input, int& /*pos*/) const {
  if (FitsCp1252(input)) return Acceptable;
  // Only a user's change brings such a letter: the dialog's own texts are in the code page.
  ExplainRefusedLetters(m_field, input);
  return Invalid;
}

void ExplainRefusedLetters(QWidget* field, const QString& typed) {
  if (field == nullptr || FitsCp1252(typed)) return;
  // Under the caret, where the user looks as the key goes in.
  QPoint at;
  if (auto* lines = qobject_cast<QPlainTextEdit*>(field))
    at = lines->viewport()->mapToGlobal(lines->cursorRect().bottomLeft());
  else
    at = field->mapToGlobal(field->inputMethodQuery(Qt::ImCursorRectangle).toRect().bottomLeft());
  auto* tip = field->findChild<RefusedLetterTip*>(QString::fromLatin1(kRefusedLetterTipName),
                                                  Qt::FindDirectChildrenOnly);
  if (tip == nullptr) tip = new RefusedLetterTip(field);
  tip->Refuse(typed, at);
}
