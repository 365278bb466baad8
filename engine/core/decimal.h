// Decimal numbers in text, read as strtod and strtof read them (leading spaces,
// a sign, digits with a point and an exponent, "inf", "infinity" and "nan" in
// any case) and rounded correctly, but in double or float arithmetic only: libc's
// readers go through 128-bit long double, which WebAssembly does in software
// (about 17 KB of the web build's code). Hexadecimal numbers are not read.
// Depends on the standard library only.
#pragma once

#include <string>

namespace eng {

// Reads the number at the start of `s` into `out` and returns where it ends, or
// `s` itself (and 0) when no number starts there. `outOfRange` (when given) is set
// when a finite number is too large for the type (`out` is then infinite) or is
// not zero but too small for it (`out` is then zero).
const char* ReadDecimal(const char* s, double& out, bool* outOfRange = nullptr);
const char* ReadDecimal(const char* s, float& out, bool* outOfRange = nullptr);

// `v` as printf's "%.*g" (style 'g') or "%.*f" (style 'f') writes it, from its
// exact value (ties to even): FormatDecimal(0.1f, 'g', 6) is "0.1", as
// std::to_string(float) it is FormatDecimal(v, 'f', 6). No printf: its
// formatting code (8 KB of the web build) is not linked.
std::string FormatDecimal(double v, char style, int precision);

}  // namespace eng
