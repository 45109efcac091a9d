#include "view3d/SceneBodies.h"

#include "view3d/CAlZylX.h"
#include "view3d/CAxZylX.h"
#include "view3d/CHalbachX.h"
#include "view3d/CDiZylX.h"
#include "view3d/CMagKoerpX.h"
#include "view3d/CMuZylX.h"
#include "view3d/CLaZylX.h"
#include "view3d/CRadZylX.h"
#include "view3d/CNullZylX.h"

CMagKoerpX* CreateSceneBody(int nType) {
  switch (nType) {
    case 0: return new CNullZylX;
    case 1: return new CDiZylX;
    case 2: return new CMuZylX;
    case 3: return new CAxZylX;
    case 4: return new CLaZylX;
    case 8: return new CRadZylX;
    case 9: return new CHalbachX;
    case 13: return new CAlZylX;
    default: return new CMagKoerpX;
  }
}
