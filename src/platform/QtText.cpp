/*
 * Converts text between single-byte cp1252 and Qt's UTF-16 one unit at a time, both directions
 * sharing one table for 0x80 to 0x9F.
 */
#include "platform/QtText.h"

namespace {

// The characters 0x80..0x9F of code page 1252 as Unicode code points (0 where undefined).
constexpr char16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

}  // namespace

QString ToQString(const CString& s) {
  QString out;
  out.reserve(static_cast<qsizetype>(s.size()));
  for (const char ch : s) {
    // Where char is signed, bytes from 0x80 up would be negative and miss the range test below.
    const auto b = static_cast<unsigned char>(ch);
    // 0x80 gives U+20AC; 0x81, undefined in the table, passes through as U+0081.
    const char16_t c = (b >= 0x80 && b < 0xA0 && kHigh[b - 0x80] != 0) ? kHigh[b - 0x80] : char16_t(b);
    out.append(QChar(c));
  }
  return out;
}

CString FromQString(const QString& s) {
  CString out;
  out.reserve(static_cast<std::size_t>(s.size()));
  for (const QChar qc : s) {
    const char16_t c = qc.unicode();
    char b = '?';
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
      b = static_cast<char>(c);
    } else {
      for (int i = 0; i < 32; ++i) {
        if (kHigh[i] != 0 && kHigh[i] == c) b = static_cast<char>(0x80 + i);
      }
    }
    out.push_back(b);
  }
  return out;
}
