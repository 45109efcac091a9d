// The input command of the axially multipolar segments (command 32972): the checks of the
// soft magnetic plates, which run between the family's ring checks and its pole checks.
#pragma once

class AxSegInputDialog;

// The plates' checks of one dialog, the message of the first that fails or NULL. Circular
// path: the circle inside a plate's iron, then both plates at once. Straight path: the path
// meeting the bottom plate's face plane, then the top plate's (both plates are allowed).
const char* AxSegPlateInputError(const AxSegInputDialog& d);
// Every check of the command in its order (the family's with the plates').
const char* AxSegInputError(const AxSegInputDialog& d);

class CQuelix2EDoc;

// Input command of the type, Magnets menu 32972 "Segments axially multipolar" (the input of its
// row in magnets/Registry.cpp): the dialog of the document's path type, filled from the document's
// magnet when it is of the type, the type's checks in their order, then the magnet created or
// refilled. On the straight path it hands over to OnSegmentsAxiallyMultipolarStraight.
void OnSegmentsAxiallyMultipolar(CQuelix2EDoc& doc);
void OnSegmentsAxiallyMultipolarStraight(CQuelix2EDoc& doc);
