// The input command of type "Sensormagnet two pole axial".
#pragma once

class CQuelix2EDoc;

// Input command of the type, Magnets menu 33023 "Sensormagnet two pole axial" (the input of its
// row in magnets/Registry.cpp): the dialog of the document's path type, filled from the document's
// magnet when it is of the type, the type's checks in their order, then the magnet created or
// refilled. On the straight path it hands over to OnSensormagnetTwoPoleAxialStraight.
void OnSensormagnetTwoPoleAxial(CQuelix2EDoc& doc);
void OnSensormagnetTwoPoleAxialStraight(CQuelix2EDoc& doc);
