#pragma once
// The one text form of numbers in logs and formatted texts: the shortest
// digits that read back to the same value, in fixed notation for decimal
// exponents from -5 (exclusive) up to the type's precision (15 for double,
// 7 for float), otherwise as d.dddE+XX (at least two exponent digits).
// "NaN", "Infinity", "-Infinity"; negative zero is "-0".
#include <string>

namespace text {

std::string FormatDouble(double value);
std::string FormatFloat(float value);

}  // namespace text
