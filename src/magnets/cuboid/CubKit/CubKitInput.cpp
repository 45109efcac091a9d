// The input command of the cuboid kit (command 33036 "Cuboid kit"): the straight-path dialog
// CCubKitDlg or, on the circular path, CCubKitDlgCsys1, the kit's checks in their fixed order,
// then the kit is created or refilled (MagnetInput.h).
#include "magnets/cuboid/CubKit/CubKitInput.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "document/CQuelix2EDoc.h"
#include "document/PathChecks.h"
#include "magnets/cuboid/CubKit/CCubKit.h"
#include "magnets/cuboid/CubKit/CCubKitDlg.h"
#include "magnets/common/MagnetInput.h"

namespace {

using V = CubKitInputDialog;

// The blocks in use: the whole part of the entered number (2.5 blocks are 2).
int BlockCount(const CubKitInputDialog& dlg) {
  return std::clamp(static_cast<int>(dlg.m_dBlocks), 0, CCubKit::kMaxBlocks);
}

PathBox BoxOf(const CubKitInputDialog& dlg, int k) {
  const auto v = dlg.Block(k);
  return {*v[V::kXs], *v[V::kXs] + *v[V::kLx], *v[V::kYs], *v[V::kYs] + *v[V::kLy],
          *v[V::kZs], *v[V::kZs] + *v[V::kLz]};
}

std::string Number(int k) { return std::to_string(k); }

// Remanences, then lengths (each block on x, y, z before the next block).
CString BlockValuesError(const CubKitInputDialog& dlg) {
  const int n = BlockCount(dlg);
  for (int k = 1; k <= n; ++k)
    if (std::fabs(*dlg.Block(k)[V::kBr]) < input_limits::kMinRemanence)
      return "Error, absolute value of remanence of block " + Number(k) + " must be >1.e-6T !";
  for (int k = 1; k <= n; ++k) {
    const auto v = dlg.Block(k);
    for (const auto& [i, axis] : {std::pair{V::kLx, "x"}, {V::kLy, "y"}, {V::kLz, "z"}})
      if (!(*v[i] >= input_limits::kMinLength))
        return "Error, length of block " + Number(k) + " in " + axis +
               "-direction must be greater zero !";
  }
  return {};
}

CString PathError(int k) { return "Error, block " + Number(k) + " cuts or touches path !"; }

CString OverlapError(const CubKitInputDialog& dlg) {
  const int n = BlockCount(dlg);
  for (int i = 1; i < n; ++i)
    for (int j = i + 1; j <= n; ++j)
      if (BoxesOverlap(BoxOf(dlg, i), BoxOf(dlg, j)))
        return "Error,block " + Number(i) + " and " + Number(j) + " are overlapping !";
  return {};
}

void FillBlocks(const CCubKit& m, CubKitInputDialog& dlg) {
  dlg.m_dBlocks = m.m_nPoles;
  for (int k = 1; k <= CCubKit::kMaxBlocks; ++k) {
    const auto v = dlg.Block(k);
    *v[V::kBr] = m.m_aBlockBr[k];
    *v[V::kAlpha] = m.m_aBlockAlpha[k];
    *v[V::kGamma] = m.m_aBlockGamma[k];
    *v[V::kXs] = m.m_aBlockX[k];
    *v[V::kYs] = m.m_aBlockY[k];
    *v[V::kZs] = m.m_aBlockZ[k];
    *v[V::kLx] = m.m_aBlockLx[k];
    *v[V::kLy] = m.m_aBlockLy[k];
    *v[V::kLz] = m.m_aBlockLz[k];
  }
}

// The blocks in use into the kit; the entries beyond keep their values.
void StoreBlocks(const CubKitInputDialog& dlg, CCubKit& m) {
  m.m_nPoles = BlockCount(dlg);
  for (int k = 1; k <= m.m_nPoles; ++k) {
    const auto v = dlg.Block(k);
    m.m_aBlockBr[k] = *v[V::kBr];
    m.m_aBlockAlpha[k] = *v[V::kAlpha];
    m.m_aBlockGamma[k] = *v[V::kGamma];
    m.m_aBlockX[k] = *v[V::kXs];
    m.m_aBlockY[k] = *v[V::kYs];
    m.m_aBlockZ[k] = *v[V::kZs];
    m.m_aBlockLx[k] = *v[V::kLx];
    m.m_aBlockLy[k] = *v[V::kLy];
    m.m_aBlockLz[k] = *v[V::kLz];
  }
}

}  // namespace

CString CubKitStraightInputError(const CCubKitDlg& d) {
  if (CString e = BlockValuesError(d); !e.empty()) return e;
  if (const char* e = ZeroLengthPathError(d.m_dStartX, d.m_dStartY, d.m_dStartZ, d.m_dEndX,
                                          d.m_dEndY, d.m_dEndZ))
    return e;
  // Any point of the path inside or on a block: the charge model gives no flux density there.
  const PathPoint s{d.m_dStartX, d.m_dStartY, d.m_dStartZ}, e{d.m_dEndX, d.m_dEndY, d.m_dEndZ};
  for (int k = 1; k <= BlockCount(d); ++k)
    if (StraightPathMeetsBox(BoxOf(d, k), s, e)) return PathError(k);
  return OverlapError(d);
}

CString CubKitCircularInputError(const CCubKitDlgCsys1& d) {
  if (CString e = BlockValuesError(d); !e.empty()) return e;
  for (int k = 1; k <= BlockCount(d); ++k)
    if (CirclePathMeetsBox(BoxOf(d, k), d.m_dMeasRadius, d.m_dMeasHeight)) return PathError(k);
  return OverlapError(d);
}

void OnCuboidKit(CQuelix2EDoc& doc) {
  if (doc.m_nPathType == 1) {
    OnCuboidKitCircular(doc);
    return;
  }
  auto steps = PathInputSteps<CCubKit, CCubKitDlg>(FillBlocks, StoreBlocks);
  steps.checksPass = [](const CCubKitDlg& dlg) {
    return CheckPasses(CubKitStraightInputError(dlg));
  };
  RunMagnetInput(doc, steps);
}

void OnCuboidKitCircular(CQuelix2EDoc& doc) {
  auto steps = PathInputSteps<CCubKit, CCubKitDlgCsys1>(FillBlocks, StoreBlocks);
  steps.checksPass = [](const CCubKitDlgCsys1& dlg) {
    return CheckPasses(CubKitCircularInputError(dlg));
  };
  steps.fitPoints = FitWholeTurnPointsOfDialog<CCubKitDlgCsys1>;
  RunMagnetInput(doc, steps);
}
