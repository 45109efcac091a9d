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
// multi-line edit) holds letters the code page lacks, says so in a tip at the field, naming
// them after those the field refused since the tip showed, each once, in the order refused:
// "These letters cannot be stored in the file: ř č" and which letters can. Nothing
// otherwise. The tip (a top-level label named kRefusedLetterTipName) stands under the field at
// the caret, or else beside or above it, where it covers no other control of the window; it
// takes no clicks, which go to what lies under it. It stays kRefusedLetterTipMs after the last
// letter refused, whatever keys follow, and goes earlier with the field or where another
// field's tip shows.
void ExplainRefusedLetters(QWidget* field, const QString& typed);
inline constexpr const char* kRefusedLetterTipName = "refusedLetterTip";
inline constexpr int kRefusedLetterTipMs = 5000;
