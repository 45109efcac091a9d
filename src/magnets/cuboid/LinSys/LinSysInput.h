// The input command of type "Cuboid multipolar".
#pragma once

class CQuelix2EDoc;

// Input command of the type, Magnets menu 32776 "Cuboid multipolar" (the input of its row in
// magnets/Registry.cpp): the dialog of the document's path type, filled from the document's magnet
// when it is of the type, the type's checks in their order, then the magnet created or refilled.
// On the circular path it hands over to OnCuboidMultipolarCircular.
void OnCuboidMultipolar(CQuelix2EDoc& doc);
void OnCuboidMultipolarCircular(CQuelix2EDoc& doc);
