// The tests' own numbers, written and read with the full stop in every locale. A test program
// runs in its user's locale, which its QApplication sets for the C library as the program's
// does: there std::to_string of a double, printf's %g and std::stod, strtod and atof take the
// locale's decimal separator (in de_DE.UTF-8 "10,000000" is written and "2.3" read as 2).
#pragma once

#include <charconv>
#include <limits>
#include <string>
#include <string_view>

// The shortest text that reads back as v: "10", "0.001", "1.5e-07".
inline std::string PointText(double v) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// The number that the whole of `text` writes ("0.", "1.398e-003", "-2.5"); NaN where the text
// is no number or holds more than one.
inline double PointNumber(std::string_view text) {
  double v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size())
    return std::numeric_limits<double>::quiet_NaN();
  return v;
}
