/*
 * Saves, reads and copies document settings by walking kSettings, so the table's order is the
 * file's order. On reading, each row either consumes its stored value or, in formats older than
 * the row, gets its substitute without touching the archive. Overloads chosen by the member's type
 * do the actual transfer.
 */
#include "document/DocumentSettings.h"

#include "platform/CArchive.h"

namespace document_settings {

namespace {

// The member's type picks the overload and so the width in the file; each Write needs a Read of
// the same form, or all later values shift.
void Write(CArchive& ar, int v) { ar.WriteI32(v); }
void Write(CArchive& ar, std::uint32_t v) { ar.WriteU32(v); }
void Write(CArchive& ar, double v) { ar.WriteF64(v); }
void Write(CArchive& ar, float v) { ar.WriteF32(v); }
void Write(CArchive& ar, const CString& v) { ar.WriteString(v); }

void Read(CArchive& ar, int& v) { v = ar.ReadI32(); }
void Read(CArchive& ar, std::uint32_t& v) { v = ar.ReadU32(); }
void Read(CArchive& ar, double& v) { v = ar.ReadF64(); }
void Read(CArchive& ar, float& v) { v = ar.ReadF32(); }
void Read(CArchive& ar, CString& v) { v = ar.ReadString(); }

// Path type and result coordinates of a magnet type's oldest analyses: the type's facts say
// whether they ran on the straight path (with Cartesian results).
int OldFilesChoice(int nMagnetType) {
  return CQuelix2EDoc::FactsOfType(nMagnetType).bOldFilesOnStraightPath ? 0 : 1;
}

void ReadStored(CArchive& ar, CQuelix2EDoc& doc, const Setting& s) {
  if (const Choice* c = std::get_if<Choice>(&s.holder)) {
    doc.*c->member = ar.ReadU32() != 0 ? 1 : 0;
    return;
  }
  ForEachValue(s, [&](auto at, const auto&) { Read(ar, at(doc)); });
}

void TakeAbsent(CQuelix2EDoc& doc, const Setting& s, int nFormat) {
  switch (s.absent) {
    case Absent::kShown: return;
    case Absent::kShownInOldest:
      if (nFormat == kOldestFormat) return;
      break;
    // Such a row must hold a Choice, as std::get throws for any other holder.
    case Absent::kTypeFacts:
      doc.*std::get<Choice>(s.holder).member = OldFilesChoice(doc.m_nMagnetType);
      return;
    case Absent::kDefault: break;
  }
  // Reached by kDefault, and by kShownInOldest after a later format: m_fZoom3D, stored from 30 on,
  // becomes 1.0 for format 26 but stays as it is for 23.
  ForEachValue(s, [&](auto at, const auto& def) { at(doc) = def; });
}

void CopySetting(CQuelix2EDoc& to, const CQuelix2EDoc& from, const Setting& s) {
  ForEachValue(s, [&](auto at, const auto&) { at(to) = at(from); });
}

}  // namespace

void WriteSettings(CArchive& ar, const CQuelix2EDoc& doc) {
  for (const Setting& s : kSettings)
    std::visit(
        [&](const auto& h) {
          // Only Value has this member; where it is set, as for m_dAccuracy, the function's result
          // is written and the holder's own value is skipped.
          if constexpr (requires { h.written; })
            if (h.written != nullptr) return Write(ar, (doc.*h.written)());
          ForEachValue(s, [&](auto at, const auto&) { Write(ar, at(doc)); });
        },
        s.holder);
}

void ReadSettings(CArchive& ar, CQuelix2EDoc& doc, int nFormat) {
  for (const Setting& s : kSettings) {
    // With format 24, m_dAccuracy (24) is read while m_nForceDivR (25) takes its default.
    if (nFormat >= s.firstFormat)
      ReadStored(ar, doc, s);
    else
      TakeAbsent(doc, s, nFormat);
  }
}

void TakeShownSettings(CQuelix2EDoc& fresh, const CQuelix2EDoc& shown) {
  for (const Setting& s : kSettings)
    if (s.absent == Absent::kShown || s.absent == Absent::kShownInOldest)
      CopySetting(fresh, shown, s);
}

void CopySettings(CQuelix2EDoc& to, const CQuelix2EDoc& from) {
  for (const Setting& s : kSettings) CopySetting(to, from, s);
}

}  // namespace document_settings
