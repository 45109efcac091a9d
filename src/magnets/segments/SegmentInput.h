// The input command of the ring-segment magnets, written once: the checks every segment type
// runs, and the command itself (dialog by path type, checks, create or refill, reset).
//
// Checks, each returning the message of the first that fails or NULL, in the order the types
// run them:
//   circular path: the ring's radii, the circle on a wall or a face, the circle through the
//     ring's cross-section (the gaps between the poles do not help), the remanence;
//   straight path: the radii, the remanence, a path of zero length;
//   a type's own checks (the plate of the axial segments);
//   the poles 1 .. p: each with width, then in ascending order without overlap;
//   straight path last: the path against the poles' bodies.
//
// Users: the segment types' input commands (magnets/<type>/<Type>Input.cpp).
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>

#include "magnets/common/MagnetInput.h"
#include "magnets/segments/SegmentInputDialog.h"

// The checks of the ring and the path before the type's own: circular or straight by the
// dialog.
const char* SegmentRingInputError(const SegmentInputDialog& d);
// The poles 1 .. p (p the entered number truncated): a start not below its end, then an end
// beyond the next pole's start.
const char* SegmentPoleInputError(const SegmentInputDialog& d);
// Straight path: the path crosses or touches one of the poles 1 .. p.
const char* SegmentWallInputError(const SegmentInputDialog& d);

// Every check of a segment type's command in its order, with the type's own (may be empty).
template <class Dlg>
const char* SegmentInputError(const Dlg& d, const std::function<const char*(const Dlg&)>& own) {
  const char* e = SegmentRingInputError(d);
  if (e == nullptr && own) e = own(d);
  if (e == nullptr) e = SegmentPoleInputError(d);
  if (e == nullptr && !d.IsCircular()) e = SegmentWallInputError(d);
  return e;
}

// The values of the dialog into the magnet (ring, the dialog's path, all eight poles) and
// back. The number of poles is truncated; N is the command's.
template <class Magnet>
void StoreSegmentValues(const SegmentInputDialog& d, Magnet& m) {
  m.m_dInnerRadius = d.m_dInnerRadius;
  m.m_dOuterRadius = d.m_dOuterRadius;
  m.m_dHeight = d.m_dHeight;
  m.m_dRemanence = d.m_dRemanence;
  m.m_nPoles = static_cast<std::int32_t>(d.m_dPoles);
  if (d.IsCircular()) {
    CopyCircularPathValues(d, m);
  } else {
    CopyStraightPathPoints(d, m);
  }
  for (int k = 1; k <= kMaxSegmentPoles; ++k) {
    m.m_aPoleStart[k] = d.m_dPoleStart[k - 1];
    m.m_aPoleEnd[k] = d.m_dPoleEnd[k - 1];
    m.m_aPolarity[k] = d.m_nPolarity[k - 1] == 0 ? 1 : -1;
  }
}

template <class Magnet>
void FillSegmentValues(const Magnet& m, SegmentInputDialog& d) {
  d.m_dInnerRadius = m.m_dInnerRadius;
  d.m_dOuterRadius = m.m_dOuterRadius;
  d.m_dHeight = m.m_dHeight;
  d.m_dRemanence = m.m_dRemanence;
  d.m_dPoles = static_cast<double>(m.m_nPoles);
  if (d.IsCircular()) {
    CopyCircularPathValues(m, d);
  } else {
    CopyStraightPathPoints(m, d);
  }
  for (int k = 1; k <= kMaxSegmentPoles; ++k) {
    d.m_dPoleStart[k - 1] = m.m_aPoleStart[k];
    d.m_dPoleEnd[k - 1] = m.m_aPoleEnd[k];
    d.m_nPolarity[k - 1] = m.m_aPolarity[k] == 1 ? 0 : 1;
  }
}

// What a segment type adds to the command: the checks between the ring's and the poles', and
// its own values into the magnet and back (all optional).
template <class Magnet, class Dlg>
struct SegmentInputExtras {
  std::function<const char*(const Dlg&)> ownError;
  std::function<void(const Magnet&, Dlg&)> fill;
  std::function<void(const Dlg&, Magnet&)> store;
};

// The whole command with the dialog Dlg (a SegmentInputDialog): the checks in their order,
// then the magnet created (N 360 on the circle, 100 on the straight path) or refilled (the
// document's number of field values, made even on the circle), ResetResults and the update.
template <class Magnet, class Dlg>
void RunSegmentInput(CQuelix2EDoc& doc, const SegmentInputExtras<Magnet, Dlg>& extras = {}) {
  MagnetInputSteps<Magnet, Dlg> steps;
  steps.fill = [extras](const Magnet& m, Dlg& dlg) {
    FillSegmentValues(m, dlg);
    if (extras.fill) extras.fill(m, dlg);
  };
  steps.checksPass = [extras](const Dlg& dlg) {
    const char* e = SegmentInputError<Dlg>(dlg, extras.ownError);
    return e == nullptr || InputError(e);
  };
  steps.fitPoints = [](CQuelix2EDoc& d, const Dlg& dlg, bool bCreated) {
    return dlg.IsCircular() ? FitWholeTurnFieldValues(d, bCreated)
                            : FitStraightFieldValues(d, bCreated);
  };
  steps.store = [extras](const Dlg& dlg, Magnet& m) {
    StoreSegmentValues(dlg, m);
    if (extras.store) extras.store(dlg, m);
  };
  RunMagnetInput(doc, steps);
}
