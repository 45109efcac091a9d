// The nine named curve colours: names in the document and the options file, COLORREF values
// in the page view. Names compare exactly and case-sensitively; a colour that is none of the
// nine has no name and a name that is none of the nine has no colour.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "platform/Types.h"

struct NamedColour {
  std::string_view name;
  COLORREF colour;
};

inline constexpr std::array<NamedColour, 9> kNamedColours{{
    {"Blue", RGB(0, 0, 255)},
    {"Red", RGB(255, 0, 0)},
    {"Green", RGB(0, 255, 0)},
    {"Magenta", RGB(255, 0, 255)},
    {"Grey", RGB(128, 128, 64)},
    {"Black", RGB(0, 0, 0)},
    {"Cyan", RGB(0, 255, 255)},
    {"Yellow", RGB(255, 255, 0)},
    {"DarkMagenta", RGB(128, 0, 128)},
}};

// The name of a colour; none for a colour outside the table.
inline std::optional<std::string_view> ColourName(COLORREF colour) {
  for (const NamedColour& c : kNamedColours)
    if (c.colour == colour) return c.name;
  return std::nullopt;
}

// The colour of a name; none for a name outside the table.
inline std::optional<COLORREF> ColourFromName(std::string_view name) {
  for (const NamedColour& c : kNamedColours)
    if (c.name == name) return c.colour;
  return std::nullopt;
}
