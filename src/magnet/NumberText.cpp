#include "magnet/NumberText.h"

#include <locale.h>
#include <stdlib.h>

#include <charconv>
#include <climits>
#include <cmath>
#include <string>

namespace {

constexpr int kMaxDigits = 40;

// The decimal digits of a finite, non-zero |value| (no leading zeros) and the decimal exponent
// of the first digit. Normal values give their shortest form, the digits that read back to the
// same double; subnormal ones, whose shortest form can hold fewer digits than asked for, their
// exact value rounded to n digits.
void DecimalDigits(double dAbs, int n, std::string& digits, int& nExponent) {
  char buf[96];
  const auto res =
      std::isnormal(dAbs)
          ? std::to_chars(buf, buf + sizeof buf, dAbs, std::chars_format::scientific)
          : std::to_chars(buf, buf + sizeof buf, dAbs, std::chars_format::scientific, n - 1);
  const std::string_view text(buf, static_cast<std::size_t>(res.ptr - buf));
  const std::size_t ePos = text.find('e');
  digits.clear();
  for (char c : text.substr(0, ePos))
    if (c != '.') digits.push_back(c);
  nExponent = std::stoi(std::string(text.substr(ePos + 1)));
}

// Rounds the digit string to n digits, halves away from zero, adjusting the exponent when a
// carry runs over the first digit. Pads with zeros to exactly n digits.
void RoundDigits(std::string& digits, int& nExponent, int n) {
  if (static_cast<int>(digits.size()) > n) {
    const bool bUp = digits[static_cast<std::size_t>(n)] >= '5';
    digits.resize(static_cast<std::size_t>(n));
    if (bUp) {
      int i = n - 1;
      while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9') {
        digits[static_cast<std::size_t>(i)] = '0';
        --i;
      }
      if (i >= 0) {
        ++digits[static_cast<std::size_t>(i)];
      } else {
        digits.insert(digits.begin(), '1');
        digits.pop_back();
        ++nExponent;
      }
    }
  }
  digits.resize(static_cast<std::size_t>(n), '0');
}

// Removes the zeros just before the end of a text that has a decimal point.
void StripTrailingZeros(std::string& text) {
  if (text.find('.') == std::string::npos) return;
  while (!text.empty() && text.back() == '0') text.pop_back();
}

locale_t CLocale() {
  static const locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return loc;
}

}  // namespace

CString GcvtText(double dValue, int nDigits) {
  const int n = nDigits < 1 ? 1 : (nDigits > kMaxDigits ? kMaxDigits : nDigits);
  if (std::isnan(dValue)) return "nan";
  if (std::isinf(dValue)) return dValue < 0 ? "-inf" : "inf";

  std::string digits;
  int e = 0;
  if (dValue == 0.0) {
    digits.assign(static_cast<std::size_t>(n), '0');
  } else {
    DecimalDigits(std::fabs(dValue), n, digits, e);
    RoundDigits(digits, e, n);
  }

  std::string text;
  if (std::signbit(dValue) && dValue != 0.0) text.push_back('-');

  if (e >= -1 && e <= n - 1) {
    const int nDecimals = n - 1 - e;
    if (e >= 0) {
      text.append(digits, 0, static_cast<std::size_t>(e + 1));
      if (nDecimals > 0) {
        text.push_back('.');
        text.append(digits, static_cast<std::size_t>(e + 1), std::string::npos);
      }
    } else {  // e == -1: 0.ddd with n digits after the point
      text.append("0.");
      text.append(digits);
    }
    StripTrailingZeros(text);
  } else {
    std::string mantissa;
    mantissa.push_back(digits[0]);
    mantissa.push_back('.');
    mantissa.append(digits, 1, std::string::npos);
    StripTrailingZeros(mantissa);
    text.append(mantissa);
    text.push_back('e');
    text.push_back(e < 0 ? '-' : '+');
    std::string exponent = std::to_string(e < 0 ? -e : e);
    if (exponent.size() < 3) exponent.insert(0, 3 - exponent.size(), '0');
    text.append(exponent);
  }
  return text;
}

CString IntToText(long long nValue) { return std::to_string(nValue); }

int TextToInt(std::string_view text) {
  std::size_t i = 0;
  auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  while (i < text.size() && isSpace(text[i])) ++i;
  bool bNegative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) bNegative = text[i++] == '-';
  long long nValue = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    nValue = nValue * 10 + (text[i] - '0');
    if (nValue > static_cast<long long>(INT_MAX) + 1) {
      nValue = static_cast<long long>(INT_MAX) + 1;  // saturated; the rest is ignored
    }
  }
  if (bNegative) nValue = -nValue;
  if (nValue > INT_MAX) return INT_MAX;
  if (nValue < INT_MIN) return INT_MIN;
  return static_cast<int>(nValue);
}

double TextToDouble(std::string_view text) {
  // strtod needs a terminated string; reading in the "C" locale keeps the full stop as the
  // decimal separator whatever locale the application runs in.
  const std::string s(text.substr(0, text.find('\0')));
  return strtod_l(s.c_str(), nullptr, CLocale());
}
