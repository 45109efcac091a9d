// Number texts shared by every page, diagram and settings file.
//
// GcvtText writes a double with n significant digits in the style of the C runtime's _gcvt:
//   - the value is rounded to n significant digits, halves away from zero; the decision is
//     taken on the value's shortest decimal form (the digits that read back to the same
//     double), so 0.125 -> "0.13" and 0.145 -> "0.15" with 2 digits;
//   - with e the decimal exponent after rounding: fixed notation with n-1-e decimals when
//     -1 <= e <= n-1 (no point when that count is 0), otherwise d.ddde+XXX with the exponent's
//     sign and at least three exponent digits;
//   - when the text has a point, the zeros just before the exponent or the end are removed,
//     the point stays: 90 (4) -> "90.", 0.03456 (4) -> "3.456e-002", 1e39 (5) -> "1.e+039".
// Zero is "0." (or "0" with one digit, like every other value whose fixed form has no
// decimals). NaN is "nan"; infinities are "inf" and "-inf".
//
// The conversions from text follow the C runtime's atoi and atof but never depend on the
// process locale: the decimal separator is always the full stop.
#pragma once

#include <string_view>

#include "platform/Types.h"

// The _gcvt text of dValue with nDigits significant digits (nDigits below 1 counts as 1,
// above 40 as 40).
CString GcvtText(double dValue, int nDigits);

// Decimal text of an integer (a minus sign for negative values), as the runtime's
// integer-to-text conversion in base 10 writes it.
CString IntToText(long long nValue);

// atoi: skips leading white space, reads an optional sign and the longest run of decimal
// digits; 0 when no digit follows. Values beyond the int range give INT_MAX or INT_MIN.
int TextToInt(std::string_view text);

// atof: skips leading white space and reads the longest prefix that forms a number
// (decimal or exponential notation, "inf", "nan", hexadecimal); 0 when there is none
// ("garbage" -> 0, "1.5abc" -> 1.5). The decimal separator is the full stop in any locale.
double TextToDouble(std::string_view text);
