// The validator of a dialog's line edit (and an editable combo box's), whose text the dialog
// keeps in code page 1252: a text holding a letter the code page lacks is invalid, so the line
// edit refuses the key, paste or input that would put one in, as it refuses text beyond its
// length limit, and the letters of the code page (umlauts, ß, €) still enter. Each refusal is
// explained at the field (ExplainRefusedLetters), so that a key that puts nothing in says why.
#pragma once

#include <QValidator>

class QLineEdit;
class QWidget;

class Cp1252Validator : public QValidator {
 public:
  // Validates the text of `field`, which owns it.
  explicit Cp1252Validator(QLineEdit* field);
  State validate(QString& input, int& pos) const override;

 private:
  QLineEdit* m_field;
};

// Where `typed` (a text a user's key, paste or drop would give `field`, a line edit or a
// multi-line edit) holds letters the code page lacks, says so in a tool tip at the field's caret,
// naming them: "This letter cannot be stored in the file: ł" and which letters can. Nothing
// otherwise.
void ExplainRefusedLetters(QWidget* field, const QString& typed);
