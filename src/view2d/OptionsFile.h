// The text of the options file "Options33.txt": 36 fields, each closed by "|", no line breaks.
//
//   1..11  colour names (empty for a colour without a name)   27  accuracy [T], 4 digits
//   12..26 curve flags 0..14 (decimal integers)               28  path type, 1 digit
//   30, 31 force divisions r (x), phi (y)                     29  result coordinates, 1 digit
//   32     zoom, 4 digits          33..36 grid, axes, characters, curve thickness
//
// Reals are written by the _gcvt rule (NumberText.h), integers in decimal; reading uses atoi
// and atof. Each field is read up to the next "|" with at most 99 characters; once a field is
// longer or the text ends early, every following field reads as empty. The page view
// (CQuelix2EView::ReadOptionsFile) applies the fields and corrects values outside the ranges
// of their dialogs.
#pragma once

#include <array>

#include "document/OptionTable.h"
#include "platform/Types.h"

struct OptionsFields {
  std::array<CString, 11> colourNames;
  std::array<int, option_table::kCurveFlags> curveFlags{};
  double dAccuracy = option_table::kAccuracy.def;
  int nPathType = option_table::kPathType.def;
  int nResultCsys = option_table::kResultCsys.def;
  int nForceDivR = option_table::kForceDivisions.def;
  int nForceDivPhi = option_table::kForceDivisions.def;
  double dZoom = option_table::kZoom.def;
  int nGrid = option_table::kGrid.def;
  int nAxes = option_table::kAxes.def;
  int nCharacters = option_table::kCharacters.def;
  int nCurveThickness = option_table::kCurveThickness.def;
};

inline constexpr int kOptionsFieldCount = 36;

// The file text of the fields.
CString FormatOptionsText(const OptionsFields& fields);
// The fields of a file text, as read (no range checks; the force divisions as stored).
OptionsFields ParseOptionsText(const CString& text);
