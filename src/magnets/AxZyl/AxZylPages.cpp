// Pages of the axially multipolar cylinder: descriptors for the shared page engine.
#include "magnets/AxZyl/CAxZyl.h"

void CAxZyl::DrawListCircular(CDC*, int, BOOL, int, int, int, int, int, int, int, int, int) {}
void CAxZyl::DrawListLinear(CDC*, int, BOOL, int, int, int, int, int, int, int, int, int) {}
void CAxZyl::DrawGraphCircular(CDC*, int, int*, COLORREF*, double, double, int, int, int, int,
                               int, int, int, int) {}
void CAxZyl::DrawGraphLinear(CDC*, int, int*, COLORREF*, double, double, int, int, int, int, int,
                             int, int, int) {}
