// Whether a text shows a number that is not finite: the word "nan" or "inf" in any case ("-inf"
// too) standing apart from letters, as the number texts of the pages and exports would print
// it. Header only, so that the fuzz targets read it too.
#pragma once

#include <cctype>
#include <cstddef>
#include <string_view>

inline bool HoldsNonFiniteNumber(std::string_view text) {
  const auto letter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
  const auto lower = [](char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  };
  for (std::size_t i = 0; i + 3 <= text.size(); ++i) {
    const char a = lower(text[i]), b = lower(text[i + 1]), c = lower(text[i + 2]);
    const bool bWord = (a == 'n' && b == 'a' && c == 'n') || (a == 'i' && b == 'n' && c == 'f');
    if (bWord && (i == 0 || !letter(text[i - 1])) && (i + 3 == text.size() || !letter(text[i + 3])))
      return true;
  }
  return false;
}
