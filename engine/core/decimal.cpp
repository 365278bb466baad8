// Decimal text to double and float, correctly rounded. Short numbers (the
// game's) take Clinger's fast path: the digits and the power of ten are both exact
// in the type, so one multiplication or division rounds once. Any other number is
// rounded from its exact value: the digits times a power of five, against a power
// of five, divided in integers of as many 32-bit limbs as it takes.
#include "engine/core/decimal.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace eng {

namespace {

// Digits past these cannot change the rounding, except by being there: every
// number halfway between two doubles has fewer significant digits (767).
constexpr size_t kMaxDigits = 800;

struct Format {
  int bits;      // of the mantissa, the leading one counted
  int minLsb;    // the exponent of the smallest subnormal
  int maxLead;   // a leading digit at 10^maxLead or higher is past the largest number
  int zeroLead;  // a number below 10^zeroLead rounds to zero
};
constexpr Format kDouble{53, -1074, 309, -324};
constexpr Format kFloat{24, -149, 39, -46};

// A whole number in little-endian 32-bit limbs, without leading zero limbs.
using Big = std::vector<uint32_t>;

void MulAdd(Big& a, uint32_t m, uint32_t add) {
  uint64_t carry = add;
  for (uint32_t& x : a) {
    uint64_t t = uint64_t(x) * m + carry;
    x = uint32_t(t);
    carry = t >> 32;
  }
  if (carry) a.push_back(uint32_t(carry));
}

int BitLength(const Big& a) { return a.empty() ? 0 : int(32 * (a.size() - 1)) + 32 - std::countl_zero(a.back()); }

void ShiftLeft(Big& a, int n) {
  if (a.empty() || n <= 0) return;
  size_t limbs = size_t(n / 32);
  a.resize(a.size() + limbs + 1, 0u);
  for (size_t i = a.size(); i-- > 0;) {  // from the top down: the limbs read are not written yet
    uint64_t hi = i >= limbs ? a[i - limbs] : 0, lo = i > limbs ? a[i - limbs - 1] : 0;
    a[i] = uint32_t(((hi << 32 | lo) << (n % 32)) >> 32);
  }
  if (a.back() == 0) a.pop_back();
}

void ShiftRightOne(Big& a) {
  for (size_t i = 0; i < a.size(); ++i) a[i] = (a[i] >> 1) | (i + 1 < a.size() ? a[i + 1] << 31 : 0u);
  if (!a.empty() && a.back() == 0) a.pop_back();
}

int Compare(const Big& a, const Big& b) {
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  for (size_t i = a.size(); i-- > 0;)
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  return 0;
}

void Subtract(Big& a, const Big& b) {  // a >= b
  uint64_t borrow = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    uint64_t t = uint64_t(a[i]) - (i < b.size() ? b[i] : 0u) - borrow;
    a[i] = uint32_t(t);
    borrow = t >> 63;
  }
  while (!a.empty() && a.back() == 0) a.pop_back();
}

// digits × 10^e10, rounded to the nearest number of the format (ties to even);
// the result is exact in a double.
double Exact(const char* digits, size_t n, int e10, Format f) {
  Big a, b{1};
  for (size_t i = 0; i < n;) {
    uint32_t chunk = 0, scale = 1;
    for (int k = 0; k < 9 && i < n; ++k, ++i) {
      chunk = chunk * 10 + uint32_t(digits[i] - '0');
      scale *= 10;
    }
    MulAdd(a, scale, chunk);
  }
  // value = a / b × 2^e10, the power of five on one side.
  Big& fives = e10 >= 0 ? a : b;
  for (int k = std::abs(e10); k > 0; k -= 13) {
    uint32_t p = 1;
    for (int i = 0; i < std::min(k, 13); ++i) p *= 5;
    MulAdd(fives, p, 0);
  }
  // Scaled by 2^s, the quotient lies between 2^(bits+1) and 2^(bits+3).
  int s = f.bits + 2 - BitLength(a) + BitLength(b);
  if (s >= 0)
    ShiftLeft(a, s);
  else
    ShiftLeft(b, -s);
  ShiftLeft(b, f.bits + 2);
  uint64_t q = 0;
  for (int i = f.bits + 2; i >= 0; --i) {
    if (Compare(a, b) >= 0) {
      Subtract(a, b);
      q |= uint64_t(1) << i;
    }
    ShiftRightOne(b);
  }
  bool sticky = !a.empty();
  int e2 = e10 - s;  // value = (q + a remainder below 1) × 2^e2
  int drop = std::max(64 - std::countl_zero(q) - f.bits, f.minLsb - e2);
  uint64_t mant = 0;
  bool half = false;
  if (drop < 64) {
    mant = q >> drop;
    half = (q >> (drop - 1)) & 1;
    sticky = sticky || (q & ((uint64_t(1) << (drop - 1)) - 1)) != 0;
  }
  if (half && (sticky || (mant & 1))) ++mant;
  return std::ldexp(double(mant), e2 + drop);
}

// Divides by m, returning the remainder.
uint32_t DivSmall(Big& a, uint32_t m) {
  uint64_t rest = 0;
  for (size_t i = a.size(); i-- > 0;) {
    uint64_t cur = (rest << 32) | a[i];
    a[i] = uint32_t(cur / m);
    rest = cur % m;
  }
  while (!a.empty() && a.back() == 0) a.pop_back();
  return uint32_t(rest);
}

// The exact decimal digits of a finite v > 0, and the power of ten of the first.
std::string ExactDigits(double v, int& lead) {
  int e2 = 0;
  double m = std::frexp(v, &e2);  // v = m × 2^e2, 0.5 <= m < 1
  uint64_t whole = uint64_t(std::ldexp(m, 53));
  e2 -= 53;
  Big a{uint32_t(whole), uint32_t(whole >> 32)};
  while (!a.empty() && a.back() == 0) a.pop_back();
  int e10 = 0;  // v = a × 10^e10
  if (e2 >= 0) {
    ShiftLeft(a, e2);
  } else {
    for (int k = -e2; k > 0; k -= 13) {
      uint32_t p = 1;
      for (int i = 0; i < std::min(k, 13); ++i) p *= 5;
      MulAdd(a, p, 0);
    }
    e10 = e2;
  }
  std::string digits;
  while (!a.empty()) {
    uint32_t chunk = DivSmall(a, 1000000000u);
    for (int i = 0; i < 9; ++i, chunk /= 10) digits += char('0' + chunk % 10);
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  std::reverse(digits.begin(), digits.end());
  lead = int(digits.size()) - 1 + e10;
  return digits;
}

// Keeps the first `keep` digits (at least one), rounding the rest off to even.
void RoundTo(std::string& digits, int& lead, int keep) {
  if (keep < 1) {  // the digit that stays is a zero in front
    digits.insert(0, size_t(1 - keep), '0');
    lead += 1 - keep;
    keep = 1;
  }
  if (int(digits.size()) <= keep) {
    digits.resize(size_t(keep), '0');
    return;
  }
  char next = digits[size_t(keep)];
  bool past = digits.find_first_not_of('0', size_t(keep) + 1) != std::string::npos;
  bool up = next > '5' || (next == '5' && (past || (digits[size_t(keep) - 1] - '0') % 2 == 1));
  digits.resize(size_t(keep));
  for (int i = keep - 1; up && i >= 0; --i) {
    up = digits[size_t(i)] == '9';
    digits[size_t(i)] = up ? '0' : char(digits[size_t(i)] + 1);
  }
  if (up) {
    digits.insert(digits.begin(), '1');
    digits.pop_back();
    ++lead;
  }
  if (digits[0] == '0' && digits.find_first_not_of('0') != std::string::npos) {  // the zero in front was not needed
    size_t zeros = digits.find_first_not_of('0');
    digits.erase(0, zeros);
    digits.append(zeros, '0');
    lead -= int(zeros);
  }
}

// digits with the first at 10^lead, in plain notation with `decimals` places.
std::string Fixed(const std::string& digits, int lead, int decimals) {
  std::string out;
  for (int p = std::max(lead, 0); p >= -decimals; --p) {
    int i = lead - p;
    out += i >= 0 && i < int(digits.size()) ? digits[size_t(i)] : '0';
    if (p == 0 && decimals > 0) out += '.';
  }
  return out;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// `word` (lower case) at p in any case: the end, or nullptr.
const char* Word(const char* p, const char* word) {
  for (; *word; ++p, ++word)
    if (Lower(*p) != *word) return nullptr;
  return p;
}

// The number rounded to the format, in a double (exact there).
const char* Read(const char* s, double& out, bool* outOfRange, Format f) {
  if (outOfRange) *outOfRange = false;
  out = 0;
  const char* p = s;
  while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
  bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  if (const char* end = Word(p, "inf")) {
    const char* longer = Word(end, "inity");
    out = negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    return longer ? longer : end;
  }
  if (const char* end = Word(p, "nan")) {
    out = std::numeric_limits<double>::quiet_NaN();
    if (*end == '(') {
      const char* q = end + 1;
      while (IsDigit(*q) || (Lower(*q) >= 'a' && Lower(*q) <= 'z') || *q == '_') ++q;
      if (*q == ')') end = q + 1;
    }
    return end;
  }
  char digits[kMaxDigits + 1];
  size_t n = 0;
  long e10 = 0;
  bool any = false, sticky = false;
  for (; IsDigit(*p); ++p) {
    any = true;
    if (n == 0 && *p == '0') continue;
    if (n < kMaxDigits)
      digits[n++] = *p;
    else
      ++e10, sticky = sticky || *p != '0';
  }
  if (*p == '.' && (any || IsDigit(p[1]))) {
    for (++p; IsDigit(*p); ++p) {
      any = true;
      if (n == 0 && *p == '0') {
        --e10;
      } else if (n < kMaxDigits) {
        digits[n++] = *p;
        --e10;
      } else {
        sticky = sticky || *p != '0';
      }
    }
  }
  if (!any) return s;
  if (*p == 'e' || *p == 'E') {
    const char* q = p + 1;
    bool minus = *q == '-';
    if (*q == '-' || *q == '+') ++q;
    if (IsDigit(*q)) {
      long e = 0;
      for (; IsDigit(*q); ++q) e = std::min(e * 10 + (*q - '0'), 100000L);
      e10 += minus ? -e : e;
      p = q;
    }
  }
  if (sticky) digits[n++] = '1', --e10;  // stands for the nonzero digits past kMaxDigits
  while (n > 0 && digits[n - 1] == '0') --n, ++e10;
  double v = 0;
  if (n == 0) {
    v = 0;
  } else if (long lead = long(n) + e10 - 1; lead >= f.maxLead) {
    v = std::numeric_limits<double>::infinity();
  } else if (lead + 1 <= f.zeroLead) {
    v = 0;
  } else {
    uint64_t whole = 0;
    for (size_t i = 0; i < n && i < 19; ++i) whole = whole * 10 + uint64_t(digits[i] - '0');
    bool isFloat = f.bits == kFloat.bits;
    int maxPow = isFloat ? 10 : 22;  // 10^k exact in the type
    if (n <= 19 && whole <= (uint64_t(1) << f.bits) && e10 >= -maxPow && e10 <= maxPow) {
      double p10 = 1;  // exact
      for (long i = 0; i < std::labs(e10); ++i) p10 *= 10;
      if (isFloat)  // one rounding, in float
        v = e10 >= 0 ? float(whole) * float(p10) : float(whole) / float(p10);
      else
        v = e10 >= 0 ? double(whole) * p10 : double(whole) / p10;
    } else {
      v = Exact(digits, n, int(e10), f);
    }
  }
  if (f.bits == kFloat.bits && v > double(std::numeric_limits<float>::max()))
    v = std::numeric_limits<double>::infinity();
  if (outOfRange) *outOfRange = n > 0 && (v == 0 || std::isinf(v));
  out = negative ? -v : v;
  return p;
}

}  // namespace

const char* ReadDecimal(const char* s, double& out, bool* outOfRange) { return Read(s, out, outOfRange, kDouble); }

const char* ReadDecimal(const char* s, float& out, bool* outOfRange) {
  double v = 0;
  const char* end = Read(s, v, outOfRange, kFloat);
  out = float(v);  // exact: v is a float already, or infinite, or not a number
  return end;
}

std::string FormatDecimal(double v, char style, int precision) {
  std::string sign = std::signbit(v) ? "-" : "";
  if (std::isnan(v)) return sign + "nan";
  if (std::isinf(v)) return sign + "inf";
  v = std::fabs(v);
  int lead = 0;
  std::string digits = v == 0 ? "0" : ExactDigits(v, lead);
  if (style == 'f') {
    RoundTo(digits, lead, lead + 1 + precision);
    return sign + Fixed(digits, lead, precision);
  }
  int p = precision == 0 ? 1 : precision;
  RoundTo(digits, lead, p);
  std::string out;
  if (lead >= -4 && lead < p) {
    out = Fixed(digits, lead, p - 1 - lead);
  } else {
    out = Fixed(digits, 0, p - 1);
    int e = std::abs(lead);
    out += std::string(lead < 0 ? "e-" : "e+") + (e < 10 ? "0" : "") + std::to_string(e);
  }
  size_t point = out.find('.');
  if (point != std::string::npos) {  // no trailing zeros, no lone point
    size_t end = out.find('e', point);
    size_t keep = out.find_last_not_of('0', end == std::string::npos ? std::string::npos : end - 1);
    if (keep == point) --keep;
    out.erase(keep + 1, (end == std::string::npos ? out.size() : end) - keep - 1);
  }
  return sign + out;
}

}  // namespace eng
