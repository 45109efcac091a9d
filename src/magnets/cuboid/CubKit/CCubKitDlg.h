// The two input dialogs of the cuboid kit ("Cuboid Kit"): CCubKitDlg for the straight path
// (template 211) and CCubKitDlgCsys1 for the circular path (template 212), each with the number
// of blocks, the path and nine values for each of the eight blocks. Data exchange and range
// checks only; the input command (CubKitInput.cpp) runs the further checks.
#pragma once

#include <array>

#include "magnets/common/MagnetInputDialog.h"

// What both templates share: the block count and the eight blocks.
class CubKitInputDialog : public MagnetInputDialog {
 public:
  enum { IDC_BLOCKS = 1531 };
  // The nine values of a block in exchange order: remanence (T), alpha, gamma (deg), corner
  // xs, ys, zs and lengths lx, ly, lz (mm).
  enum BlockValue { kBr, kAlpha, kGamma, kXs, kYs, kZs, kLx, kLy, kLz };
  // Edit controls of block k (1..8), in the order of BlockValue.
  static constexpr int kBlockIds[8][9] = {{1538, 1539, 1540, 1543, 1542, 1541, 1545, 1544, 1547},
                                          {1626, 1627, 1628, 1551, 1546, 1548, 1552, 1554, 1553},
                                          {1629, 1630, 1631, 1605, 1555, 1556, 1560, 1562, 1561},
                                          {1632, 1633, 1634, 1567, 1563, 1564, 1568, 1570, 1569},
                                          {1644, 1645, 1646, 1622, 1620, 1621, 1623, 1625, 1624},
                                          {1662, 1663, 1664, 1661, 1656, 1657, 1658, 1660, 1659},
                                          {1671, 1672, 1557, 1670, 1665, 1666, 1667, 1669, 1668},
                                          {1680, 1681, 1682, 1676, 1674, 1675, 1677, 1679, 1678}};

  // The values of block k (1..8), in the order of BlockValue.
  std::array<double*, 9> Block(int k);
  std::array<const double*, 9> Block(int k) const;

  double m_dBlocks = 0.0;
  double m_dBr1 = 0.0, m_dAlpha1 = 0.0, m_dGamma1 = 0.0, m_dXs1 = 0.0, m_dYs1 = 0.0, m_dZs1 = 0.0,
         m_dLx1 = 0.0, m_dLy1 = 0.0, m_dLz1 = 0.0;
  double m_dBr2 = 0.0, m_dAlpha2 = 0.0, m_dGamma2 = 0.0, m_dXs2 = 0.0, m_dYs2 = 0.0, m_dZs2 = 0.0,
         m_dLx2 = 0.0, m_dLy2 = 0.0, m_dLz2 = 0.0;
  double m_dBr3 = 0.0, m_dAlpha3 = 0.0, m_dGamma3 = 0.0, m_dXs3 = 0.0, m_dYs3 = 0.0, m_dZs3 = 0.0,
         m_dLx3 = 0.0, m_dLy3 = 0.0, m_dLz3 = 0.0;
  double m_dBr4 = 0.0, m_dAlpha4 = 0.0, m_dGamma4 = 0.0, m_dXs4 = 0.0, m_dYs4 = 0.0, m_dZs4 = 0.0,
         m_dLx4 = 0.0, m_dLy4 = 0.0, m_dLz4 = 0.0;
  double m_dBr5 = 0.0, m_dAlpha5 = 0.0, m_dGamma5 = 0.0, m_dXs5 = 0.0, m_dYs5 = 0.0, m_dZs5 = 0.0,
         m_dLx5 = 0.0, m_dLy5 = 0.0, m_dLz5 = 0.0;
  double m_dBr6 = 0.0, m_dAlpha6 = 0.0, m_dGamma6 = 0.0, m_dXs6 = 0.0, m_dYs6 = 0.0, m_dZs6 = 0.0,
         m_dLx6 = 0.0, m_dLy6 = 0.0, m_dLz6 = 0.0;
  double m_dBr7 = 0.0, m_dAlpha7 = 0.0, m_dGamma7 = 0.0, m_dXs7 = 0.0, m_dYs7 = 0.0, m_dZs7 = 0.0,
         m_dLx7 = 0.0, m_dLy7 = 0.0, m_dLz7 = 0.0;
  double m_dBr8 = 0.0, m_dAlpha8 = 0.0, m_dGamma8 = 0.0, m_dXs8 = 0.0, m_dYs8 = 0.0, m_dZs8 = 0.0,
         m_dLx8 = 0.0, m_dLy8 = 0.0, m_dLz8 = 0.0;

 protected:
  // The general fields, OK and Cancel at the places `places` gives them.
  CubKitInputDialog(unsigned nTemplate, int cxDu, int cyDu, const PathControlIds& pathIds,
                    const ColumnTemplate& places);
  // The eight blocks' boxes, "BLOCK 1" to "BLOCK 8", their top left corners at `corners`.
  void DeclareBlocks(const int (&corners)[8][2]);
  // The number of blocks: a whole number from 1 to 8.
  void ExchangeBlockCount(CDataExchange* pDX);
  void ExchangeBlocks(CDataExchange* pDX);
};

// Straight path.
class CCubKitDlg : public CubKitInputDialog, public StraightPathValues {
 public:
  enum { IDD = 211 };
  enum {
    IDC_START_X = 1532,
    IDC_START_Y = 1533,
    IDC_START_Z = 1534,
    IDC_END_X = 1535,
    IDC_END_Y = 1536,
    IDC_END_Z = 1537,
  };

  explicit CCubKitDlg(void* pParent = nullptr);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};

// Circular path.
class CCubKitDlgCsys1 : public CubKitInputDialog, public CirclePathValues {
 public:
  enum { IDD = 212 };
  enum {
    IDC_MEAS_RADIUS = 1549,
    IDC_MEAS_HEIGHT = 1550,
  };

  explicit CCubKitDlgCsys1(void* pParent = nullptr);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};
