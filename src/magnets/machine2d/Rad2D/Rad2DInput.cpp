// Input command of the radially multipolar machine (Magnets menu 32943): CRad2DDlg on the
// circular path, CRad2DCsys0Dlg on the straight path, with the machine family's checks.
#include "magnets/machine2d/Rad2D/Rad2DInput.h"
#include "document/CQuelix2EDoc.h"
#include "magnets/machine2d/Rad2D/CRad2D.h"
#include "magnets/machine2d/Rad2D/CRad2DDlg.h"
#include "magnets/machine2d/MachineInput.h"

void On2DMachineRadiallyMultipolar(CQuelix2EDoc& doc) {
  if (doc.m_nPathType == 0) {
    On2DMachineRadiallyMultipolarStraight(doc);
    return;
  }
  RunMachineCircleInput<CRad2D, CRad2DDlg>(doc);
}

void On2DMachineRadiallyMultipolarStraight(CQuelix2EDoc& doc) {
  RunMachineLineInput<CRad2D, CRad2DCsys0Dlg>(doc);
}
