// QuorvExtention: bits, index wrapping and time texts.
#include <cmath>
#include <cstdio>
#include <limits>

#include "runtime/errors.h"
#include "runtime/extensions/quorv_extention.h"

namespace {

// Provides the scripts' bit operations, circular index steps and clock-style time texts. The
// helpers keep the integer arithmetic defined for every input: shift counts and bit positions are
// taken modulo 32, sums wrap through unsigned, and Remainder handles the counts 0 and -1 apart.
// Binary shifts an unsigned value until it is 0, so 5 gives "101" without leading zeros and a
// negative number shows its full two's complement width.
template <class U>
std::string Binary(U bits) {
  if (bits == 0) return "0";
  std::string out;
  for (; bits != 0; bits >>= 1) out.insert(out.begin(), (bits & 1) ? '1' : '0');
  return out;
}

// Position 33 means bit 1 and -1 means bit 31.
uint32_t Bit(int32_t pos) { return uint32_t{1} << (static_cast<uint32_t>(pos) & 31u); }

// 32-bit wrapping sum, as script-facing int arithmetic behaves.
int32_t WrapAdd(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// The remainder with the dividend's sign; count 0 gives the dividend back.
int32_t Remainder(int32_t dividend, int32_t count) {
  if (count == 0) return dividend;
  if (count == -1) return 0;  // INT_MIN % -1 would trap
  return dividend % count;
}

}  // namespace

std::string QuorvExtention::IntToBytesStr(int64_t num) { return Binary(static_cast<uint64_t>(num)); }
std::string QuorvExtention::IntToBytesStr(int32_t num) { return Binary(static_cast<uint32_t>(num)); }

int32_t QuorvExtention::LeftShift(int32_t value, int32_t shift) {
  return static_cast<int32_t>(static_cast<uint32_t>(value) << (static_cast<uint32_t>(shift) & 31u));
}
int32_t QuorvExtention::RightShift(int32_t value, int32_t shift) {
  // The sign is kept, so -8 shifted by 1 gives -4; a shift of 32 counts as 0 and changes nothing.
  return value >> (static_cast<uint32_t>(shift) & 31u);
}
bool QuorvExtention::CheckState(int32_t stateNum, int32_t bitNum) {
  return (static_cast<uint32_t>(stateNum) & Bit(bitNum)) != 0;
}
int32_t QuorvExtention::UpdateState(int32_t state, int32_t value, int32_t pos) {
  uint32_t s = static_cast<uint32_t>(state);
  if (value == 0) return static_cast<int32_t>(s & ~Bit(pos));
  if (value == 1) return static_cast<int32_t>(s | Bit(pos));
  // Any value other than 0 or 1 leaves the state as it was.
  return state;
}

int32_t QuorvExtention::IndexForward(int32_t index, int32_t count) { return Remainder(WrapAdd(index, 1), count); }
int32_t QuorvExtention::IndexBack(int32_t index, int32_t count) {
  // Adding count before taking 1 off keeps index 0 from going negative: with count 5, 0 becomes 4.
  return Remainder(WrapAdd(WrapAdd(index, count), -1), count);
}

int32_t QuorvExtention::CursorToIndex(float cursor, float space, int32_t count) {
  if (count <= 0) throw runtime::ArgumentOutOfRangeError("CursorToIndex: count must be positive");
  float q = cursor / space;
  if (!std::isfinite(q)) throw runtime::ArgumentOutOfRangeError("CursorToIndex: cursor / space is not finite");
  // Enough whole turns to lift a negative quotient above zero. For q = -7 and count 5 that is 2
  // turns, so the next line truncates -7 + 0.5 + 10 to 3, and the index is 3.
  double turns = std::trunc(std::fabs(static_cast<double>(q)) / count) + 1;
  double shifted = std::trunc(static_cast<double>(q + 0.5f + static_cast<float>(turns * count)));
  // Tested while still a double, because converting an out-of-range value to int32 is undefined.
  if (shifted > std::numeric_limits<int32_t>::max()) {
    throw runtime::ArgumentOutOfRangeError("CursorToIndex: the offset is too large");
  }
  return static_cast<int32_t>(shifted) % count;
}

std::string QuorvExtention::SecondToHHMMSS(double playTime) {
  if (std::isnan(playTime) || std::isinf(playTime)) throw runtime::ArgumentError("SecondToHHMMSS: not a finite time");
  // Any negative time, even -0.5, gives "-".
  if (playTime < 0) return "-";
  if (playTime >= 9.2e18) throw runtime::ArgumentOutOfRangeError("SecondToHHMMSS: the time is too large");
  int64_t t = static_cast<int64_t>(playTime);
  char buffer[48];
  // Hours are not wrapped into days and fractions of a second are dropped: 90061.7 gives
  // "25:01:01".
  std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld", static_cast<long long>(t / 3600),
                static_cast<long long>(t % 3600 / 60), static_cast<long long>(t % 60));
  return buffer;
}
