// Input command of the circumferentially multipolar machine (Magnets menu 32941): CMu2DDlg on
// the circular path, CMu2DCsys0Dlg on the straight path, with the machine family's checks.
#include "document/CQuelix2EDoc.h"
#include "magnets/Mu2D/CMu2D.h"
#include "magnets/Mu2D/CMu2DDlg.h"
#include "magnets/machine2d/MachineInput.h"

void CQuelix2EDoc::On2DMachineCircumferentiallyMultipolar() {
  if (m_nPathType == 0) {
    On2DMachineCircumferentiallyMultipolarStraight();
    return;
  }
  RunMachineCircleInput<CMu2D, CMu2DDlg>(*this);
}

void CQuelix2EDoc::On2DMachineCircumferentiallyMultipolarStraight() {
  RunMachineLineInput<CMu2D, CMu2DCsys0Dlg>(*this);
}
