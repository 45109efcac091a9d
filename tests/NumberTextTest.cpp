// Number texts of the pages, diagrams and the options file: the _gcvt rule with n significant
// digits, and the atoi/atof conversions that read the options file back.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <climits>
#include <limits>
#include <string>

#include "magnet/NumberText.h"

namespace {

struct GcvtCase {
  double dValue;
  int nDigits;
  const char* text;
  const char* why;
};

TEST(GcvtText, WritesTheRuntimeFormat) {
  const GcvtCase cases[] = {
      // The listing examples.
      {90, 4, "90.", "fixed, trailing zeros removed, the point stays"},
      {0, 4, "0.", "zero"},
      {22.5, 4, "22.5", ""},
      {0.5, 4, "0.5", "e = -1 is still fixed"},
      {0.03456, 4, "3.456e-002", "e = -2 is exponential, three exponent digits"},
      {123.46, 4, "123.5", "rounded to four digits"},
      {12346, 4, "1.235e+004", "e = n is exponential"},
      {1e39, 5, "1.e+039", "the missing-angle mark in the angle tables"},
      {-45, 5, "-45.", "negative"},
      {360, 5, "360.", "the last angle of a turn"},
      {4, 4, "4.", "Omega of 8 poles"},
      {3, 4, "3.", "Omega of 6 poles"},
      // Halves go away from zero, decided on the decimal value.
      {0.125, 2, "0.13", "exact binary tie"},
      {-0.125, 2, "-0.13", "exact binary tie, negative"},
      {2.5, 1, "3", "tie with one digit; no point when no decimals"},
      {0.145, 2, "0.15", "decimal tie stored just below in binary"},
      {2.675, 3, "2.68", "decimal tie stored just below in binary"},
      {1.005, 3, "1.01", "decimal tie stored just below in binary"},
      {0.1449, 2, "0.14", "below the tie"},
      // Carries that move the exponent.
      {9.9996, 4, "10.", "carry into a new digit, still fixed"},
      {99999, 4, "1.e+005", "carry pushes the value into exponential notation"},
      {0.099999, 4, "0.1", "carry pulls the value into fixed notation"},
      {9.96, 2, "10", "carry with no decimals left"},
      // The options file.
      {0.0001, 4, "1.e-004", "default accuracy"},
      {1.0, 4, "1.", "default zoom"},
      {1, 1, "1", "path type with one digit"},
      {0, 1, "0", "path type 0 with one digit"},
      {0.9, 4, "0.9", "zoom"},
      // Diagram tick labels.
      {-100, 4, "-100.", ""},
      {20, 4, "20.", ""},
      {3.6, 3, "3.6", ""},
      {36, 3, "36.", ""},
      // Wide exponents.
      {1.5e-300, 2, "1.5e-300", ""},
      {-1e-10, 3, "-1.e-010", ""},
      {1e100, 4, "1.e+100", ""},
      {1234, 4, "1234", "e = n - 1: no decimals, no point"},
      {-0.0, 4, "0.", "negative zero is written as zero"},
      {std::numeric_limits<double>::denorm_min(), 3, "4.94e-324", "smallest double"},
      {std::numeric_limits<double>::max(), 4, "1.798e+308", "largest double"},
  };
  for (const GcvtCase& c : cases) {
    SCOPED_TRACE(std::string("value ") + std::to_string(c.dValue) + " digits " +
                 std::to_string(c.nDigits) + " " + c.why);
    EXPECT_EQ(GcvtText(c.dValue, c.nDigits), c.text);
  }
}

TEST(GcvtText, TwoDigitLowerExponentBoundary) {
  // e = -1 is the lowest exponent written in fixed notation; e = -2 is exponential.
  EXPECT_EQ(GcvtText(0.05, 1), "5.e-002");
  EXPECT_EQ(GcvtText(0.5, 1), "0.5");
  EXPECT_EQ(GcvtText(0.0995, 2), "0.1");  // rounds up to 0.10, e becomes -1
}

TEST(GcvtText, NonFiniteValuesAndDigitLimits) {
  EXPECT_EQ(GcvtText(std::nan(""), 4), "nan");
  EXPECT_EQ(GcvtText(std::numeric_limits<double>::infinity(), 4), "inf");
  EXPECT_EQ(GcvtText(-std::numeric_limits<double>::infinity(), 4), "-inf");
  EXPECT_EQ(GcvtText(2.5, 0), "3");  // fewer than one digit counts as one
  EXPECT_EQ(GcvtText(2.5, -7), "3");
  EXPECT_EQ(GcvtText(0.1, 1000), "0.1");  // many digits: the shortest decimal form, padded
}

TEST(GcvtText, ReadsBackWithinItsDigits) {
  for (double v : {0.0001, 1e-8, 0.9, 2.0, 123.456, -7.25e12, 6.283186, 1e39}) {
    for (int n : {1, 4, 5}) {
      SCOPED_TRACE(GcvtText(v, n));
      const double back = TextToDouble(GcvtText(v, n));
      EXPECT_NEAR(back, v, std::fabs(v) * 0.5 * std::pow(10.0, 1 - n) * 1.0000001);
    }
  }
}

TEST(IntToText, DecimalWithSign) {
  EXPECT_EQ(IntToText(0), "0");
  EXPECT_EQ(IntToText(25), "25");
  EXPECT_EQ(IntToText(-12), "-12");
  EXPECT_EQ(IntToText(1000000), "1000000");
}

TEST(TextToInt, FollowsAtoi) {
  struct Case {
    const char* text;
    int value;
  };
  // clang-format off
  const Case cases[] = {
      {"25", 25},        {"  -7x", -7},     {"+3", 3},        {"garbage", 0},  {"", 0},
      {"1.e-004", 1},    {"\t\n12|", 12},   {"- 5", 0},       {"0x10", 0},     {"007", 7},
      {"2147483647", INT_MAX},  {"99999999999999999999", INT_MAX},
      {"-2147483648", INT_MIN}, {"-99999999999999999999", INT_MIN},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(TextToInt(c.text), c.value);
  }
}

TEST(TextToDouble, FollowsAtof) {
  struct Case {
    const char* text;
    double value;
  };
  // clang-format off
  const Case cases[] = {
      {"1.e-004", 1e-4}, {"1.", 1.0},     {"0.9", 0.9},     {" -2.5", -2.5},  {"1.5abc", 1.5},
      {"garbage", 0.0},  {"", 0.0},       {"1,5", 1.0},     {"3.456e-002", 0.03456},
      {"1.e+039", 1e39}, {"+.5", 0.5},    {"1e", 1.0},      {"25|", 25.0},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_DOUBLE_EQ(TextToDouble(c.text), c.value);
  }
  EXPECT_TRUE(std::isinf(TextToDouble("inf")));
  EXPECT_TRUE(std::isnan(TextToDouble("nan")));
  EXPECT_TRUE(std::isinf(TextToDouble("1e999")));
  // A string_view that is not terminated is read only up to its end.
  const std::string s = "12345";
  EXPECT_DOUBLE_EQ(TextToDouble(std::string_view(s).substr(0, 2)), 12.0);
}

TEST(TextToDouble, IgnoresTheProcessLocale) {
  // A desktop session may run with a locale whose decimal separator is a comma; the options
  // file always uses the full stop.
  const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
  bool bSwitched = false;
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "de_DE"}) {
    if (std::setlocale(LC_NUMERIC, name)) {
      bSwitched = true;
      break;
    }
  }
  EXPECT_DOUBLE_EQ(TextToDouble("1.5"), 1.5);
  EXPECT_EQ(GcvtText(1.5, 4), "1.5");
  std::setlocale(LC_NUMERIC, saved.c_str());
  if (!bSwitched) GTEST_SKIP() << "no locale with a decimal comma installed";
}

}  // namespace
