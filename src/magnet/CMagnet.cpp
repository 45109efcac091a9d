/*
 * Supplies do-nothing defaults for the virtual operations, so a call that a derived type does not
 * override returns quietly and leaves the settings and result arrays as they were.
 */
#include "magnet/CMagnet.h"

CMagnet::CMagnet() = default;
CMagnet::~CMagnet() = default;

void CMagnet::Serialize(CArchive&) {}

void CMagnet::DrawListLinear(CDC*, int, BOOL, int, int, int, int, int, int, int, int, int) {}
void CMagnet::EvaluateCircular() {}
void CMagnet::EvaluateLinear() {}
void CMagnet::DrawGraphCircular(CDC*, int, int*, COLORREF*, double, double, int, int, int, int, int,
                                int, int, int) {}
void CMagnet::DrawGraphLinear(CDC*, int, int*, COLORREF*, double, double, int, int, int, int, int,
                              int, int, int) {}
void CMagnet::DrawMotorCharacteristics(CDC*, int, int, int, int, int, int, int, int, int) {}
void CMagnet::ComputeCircular() {}
void CMagnet::ComputeLinear() {}
void CMagnet::DrawListCircular(CDC*, int, BOOL, int, int, int, int, int, int, int, int, int) {}
void CMagnet::ResetResults() {}
// Moves no bytes and ignores the path arguments: without an override, a type stores no record and
// a load leaves its members unchanged.
void CMagnet::Archive(CArchive&, int, int, int, double, double, double) {}
bool CMagnet::AwaitsInput() const { return false; }
