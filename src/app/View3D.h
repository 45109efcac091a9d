// The 3D view class the application uses.
#pragma once

#include "view3d/CDirXView.h"
