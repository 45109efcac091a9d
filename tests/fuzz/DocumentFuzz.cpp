// Fuzz target of the document reader: any bytes are read as a document file into a fresh
// document, as File Open does; a file that reads is then drawn on every page kind. Nothing
// may crash, hang, leak or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <vector>

#include "document/ActiveDocument.h"
#include "document/CQuelix2EDoc.h"
#include "magnets/Registry.h"
#include "platform/CArchive.h"
#include "platform/CRecordingDC.h"
#include "platform/MessageBox.h"
#include "view2d/CQuelix2EView.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSettingsFolder();
  InstallMagnetTypeTable();
  // Messages of the pages (none expected) answer at once.
  SetMessageBoxHandler([](const CString&, unsigned) { return IDOK; });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<unsigned char> bytes(data, data + size);
  CQuelix2EDoc doc{CQuelix2EDoc::NoPersonalData{}};
  ScopedActiveDocument active(&doc);
  try {
    CArchive ar(bytes, CArchive::load);
    doc.Serialize(ar);
  } catch (const std::exception&) {
    return 0;  // refused: "Unexpected file format."
  }
  CQuelix2EView view;
  doc.AddView(&view);
  view.LoadSettingsFromDoc();
  for (int nKind = 0; nKind < 34; ++nKind) {
    view.m_nPageKind = nKind;
    CRecordingDC dc;
    view.OnPrepareDC(&dc);
    view.OnDraw(&dc);
  }
  doc.RemoveView(&view);
  return 0;
}
