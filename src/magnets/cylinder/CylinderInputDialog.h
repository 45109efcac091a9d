// The input dialogs of the cylinder types, written once: the edits every cylinder dialog
// declares (number of poles, inner and outer radius, axial height, remanence) followed by those
// of the circular path (measuring radius and height) or of the straight path (start and end
// point), the values they hold and their exchanges with their ranges. Each type keeps its
// template number, its size, its control ids and the order of its exchanges (the first value
// that fails its exchange is the one reported).
//
// Users: the dialogs of the cylinder types (CMuZylDlg, CAxZylDlg ... and their straight-path
// forms).
#pragma once

#include "magnets/common/MagnetInputDialog.h"
#include "magnets/cylinder/CylinderLimits.h"

// The control ids of the cylinder's values in one dialog template.
struct CylinderControlIds {
  int nPoles = 0;  // 0: the type has a fixed number of poles and no pole edit
  int nInnerRadius = 0;
  int nOuterRadius = 0;
  int nHeight = 0;
  int nRemanence = 0;
};

// The fields' column of the cylinders' templates for the circular path and for the straight
// path (whose labels are longer), rows 20 dialog units apart from the top.
inline constexpr FieldColumn kCylinderCircleColumn{7, 103, 60, 16};
inline constexpr FieldColumn kCylinderLineColumn{5, 110, 60, 16};
inline constexpr int kCylinderRowPitch = 20;

// One dialog template of a cylinder type.
struct CylinderTemplate {
  unsigned nTemplate = 0;
  const char* szCaption = "";
  int cxDu = 0, cyDu = 0;
  CylinderControlIds ids;
  PathControlIds path;    // the circular path's ids, or the straight path's
  ValueRange poles;       // the range of the number of poles (CylinderLimits.h)
  ColumnTemplate places;  // the fields' rows (the cylinder's, the path's, a type's own), OK, Cancel
};

// Both templates of a cylinder type: what they share, and each one's path ids, size and places.
struct CylinderTemplates {
  const char* szCaption = "";
  CylinderControlIds ids;
  PathControlIds circle, line;
  int cxCircle = 0, cyCircle = 0, cxLine = 0, cyLine = 0;
  CylinderPoleLimits poles;
  ColumnTemplate circlePlaces, linePlaces;

  constexpr CylinderTemplate Circle(unsigned nTemplate) const {
    return {nTemplate, szCaption, cxCircle, cyCircle, ids, circle, poles.circle, circlePlaces};
  }
  constexpr CylinderTemplate Line(unsigned nTemplate) const {
    return {nTemplate, szCaption, cxLine, cyLine, ids, line, poles.line, linePlaces};
  }
};

class CylinderInputDialog : public MagnetInputDialog {
 protected:
  // Declares the cylinder's five edits (poles, inner radius, outer radius, height, remanence),
  // then the circular path's (measuring radius, height) or the straight path's (start x, y, z,
  // end x, y, z), in the rows of the template's column.
  explicit CylinderInputDialog(const CylinderTemplate& t);

  // Poles (the template's range; skipped without a pole edit), outer radius (1e-6 to 1e6 mm),
  // remanence (-1e6 to 1e6 T) and inner radius (0 to 1e6 mm), in this order.
  void ExchangeCylinder(CDataExchange* pDX, double& dPoles, double& dOuterRadius,
                        double& dRemanence, double& dInnerRadius) const;
  // The height, 1e-6 to 1e6 mm.
  void ExchangeHeight(CDataExchange* pDX, double& dHeight) const;

 private:
  CylinderTemplate m_t;
};

// The values every cylinder dialog holds.
struct CylinderDialogValues {
  double m_dHeight = 0.0;       // mm
  double m_dPoles = 0.0;        // number of poles, as entered
  double m_dOuterRadius = 0.0;  // mm
  double m_dRemanence = 0.0;    // T
  double m_dInnerRadius = 0.0;  // mm
};

// Circular path: read in the order height, measuring height, poles, outer radius, remanence,
// inner radius, measuring radius.
class CylinderCircleDialog : public CylinderInputDialog,
                             public CylinderDialogValues,
                             public CirclePathValues {
 protected:
  explicit CylinderCircleDialog(const CylinderTemplate& t) : CylinderInputDialog(t) {}
  void DoDataExchange(CDataExchange* pDX) override;
};

// Straight path: read in the order end point, height, poles, outer radius, remanence, inner
// radius, start point.
class CylinderStraightDialog : public CylinderInputDialog,
                               public CylinderDialogValues,
                               public StraightPathValues {
 protected:
  explicit CylinderStraightDialog(const CylinderTemplate& t) : CylinderInputDialog(t) {}
  void DoDataExchange(CDataExchange* pDX) override;
};

// A cylinder dialog with a "Deformation:" edit after the path, 0 to 1, read last.
template <class Base>
class DeformedCylinderDialog : public Base {
 public:
  double m_dDeformation = 0.0;  // deformation of the magnetisation, 0 .. 1

 protected:
  DeformedCylinderDialog(const CylinderTemplate& t, int nDeformationId)
      : Base(t), m_nDeformationId(nDeformationId) {
    this->AddField(nDeformationId, "Deformation:");
  }
  void DoDataExchange(CDataExchange* pDX) override {
    Base::DoDataExchange(pDX);
    DDX_Text(pDX, m_nDeformationId, m_dDeformation);
    DDV_MinMaxDouble(pDX, m_dDeformation, input_limits::kDeformation);
  }

 private:
  int m_nDeformationId;
};
