/*
 * Supplies the radially multipolar segments' field function. Ring gathers dimensions, remanence
 * and poles into one value, which FieldFunction hands to RadSegField.
 */
#include "magnets/RadSeg/CRadSeg.h"

#include "magnets/RadSeg/RadSegField.h"
#include "magnets/common/FarField.h"

CRadSeg::CRadSeg() = default;

CRadSeg::~CRadSeg() = default;

CMagnet* CRadSeg::CreateObject() { return new CRadSeg; }

SegmentedRing CRadSeg::Ring() const {
  return {m_dInnerRadius, m_dOuterRadius, m_dHeight, m_dRemanence, Poles()};
}

ComponentField CRadSeg::FieldFunction() const {
  // The lambda captures this ring by value, so the returned function does not depend on the
  // magnet's lifetime.
  const SegmentedRing ring = Ring();
  return WithFarFieldZero(RingFarFieldBody(m_dInnerRadius, m_dOuterRadius, m_dHeight,
                                           m_dRemanence),
                          [ring](int c, double r, double phi, double z, double accuracy) {
                            return RadSegField(ring, accuracy, c, r, phi, z);
                          });
}
