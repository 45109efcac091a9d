// The two input dialogs of the Halbach cylinder ("Halbach Cylinder"): CHalbachDlg for the
// circular path (template 114) and CHalbachCsys0Dlg for the straight path (template 125). The
// segment count is enabled only while the "segmented ?" box is set. Data exchange and range
// checks only; the command (HalbachInput.cpp) runs the further checks.
#pragma once

#include "magnets/common/MagnetInputDialog.h"

namespace halbach_dlg {
inline constexpr int kPoles = 115;
inline constexpr int kInnerRadius = 116;
inline constexpr int kOuterRadius = 117;
inline constexpr int kHeight = 118;
inline constexpr int kRemanence = 119;
inline constexpr int kMeasRadius = 120;
inline constexpr int kMeasHeight = 121;
inline constexpr int kSegmented = 122;
inline constexpr int kSegmentsPerPole = 123;
inline constexpr int kStartX = 126;
inline constexpr int kStartY = 127;
inline constexpr int kStartZ = 128;
inline constexpr int kEndX = 129;
inline constexpr int kEndY = 130;
inline constexpr int kEndZ = 131;
}  // namespace halbach_dlg

// Where a template puts its segment box: the box, "segmented ?" left of it, "Yes" right of it.
struct SegmentBoxPlaces {
  DuRect label, box, yes;
};

// What both dialogs share: the ring's edits, the segment box and its enabling.
class HalbachInputDialog : public MagnetInputDialog {
 public:
  double m_dPoles = 0.0;        // as entered
  double m_dInnerRadius = 0.0;  // mm
  double m_dOuterRadius = 0.0;  // mm
  double m_dHeight = 0.0;       // mm
  double m_dRemanence = 0.0;    // T
  int m_bSegmented = 0;
  unsigned m_nSegmentsPerPole = 0;

 protected:
  // The fields, OK and Cancel at the places `t` gives them.
  HalbachInputDialog(unsigned nTemplate, int cxDu, int cyDu, const PathControlIds& pathIds,
                     const ColumnTemplate& t);
  void DeclareRing();
  // The box (its text "segmented ?" left of it and "Yes" right of it), then the count, which
  // is enabled exactly while the box is set.
  void DeclareSegments(const SegmentBoxPlaces& places, const char* szCountLabel);
  // The ring's values with their ranges, in the order poles, outer radius, remanence, inner
  // radius (the height is exchanged on its own).
  void ExchangeHeight(CDataExchange* pDX);
  void ExchangeRing(CDataExchange* pDX);
  void ExchangeSegments(CDataExchange* pDX);
};

class CHalbachDlg : public HalbachInputDialog, public CirclePathValues {
 public:
  enum { IDD = 114 };
  CHalbachDlg();

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};

class CHalbachCsys0Dlg : public HalbachInputDialog, public StraightPathValues {
 public:
  enum { IDD = 125 };
  CHalbachCsys0Dlg();

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};
