// The magnet type codes: the document's m_nMagnetType, the class that implements the type,
// the Magnets-menu command and text, and the point-layout group on the circular path.
#pragma once

#include <array>
#include <string_view>

// How N (m_nPoints) counts points (see PointLayout.h).
enum class LayoutGroup {
  kNone,         // code 0: no magnet
  kPerPole,      // P: N points per pole, p*N field values
  kPerQuarter,   // Q: N points per quarter turn (two poles), 4*N field values
  kWholeTurn,    // T: N points on the whole turn
  kWholePath,    // straight path, every type: N intervals of the whole path
};

struct MagnetTypeInfo {
  int nCode;                    // m_nMagnetType
  std::string_view className;   // e.g. "CMuZyl"
  int nCommandId;               // Magnets-menu command id
  std::string_view menuText;    // Magnets-menu text
  LayoutGroup group;            // point-layout group on the circular path
};

inline constexpr int kMagnetTypeCount = 18;  // codes 1..18; 0 means no magnet

inline constexpr std::array<MagnetTypeInfo, kMagnetTypeCount + 1> kMagnetTypes{{
    {0, "", 0, "", LayoutGroup::kNone},
    {1, "CDiZyl", 32771, "Cylinder diametrical", LayoutGroup::kPerQuarter},
    {2, "CMuZyl", 32773, "Cylinder circumferentially multipolar", LayoutGroup::kPerPole},
    {3, "CAxZyl", 32772, "Cylinder axially multipolar", LayoutGroup::kPerPole},
    {4, "CLaZyl", 32775, "Cylinder laterally multipolar", LayoutGroup::kPerPole},
    {5, "CLinSys", 32776, "Cuboid multipolar", LayoutGroup::kWholeTurn},
    {6, "CMu2D", 32941, "2D machine circumferentially multipolar", LayoutGroup::kPerPole},
    {7, "CRad2D", 32943, "2D machine radially multipolar", LayoutGroup::kPerPole},
    {8, "CRadZyl", 32985, "Cylinder radially multipolar", LayoutGroup::kPerPole},
    {9, "CHalbach", 32984, "Halbach cylinder", LayoutGroup::kPerPole},
    {10, "CAxSeg", 32972, "Segments axially multipolar", LayoutGroup::kWholeTurn},
    {11, "CCubSeg", 32983, "Segmented cuboid multipolar", LayoutGroup::kWholeTurn},
    {12, "CRadSeg", 32988, "Segments radially multipolar", LayoutGroup::kWholeTurn},
    {13, "CAlZyl", 33009, "Cylinder axially lateral", LayoutGroup::kPerPole},
    {14, "CSensDi", 33020, "Sensormagnet diametrical", LayoutGroup::kPerQuarter},
    {15, "CSensAx", 33023, "Sensormagnet two pole axial", LayoutGroup::kPerQuarter},
    {16, "CSensAl", 33026, "Sensormagnet two pole axial-lateral", LayoutGroup::kPerQuarter},
    {17, "CMSeg", 33029, "Segments homogenously multipolar", LayoutGroup::kWholeTurn},
    {18, "CCubKit", 33036, "Cuboid kit", LayoutGroup::kWholeTurn},
}};

// True for the codes of real magnet types (1..18).
constexpr bool IsMagnetTypeCode(int nCode) { return nCode >= 1 && nCode <= kMagnetTypeCount; }

// The entry of a type code; code 0's entry for anything outside 1..18.
constexpr const MagnetTypeInfo& MagnetTypeOf(int nCode) {
  return kMagnetTypes[IsMagnetTypeCode(nCode) ? static_cast<std::size_t>(nCode) : 0];
}

// Layout group of a type code on the circular path (kNone outside 1..18).
constexpr LayoutGroup LayoutGroupOf(int nCode) { return MagnetTypeOf(nCode).group; }

static_assert([] {
  for (std::size_t i = 0; i < kMagnetTypes.size(); ++i)
    if (kMagnetTypes[i].nCode != static_cast<int>(i)) return false;
  return true;
}());
