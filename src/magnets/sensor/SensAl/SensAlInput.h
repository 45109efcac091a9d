// The input command of type "Sensormagnet two pole axial-lateral".
#pragma once

class CQuelix2EDoc;

// Input command of the type, Magnets menu 33026 "Sensormagnet two pole axial-lateral" (the input
// of its row in magnets/Registry.cpp): the dialog of the document's path type, filled from the
// document's magnet when it is of the type, the type's checks in their order, then the magnet
// created or refilled. On the straight path it hands over to
// OnSensormagnetTwoPoleAxialLateralStraight.
void OnSensormagnetTwoPoleAxialLateral(CQuelix2EDoc& doc);
void OnSensormagnetTwoPoleAxialLateralStraight(CQuelix2EDoc& doc);
