#include "magnets/cuboid/CubKit/CCubKitDlg.h"

#include <cmath>
#include <string>

#include "magnets/cuboid/CuboidLimits.h"

using namespace cuboid_limits;

namespace {

const char* const kBlockLabels[9] = {
    "Remanence (T):", "Alpha (deg):", "Gamma (deg):", "xs (mm):", "ys (mm):",
    "zs (mm):",       "lx (mm):",     "ly (mm):",     "lz (mm):"};

// The templates: the general fields in a column at the top left, OK and Cancel (at the bottom,
// or below the fields), the blocks' boxes in three columns.
constexpr ColumnTemplate kLinePlaces{
    {4, 119, 60, 14}, {{7, 27, 48, 68, 89, 109, 130}, 7}, ButtonAt(288, 417), ButtonAt(379, 417)};
// clang-format off
constexpr int kLineBlocks[8][2] = {{4, 188},   {4, 303},   {234, 18},  {234, 156},
                                   {238, 298}, {475, 22},  {475, 159}, {475, 301}};
// clang-format on
constexpr ColumnTemplate kCirclePlaces{
    {4, 104, 60, 14}, {{20, 42, 65}, 3}, ButtonAt(23, 108), ButtonAt(104, 108)};
// clang-format off
constexpr int kCircleBlocks[8][2] = {{4, 161},   {4, 303},   {234, 18},  {235, 156},
                                     {238, 298}, {475, 22},  {475, 159}, {475, 301}};
// clang-format on

// A block's box (206 x 106): the remanence and the two angles one below the other in its left
// half, the corner and the lengths in its right half; offsets from the box's corner.
constexpr DuRect kBlockBox{0, 0, 206, 106};
constexpr FieldColumn kBlockLeft{6, 60, 40, 13};
constexpr FieldColumn kBlockRight{104, 137, 62, 13};
constexpr int kBlockFirstRow = 12, kBlockRowPitch = 15;

}  // namespace

void CubKitInputDialog::ExchangeBlockCount(CDataExchange* pDX) {
  DDX_TextInteger(pDX, IDC_BLOCKS, m_dBlocks);
  // From 1 to 8; a fraction is accepted and the input command truncates it, as every count.
  DDV_MinMaxDouble(pDX, m_dBlocks, kKitBlocks);
}

CubKitInputDialog::CubKitInputDialog(unsigned nTemplate, int cxDu, int cyDu,
                                     const PathControlIds& pathIds, const ColumnTemplate& places)
    : MagnetInputDialog(nTemplate, "Cuboid Kit", cxDu, cyDu, pathIds) {
  PlaceColumn(places);
  AddField(IDC_BLOCKS, "Number of blocks:");
}

std::array<double*, 9> CubKitInputDialog::Block(int k) {
  switch (k) {
    case 1:
      return {&m_dBr1, &m_dAlpha1, &m_dGamma1, &m_dXs1, &m_dYs1,
              &m_dZs1, &m_dLx1,    &m_dLy1,    &m_dLz1};
    case 2:
      return {&m_dBr2, &m_dAlpha2, &m_dGamma2, &m_dXs2, &m_dYs2,
              &m_dZs2, &m_dLx2,    &m_dLy2,    &m_dLz2};
    case 3:
      return {&m_dBr3, &m_dAlpha3, &m_dGamma3, &m_dXs3, &m_dYs3,
              &m_dZs3, &m_dLx3,    &m_dLy3,    &m_dLz3};
    case 4:
      return {&m_dBr4, &m_dAlpha4, &m_dGamma4, &m_dXs4, &m_dYs4,
              &m_dZs4, &m_dLx4,    &m_dLy4,    &m_dLz4};
    case 5:
      return {&m_dBr5, &m_dAlpha5, &m_dGamma5, &m_dXs5, &m_dYs5,
              &m_dZs5, &m_dLx5,    &m_dLy5,    &m_dLz5};
    case 6:
      return {&m_dBr6, &m_dAlpha6, &m_dGamma6, &m_dXs6, &m_dYs6,
              &m_dZs6, &m_dLx6,    &m_dLy6,    &m_dLz6};
    case 7:
      return {&m_dBr7, &m_dAlpha7, &m_dGamma7, &m_dXs7, &m_dYs7,
              &m_dZs7, &m_dLx7,    &m_dLy7,    &m_dLz7};
    case 8:
      return {&m_dBr8, &m_dAlpha8, &m_dGamma8, &m_dXs8, &m_dYs8,
              &m_dZs8, &m_dLx8,    &m_dLy8,    &m_dLz8};
    default: return {};
  }
}

std::array<const double*, 9> CubKitInputDialog::Block(int k) const {
  const std::array<double*, 9> p = const_cast<CubKitInputDialog*>(this)->Block(k);
  std::array<const double*, 9> q{};
  for (int i = 0; i < 9; ++i) q[i] = p[i];
  return q;
}

void CubKitInputDialog::DeclareBlocks(const int (&corners)[8][2]) {
  for (int k = 1; k <= 8; ++k) {
    const int x = corners[k - 1][0], y = corners[k - 1][1];
    BeginGroupBox(CString("BLOCK " + std::to_string(k)));
    Place({x, y, kBlockBox.cx, kBlockBox.cy});
    for (int i = 0; i < 9; ++i) {
      const FieldColumn& half = i < 3 ? kBlockLeft : kBlockRight;
      const int row = y + kBlockFirstRow + kBlockRowPitch * (i < 3 ? i : i - 3);
      FieldColumn at = half;
      at.labelX += x;
      at.fieldX += x;
      AddEdit(kBlockIds[k - 1][i], kBlockLabels[i]);
      Place(at.Field(row), at.Label(row));
    }
    EndGroupBox();
  }
}

void CubKitInputDialog::ExchangeBlocks(CDataExchange* pDX) {
  // Every block's fields are exchanged and checked, whatever the number of blocks. The corner
  // and the lengths are kept within +-1e6 mm like every other body's size: beyond, the field's
  // closed forms lose every digit.
  for (int k = 1; k <= 8; ++k) {
    const std::array<double*, 9> v = Block(k);
    for (int i = 0; i < 9; ++i) {
      DDX_Text(pDX, kBlockIds[k - 1][i], *v[i]);
      if (i == kBr) DDV_MinMaxDouble(pDX, *v[i], kKitRemanence);
      if (i == kAlpha) DDV_MinMaxDouble(pDX, *v[i], kKitAlpha);
      if (i == kGamma) DDV_MinMaxDouble(pDX, *v[i], kKitGamma);
      if (i >= kXs) DDV_MinMaxDouble(pDX, *v[i], kKitPlace);
    }
  }
}

CCubKitDlg::CCubKitDlg(void*)
    : CubKitInputDialog(
          IDD, 721, 440,
          LinePathIds(IDC_START_X, IDC_START_Y, IDC_START_Z, IDC_END_X, IDC_END_Y, IDC_END_Z),
          kLinePlaces) {
  DeclareStraightPath();
  DeclareBlocks(kLineBlocks);
}

void CCubKitDlg::DoDataExchange(CDataExchange* pDX) {
  ExchangeBlockCount(pDX);
  ExchangeEnd(pDX, *this);
  ExchangeStart(pDX, *this);
  ExchangeBlocks(pDX);
}

CCubKitDlgCsys1::CCubKitDlgCsys1(void*)
    : CubKitInputDialog(IDD, 721, 418, CirclePathIds(IDC_MEAS_RADIUS, IDC_MEAS_HEIGHT),
                        kCirclePlaces) {
  DeclareCirclePath("Measuring radius (mm):", "Measuring height:");
  DeclareBlocks(kCircleBlocks);
}

void CCubKitDlgCsys1::DoDataExchange(CDataExchange* pDX) {
  ExchangeBlockCount(pDX);
  ExchangeMeasRadius(pDX, m_dMeasRadius, kKitCircle.measRadius);
  ExchangeMeasHeight(pDX, m_dMeasHeight, kKitCircle.measHeight);
  ExchangeBlocks(pDX);
}
