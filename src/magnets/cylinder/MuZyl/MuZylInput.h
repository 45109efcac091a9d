// The input command of type "Cylinder circumferentially multipolar".
#pragma once

class CQuelix2EDoc;

// Input command of the type, Magnets menu 32773 "Cylinder circumferentially multipolar" (the input
// of its row in magnets/Registry.cpp): the dialog of the document's path type, filled from the
// document's magnet when it is of the type, the type's checks in their order, then the magnet
// created or refilled. On the straight path it hands over to
// OnCylinderCircumferentiallyMultipolarStraight.
void OnCylinderCircumferentiallyMultipolar(CQuelix2EDoc& doc);
void OnCylinderCircumferentiallyMultipolarStraight(CQuelix2EDoc& doc);
