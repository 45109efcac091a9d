// Placeholder bodies of document operations that other parts of the program implement in
// their own files. Each owner deletes the lines of the operations it implements; when the
// file is empty it is removed.
#include "document/CQuelix2EDoc.h"
#include "platform/MessageBox.h"

namespace {
// A magnet type whose class is not built yet says so instead of doing nothing.
void MagnetTypeNotAvailable() {
  AfxMessageBox("This magnet type is not available in this version.", MB_OK | MB_ICONINFORMATION);
}
}  // namespace

// Magnet input commands.
void CQuelix2EDoc::OnSensormagnetTwoPoleAxialLateral() { MagnetTypeNotAvailable(); }
void CQuelix2EDoc::OnSensormagnetTwoPoleAxialLateralStraight() { MagnetTypeNotAvailable(); }

