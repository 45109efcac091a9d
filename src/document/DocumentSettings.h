// The document's settings that its file stores, in one table: for each, the member that holds
// it (and so its form in the file), the oldest format that stores it, its default and what it
// becomes when a file's format does not store it. Save writes the rows in order after the
// format number and the magnet type; Open reads them in the same order into a fresh document,
// and the shown document takes the opened analysis over row by row. A setting added to the
// table is saved, read and taken over alike.
//
// Users: the document's file code (CQuelix2EDocFile.cpp) and the tests.
#pragma once

#include <array>
#include <cstdint>
#include <type_traits>
#include <variant>

#include "document/CQuelix2EDoc.h"
#include "document/OptionTable.h"

class CArchive;

namespace document_settings {

// One value in a member; int, std::uint32_t, double and float are written as i32, u32, f64 and
// f32. `def`: a new document's value. `written`: what Save writes in the member's place, when
// not the member itself.
template <class T>
struct Value {
  T CQuelix2EDoc::*member;
  T def;
  T (CQuelix2EDoc::*written)() const = nullptr;
};

// A choice of two (0 or 1), written as i32; a file's value other than 0 reads as 1. `def`: a
// new document's value.
struct Choice {
  int CQuelix2EDoc::*member;
  int def;
};

// Entries first .. first + count - 1 of an array the document owns, written one after another
// (int as i32, CString as a string). `defs`: the whole array's defaults; NULL for a setting that
// has none (one kept from the shown document).
template <class T>
struct Entries {
  T* CQuelix2EDoc::*array;
  int first;
  int count;
  const T* defs = nullptr;
};

using Holder = std::variant<Value<int>, Value<std::uint32_t>, Value<double>, Value<float>, Choice,
                            Entries<int>, Entries<CString>>;

// What a setting holds once a file whose format does not store it has been read.
enum class Absent : std::uint8_t {
  kDefault,        // its default, never the value of the analysis shown before
  kShown,          // the shown document's: a display option the user chose
  kTypeFacts,      // as the magnet type's oldest analyses ran (MagnetTypeFacts: straight path and
                   // Cartesian results, or the circle and cylindrical ones)
  kShownInOldest,  // the shown document's after the oldest files, which store no document
                   // part at all (the 3D view keeps its zoom); the default after a later format
};

struct Setting {
  const char* name;
  Holder holder;
  int firstFormat;  // the oldest format that stores it; every later one does too
  Absent absent = Absent::kDefault;
};

// Format number of the oldest files, which store the magnet type alone before its record.
inline constexpr int kOldestFormat = 23;

// In file order.
inline constexpr std::array kSettings = {
    Setting{"m_nPathType", Choice{&CQuelix2EDoc::m_nPathType, option_table::kPathType.def}, 25,
            Absent::kTypeFacts},
    Setting{"m_nResultCsys", Choice{&CQuelix2EDoc::m_nResultCsys, option_table::kResultCsys.def},
            25, Absent::kTypeFacts},
    Setting{"m_dTiltAlpha", Value<double>{&CQuelix2EDoc::m_dTiltAlpha, 0.0}, 32},
    Setting{"m_dTiltBeta", Value<double>{&CQuelix2EDoc::m_dTiltBeta, 0.0}, 32},
    Setting{"m_dTiltGamma", Value<double>{&CQuelix2EDoc::m_dTiltGamma, 0.0}, 32},
    Setting{"m_pColourNames",
            Entries<CString>{&CQuelix2EDoc::m_pColourNames, 0, CQuelix2EDoc::kColourNames}, 24,
            Absent::kShown},
    // The curve selection's last entry, the further order, came with format 25.
    Setting{"m_pCurveFlags[0..13]",
            Entries<int>{&CQuelix2EDoc::m_pCurveFlags, 0, CQuelix2EDoc::kCurveFlags - 1,
                         option_table::kDefaultCurveFlags.data()},
            24},
    Setting{"m_pCurveFlags[14]",
            Entries<int>{&CQuelix2EDoc::m_pCurveFlags, CQuelix2EDoc::kCurveFlags - 1, 1,
                         option_table::kDefaultCurveFlags.data()},
            25},
    // The file's accuracy is that of the results it stores (after Accuracy changed the option
    // and before the next computation, the results' own).
    Setting{"m_dAccuracy",
            Value<double>{&CQuelix2EDoc::m_dAccuracy, option_table::kAccuracy.def,
                          &CQuelix2EDoc::ResultsAccuracy},
            24},
    Setting{"m_nForceDivR",
            Value<std::uint32_t>{&CQuelix2EDoc::m_nForceDivR, option_table::kForceDivisions.def},
            25},
    Setting{"m_nForceDivPhi",
            Value<std::uint32_t>{&CQuelix2EDoc::m_nForceDivPhi, option_table::kForceDivisions.def},
            25},
    Setting{"m_dPathStart", Value<double>{&CQuelix2EDoc::m_dPathStart, 0.0}, 24},
    Setting{"m_dPathEnd", Value<double>{&CQuelix2EDoc::m_dPathEnd, CQuelix2EDoc::kPathEndUnset},
            24},
    Setting{"m_nWaveLower", Value<std::uint32_t>{&CQuelix2EDoc::m_nWaveLower, 0}, 25},
    Setting{"m_nWaveUpper",
            Value<std::uint32_t>{&CQuelix2EDoc::m_nWaveUpper, CQuelix2EDoc::kWaveUpperUnset}, 25},
    Setting{"m_dAngleStart", Value<double>{&CQuelix2EDoc::m_dAngleStart, 0.0}, 24},
    Setting{"m_dAngleEnd", Value<double>{&CQuelix2EDoc::m_dAngleEnd, 360.0}, 24},
    Setting{"m_dZoom", Value<double>{&CQuelix2EDoc::m_dZoom, option_table::kZoom.def}, 24},
    Setting{"m_nGrid", Value<int>{&CQuelix2EDoc::m_nGrid, CQuelix2EDoc::kInitialGrid}, 26,
            Absent::kShown},
    Setting{"m_nAxes", Value<int>{&CQuelix2EDoc::m_nAxes, CQuelix2EDoc::kInitialAxes}, 26,
            Absent::kShown},
    Setting{"m_nCharacters",
            Value<int>{&CQuelix2EDoc::m_nCharacters, CQuelix2EDoc::kInitialCharacters}, 26,
            Absent::kShown},
    Setting{"m_nCurveThickness",
            Value<int>{&CQuelix2EDoc::m_nCurveThickness, CQuelix2EDoc::kInitialCurveThickness}, 26,
            Absent::kShown},
    Setting{"m_fZoom3D", Value<float>{&CQuelix2EDoc::m_fZoom3D, 1.0f}, 30, Absent::kShownInOldest},
};

// Calls f(at, def) for each value of setting `s` (one, or each array entry, in file order):
// at(doc) is that value in a document, def its default (T() for an entry without one).
template <class F>
void ForEachValue(const Setting& s, F&& f) {
  std::visit(
      [&](const auto& h) {
        if constexpr (requires { h.array; }) {
          using T = std::remove_cvref_t<decltype(*h.defs)>;
          for (int i = h.first; i < h.first + h.count; ++i) {
            const auto at = [&h, i](auto& doc) -> decltype(auto) { return (doc.*h.array)[i]; };
            f(at, h.defs != nullptr ? h.defs[i] : T());
          }
        } else {
          const auto at = [&h](auto& doc) -> auto& { return doc.*h.member; };
          f(at, h.def);
        }
      },
      s.holder);
}

// Writes every setting, in table order.
void WriteSettings(CArchive& ar, const CQuelix2EDoc& doc);
// Reads the settings that format nFormat stores (kOldestFormat: none) and gives the others
// what `absent` says; the magnet type must be read already (kTypeFacts depends on it). A
// kShown setting keeps the value `doc` holds: Open gives it the shown one first
// (TakeShownSettings).
void ReadSettings(CArchive& ar, CQuelix2EDoc& doc, int nFormat);
// Gives `fresh` the shown document's value of every setting that a format may leave as shown.
void TakeShownSettings(CQuelix2EDoc& fresh, const CQuelix2EDoc& shown);
// Copies every setting of `from` into `to`.
void CopySettings(CQuelix2EDoc& to, const CQuelix2EDoc& from);

}  // namespace document_settings
