/*
 * Binds the family's ring to MSegField as the field function of this type.
 */
#include "magnets/segments/MSeg/CMSeg.h"

#include "magnets/segments/MSeg/MSegField.h"

CMSeg::CMSeg() = default;

CMSeg::~CMSeg() = default;

CMagnet* CMSeg::CreateObject() { return new CMSeg; }

ComponentField CMSeg::FieldFunction() const { return SegmentedRingField<&MSegField>(Ring()); }
