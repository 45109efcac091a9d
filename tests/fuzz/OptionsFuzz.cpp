// Fuzz target of the options reader: any bytes as "Options33.txt", read by the page view as
// at start-up (values outside their dialogs' ranges corrected).
#include <cstddef>
#include <cstdint>

#include "magnet/CTools.h"
#include "view2d/CQuelix2EView.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSettingsFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  WriteInput(FuzzSettingsFolder() + "/Options33.txt", data, size);
  CQuelix2EView view;
  view.ReadOptionsFile();
  return 0;
}
