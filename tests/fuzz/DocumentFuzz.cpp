// Fuzz target of the document reader: any bytes are written to a file and opened by the
// document's Open over an analysis on screen, as File Open does (the checks of the file, the
// reading into a fresh document, the message). A refused file must leave the shown analysis as
// it was, with the one message "Unexpected file format."; a file that opens is drawn on one page
// kind, which the bytes choose (drawing every kind of every input made the start over the seed
// corpus alone outlast the run; RobustTests draw every seed on every kind), and no number on it
// may read "nan" or "inf": what the reader lets through gives finite results. Nothing may crash,
// hang, leak or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "document/ActiveDocument.h"
#include "document/CQuelix2EDoc.h"
#include "magnets/Registry.h"
#include "magnets/cylinder/MuZyl/CMuZyl.h"
#include "platform/CRecordingDC.h"
#include "platform/Exceptions.h"
#include "platform/MessageBox.h"
#include "view2d/CQuelix2EView.h"
#include "FuzzSupport.h"
#include "support/NonFiniteText.h"

namespace {

std::vector<CString>& Messages() {
  static std::vector<CString> messages;
  return messages;
}

// The analysis on screen before the file is opened: a ring of type 2 with results.
CMagnet& ShowRing(CQuelix2EDoc& doc) {
  auto* m = new CMuZyl;
  doc.m_pMagnet = m;
  doc.m_nMagnetType = CMuZyl::kTypeCode;
  doc.m_nPathType = doc.m_nResultCsys = 1;
  m->m_dRemanence = 1.2;
  m->m_dInnerRadius = 4, m->m_dOuterRadius = 9, m->m_dHeight = 6;
  m->m_dMeasRadius = 12, m->m_dMeasHeight = 1;
  m->m_nPoles = 4, m->m_nPoints = 4;
  m->m_strDescription = "shown";
  m->ResetResults();
  CDoubleArray& b1 = m->m_aResults[CMagnet::kB1];
  for (long i = 0; i < b1.GetSize(); ++i) b1[i] = 0.01 * static_cast<double>(i);
  doc.m_nPathPoints = static_cast<std::uint32_t>(b1.GetSize() - 1);
  return *m;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSettingsFolder();
  InstallMagnetTypeTable();
  // Messages answer at once and are kept for the checks.
  SetMessageBoxHandler([](const CMessageText& text, unsigned) {
    Messages().push_back(text.Utf8());
    return IDOK;
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string path = FuzzSettingsFolder() + "/input.qlx";
  // A new file each time: rewriting one in place makes the file system flush it on close.
  std::remove(path.c_str());
  WriteInput(path, data, size);
  CQuelix2EDoc doc{CQuelix2EDoc::NoPersonalData{}};
  ScopedActiveDocument active(&doc);
  const CMagnet& shown = ShowRing(doc);
  const CDoubleArray field = shown.m_aResults[CMagnet::kB1];
  Messages().clear();
  if (!doc.OnOpenDocument(FilePath(path))) {
    // Refused: said so, and the shown analysis untouched.
    const bool bSaid = Messages().size() == 1 && Messages()[0] == kUnexpectedFileFormat;
    const bool bKept = doc.m_pMagnet == &shown && doc.m_nMagnetType == CMuZyl::kTypeCode &&
                       shown.m_strDescription == "shown" && shown.m_aResults[CMagnet::kB1] == field;
    if (!bSaid || !bKept) std::abort();
    return 0;
  }
  unsigned nSum = 0;
  for (std::size_t i = 0; i < size; ++i) nSum += data[i];
  CQuelix2EView view;
  doc.AddView(&view);
  view.LoadSettingsFromDoc();
  view.m_nPageKind = static_cast<int>(nSum % 34);
  CRecordingDC dc;
  view.OnPrepareDC(&dc);
  view.OnDraw(&dc);
  doc.RemoveView(&view);
  // The description and the file's name are the file's own words, which may hold "nan".
  const CString& description = doc.m_pMagnet->m_strDescription;
  const auto shownNonFinite = [&](const CString& text) {
    const bool bOwnWords = !text.empty() && (description.find(text) != CString::npos ||
                                             path.find(text) != std::string::npos);
    return !bOwnWords && HoldsNonFiniteNumber(text);
  };
  for (const DcRecord* r : dc.Texts()) {
    bool bNonFinite = shownNonFinite(r->text);
    for (const CString& line : r->lines) bNonFinite = bNonFinite || shownNonFinite(line);
    if (bNonFinite) {
      std::fprintf(stderr, "page kind %d shows \"%s\"\n", view.m_nPageKind, r->text.c_str());
      std::abort();
    }
  }
  return 0;
}
