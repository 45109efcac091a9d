#include "platform/Cp1252Validator.h"

#include <QString>

#include "platform/Cp1252.h"

QValidator::State Cp1252Validator::validate(QString& input, int& /*pos*/) const {
  return FitsCp1252(input) ? Acceptable : Invalid;
}
