#include "view2d/OptionsFile.h"

#include <sstream>
#include <vector>

#include "magnet/NumberText.h"

namespace {

constexpr char kSeparator = '|';
// Longest field the reader takes (its buffer holds 100 characters with the terminator).
constexpr std::streamsize kFieldBuffer = 100;

}  // namespace

CString FormatOptionsText(const OptionsFields& f) {
  CString s;
  auto field = [&s](const CString& text) {
    s += text;
    s += kSeparator;
  };
  for (const CString& name : f.colourNames) field(name);
  for (int flag : f.curveFlags) field(IntToText(flag));
  field(GcvtText(f.dAccuracy, 4));
  field(GcvtText(f.nPathType, 1));
  field(GcvtText(f.nResultCsys, 1));
  field(IntToText(f.nForceDivR));
  field(IntToText(f.nForceDivPhi));
  field(GcvtText(f.dZoom, 4));
  field(IntToText(f.nGrid));
  field(IntToText(f.nAxes));
  field(IntToText(f.nCharacters));
  field(IntToText(f.nCurveThickness));
  return s;
}

OptionsFields ParseOptionsText(const CString& text) {
  // The stream's getline gives the reader's behaviour: at most 99 characters up to the "|";
  // a longer field or the end of the text leaves the stream failed, so every later field
  // reads as empty.
  std::istringstream in(text);
  std::vector<CString> fields(kOptionsFieldCount);
  for (CString& field : fields) {
    char buffer[kFieldBuffer] = {};
    in.getline(buffer, kFieldBuffer, kSeparator);
    field = buffer;
  }
  OptionsFields f;
  int i = 0;
  for (CString& name : f.colourNames) name = fields[i++];
  for (int& flag : f.curveFlags) flag = TextToInt(fields[i++]);
  f.dAccuracy = TextToDouble(fields[i++]);
  f.nPathType = TextToInt(fields[i++]);
  f.nResultCsys = TextToInt(fields[i++]);
  f.nForceDivR = TextToInt(fields[i++]);
  f.nForceDivPhi = TextToInt(fields[i++]);
  f.dZoom = TextToDouble(fields[i++]);
  f.nGrid = TextToInt(fields[i++]);
  f.nAxes = TextToInt(fields[i++]);
  f.nCharacters = TextToInt(fields[i++]);
  f.nCurveThickness = TextToInt(fields[i++]);
  return f;
}
