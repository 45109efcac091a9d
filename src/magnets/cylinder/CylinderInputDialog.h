// The input dialogs of the cylinder types, written once: the edits every cylinder dialog
// declares (number of poles, inner and outer radius, axial height, remanence) followed by those
// of the circular path (measuring radius and height) or of the straight path (start and end
// point), and the exchanges of those values with their ranges. Each type keeps its template
// number, its size, its control ids and the order of its exchanges (the first value that
// fails its exchange is the one reported).
//
// Users: the dialogs of the cylinder types (CMuZylDlg, CAxZylDlg and their straight-path
// forms), through their own small bases.
#pragma once

#include "platform/CDialog.h"

// The control ids of the cylinder's values in one dialog template ...
struct CylinderControlIds {
  int nPoles = 0;
  int nInnerRadius = 0;
  int nOuterRadius = 0;
  int nHeight = 0;
  int nRemanence = 0;
};

// ... and of its path values; those of the other path stay 0.
struct PathControlIds {
  int nMeasRadius = 0;  // circular path
  int nMeasHeight = 0;
  int nStartX = 0, nStartY = 0, nStartZ = 0;  // straight path
  int nEndX = 0, nEndY = 0, nEndZ = 0;
};

class CylinderInputDialog : public CDialog {
 protected:
  // Declares the cylinder's five edits: poles, inner radius, outer radius, height, remanence.
  CylinderInputDialog(unsigned nTemplate, const CString& caption, int cxDu, int cyDu,
                      const CylinderControlIds& cylinderIds, const PathControlIds& pathIds);

  // Declares the circular path's edits (measuring radius, then height) ...
  void DeclareCircularPath();
  // ... or the straight path's (start x, y, z, then end x, y, z).
  void DeclareStraightPath();

  // Poles (dMinPoles to 256; skipped without a pole edit), outer radius (1e-6 to 1e6 mm),
  // remanence (-1e6 to 1e6 T) and inner radius (0 to 1e6 mm), in this order.
  void ExchangeCylinder(CDataExchange* pDX, double& dPoles, double dMinPoles,
                        double& dOuterRadius, double& dRemanence, double& dInnerRadius) const;
  // The height, 1e-6 to 1e6 mm.
  void ExchangeHeight(CDataExchange* pDX, double& dHeight) const;
  // The measuring radius (1e-6 to 1e6 mm) and the measuring height (any value).
  void ExchangeMeasRadius(CDataExchange* pDX, double& dMeasRadius) const;
  void ExchangeMeasHeight(CDataExchange* pDX, double& dMeasHeight) const;
  // The start or the end point of the straight path, x, y, z, any values.
  void ExchangeStart(CDataExchange* pDX, double& x, double& y, double& z) const;
  void ExchangeEnd(CDataExchange* pDX, double& x, double& y, double& z) const;

 private:
  CylinderControlIds m_ids;
  PathControlIds m_pathIds;
};
