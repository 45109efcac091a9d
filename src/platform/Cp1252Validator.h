// The validator of a dialog's line edit (and an editable combo box's), whose text the dialog
// keeps in code page 1252: a text holding a letter the code page lacks is invalid, so the line
// edit refuses the key, paste or input that would put one in, as it refuses text beyond its
// length limit, and the letters of the code page (umlauts, ß, €) still enter.
#pragma once

#include <QValidator>

class Cp1252Validator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int& pos) const override;
};
