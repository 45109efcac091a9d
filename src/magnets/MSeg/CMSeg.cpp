#include "magnets/MSeg/CMSeg.h"

#include "magnets/MSeg/MSegField.h"
#include "magnets/common/FarField.h"

CMSeg::CMSeg() = default;

CMSeg::~CMSeg() = default;

CMagnet* CMSeg::CreateObject() { return new CMSeg; }

SegmentedRing CMSeg::Ring() const {
  return {m_dInnerRadius, m_dOuterRadius, m_dHeight, m_dRemanence, Poles()};
}

ComponentField CMSeg::FieldFunction() const {
  const SegmentedRing ring = Ring();
  return WithFarFieldZero(RingFarFieldBody(m_dInnerRadius, m_dOuterRadius, m_dHeight,
                                           m_dRemanence),
                          [ring](int c, double r, double phi, double z, double accuracy) {
                            return MSegField(ring, accuracy, c, r, phi, z);
                          });
}
