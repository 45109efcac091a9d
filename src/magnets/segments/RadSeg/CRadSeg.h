// CRadSeg: magnet type 12, the radially multipolar segments.
//
// A ring (inner radius Ri, outer radius Ro, height h, -h/2 <= z <= h/2 about the z axis) made
// of up to eight ring segments, the poles, each with its own start and end angle and polarity,
// magnetised radially, outward for polarity +1 (RadSegField.h).
//
// The segment family (magnets/segments/) holds the members, the pole table, the layout, the
// reset and the record; this class adds the field model and the texts.
//
// Users: the document (creates it by type code 12, computes, saves and loads it; the input
// command in RadSegInput.cpp), the page view (its pages, RadSegPages.cpp) and the 3D view.
#pragma once

#include "magnets/segments/RadSeg/RadSegPages.h"
#include "magnets/segments/SegmentMagnet.h"
#include "magnets/segments/SegmentedRing.h"

class CRadSeg : public SegmentMagnet<CRadSeg> {
 public:
  // Magnet type code of this class (the document's m_nMagnetType).
  static constexpr int kTypeCode = 12;
  static constexpr int kOldestRecordFormat = 24;

  // Numbers 0, the default pole table (N, S, N, ...), arrays empty.
  CRadSeg();
  ~CRadSeg() override;

  // A new empty magnet (the dynamic-creation entry of the type table).
  static CMagnet* CreateObject();

  // Hooks of the shared operations besides those of the segment family.
  ComponentField FieldFunction() const;
  // The side faces carry the current of the radial magnetisation along them.
  static constexpr bool kSideFaceSheets = true;
  static constexpr auto kListPages = &RadSegListPages;
  static constexpr auto kGraphPages = &RadSegGraphPages;
};
