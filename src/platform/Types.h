// Basic types shared by every layer: the platform's boolean, colour and string conventions.
//
// Texts that reach pages and files are single-byte strings in code page 1252 (the degree
// sign is the byte 0xB0), held as std::string; they are converted only at the Qt boundary
// (platform/Cp1252.h).
#pragma once

#include <cstdint>
#include <string>

using BOOL = int;
inline constexpr BOOL TRUE = 1;
inline constexpr BOOL FALSE = 0;

// A colour as 0x00BBGGRR.
using COLORREF = std::uint32_t;
constexpr COLORREF RGB(unsigned r, unsigned g, unsigned b) {
  return static_cast<COLORREF>((r & 0xFFu) | ((g & 0xFFu) << 8) | ((b & 0xFFu) << 16));
}
constexpr unsigned GetRValue(COLORREF c) { return c & 0xFFu; }
constexpr unsigned GetGValue(COLORREF c) { return (c >> 8) & 0xFFu; }
constexpr unsigned GetBValue(COLORREF c) { return (c >> 16) & 0xFFu; }

// Single-byte (code page 1252) string.
using CString = std::string;
