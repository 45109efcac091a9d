// What the document reads of a magnet type beyond its class, by type code: the part of the
// type's row in the program's type table (magnets/Registry.h) that the document understands.
// The program installs the table (CQuelix2EDoc::SetMagnetTypeFacts); the document itself names
// no type. A code without facts gets the plain answers below.
#pragma once

#include "magnet/MagnetTypes.h"

class CQuelix2EDoc;

struct MagnetTypeFacts {
  // The type's input command (its Magnets-menu command, and what "Path type" runs after a
  // change); NULL: none.
  void (*input)(CQuelix2EDoc&) = nullptr;
  // Field components the type computes (B1, B2 and, in space, B3): the columns of the field
  // and angle exports after the abscissa.
  int nFieldComponents = 3;
  // The type draws the motor characteristics (page kind 27) once motor data were entered.
  bool bMotorCharacteristics = false;
  // With a single pole its field does not change around the axis, so one value per pole is
  // enough on the circular path ("No. of Path Points").
  bool bOnePoleRotationallySymmetric = false;
  // Its files of the oldest formats (which store no path type) hold a straight path with
  // Cartesian results; those of the other types a circular path with cylindrical results.
  bool bOldFilesOnStraightPath = false;
  // How its circle lays out the points (the layout its class states); group kNone: no type.
  TypeLayout layout{};
};
