// File names as the system may hold them, by their bytes, for the tests of how the program shows
// them: in letters outside the code page of the program's own texts, or with bytes that are no
// UTF-8.
#pragma once

#include <string>

// "磁石の設計.qlx" in UTF-8.
inline const std::string kJapaneseName =
    "\xE7\xA3\x81\xE7\x9F\xB3\xE3\x81\xAE\xE8\xA8\xAD\xE8\xA8\x88.qlx";

// n times U+FFFD in UTF-8, as each byte that is no UTF-8 shows.
inline std::string Replaced(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "\xEF\xBF\xBD";
  return s;
}
