/*
 * Binds the family's ring to RadSegField as the field function of this type.
 */
#include "magnets/segments/RadSeg/CRadSeg.h"

#include "magnets/segments/RadSeg/RadSegField.h"

CRadSeg::CRadSeg() = default;

CRadSeg::~CRadSeg() = default;

CMagnet* CRadSeg::CreateObject() { return new CRadSeg; }

ComponentField CRadSeg::FieldFunction() const { return SegmentedRingField<&RadSegField>(Ring()); }
