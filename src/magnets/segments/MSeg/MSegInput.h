// The input command of type "Segments homogenously multipolar".
#pragma once

class CQuelix2EDoc;

// Input command of the type, Magnets menu 33029 "Segments homogenously multipolar" (the input of
// its row in magnets/Registry.cpp): the dialog of the document's path type, filled from the
// document's magnet when it is of the type, the type's checks in their order, then the magnet
// created or refilled. On the straight path it hands over to
// OnSegmentsHomogenouslyMultipolarStraight.
void OnSegmentsHomogenouslyMultipolar(CQuelix2EDoc& doc);
void OnSegmentsHomogenouslyMultipolarStraight(CQuelix2EDoc& doc);
