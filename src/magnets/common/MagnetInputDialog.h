// What the magnet types' input dialogs share whatever their shape: the template's number,
// caption and size, and the edits of the measuring path (the circle's radius and height, or
// the straight path's start and end point) with the values they hold and their exchanges.
//
// Users: the family and type dialog bases (cylinder/CylinderInputDialog, sensor/SensorInput,
// machine2d/MachineDialogs, CubKitInputDialog, CubSegInputDialog, LinSysInputDialog).
#pragma once

#include "magnets/common/InputLimits.h"
#include "platform/CDialog.h"

// The ids of a template's path edits; those of the other path stay 0.
struct PathControlIds {
  int nMeasRadius = 0;  // circular path
  int nMeasHeight = 0;
  int nStartX = 0, nStartY = 0, nStartZ = 0;  // straight path
  int nEndX = 0, nEndY = 0, nEndZ = 0;
};

// The ids of the circular path's edits (measuring radius, height) ...
constexpr PathControlIds CirclePathIds(int nMeasRadius, int nMeasHeight) {
  return {.nMeasRadius = nMeasRadius, .nMeasHeight = nMeasHeight};
}
// ... and of the straight path's (start x, y, z, end x, y, z).
constexpr PathControlIds LinePathIds(int sx, int sy, int sz, int ex, int ey, int ez) {
  return {.nStartX = sx, .nStartY = sy, .nStartZ = sz, .nEndX = ex, .nEndY = ey, .nEndZ = ez};
}

// The values of the circular path a dialog holds ...
struct CirclePathValues {
  double m_dMeasRadius = 0.0;  // mm
  double m_dMeasHeight = 0.0;  // mm
};

// ... and of the straight path.
struct StraightPathValues {
  double m_dEndX = 0.0, m_dEndY = 0.0, m_dEndZ = 0.0;        // mm
  double m_dStartX = 0.0, m_dStartY = 0.0, m_dStartZ = 0.0;  // mm
};

// The range check of a value with its range (InputLimits.h): "Enter a number between %1 and
// %2.".
inline void DDV_MinMaxDouble(CDataExchange* pDX, double const& value, const ValueRange& range) {
  DDV_MinMaxDouble(pDX, value, range.lo, range.hi);
}

// An edit whose id is 0 is one the template does not have (the planar machines' paths have no
// height and no z): it is neither declared nor exchanged.
class MagnetInputDialog : public CDialog {
 protected:
  MagnetInputDialog(unsigned nTemplate, const CString& caption, int cxDu, int cyDu,
                    const PathControlIds& pathIds);
  // A template of the default size.
  MagnetInputDialog(unsigned nTemplate, const CString& caption, const PathControlIds& pathIds);

  // The straight path's edits, start x, y, z then end x, y, z, labelled "Location of start,
  // x-comp. (mm):" ... "End location, z-comp. (mm):"; `szEndYLabel` is the end's y label of
  // templates that write it otherwise.
  void DeclareStraightPath(const char* szEndYLabel = "End location, y-comp. (mm):");
  // The circular path's edits, measuring radius then height, with their labels.
  void DeclareCirclePath(const char* szRadiusLabel = "Measuring radius (mm):",
                         const char* szHeightLabel = "Measuring height (mm):");

  // The end or the start point of the straight path, x, y, z, any values.
  void ExchangeEnd(CDataExchange* pDX, StraightPathValues& v) const;
  void ExchangeStart(CDataExchange* pDX, StraightPathValues& v) const;
  // The measuring radius (within `range`, mm) and height (any value).
  void ExchangeMeasRadius(CDataExchange* pDX, double& dMeasRadius, const ValueRange& range) const;
  void ExchangeMeasHeight(CDataExchange* pDX, double& dMeasHeight) const;

  const PathControlIds& PathIds() const { return m_pathIds; }

 private:
  void AddPathEdit(int id, const char* szLabel);

  PathControlIds m_pathIds;
};
