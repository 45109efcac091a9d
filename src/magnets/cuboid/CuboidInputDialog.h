// What the dialogs of the multipolar and the segmented cuboid share beyond the path: the soft
// magnetic plates below and above the magnet (two boxes and their distance), their edits and
// their exchange.
//
// Users: LinSysInputDialog (magnets/LinSys), CubSegInputDialog (magnets/CubSeg).
#pragma once

#include "magnets/common/MagnetInputDialog.h"

// Where a template puts the plates' label and their two boxes, side by side (the distance takes
// the next row of the template's column).
struct PlatePlaces {
  DuRect title, top, bottom;
};

// The ids of a template's plate controls.
struct PlateControlIds {
  int nTop = 0, nBottom = 0, nDistance = 0;
};

class CuboidInputDialog : public MagnetInputDialog {
 public:
  int m_bPlateTop = 0;
  int m_bPlateBottom = 0;
  double m_dPlateDistance = 0.0;  // mm

 protected:
  // The fields, OK and Cancel at the places `places` gives them.
  CuboidInputDialog(unsigned nTemplate, const CString& caption, int cxDu, int cyDu,
                    const PathControlIds& pathIds, const PlateControlIds& plateIds,
                    const ColumnTemplate& places);

  // " Soft magnetic plates:", the top box (labelled `szTopLabel`), the bottom box and
  // " Plate distance (mm):".
  void DeclarePlates(const PlatePlaces& places, const char* szTopLabel = "Top:");
  // The top box, the bottom box, then the distance (0 to 1e6 mm).
  void ExchangePlates(CDataExchange* pDX);

  const PlateControlIds& PlateIds() const { return m_plateIds; }

 private:
  PlateControlIds m_plateIds;
};
