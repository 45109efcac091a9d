/*
 * Converts between cp1252 bytes and Unicode through one table for the bytes 0x80..0x9F; outside
 * that range a byte and its code point are equal. The whole-text functions loop over the two
 * single-character ones, and the UTF-8 forms pass through QString, so a change to the table
 * reaches them all.
 */
#include "platform/Cp1252.h"

#include <QList>
#include <QString>

namespace {

// Code points of the bytes 0x80..0x9F; the undefined ones keep their own value.
constexpr char16_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

char32_t Cp1252ToUnicode(unsigned char byte) {
  if (byte >= 0x80 && byte < 0xA0) return kHigh[byte - 0x80];
  return byte;
}

int UnicodeToCp1252(char32_t codePoint) {
  // The code points 0x80..0x9F are left to the table search, since most of those bytes stand for
  // other characters: U+20AC is found at index 0 and gives 0x80, U+0081 gives 0x81, but U+0085 is
  // not in the table and gives -1.
  if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
    return static_cast<int>(codePoint);
  for (int i = 0; i < 32; ++i) {
    if (kHigh[i] == codePoint) return 0x80 + i;
  }
  return -1;
}

QString Cp1252ToQString(const std::string& text) {
  QString out;
  out.reserve(static_cast<qsizetype>(text.size()));
  for (const char ch : text)
    out.append(QChar(static_cast<char16_t>(Cp1252ToUnicode(static_cast<unsigned char>(ch)))));
  return out;
}

std::string QStringToCp1252(const QString& text) {
  std::string out;
  out.reserve(static_cast<std::size_t>(text.size()));
  for (const char32_t cp : text.toUcs4()) {
    const int byte = UnicodeToCp1252(cp);
    out.push_back(byte < 0 ? '?' : static_cast<char>(byte));
  }
  return out;
}

std::string Cp1252ToUtf8(const std::string& text) { return Cp1252ToQString(text).toStdString(); }

bool FitsCp1252(const QString& text) {
  for (const char32_t cp : text.toUcs4()) {
    if (UnicodeToCp1252(cp) < 0) return false;
  }
  return true;
}

std::string Utf8ToCp1252(const std::string& utf8) {
  return QStringToCp1252(QString::fromStdString(utf8));
}
