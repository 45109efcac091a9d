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
