// Fuzz target of the personal-data reader: any bytes as "PDaten33.txt", read by a document.
#include <cstddef>
#include <cstdint>

#include "document/CQuelix2EDoc.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSettingsFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string folder = FuzzSettingsFolder();
  WriteInput(folder + "/" + CQuelix2EDoc::kPersonalDataFile, data, size);
  CQuelix2EDoc doc{CQuelix2EDoc::NoPersonalData{}};
  doc.ReadPersonalData(folder);
  return 0;
}
