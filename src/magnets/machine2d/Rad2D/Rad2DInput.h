// The input command of type "2D machine radially multipolar".
#pragma once

class CQuelix2EDoc;

// Input command of the type, Magnets menu 32943 "2D machine radially multipolar" (the input of its
// row in magnets/Registry.cpp): the dialog of the document's path type, filled from the document's
// magnet when it is of the type, the type's checks in their order, then the magnet created or
// refilled. On the straight path it hands over to On2DMachineRadiallyMultipolarStraight.
void On2DMachineRadiallyMultipolar(CQuelix2EDoc& doc);
void On2DMachineRadiallyMultipolarStraight(CQuelix2EDoc& doc);
