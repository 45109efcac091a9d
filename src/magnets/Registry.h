// The table of magnet classes by type code: the only place a magnet type is added.
//
// The document creates the magnet of a file's type code here; a code without an entry is a
// file the program cannot read. Type codes, class names and menu texts are in
// magnet/MagnetTypes.h.
#pragma once

class CMagnet;

// A new magnet of the class of `nCode` (default-constructed), or NULL when the program has no
// class for that code (0, above 18, or a type not yet in the table).
CMagnet* CreateMagnetOfType(int nCode);

// True when CreateMagnetOfType(nCode) makes a magnet.
bool IsRegisteredMagnetType(int nCode);
