// The decimal reader against the C library's strtod and strtof (glibc's, exact):
// the same value bit for bit and the same end, for the numbers scene files hold,
// the hard cases of rounding, the edges of the range, and many random numbers.
#include "engine/core/decimal.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

using namespace eng;

namespace {

template <class T>
void ExpectLikeLibc(const std::string& text) {
  SCOPED_TRACE("'" + text + "'");
  T ours = 0;
  bool range = false;
  const char* end = ReadDecimal(text.c_str(), ours, &range);
  char* libcEnd = nullptr;
  errno = 0;
  T libc = 0;
  if constexpr (std::is_same_v<T, double>)
    libc = std::strtod(text.c_str(), &libcEnd);
  else
    libc = std::strtof(text.c_str(), &libcEnd);
  bool libcRange = errno == ERANGE;
  EXPECT_EQ(end - text.c_str(), libcEnd - text.c_str());
  if (std::isnan(libc)) {
    EXPECT_TRUE(std::isnan(ours));
    return;
  }
  EXPECT_EQ(std::memcmp(&ours, &libc, sizeof ours), 0) << ours << " against " << libc;
  // glibc also says ERANGE for inexact subnormals; both say it for infinity and zero.
  if (std::isinf(libc) || libc == 0) {
    EXPECT_EQ(range, libcRange);
  }
}

void ExpectBoth(const std::string& text) {
  ExpectLikeLibc<double>(text);
  ExpectLikeLibc<float>(text);
}

TEST(Decimal, ReadsAsTheCLibraryDoes) {
  // clang-format off
  const char* cases[] = {
      "0", "-0", "+1", "1.5", "0.1", "-2.25", ".5", "5.", "1e3", "1E-3", "1e", "1e+", "-.e1", ".", "-", "+", "",
      "  \t\n42", "12abc", "0.30000001192092896", "3.4028234663852886e38", "3.4028235677973366e38",
      "1.7976931348623157e308", "1.7976931348623159e308", "1e309", "-1e400", "2.2250738585072014e-308",
      "2.2250738585072011e-308", "4.9406564584124654e-324", "2.4703282292062327e-324", "2.4703282292062328e-324",
      "1e-400", "1.401298464324817e-45", "7.006492321624085e-46", "7.006492321624087e-46", "1.17549435e-38",
      "9007199254740993", "9007199254740992.5", "9007199254740993.0000000001", "123456789012345678901234567890",
      "0.000000000000000000000000000000000000001", "1e22", "1e23", "8.589973e9", "16777217", "16777216.5",
      "inf", "-Infinity", "INFINITE", "nan", "NaN(123)", "nan(", "infx", "in", "1e99999999999999999",
      "1e-99999999999999999", "00000000000000000000000000001.5", "1.0000000000000000000000000000000000000000001",
  };
  // clang-format on
  for (const char* c : cases) ExpectBoth(c);
  // A halfway number with all its digits, and one just past it far down.
  std::string halfway = "1.00000000000000011102230246251565404236316680908203125";
  ExpectBoth(halfway);
  ExpectBoth(halfway + std::string(900, '0') + "1");
  ExpectBoth(halfway + std::string(900, '0'));
  ExpectBoth("0." + std::string(2000, '0') + "1");
  ExpectBoth(std::string(1000, '9') + "e-700");
  // Hexadecimal is not read: "0x10" is a zero followed by other text.
  double d = 1;
  EXPECT_EQ(*ReadDecimal("0x10", d), 'x');
  EXPECT_EQ(d, 0.0);
}

TEST(Decimal, RandomNumbersRoundAsTheCLibraryDoes) {
  std::mt19937_64 rng(20261223);
  for (int i = 0; i < 20000; ++i) {
    std::string t;
    if (rng() % 4 == 0) t = "-";
    int digits = 1 + int(rng() % (i % 3 == 0 ? 40 : 18));
    int point = int(rng() % uint64_t(digits + 1));
    for (int d = 0; d < digits; ++d) {
      if (d == point) t += '.';
      t += char('0' + rng() % 10);
    }
    if (rng() % 2) t += "e" + std::to_string(int(rng() % 700) - 350);
    ExpectBoth(t);
    // The exact neighbours of a random double and float: their shortest digits and the halfway points.
    double d = std::ldexp(double(rng() >> 11), int(rng() % 2000) - 1074 - 53);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17g", d);
    ExpectBoth(buf);
    std::snprintf(buf, sizeof buf, "%.25e", std::nextafter(d, 1e300) / 2 + d / 2);
    ExpectBoth(buf);
    float f = std::ldexp(float(rng() >> 40), int(rng() % 270) - 149 - 24);
    std::snprintf(buf, sizeof buf, "%.40e", double(f) + double(std::nextafter(f, 1e30f) - f) / 2);
    ExpectBoth(buf);
  }
}

}  // namespace

namespace {

void ExpectPrintfText(double v) {
  char g[400], f[400];
  std::snprintf(g, sizeof g, "%g", v);
  std::snprintf(f, sizeof f, "%f", v);
  EXPECT_EQ(FormatDecimal(v, 'g', 6), g) << f;
  EXPECT_EQ(FormatDecimal(v, 'f', 6), f) << g;
  std::snprintf(g, sizeof g, "%.1g", v);
  EXPECT_EQ(FormatDecimal(v, 'g', 1), g) << f;
  std::snprintf(g, sizeof g, "%.0g", v);
  EXPECT_EQ(FormatDecimal(v, 'g', 0), g) << f;
}

TEST(Decimal, WritesAsPrintfDoes) {
  // clang-format off
  for (double v : {0.0, -0.0, 1.0, -1.5, 0.1, 0.5, 2.5, 0.125, 1e-5, 0.0001, 0.00012345675, 123456.0, 1234567.0,
                   999999.5, 9999995.0, 0.0000095, 1e100, 1.7976931348623157e308, 4.9406564584124654e-324, 0.0005,
                   0.0015, 1e-7, 3.4028234663852886e38, double(0.1f), double(1.0f / 3), 1.0 / 0.0, -1.0 / 0.0})
    ExpectPrintfText(v);
  // clang-format on
  std::mt19937_64 rng(99);
  for (int i = 0; i < 5000; ++i) {
    ExpectPrintfText(std::ldexp(double(rng() >> 11), int(rng() % 200) - 100 - 53));
    ExpectPrintfText(double(std::ldexp(float(rng() >> 40), int(rng() % 60) - 30 - 24)));
    ExpectPrintfText(double(int64_t(rng() % 2000000) - 1000000) / 8);  // exact ties at every place
  }
}

}  // namespace
