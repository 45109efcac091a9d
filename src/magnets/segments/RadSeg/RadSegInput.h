// The input command of type "Segments radially multipolar".
#pragma once

class CQuelix2EDoc;

// Input command of the type, Magnets menu 32988 "Segments radially multipolar" (the input of its
// row in magnets/Registry.cpp): the dialog of the document's path type, filled from the document's
// magnet when it is of the type, the type's checks in their order, then the magnet created or
// refilled. On the straight path it hands over to OnSegmentsRadiallyMultipolarStraight.
void OnSegmentsRadiallyMultipolar(CQuelix2EDoc& doc);
void OnSegmentsRadiallyMultipolarStraight(CQuelix2EDoc& doc);
