// Input command of the radially multipolar machine (Magnets menu 32943): CRad2DDlg on the
// circular path, CRad2DCsys0Dlg on the straight path, with the machine family's checks.
#include "document/CQuelix2EDoc.h"
#include "magnets/Rad2D/CRad2D.h"
#include "magnets/Rad2D/CRad2DDlg.h"
#include "magnets/machine2d/MachineInput.h"

void CQuelix2EDoc::On2DMachineRadiallyMultipolar() {
  if (m_nPathType == 0) {
    On2DMachineRadiallyMultipolarStraight();
    return;
  }
  RunMachineCircleInput<CRad2D, CRad2DDlg>(*this);
}

void CQuelix2EDoc::On2DMachineRadiallyMultipolarStraight() {
  RunMachineLineInput<CRad2D, CRad2DCsys0Dlg>(*this);
}
