// CQuelix2EDoc: the ASCII exports of the field values and of the field angles.
#include <algorithm>
#include <charconv>

#include "document/CQuelix2EDoc.h"
#include "document/DocumentEnvironment.h"
#include "magnet/CMagnet.h"
#include "platform/Exceptions.h"
#include "platform/FileDialog.h"
#include "platform/FileReplacement.h"
#include "platform/MessageBox.h"

namespace {

constexpr int kFieldWidth = 18;
constexpr int kFieldPrecision = 3;
constexpr int kAnglePrecision = 4;

// Left-aligned in a field of 18 characters (longer texts are not cut).
void AppendField(CString& line, const CString& text) {
  line += text;
  if (text.size() < static_cast<std::size_t>(kFieldWidth))
    line.append(kFieldWidth - text.size(), ' ');
}

// Scientific notation with `precision` digits after the point and at least two exponent
// digits ("-1.230e-04"), independent of the process locale.
CString Scientific(double v, int precision) {
  char buf[64];
  const auto res =
      std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, precision);
  return CString(buf, res.ptr);
}

}  // namespace

CString CQuelix2EDoc::ExportText(bool bAngles) const {
  const CMagnet& magnet = *m_pMagnet;
  // The abscissa and one column per field component of the type (the plane machines have
  // no third one).
  const int nColumns = 1 + std::clamp(FactsOfType(m_nMagnetType).nFieldComponents, 1, 3);
  const char* const first = m_nPathType != 0 ? "Angle" : "Position";
  const char* names[4];
  int arrays[4];
  names[0] = first;
  arrays[0] = CMagnet::kAbscissa;
  if (bAngles) {
    const char* n[3] = {"Alpha", "Beta", "Gamma"};
    for (int i = 0; i < 3; ++i) names[i + 1] = n[i], arrays[i + 1] = CMagnet::kAlpha + i;
  } else if (m_nResultCsys != 0) {
    const char* n[3] = {"Radial.field", "Tangent.field", "Axial.field"};
    for (int i = 0; i < 3; ++i) names[i + 1] = n[i], arrays[i + 1] = CMagnet::kB1 + i;
  } else {
    const char* n[3] = {"x-Comp.field", "y-Comp.field", "z-Comp.field"};
    for (int i = 0; i < 3; ++i) names[i + 1] = n[i], arrays[i + 1] = CMagnet::kB1 + i;
  }
  const int precision = bAngles ? kAnglePrecision : kFieldPrecision;

  CString text;
  for (int c = 0; c < nColumns; ++c) AppendField(text, names[c]);
  text += "\r\n";
  const long n = magnet.m_aResults[CMagnet::kAbscissa].GetSize();
  for (long i = 0; i < n; ++i) {
    for (int c = 0; c < nColumns; ++c)
      AppendField(text, Scientific(magnet.m_aResults[arrays[c]][i], precision));
    text += "\r\n";
  }
  return text;
}

void CQuelix2EDoc::Export(bool bAngles) {
  if (ComputationRunning()) return;  // see OnFileSave
  if (m_nMagnetType == 0 || !m_pMagnet) {
    AfxMessageBox(kNoMagnetText);
    return;
  }
  WithMouseReleased([&] {
    CFileDialog dlg(FALSE, "txt", FilePath(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                    "ASCII-Textfile (*.txt)|*.txt|");
    // Titled with its command, so the two exports and saving do not look alike.
    dlg.m_request.title = bAngles ? "Export Angles" : "Export Fields";
    dlg.StartInFolderOf(GetPathName());
    if (dlg.DoModal() != IDOK || dlg.GetPathName().Empty()) return;
    const FilePath path = dlg.GetPathName();
    CString text;
    try {
      text = ExportText(bAngles);
    } catch (const CException& e) {
      AfxMessageBox(e.Message(), MB_OK | MB_ICONEXCLAMATION);
      return;
    }
    // Written as a document is saved: an earlier export stays whole unless the new one is, and
    // a file that gives no write permission is refused, to root too.
    try {
      ReplaceFileContent(path, text.data(), text.size());
    } catch (const CFileException& e) {
      AfxMessageBox(FailureText("Error, File could not be opened or written !!!", e.m_reason));
    }
  });
}

void CQuelix2EDoc::OnExportFields() { Export(false); }

void CQuelix2EDoc::OnExportAngles() { Export(true); }
