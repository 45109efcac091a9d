// The one conversion between the system's single-byte texts (code page 1252, as on pages,
// in files and in dialogs) and Unicode / QString. Every Qt boundary goes through here.
//
// The header includes no Qt: QString is only declared. Callers that use the QString
// functions include <QString> themselves.
#pragma once

#include <string>

class QString;

// Unicode code point of one cp1252 byte. The five bytes the code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the control characters of the same value, so every
// byte survives a round trip.
char32_t Cp1252ToUnicode(unsigned char byte);

// The cp1252 byte of a code point, or -1 when the code page has no such character.
int UnicodeToCp1252(char32_t codePoint);

// Whole texts. Characters that cp1252 cannot hold become '?'; a surrogate pair counts as
// one character.
QString Cp1252ToQString(const std::string& text);
std::string QStringToCp1252(const QString& text);

// A single-byte text as UTF-8 (each byte one character, as Cp1252ToUnicode reads it).
std::string Cp1252ToUtf8(const std::string& text);

// Whether cp1252 holds every character of `text`, so that it converts without a '?'.
bool FitsCp1252(const QString& text);

// A UTF-8 text as a single-byte text, for a device that draws only such texts and for the
// single-byte form a recording keeps of a text drawn as UTF-8; characters the code page lacks
// become '?'.
std::string Utf8ToCp1252(const std::string& utf8);
