// The input command of type "2D machine circumferentially multipolar".
#pragma once

class CQuelix2EDoc;

// Input command of the type, Magnets menu 32941 "2D machine circumferentially multipolar" (the
// input of its row in magnets/Registry.cpp): the dialog of the document's path type, filled from
// the document's magnet when it is of the type, the type's checks in their order, then the magnet
// created or refilled. On the straight path it hands over to
// On2DMachineCircumferentiallyMultipolarStraight.
void On2DMachineCircumferentiallyMultipolar(CQuelix2EDoc& doc);
void On2DMachineCircumferentiallyMultipolarStraight(CQuelix2EDoc& doc);
