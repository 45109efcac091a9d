// The input-command pattern of the magnet types, written once.
//
// Every type's input command (a member of the document) does the same around its own dialog
// and checks:
//   1. nothing while a computation runs (the magnet belongs to the running loop);
//   2. the dialog for the document's path type, filled from the magnet when it is of the type;
//   3. OK runs the type's checks in their fixed order; the first failing one shows its message
//      and the dialog is shown again with the values as entered; Cancel ends without a change;
//   4. the magnet: the existing one when it is of the type, else a new one after the
//      document's contents are cleared;
//   5. the counts: the document's number of field values and the magnet's N and p, fitted to
//      the point layout;
//   6. ResetResults, the modified mark, page kind 0 in the page views, the update of all views.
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

// The "Number of field values changed to <n> to fit to pole pattern !" message.
CString PolePatternMessage(std::uint32_t nFieldValues);

// True while a computation runs in the document: the input commands do nothing then.
bool ComputationRunning(const CQuelix2EDoc& doc);

// The document's magnet of type nType: the existing one when the document holds that type
// (bCreated false), else a new one from the type table after DeleteContents (bCreated true),
// with m_nMagnetType set. NULL when the type has no class.
CMagnet* TakeMagnetOfType(CQuelix2EDoc& doc, int nType, bool& bCreated);

// The per-pole layout on the circular path for nPoles poles (a whole number):
//   refill (bCreated false): the document's number of field values M becomes
//     floor(M / p) * p, at least 2p, with the pole-pattern message when it changed;
//   new magnet: p * floor(360 / p), the layout of 360 values, without a message.
// Returns N, the points per pole (the document's number divided by p).
std::uint32_t FitPerPoleFieldValues(CQuelix2EDoc& doc, std::int32_t nPoles, bool bCreated);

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
