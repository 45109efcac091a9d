// The input dialogs of the ring-segment magnets, written once: the ring's values (number of
// poles, inner and outer radius, axial height, remanence), the path (measuring radius and
// height, or the straight path's end and start point) and the eight poles (start and end
// angle, north or south), with their exchanges and ranges. Each type keeps its template
// number, title, size and control ids; a type with more values (the plate) declares and
// exchanges them between the path and the poles.
//
// Users: the dialogs of the segment types (CAxSegDlg, CMSegDlg, CRadSegDlg and their
// straight-path forms).
#pragma once

#include "magnets/common/MagnetInputDialog.h"
#include "magnets/segments/SegmentPoles.h"

// The ids of the ring's edits, the same in both templates of a type.
struct SegmentRingIds {
  int nPoles = 0, nInnerRadius = 0, nOuterRadius = 0, nHeight = 0, nRemanence = 0;
};

// The control ids of one template: the ring's, the path's (those of the other path stay 0)
// and the poles'.
struct SegmentDialogIds : PathControlIds, SegmentRingIds {
  int nPoleStart[kMaxSegmentPoles] = {};  // pole k = 1 .. 8 at k - 1
  int nPoleEnd[kMaxSegmentPoles] = {};
  int nNorth[kMaxSegmentPoles] = {};  // first radio of the pole's pair
  int nSouth[kMaxSegmentPoles] = {};
};

// The ids of a template from the ring's, the path's (CirclePathIds or LinePathIds) and, for
// pole k = 1 .. 8 at k - 1, its start, end, N and S.
SegmentDialogIds MakeSegmentDialogIds(const SegmentRingIds& ring, const PathControlIds& path,
                                      const int (&poles)[kMaxSegmentPoles][4]);

// The templates of the segment types: the ring's fields and the path's in the left column (with
// OK and Cancel below them), the poles' bands in the right column, from these tops down.
inline constexpr ColumnTemplate kSegmentCircleColumn{
    {15, 113, 60, 14}, {{9, 29, 48, 69, 89, 109, 132}, 7}, ButtonAt(36, 169), ButtonAt(99, 169)};
inline constexpr ColumnTemplate kSegmentLineColumn{
    {15, 114, 60, 14},
    {{9, 29, 50, 69, 88, 108, 130, 149, 170, 192, 212}, 11},
    ButtonAt(40, 244),
    {114, 245, 50, 14}};
inline constexpr PoleBandColumn kSegmentPoleColumn{196, 203, 225, 252, 291, 74, true};
inline constexpr int kSegmentPoleTops[kMaxSegmentPoles] = {9, 47, 84, 122, 159, 196, 234, 272};

class SegmentInputDialog : public MagnetInputDialog,
                           public CirclePathValues,
                           public StraightPathValues {
 public:
  bool IsCircular() const { return m_bCircular; }

  // The values as entered; pole k = 1 .. 8 at index k - 1.
  double m_dPoles = 0.0;                       // number of poles, truncated by the command
  double m_dInnerRadius = 0.0;                 // mm
  double m_dOuterRadius = 0.0;                 // mm
  double m_dHeight = 0.0;                      // mm
  double m_dRemanence = 0.0;                   // T
  double m_dPoleStart[kMaxSegmentPoles] = {};  // deg
  double m_dPoleEnd[kMaxSegmentPoles] = {};    // deg
  int m_nPolarity[kMaxSegmentPoles] = {0, 1, 0, 1, 0, 1, 0, 1};  // 0 N, 1 S

 protected:
  // The fields, OK and Cancel at the places `places` gives them (kSegmentCircleColumn or
  // kSegmentLineColumn, or a type's own).
  SegmentInputDialog(unsigned nTemplate, const CString& caption, int cxDu, int cyDu,
                     const SegmentDialogIds& ids, bool bCircular, const ColumnTemplate& places);

  // Declarations, in the order the template shows them: the ring's values and the path ...
  void DeclareRingAndPath();
  // ... and the eight poles, each "Pole k" with its N/S pair and its two angles, in the right
  // column.
  void DeclarePoles();

  // Exchanges: number of poles (1 .. 8), inner radius (0 .. 1e6), outer radius and height
  // (1e-6 .. 1e6), remanence (-1e6 .. 1e6) ...
  void ExchangeRing(CDataExchange* pDX);
  // ... the measuring radius (1e-6 .. 1e6) and height (-1e6 .. 1e6), or the end and the start
  // point (any values) ...
  void ExchangePath(CDataExchange* pDX);
  // ... the sixteen angles (0 .. 360) pole by pole, then the eight polarity choices.
  void ExchangePoles(CDataExchange* pDX);

  // Ring, path, poles.
  void DoDataExchange(CDataExchange* pDX) override;

 private:
  SegmentDialogIds m_ids;
  bool m_bCircular;
};
