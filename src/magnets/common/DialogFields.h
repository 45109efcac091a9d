// The values of a magnet dialog as a table: one row per exchanged control, in the order OK
// reads them (the first value that fails is the one reported), each with the member it fills
// and its range. A dialog's DoDataExchange hands its rows to ExchangeFields:
//
//   void CLinSysDlg::DoDataExchange(CDataExchange* pDX) {
//     using F = DialogField<CLinSysDlg>;
//     static constexpr F kFields[] = {F::Number(IDC_END_X, &CLinSysDlg::m_dEndX),
//                                     F::Number(IDC_POLES, &CLinSysDlg::m_dPoles, 1, 256),
//                                     F::Flag(IDC_PLATE_TOP, &CLinSysDlg::m_bPlateTop)};
//     ExchangeFields(pDX, *this, kFields);
//   }
//
// The messages are those of the exchange and range helpers (platform/CDialog.h).
//
// Users: the magnet types' dialogs and their family bases.
#pragma once

#include <span>

#include "magnets/common/InputLimits.h"
#include "platform/CDialog.h"

template <class Dlg>
struct DialogField {
  enum class Kind {
    number,  // an edit holding a double, with or without a range (bounds included)
    count,   // the same holding a whole number ("Enter an integer." for any other text)
    flag,    // a check box, 0 or 1
    choice,  // a radio group starting at `id`: the index of the checked button, -1 none
  };
  Kind kind = Kind::number;
  int id = 0;
  double Dlg::*pNumber = nullptr;
  int Dlg::*pInt = nullptr;
  bool bRanged = false;
  double lo = 0.0, hi = 0.0;

  // The rows (members of a base class of Dlg are taken as well).
  static constexpr DialogField Number(int id, double Dlg::*p) {
    return {Kind::number, id, p, nullptr, false};
  }
  static constexpr DialogField Number(int id, double Dlg::*p, double lo, double hi) {
    return {Kind::number, id, p, nullptr, true, lo, hi};
  }
  static constexpr DialogField Number(int id, double Dlg::*p, const ValueRange& range) {
    return Number(id, p, range.lo, range.hi);
  }
  static constexpr DialogField Count(int id, double Dlg::*p, const ValueRange& range) {
    return {Kind::count, id, p, nullptr, true, range.lo, range.hi};
  }
  static constexpr DialogField Flag(int id, int Dlg::*p) { return {Kind::flag, id, nullptr, p}; }
  static constexpr DialogField Choice(int id, int Dlg::*p) {
    return {Kind::choice, id, nullptr, p};
  }
};

// Exchanges `rows` of `dlg` in their order (a failed read or range ends the exchange, as every
// exchange helper does).
template <class Dlg>
void ExchangeFields(CDataExchange* pDX, Dlg& dlg, std::span<const DialogField<Dlg>> rows) {
  using Kind = typename DialogField<Dlg>::Kind;
  for (const DialogField<Dlg>& f : rows) {
    switch (f.kind) {
      case Kind::number:
      case Kind::count:
        if (f.kind == Kind::count)
          DDX_TextInteger(pDX, f.id, dlg.*f.pNumber);
        else
          DDX_Text(pDX, f.id, dlg.*f.pNumber);
        if (f.bRanged) DDV_MinMaxDouble(pDX, dlg.*f.pNumber, f.lo, f.hi);
        break;
      case Kind::flag: DDX_Check(pDX, f.id, dlg.*f.pInt); break;
      case Kind::choice: DDX_Radio(pDX, f.id, dlg.*f.pInt); break;
    }
  }
}

template <class Dlg, std::size_t N>
void ExchangeFields(CDataExchange* pDX, Dlg& dlg, const DialogField<Dlg> (&rows)[N]) {
  ExchangeFields(pDX, dlg, std::span<const DialogField<Dlg>>(rows, N));
}
