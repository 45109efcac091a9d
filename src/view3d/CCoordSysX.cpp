#include "view3d/CCoordSysX.h"

void CCoordSysX::Build(SceneDevice* /*pDevice*/, float /*fSize*/) {}

void CCoordSysX::Draw() {}
