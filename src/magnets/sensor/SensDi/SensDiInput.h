// The input command of type "Sensormagnet diametrical".
#pragma once

class CQuelix2EDoc;

// Input command of the type, Magnets menu 33020 "Sensormagnet diametrical" (the input of its row
// in magnets/Registry.cpp): the dialog of the document's path type, filled from the document's
// magnet when it is of the type, the type's checks in their order, then the magnet created or
// refilled. On the straight path it hands over to OnSensormagnetDiametricalStraight.
void OnSensormagnetDiametrical(CQuelix2EDoc& doc);
void OnSensormagnetDiametricalStraight(CQuelix2EDoc& doc);
