#pragma once
// The host's one fixed-decimal number format. Formats: "f1", "f2" (also "F",
// and "f0".."f15") and "0", "0.0", "0.00", ... (as many decimals as zeros).
// A half rounds away from zero, judged on the value's 15 significant
// digits, so 2.675 gives "2.68" and -0.125 gives "-0.13"; a value that rounds
// to zero has no sign. NaN and infinities give "NaN", "Infinity", "-Infinity".
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The number of decimals a format asks for; nullopt for a format it does not know.
std::optional<int> FixedDecimals(std::string_view format);
// nullopt (and nothing formatted) for an unknown format.
std::optional<std::string> FormatFixed(double value, std::string_view format);
std::string FormatFixed(double value, int decimals);

}  // namespace engine
