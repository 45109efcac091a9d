#include "platform/Cp1252Validator.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QString>
#include <QToolTip>

#include "platform/Cp1252.h"

Cp1252Validator::Cp1252Validator(QLineEdit* field) : QValidator(field), m_field(field) {}

QValidator::State Cp1252Validator::validate(QString& input, int& /*pos*/) const {
  if (FitsCp1252(input)) return Acceptable;
  // Only a user's change brings such a letter: the dialog's own texts are in the code page.
  ExplainRefusedLetters(m_field, input);
  return Invalid;
}

void ExplainRefusedLetters(QWidget* field, const QString& typed) {
  // The letters the code page lacks, each once, in the order typed; a long paste's first few.
  constexpr int kNamed = 8;
  QList<char32_t> refused;
  bool bMore = false;
  for (const char32_t cp : typed.toUcs4()) {
    if (FitsCp1252(QString::fromUcs4(&cp, 1)) || refused.contains(cp)) continue;
    if (refused.size() == kNamed) {
      bMore = true;
      break;
    }
    refused.append(cp);
  }
  if (refused.isEmpty() || field == nullptr) return;
  QStringList letters;
  for (const char32_t cp : refused) letters.append(QString::fromUcs4(&cp, 1));
  const QString text =
      (refused.size() == 1 ? QStringLiteral("This letter cannot be stored in the file: ")
                           : QStringLiteral("These letters cannot be stored in the file: ")) +
      letters.join(QLatin1Char(' ')) + (bMore ? QStringLiteral(" \u2026") : QString()) +
      QStringLiteral("\nOnly Western European letters can be entered here.");
  // Under the caret, where the user looks as the key goes in.
  QPoint at;
  if (auto* lines = qobject_cast<QPlainTextEdit*>(field))
    at = lines->viewport()->mapToGlobal(lines->cursorRect().bottomLeft());
  else
    at = field->mapToGlobal(field->inputMethodQuery(Qt::ImCursorRectangle).toRect().bottomLeft());
  QToolTip::showText(at, text, field);
}
