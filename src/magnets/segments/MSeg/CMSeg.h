// CMSeg: magnet type 17, the homogeneously multipolar segments.
//
// A ring (inner radius Ri, outer radius Ro, height h, -h/2 <= z <= h/2 about the z axis) made
// of up to eight ring segments, the poles, each with its own start and end angle and polarity,
// magnetised homogeneously along each pole's bisector, outward for polarity +1 (MSegField.h).
//
// The segment family (magnets/segments/) holds the members, the pole table, the layout, the
// reset and the record; this class adds the field model and the texts.
//
// Users: the document (creates it by type code 17, computes, saves and loads it; the input
// command in MSegInput.cpp), the page view (its pages, MSegPages.cpp) and the 3D view.
#pragma once

#include "magnets/segments/MSeg/MSegPages.h"
#include "magnets/segments/SegmentMagnet.h"
#include "magnets/segments/SegmentedRing.h"

class CMSeg : public SegmentMagnet<CMSeg> {
 public:
  // Magnet type code of this class (the document's m_nMagnetType).
  static constexpr int kTypeCode = 17;
  static constexpr int kOldestRecordFormat = 23;

  // Numbers 0, the default pole table (N, S, N, ...), arrays empty.
  CMSeg();
  ~CMSeg() override;

  // A new empty magnet (the dynamic-creation entry of the type table).
  static CMagnet* CreateObject();

  // Hooks of the shared operations besides those of the segment family.
  ComponentField FieldFunction() const;
  // The side faces carry the charge of the magnetisation across them.
  static constexpr bool kSideFaceSheets = true;
  static constexpr auto kListPages = &MSegListPages;
  static constexpr auto kGraphPages = &MSegGraphPages;
};
