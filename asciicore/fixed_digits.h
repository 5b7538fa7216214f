#pragma once
// The characters of a fixed-point value ("%.<decimals>f" of a finite
// value) by integer arithmetic on its exact binary value, rounded to
// nearest with ties to even, as printf prints them. Inline: the row writer
// prints every value of a conversion through here.
//
// A value read from a single float (24 significant bits), and a decimal of
// few digits, times the power of ten of its decimals is exact in double
// arithmetic; its units of the last decimal are then found with a product
// and a comparison. Every other value goes the long way, through the exact
// binary value in 64- or 128-bit integers (print_format.cpp); both give
// the same characters.

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace asciicore {

// Room the characters of one value need before `end`.
inline constexpr size_t kLongestFixed = 32;
// Decimals printed by integer arithmetic.
inline constexpr int32_t kMostFixedDecimals = 9;

namespace fixed_digits {

inline constexpr uint64_t kPowersOfTen[] = {1,        10,        100,        1000,
                                            10000,    100000,    1000000,    10000000,
                                            100000000, 1000000000};
inline constexpr double kDoublePowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4,
                                                1e5, 1e6, 1e7, 1e8, 1e9};
// The bits 5^decimals needs: a significand whose as many last bits are
// zero, times 10^decimals, is exact in a double (the power of two in 10
// only moves the exponent).
inline constexpr int kFivePowerBits[] = {0, 3, 5, 7, 10, 12, 14, 17, 19, 21};

// "00" to "99".
inline constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Four digits of a number below 10000, with its leading zeros, at `at`.
inline void put_four_digits(uint32_t number, char* at) {
  // number / 100 by a multiplication, exact below 43699.
  const uint32_t high = (number * 5243) >> 19;
  std::memcpy(at, &kDigitPairs[2 * high], 2);
  std::memcpy(at + 2, &kDigitPairs[2 * (number - 100 * high)], 2);
}

// The kCount (1 to 9) last digits of a number below 10^kCount, with its
// leading zeros, ending just before `end`: their first. Up to 3 characters
// before the first are written over.
template <int32_t kCount>
char* put_padded_digits(uint32_t number, char* end) {
  if constexpr (kCount <= 4) {
    put_four_digits(number, end - 4);
  } else {
    put_four_digits(number % 10000, end - 4);
    number /= 10000;
    if constexpr (kCount <= 8) {
      put_four_digits(number, end - 8);
    } else {
      put_four_digits(number % 10000, end - 8);
      end[-9] = static_cast<char>('0' + number / 10000);
    }
  }
  return end - kCount;
}

// The digits of a number, without leading zeros, ending just before
// `end`: their first. Up to 3 characters before the first are written
// over.
inline char* put_digits(uint64_t number, char* end) {
  while (number >= 10000) {
    put_four_digits(static_cast<uint32_t>(number % 10000), end - 4);
    end -= 4;
    number /= 10000;
  }
  const auto last = static_cast<uint32_t>(number);
  put_four_digits(last, end - 4);
  return end - (last >= 1000 ? 4 : last >= 100 ? 3 : last >= 10 ? 2 : 1);
}

// `units` of the last of kDecimals decimals as digits, a point and
// decimals, ending just before `end`: their first.
template <int32_t kDecimals>
char* put_units(uint64_t units, char* end) {
  if constexpr (kDecimals == 0) {
    return put_digits(units, end);
  } else {
    // A division by a constant, which the compiler multiplies.
    constexpr uint64_t kScale = kPowersOfTen[kDecimals];
    const uint64_t whole = units / kScale;
    char* at = put_padded_digits<kDecimals>(static_cast<uint32_t>(units - whole * kScale), end);
    *--at = '.';
    return put_digits(whole, at);
  }
}

// put_units for a count of decimals (0 to kMostFixedDecimals) known only
// when it runs: a switch rather than a table of pointers, so that each
// case is put in place.
inline char* put_units_of(int32_t decimals, uint64_t units, char* end) {
  switch (decimals) {
    case 0: return put_units<0>(units, end);
    case 1: return put_units<1>(units, end);
    case 2: return put_units<2>(units, end);
    case 3: return put_units<3>(units, end);
    case 4: return put_units<4>(units, end);
    case 5: return put_units<5>(units, end);
    case 6: return put_units<6>(units, end);
    case 7: return put_units<7>(units, end);
    case 8: return put_units<8>(units, end);
    default: return put_units<9>(units, end);
  }
}

// The long way of print_fixed_before, for any finite value.
char* print_exactly_before(double value, int32_t decimals, char* end);

}  // namespace fixed_digits

// Prints values with one count of decimals (0 to kMostFixedDecimals),
// chosen once: a column's printer.
class FixedPrinter {
 public:
  explicit FixedPrinter(int32_t decimals)
      : decimals_(decimals),
        quick_mask_((uint64_t{1} << fixed_digits::kFivePowerBits[decimals]) - 1),
        scale_(fixed_digits::kDoublePowersOfTen[decimals]) {}

  int32_t decimals() const { return decimals_; }

  // The characters of "%.<decimals>f" of a finite value, ending just
  // before `end`, where at least kLongestFixed characters must have room
  // (up to 3 before their first may be written over): their first, or
  // none (nothing written) for a value that is no number or of 2^64 units
  // of its last decimal or more.
  char* print_before(double value, char* end) const {
    uint64_t units = 0;
    if (!quick_units(value, units)) return fixed_digits::print_exactly_before(value, decimals_, end);
    char* at = fixed_digits::put_units_of(decimals_, units, end);
    if (std::signbit(value)) *--at = '-';
    return at;
  }

 private:
  // |value| × 10^decimals rounded to nearest, ties to even, into `units`
  // where that product is exact in double arithmetic (the significand's
  // last bits that the power of five needs are zero) and below 2^52; false
  // otherwise (infinities and NaN included).
  bool quick_units(double value, uint64_t& units) const {
    if ((std::bit_cast<uint64_t>(value) & quick_mask_) != 0) return false;
    const double scaled = std::fabs(value) * scale_;
    if (!(scaled < kIntegerStep)) return false;
    // Added to 2^52, where doubles lie a unit apart, the product is
    // rounded to a whole number, to nearest with ties to even, as the
    // arithmetic rounds; taking 2^52 away again is exact.
    units = static_cast<uint64_t>(static_cast<int64_t>((scaled + kIntegerStep) - kIntegerStep));
    return true;
  }

  static constexpr double kIntegerStep = 4503599627370496.0;  // 2^52

  int32_t decimals_;
  uint64_t quick_mask_;
  double scale_;
};

// The characters of "%.<decimals>f" of a finite value as
// FixedPrinter::print_before gives them; none also for decimals outside 0
// to kMostFixedDecimals.
inline char* print_fixed_before(double value, int32_t decimals, char* end) {
  if (decimals < 0 || decimals > kMostFixedDecimals) return nullptr;
  return FixedPrinter(decimals).print_before(value, end);
}

}  // namespace asciicore
