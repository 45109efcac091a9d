/*
 * Builds the two input dialogs of the sensor magnets from tables of dialog-unit positions,
 * exchanges their values with the controls under range limits, and checks the accepted values
 * before they are stored. The shared constructor declares the controls for either path, and each
 * dialog's DoDataExchange strings the shared exchange helpers together in its own order. The two
 * check functions then work on the dialog's members: they clear the uncut recesses, take a
 * SensorBody from what is left and stop at the first failing check. The path is tested last,
 * against rings built from a body that has already passed its own checks.
 */
#include "magnets/sensor/SensorInput.h"

#include <vector>

#include "document/CheckTexts.h"
#include "document/PathChecks.h"

namespace {

// Both path tests take their rings from here, so the circular and the straight path are judged
// against the same material. The vector owns the parts; the pointer the callers pass on from
// data() holds only while their vector lives.
std::vector<SolidRingPart> RingStack(const SensorBody& b) {
  std::vector<SolidRingPart> parts;
  for (const SensorRing& g : SensorRings(b)) parts.push_back({g.rLo, g.rHi, g.zLo, g.zHi});
  return parts;
}

// The templates of the sensor types (the same for the three). The circular path's: the body's
// fields and the path's in one column, the four recesses below, one on a line each: its box, its
// radius, its depth. The straight path's: the body's fields on the left, the path's on the
// right, the recesses below.
struct SensorRecessPlaces {
  // RecessLine fills these by position, so the order of the members must match the order of its
  // braces.
  DuRect box, radiusLabel, radius, heightLabel, height;
};
struct SensorTemplate {
  ColumnTemplate body;  // the body's fields (and the circular path's), OK, Cancel
  ColumnTemplate path;  // the straight path's fields (no buttons)
  SensorRecessPlaces recess[4];
};

// A recess's line from the top left corners of its places: the check box (30 x 10), the radius's
// label (25 x 8) and field (40 x 14), the depth's label (26 x 8) and field (40 x 14).
struct DuCorner {
  int x, y;
};
constexpr SensorRecessPlaces RecessLine(DuCorner box, DuCorner radiusLabel, DuCorner radius,
                                        DuCorner heightLabel, DuCorner height) {
  return {{box.x, box.y, 30, 10},
          {radiusLabel.x, radiusLabel.y, 25, 8},
          {radius.x, radius.y, 40, 14},
          {heightLabel.x, heightLabel.y, 26, 8},
          {height.x, height.y, 40, 14}};
}

// The body column has five rows: the first three take the body's fields, the last two remain for
// the circular path's. The path column therefore stays empty.
constexpr SensorTemplate kSensorCircleTemplate{
    {{14, 92, 57, 16}, {{9, 28, 49, 68, 89}, 5}, ButtonAt(37, 206), ButtonAt(103, 206)},
    {},
    {RecessLine({14, 119}, {54, 119}, {85, 115}, {137, 119}, {170, 115}),
     RecessLine({14, 139}, {54, 138}, {85, 135}, {137, 138}, {170, 134}),
     RecessLine({14, 158}, {54, 158}, {85, 155}, {137, 157}, {170, 154}),
     RecessLine({14, 177}, {54, 177}, {85, 176}, {137, 177}, {170, 174})}};
// Here the body column has three rows, and the six coordinates of the start and end point take the
// right-hand column. Its button places stay empty because OK and Cancel come with the body column.
constexpr SensorTemplate kSensorLineTemplate{
    {{14, 92, 57, 16}, {{9, 28, 49}, 3}, ButtonAt(113, 219), ButtonAt(190, 219)},
    {{170, 282, 53, 17}, {{5, 25, 45, 65, 85, 106}, 6}, {}, {}},
    {RecessLine({14, 132}, {54, 134}, {85, 130}, {143, 134}, {186, 131}),
     RecessLine({14, 150}, {54, 153}, {85, 150}, {143, 152}, {186, 150}),
     RecessLine({14, 169}, {54, 172}, {85, 169}, {144, 172}, {186, 169}),
     RecessLine({14, 189}, {54, 191}, {85, 191}, {143, 191}, {186, 188})}};

}  // namespace

SensorInputDialog::SensorInputDialog(unsigned nTemplate, const CString& caption, int cxDu, int cyDu,
                                     const SensorControlIds& ids, bool bCircular)
    : MagnetInputDialog(nTemplate, caption, cxDu, cyDu, ids.path), m_ids(ids) {
  const SensorTemplate& t = bCircular ? kSensorCircleTemplate : kSensorLineTemplate;
  // The column has to be set before the first AddField, which carries no position of its own.
  PlaceColumn(t.body);
  AddField(ids.nOuterRadius, "Outer radius (mm):");
  AddField(ids.nHeight, "Axial height (mm):");
  AddField(ids.nRemanence, "Remanence (T):");
  if (bCircular) {
    DeclareCirclePath();
  } else {
    // Switches to the right-hand column before the path's fields are declared; the circular path
    // skips this and goes on in the rows left of the body's column.
    PlaceFields(t.path.column, t.path.rows);
    DeclareStraightPath();
  }
  // Each Place belongs to the control added just before it, so the pairs must stay together.
  // Labels count from 1 while the arrays count from 0: k = 0 gives "Vol1", "r1 (mm):" and "h1
  // (mm):".
  for (int k = 0; k < 4; ++k) {
    const std::string n = std::to_string(k + 1);
    const SensorRecessPlaces& p = t.recess[k];
    AddCheck(ids.nVol[k], "Vol" + n);
    Place(p.box);
    AddEdit(ids.nVolRadius[k], "r" + n + " (mm):");
    Place(p.radius, p.radiusLabel);
    AddEdit(ids.nVolHeight[k], "h" + n + " (mm):");
    Place(p.height, p.heightLabel);
  }
}

// In this and the other exchange helpers the range check directly follows its field's transfer,
// because MFC's DDV routines report a failure on the control that was exchanged last.
void SensorInputDialog::ExchangeHeight(CDataExchange* pDX) {
  DDX_Text(pDX, m_ids.nHeight, m_dHeight);
  DDV_MinMaxDouble(pDX, m_dHeight, kSensorHeight);
}

void SensorInputDialog::ExchangeOuterRadius(CDataExchange* pDX) {
  DDX_Text(pDX, m_ids.nOuterRadius, m_dOuterRadius);
  DDV_MinMaxDouble(pDX, m_dOuterRadius, input_limits::kLength);
}

void SensorInputDialog::ExchangeRemanence(CDataExchange* pDX) {
  DDX_Text(pDX, m_ids.nRemanence, m_dRemanence);
  DDV_MinMaxDouble(pDX, m_dRemanence, input_limits::kRemanence);
}

// Goes by kind, not by recess: all boxes, then all radii, then all depths, so a bad radius of Vol4
// is reported before a bad depth of Vol1. The ranges apply to unticked recesses too, since those
// are cleared only later, in the checks.
void SensorInputDialog::ExchangeRecesses(CDataExchange* pDX) {
  for (int k = 0; k < 4; ++k) DDX_Check(pDX, m_ids.nVol[k], m_bVol[k]);
  for (int k = 0; k < 4; ++k) {
    DDX_Text(pDX, m_ids.nVolRadius[k], m_dVolRadius[k]);
    DDV_MinMaxDouble(pDX, m_dVolRadius[k], kSensorRecess);
  }
  for (int k = 0; k < 4; ++k) {
    DDX_Text(pDX, m_ids.nVolHeight[k], m_dVolHeight[k]);
    DDV_MinMaxDouble(pDX, m_dVolHeight[k], kSensorRecess);
  }
}

SensorCircleDialog::SensorCircleDialog(unsigned nTemplate, const CString& caption,
                                       const SensorControlIds& ids)
    : SensorInputDialog(nTemplate, caption, 228, 236, ids, true) {}

// The order decides which of several bad values is reported first. It is not the order on screen,
// where the outer radius stands above the height.
void SensorCircleDialog::DoDataExchange(CDataExchange* pDX) {
  ExchangeHeight(pDX);
  ExchangeMeasHeight(pDX, m_dMeasHeight, kSensorCircle.measHeight);
  ExchangeMeasRadius(pDX, m_dMeasRadius, kSensorCircle.measRadius);
  ExchangeOuterRadius(pDX);
  ExchangeRemanence(pDX);
  ExchangeRecesses(pDX);
}

SensorStraightDialog::SensorStraightDialog(unsigned nTemplate, const CString& caption,
                                           const SensorControlIds& ids)
    : SensorInputDialog(nTemplate, caption, 357, 253, ids, false) {}

void SensorStraightDialog::DoDataExchange(CDataExchange* pDX) {
  ExchangeHeight(pDX);
  ExchangeOuterRadius(pDX);
  ExchangeRemanence(pDX);
  // The dialog itself is passed as the holder of the points, which it inherits from
  // StraightPathValues.
  ExchangeStart(pDX, *this);
  ExchangeEnd(pDX, *this);
  ExchangeRecesses(pDX);
}

bool SensorCircleChecksPass(SensorCircleDialog& dlg) {
  // Must precede SensorBodyOf, so that leftover sizes of an unticked recess reach neither the
  // checks nor, later, the magnet.
  ClearUncutRecesses(dlg);
  const SensorBody body = SensorBodyOf(dlg);
  if (const char* e = SensorInputError(body, dlg.m_dRemanence)) return InputError(e);
  const std::vector<SolidRingPart> rings = RingStack(body);
  // With an outer radius of 10 mm, a measuring radius of 10.0005 mm beside the wall counts as
  // touching, as the gap of 0.0005 is below the tolerance of 0.001.
  if (CirclePathMeetsRingStack(rings.data(), static_cast<int>(rings.size()), dlg.m_dMeasRadius,
                               dlg.m_dMeasHeight, kSensorPathTolerance))
    return InputError(CheckTexts::kTouchesWall);
  return true;
}

bool SensorStraightChecksPass(SensorStraightDialog& dlg) {
  ClearUncutRecesses(dlg);
  const SensorBody body = SensorBodyOf(dlg);
  if (const char* e = SensorInputError(body, dlg.m_dRemanence)) return InputError(e);
  const PathPoint p0{dlg.m_dStartX, dlg.m_dStartY, dlg.m_dStartZ};
  const PathPoint p1{dlg.m_dEndX, dlg.m_dEndY, dlg.m_dEndZ};
  // Comes before the crossing test, so a path without length gets its own message.
  if (const char* e = ZeroLengthPathError(p0.x, p0.y, p0.z, p1.x, p1.y, p1.z)) return InputError(e);
  const std::vector<SolidRingPart> rings = RingStack(body);
  if (StraightPathMeetsRingStack(rings.data(), static_cast<int>(rings.size()), p0, p1,
                                 kSensorPathTolerance))
    return InputError(CheckTexts::kCrossesMagnet);
  return true;
}
