// Input command of the circumferentially multipolar machine (Magnets menu 32941): CMu2DDlg on
// the circular path, CMu2DCsys0Dlg on the straight path, with the machine family's checks.
#include "magnets/machine2d/Mu2D/Mu2DInput.h"
#include "document/CQuelix2EDoc.h"
#include "magnets/machine2d/Mu2D/CMu2D.h"
#include "magnets/machine2d/Mu2D/CMu2DDlg.h"
#include "magnets/machine2d/MachineInput.h"

void On2DMachineCircumferentiallyMultipolar(CQuelix2EDoc& doc) {
  if (doc.m_nPathType == 0) {
    On2DMachineCircumferentiallyMultipolarStraight(doc);
    return;
  }
  RunMachineCircleInput<CMu2D, CMu2DDlg>(doc);
}

void On2DMachineCircumferentiallyMultipolarStraight(CQuelix2EDoc& doc) {
  RunMachineLineInput<CMu2D, CMu2DCsys0Dlg>(doc);
}
