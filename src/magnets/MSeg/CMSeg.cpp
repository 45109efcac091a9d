/*
 * Supplies the segmented ring's field function by combining MSegField with the object's Ring().
 */
#include "magnets/MSeg/CMSeg.h"

#include "magnets/MSeg/MSegField.h"

CMSeg::CMSeg() = default;

CMSeg::~CMSeg() = default;

CMagnet* CMSeg::CreateObject() { return new CMSeg; }

ComponentField CMSeg::FieldFunction() const { return SegmentedRingField<&MSegField>(Ring()); }
