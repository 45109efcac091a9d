// The magnet type codes (the document's m_nMagnetType) and the point-layout group of each on
// the circular path.
#pragma once

#include <array>

// How N (m_nPoints) counts points (see PointLayout.h).
enum class LayoutGroup {
  kNone,         // code 0: no magnet
  kPerPole,      // P: N points per pole, p*N field values
  kPerQuarter,   // Q: N points per quarter turn (two poles), 4*N field values
  kWholeTurn,    // T: N points on the whole turn
  kWholePath,    // straight path, every type: N intervals of the whole path
};

inline constexpr int kMagnetTypeCount = 18;  // codes 1..18; 0 means no magnet

// The point-layout group of each type code on the circular path (index: code). Every other
// fact of a type (class, command, texts, icon, input command, 3D reader) is its row in
// magnets/Registry.cpp; the group is kept here because the point layout, below the magnets,
// counts by it.
inline constexpr std::array<LayoutGroup, kMagnetTypeCount + 1> kLayoutGroups{{
    LayoutGroup::kNone,        // 0 no magnet
    LayoutGroup::kPerQuarter,  // 1 CDiZyl
    LayoutGroup::kPerPole,     // 2 CMuZyl
    LayoutGroup::kPerPole,     // 3 CAxZyl
    LayoutGroup::kPerPole,     // 4 CLaZyl
    LayoutGroup::kWholeTurn,   // 5 CLinSys
    LayoutGroup::kPerPole,     // 6 CMu2D
    LayoutGroup::kPerPole,     // 7 CRad2D
    LayoutGroup::kPerPole,     // 8 CRadZyl
    LayoutGroup::kPerPole,     // 9 CHalbach
    LayoutGroup::kWholeTurn,   // 10 CAxSeg
    LayoutGroup::kWholeTurn,   // 11 CCubSeg
    LayoutGroup::kWholeTurn,   // 12 CRadSeg
    LayoutGroup::kPerPole,     // 13 CAlZyl
    LayoutGroup::kPerQuarter,  // 14 CSensDi
    LayoutGroup::kPerQuarter,  // 15 CSensAx
    LayoutGroup::kPerQuarter,  // 16 CSensAl
    LayoutGroup::kWholeTurn,   // 17 CMSeg
    LayoutGroup::kWholeTurn,   // 18 CCubKit
}};

// True for the codes of real magnet types (1..18).
constexpr bool IsMagnetTypeCode(int nCode) { return nCode >= 1 && nCode <= kMagnetTypeCount; }

// Layout group of a type code on the circular path (kNone outside 1..18).
constexpr LayoutGroup LayoutGroupOf(int nCode) {
  return kLayoutGroups[IsMagnetTypeCode(nCode) ? static_cast<std::size_t>(nCode) : 0];
}
