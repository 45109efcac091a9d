// The input-command pattern of the magnet types, written once.
//
// Every type's input command (a function in its folder, run through the type table) does the
// same around its own dialog and checks:
//   1. nothing while a computation runs (the magnet belongs to the running loop);
//   2. the dialog for the document's path type, filled from the magnet when it is of the type;
//   3. OK runs the type's checks in their fixed order; the first failing one shows its message
//      and the dialog is shown again with the values as entered; Cancel ends without a change;
//   4. the magnet: the existing one when it is of the type, else a new one after the
//      document's contents are cleared;
//   5. the counts: the document's number of field values and the magnet's N and p, fitted to
//      the point layout;
//   6. ResetResults, the modified mark, page kind 0 in the page views, the update of all views.
// RunMagnetInput does all six for one dialog; the type gives its steps (MagnetInputSteps): how
// the dialog is filled, its checks, the fit of the counts and how the values are stored.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/Types.h"

class CDialog;
class CMagnet;
class CQuelix2EDoc;

// Shows `dlg` modally until the user cancels (false) or presses OK and `checksPass` returns
// true (true). `checksPass` runs the type's checks in order and shows the message of the first
// that fails (InputError), returning false; the dialog then comes back with the entered values.
bool RunCheckedDialog(CDialog& dlg, const std::function<bool()>& checksPass);

// Shows `text` in a message box and returns false: one failed input check.
bool InputError(const CString& text);

// Shows the message of a failed check and returns false; true when there is none (NULL or an
// empty text).
inline bool CheckPasses(const char* error) { return error == nullptr || InputError(error); }
inline bool CheckPasses(const CString& error) { return error.empty() || InputError(error); }

// The "Number of field values changed to <n> to fit to pole pattern !" message.
CString PolePatternMessage(std::uint32_t nFieldValues);

// CQuelix2EDoc::ComputationRunning for the templates below: the input commands do nothing then.
bool ComputationRunning(const CQuelix2EDoc& doc);

// The document's magnet of type nType: the existing one when the document holds that type
// (bCreated false), else a new one (CQuelix2EDoc::CreateMagnet) after DeleteContents
// (bCreated true), with m_nMagnetType set. NULL when the type has no class.
CMagnet* TakeMagnetOfType(CQuelix2EDoc& doc, int nType, bool& bCreated);

// A straight path from S to E of some length.
const char* ZeroLengthPathError(double sx, double sy, double sz, double ex, double ey, double ez);

// The document's magnet when the document holds a magnet of type nType, else NULL.
CMagnet* DocumentMagnetOfType(const CQuelix2EDoc& doc, int nType);

// The same as the class of the type (Magnet::kTypeCode).
template <class Magnet>
const Magnet* DocumentMagnet(const CQuelix2EDoc& doc) {
  return dynamic_cast<const Magnet*>(DocumentMagnetOfType(doc, Magnet::kTypeCode));
}

// TakeMagnetOfType as the class of the type.
template <class Magnet>
Magnet* TakeMagnet(CQuelix2EDoc& doc, bool& bCreated) {
  return dynamic_cast<Magnet*>(TakeMagnetOfType(doc, Magnet::kTypeCode, bCreated));
}

// The per-pole layout on the circular path for nPoles poles (a whole number):
//   refill (bCreated false): the document's number of field values M becomes
//     floor(M / p) * p, at least 2p, with the pole-pattern message when it changed;
//   new magnet: p * floor(360 / p), the layout of 360 values, without a message.
// Returns N, the points per pole (the document's number divided by p).
std::uint32_t FitPerPoleFieldValues(CQuelix2EDoc& doc, std::int32_t nPoles, bool bCreated);

// The circular path of a layout over the whole turn (N field values): a new magnet takes 360;
// a refilled one keeps the document's number as it stands, odd or even (the layout holds any
// count). Returns N.
std::uint32_t FitWholeTurnFieldValues(CQuelix2EDoc& doc, bool bCreated);

// The circular path of the quarter-turn layout (two poles, N points per quarter turn): a new
// magnet takes 360 field values (N = 90); a refilled one keeps the document's count, kept to a
// whole number of quarters with at least one point per quarter so that the layout and the
// document's count agree. Returns N.
std::uint32_t FitQuarterTurnFieldValues(CQuelix2EDoc& doc, bool bCreated);

// The straight path: N is the document's number of field values, or 100 for a new magnet.
std::uint32_t FitStraightFieldValues(CQuelix2EDoc& doc, bool bCreated);

// Copies the straight path's start and end point (m_dStartX .. m_dEndZ) from a magnet to its
// dialog or back.
template <class From, class To>
void CopyStraightPathPoints(const From& from, To& to) {
  to.m_dStartX = from.m_dStartX;
  to.m_dStartY = from.m_dStartY;
  to.m_dStartZ = from.m_dStartZ;
  to.m_dEndX = from.m_dEndX;
  to.m_dEndY = from.m_dEndY;
  to.m_dEndZ = from.m_dEndZ;
}

// The end of every accepted input: the magnet resets its results for the document's path
// settings, the document is marked modified, every page view shows page 0 (the parameter
// page) and all views are updated.
void FinishMagnetInput(CQuelix2EDoc& doc);

// Copies the measuring height and radius of the circular path from a magnet to its dialog or
// back.
template <class From, class To>
void CopyCircularPathValues(const From& from, To& to) {
  to.m_dMeasHeight = from.m_dMeasHeight;
  to.m_dMeasRadius = from.m_dMeasRadius;
}

// A dialog of the circular path: it holds the measuring radius.
// clang-format off
template <class Dlg>
concept CircularPathDialog = requires(const Dlg& d) { d.m_dMeasRadius; };
// clang-format on

// Copies the values of the path a dialog Dlg holds (circular or straight) from a magnet to the
// dialog or back.
template <class Dlg, class From, class To>
void CopyPathValues(const From& from, To& to) {
  if constexpr (CircularPathDialog<Dlg>) {
    CopyCircularPathValues(from, to);
  } else {
    CopyStraightPathPoints(from, to);
  }
}

// The points of a dialog on the circular path of a layout over the whole turn ...
template <class Dlg>
std::uint32_t FitWholeTurnPointsOfDialog(CQuelix2EDoc& doc, const Dlg&, bool bCreated) {
  return FitWholeTurnFieldValues(doc, bCreated);
}

// ... of a dialog with a number of poles on the circular path (the entered number
// truncated first, so the layout and the document's count agree) ...
template <class Dlg>
std::uint32_t FitPerPolePointsOfDialog(CQuelix2EDoc& doc, const Dlg& dlg, bool bCreated) {
  return FitPerPoleFieldValues(doc, static_cast<std::int32_t>(dlg.m_dPoles), bCreated);
}

// ... and of a straight-path dialog.
template <class Dlg>
std::uint32_t FitStraightPointsOfDialog(CQuelix2EDoc& doc, const Dlg&, bool bCreated) {
  return FitStraightFieldValues(doc, bCreated);
}

// What one dialog of a type's input command adds to the pattern above.
template <class Magnet, class Dlg>
struct MagnetInputSteps {
  std::function<void(const Magnet&, Dlg&)> fill;  // the dialog from the magnet of the type
  // The checks; the first failing one is shown. They may correct the dialog's values (a family
  // that clears fields which do not apply), which the dialog shows when it comes back.
  std::function<bool(Dlg&)> checksPass;
  // N for the entered values, with the document's number of field values fitted (step 5).
  std::function<std::uint32_t(CQuelix2EDoc&, const Dlg&, bool bCreated)> fitPoints;
  std::function<void(const Dlg&, Magnet&)> store;  // the entered values into the magnet
};

// The steps of dialog Dlg whose fill and store move the type's values (`fill`, `store`) and
// then the values of the dialog's path; on the straight path the points are fitted along the
// path, on the circular path the type sets fitPoints (and the checks) itself.
template <class Magnet, class Dlg>
MagnetInputSteps<Magnet, Dlg> PathInputSteps(std::function<void(const Magnet&, Dlg&)> fill,
                                             std::function<void(const Dlg&, Magnet&)> store) {
  MagnetInputSteps<Magnet, Dlg> steps;
  steps.fill = [fill](const Magnet& m, Dlg& dlg) {
    fill(m, dlg);
    CopyPathValues<Dlg>(m, dlg);
  };
  steps.store = [store](const Dlg& dlg, Magnet& m) {
    store(dlg, m);
    CopyPathValues<Dlg>(dlg, m);
  };
  if constexpr (!CircularPathDialog<Dlg>) steps.fitPoints = FitStraightPointsOfDialog<Dlg>;
  return steps;
}

// Steps 1 to 6 with the dialog Dlg: N goes into m_nPoints after `store`.
template <class Magnet, class Dlg>
void RunMagnetInput(CQuelix2EDoc& doc, const MagnetInputSteps<Magnet, Dlg>& steps) {
  if (ComputationRunning(doc)) return;
  Dlg dlg;
  if (const Magnet* pOld = DocumentMagnet<Magnet>(doc)) steps.fill(*pOld, dlg);
  if (!RunCheckedDialog(dlg, [&] { return steps.checksPass(dlg); })) return;
  bool bCreated = false;
  Magnet* pMagnet = TakeMagnet<Magnet>(doc, bCreated);
  if (pMagnet == nullptr) return;
  const std::uint32_t nPoints = steps.fitPoints(doc, dlg, bCreated);
  steps.store(dlg, *pMagnet);
  pMagnet->m_nPoints = nPoints;
  FinishMagnetInput(doc);
}
