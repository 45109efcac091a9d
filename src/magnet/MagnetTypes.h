// The magnet type codes (the document's m_nMagnetType) and how a type lays out the points of
// its circular path.
#pragma once

// How N (m_nPoints) counts points (see PointLayout.h).
enum class LayoutGroup {
  kNone,        // code 0: no magnet
  kPerPole,     // P: N points per pole, p*N field values
  kPerQuarter,  // Q: N points per quarter turn (two poles), 4*N field values
  kWholeTurn,   // T: N points on the whole turn
  kWholePath,   // straight path, every type: N intervals of the whole path
};

// How a magnet type lays out the points of its circular path. Each type's class states it
// (its circle layout and rules, magnets/common/PathComputation.h LayoutOf); its row in the
// type table hands it to the document (MagnetTypeFacts), which hands it on to the page view.
struct TypeLayout {
  LayoutGroup group = LayoutGroup::kNone;
  // Group T: a number of field values entered is kept as it is; otherwise it is rounded down
  // to whole pole pairs (an even number).
  bool bAnyWholeTurnCount = false;
  // Group Q: a printed list runs from the point nearest the angle window's start to the one
  // nearest its end; otherwise from the doubled window's rounded-up ends.
  bool bNearestPrintRows = false;

  constexpr bool operator==(const TypeLayout&) const = default;
};

inline constexpr int kMagnetTypeCount = 18;  // codes 1..18; 0 means no magnet

// True for the codes of real magnet types (1..18).
constexpr bool IsMagnetTypeCode(int nCode) { return nCode >= 1 && nCode <= kMagnetTypeCount; }
