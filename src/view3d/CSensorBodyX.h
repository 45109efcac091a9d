// CSensorBodyX: the body of the sensor magnets (types 14, 15, 16), written once: a solid
// cylinder of outer radius R and height H about the scene's y axis with its four recesses,
// as up to twelve pieces per half turn (outer mantle, top and bottom face, the steps' walls,
// floor and ceiling, the bores' walls, floor and ceiling, the annulus where two bores meet),
// each of 96 quads per half turn. The poles show on the faces (the axial magnets: the upward
// faces of a half turn in one colour, its downward faces in the other) or on the mantles (the
// diametrical magnet: the outward mantles in the half turn's colour, the bore walls in the
// other), the other surfaces in the side material; a negative remanence exchanges the halves.
// The description is the cylinder's (no recess lines).
#pragma once

#include "magnets/sensor/SensorBody.h"
#include "view3d/CMagKoerpX.h"

class CSensorBodyX : public CMagKoerpX {
 protected:
  // The body of the magnet of type nType with its recesses (no mesh for a magnet that cannot be
  // read as the type); the title of the description on the circular and on the straight path.
  void BuildSensorBody(const CMagnet* pMagnet, int nType, const char* szCircleTitle,
                       const char* szLineTitle, bool bPolesOnMantles);
};
