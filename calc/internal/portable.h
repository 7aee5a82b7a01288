// What differs between compilers and standard libraries, behind one door:
// 128-bit unsigned arithmetic, overflow-checked integer arithmetic, reading a
// double from ASCII, and the attributes only some compilers know. Each comes in
// two ways that give the same results: with what the compiler or its standard
// library offers (Path::kNative: unsigned __int128, __builtin_add_overflow,
// std::from_chars), and in plain C++ that any C++20 compiler takes
// (Path::kPlain: two 64-bit halves, comparisons against the limits, the
// header-only fast_float). The native way is taken where it exists, unless the
// build defines VELTRANE_PLAIN_PATHS; the tests run both ways side by side.
// The one use of a compiler's own type outside this header: two fuzz targets
// (fuzz/parse_currency_fuzzer.cpp, fuzz/schedule_fuzzer.cpp) work out their
// expected values in signed __int128, an oracle that shares no code with what
// they test; fuzzing builds with clang alone, which has it.
//
//   Uint128::Product(~0ull, ~0ull) == Uint128::FromHalves(~0ull - 1, 1)       (2^64 − 1)^2
//   (Uint128{1} << 127) / 10 == Uint128::FromHalves(0x0CCCCCCCCCCCCCCC, 0xCCCCCCCCCCCCCCCC)
//   static_cast<double>(Uint128::FromHalves(1, 1)) == 0x1p64      (nearest double, ties to even)
//   Overflows<Arithmetic::kAdd>(INT64_MAX, std::int64_t{1}, sum) == true
//   FromChars("0.1", ...) reads 0.1; "1e400" in full is result_out_of_range
#pragma once

#include <bit>
#include <charconv>
#include <cmath>
#include <compare>
#include <concepts>
#include <cstdint>
#include <limits>
#include <system_error>
#include <type_traits>
#include <version>

// The standard library reads a double where it says it does all of
// from_chars and to_chars; libc++ before 20 (as on macOS) does not.
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
#define VELTRANE_NATIVE_FROM_CHARS 1
#else
#define VELTRANE_NATIVE_FROM_CHARS 0
#endif
#if defined(__has_include)
#if __has_include(<fast_float/fast_float.h>)
#include <fast_float/fast_float.h>
#define VELTRANE_HAS_FAST_FLOAT 1
#endif
#endif
#if !defined(VELTRANE_HAS_FAST_FLOAT)
#define VELTRANE_HAS_FAST_FLOAT 0
#endif
#if !VELTRANE_NATIVE_FROM_CHARS && !VELTRANE_HAS_FAST_FLOAT
#error "Reading a double needs std::from_chars for double or fast_float's header (libfast-float-dev)"
#endif

// Attributes. VELTRANE_COLD marks a function that runs only on a rare path
// (throwing an error), to keep it out of line and out of the way of the loop
// that calls it.
#if defined(__has_cpp_attribute)
#if __has_cpp_attribute(gnu::cold) && __has_cpp_attribute(gnu::noinline)
#define VELTRANE_COLD [[gnu::cold, gnu::noinline]]
#endif
#endif
#if !defined(VELTRANE_COLD) && defined(_MSC_VER)
#define VELTRANE_COLD __declspec(noinline)
#endif
#if !defined(VELTRANE_COLD)
#define VELTRANE_COLD
#endif

namespace veltrane::portable {

enum class Path { kNative, kPlain };

#if defined(__SIZEOF_INT128__)
#define VELTRANE_NATIVE_UINT128 1
__extension__ using NativeUint128 = unsigned __int128;
#else
#define VELTRANE_NATIVE_UINT128 0
#endif

#if defined(__has_builtin)
#if __has_builtin(__builtin_add_overflow) && __has_builtin(__builtin_sub_overflow) && \
    __has_builtin(__builtin_mul_overflow)
#define VELTRANE_NATIVE_OVERFLOW_CHECKS 1
#endif
#endif
#if !defined(VELTRANE_NATIVE_OVERFLOW_CHECKS)
#define VELTRANE_NATIVE_OVERFLOW_CHECKS 0
#endif

inline constexpr bool kHasNativeUint128 = VELTRANE_NATIVE_UINT128;
inline constexpr bool kHasNativeOverflowChecks = VELTRANE_NATIVE_OVERFLOW_CHECKS;
inline constexpr bool kHasNativeFromChars = VELTRANE_NATIVE_FROM_CHARS;
inline constexpr bool kHasPlainFromChars = VELTRANE_HAS_FAST_FLOAT;

#if defined(VELTRANE_PLAIN_PATHS)
inline constexpr bool kPlainForced = true;
#else
inline constexpr bool kPlainForced = false;
#endif
inline constexpr Path kUint128Path = kHasNativeUint128 && !kPlainForced ? Path::kNative : Path::kPlain;
inline constexpr Path kOverflowPath =
    kHasNativeOverflowChecks && !kPlainForced ? Path::kNative : Path::kPlain;
inline constexpr Path kFromCharsPath = kHasNativeFromChars && !kPlainForced ? Path::kNative : Path::kPlain;

// An unsigned 128-bit integer with the operations of unsigned __int128 that
// the core needs: arithmetic modulo 2^128, shifts by 0 to 127 bits, division
// by a non-zero 64-bit divisor, the conversion to the nearest double. The
// native way holds an unsigned __int128, the plain one two 64-bit halves. A
// uint64 widens to it implicitly, as an integer would.
template <Path kPath = kUint128Path>
class BasicUint128 {
  static_assert(kPath == Path::kPlain || kHasNativeUint128, "this compiler has no native 128-bit integer");

  struct Halves {
    std::uint64_t high = 0;  // first: the defaulted ordering compares it first
    std::uint64_t low = 0;
    friend constexpr auto operator<=>(const Halves&, const Halves&) = default;
  };
#if VELTRANE_NATIVE_UINT128
  using Bits = std::conditional_t<kPath == Path::kNative, NativeUint128, Halves>;
#else
  using Bits = Halves;
#endif
  static constexpr bool kNative = !std::is_same_v<Bits, Halves>;

 public:
  constexpr BasicUint128() = default;
  constexpr BasicUint128(std::uint64_t low) {  // NOLINT: widens as an integer does
    if constexpr (kNative) bits_ = low;
    else bits_.low = low;
  }
  static constexpr BasicUint128 FromHalves(std::uint64_t high, std::uint64_t low) {
    if constexpr (kNative) return Of((static_cast<Bits>(high) << 64) | low);
    else return Of(Halves{high, low});
  }
  // a × b in full, which a 64-bit product would cut.
  static constexpr BasicUint128 Product(std::uint64_t a, std::uint64_t b) { return BasicUint128(a) * b; }

  constexpr std::uint64_t high() const {
    if constexpr (kNative) return static_cast<std::uint64_t>(bits_ >> 64);
    else return bits_.high;
  }
  constexpr std::uint64_t low() const {
    if constexpr (kNative) return static_cast<std::uint64_t>(bits_);
    else return bits_.low;
  }
  // The low half, as narrowing an unsigned __int128 gives it.
  explicit constexpr operator std::uint64_t() const { return low(); }
  // The nearest double, ties to even (exact where the value has 53 significant bits or fewer).
  explicit operator double() const {
    if constexpr (kNative) {
      return static_cast<double>(bits_);
    } else {
      if (bits_.high == 0) return static_cast<double>(bits_.low);
      // The top 64 bits, with a last bit set where anything below them is, so
      // that the one rounding to 53 bits sees both the half and what lies past it.
      const int cut = 64 - std::countl_zero(bits_.high);
      const BasicUint128 top = *this >> cut;
      const bool below = (*this - (top << cut)) != 0;
      return std::ldexp(static_cast<double>(top.bits_.low | std::uint64_t{below}), cut);
    }
  }

  friend constexpr BasicUint128 operator+(BasicUint128 a, BasicUint128 b) {
    if constexpr (kNative) {
      return Of(a.bits_ + b.bits_);
    } else {
      const std::uint64_t low = a.bits_.low + b.bits_.low;
      return FromHalves(a.bits_.high + b.bits_.high + std::uint64_t{low < a.bits_.low}, low);
    }
  }
  friend constexpr BasicUint128 operator-(BasicUint128 a, BasicUint128 b) {
    if constexpr (kNative) {
      return Of(a.bits_ - b.bits_);
    } else {
      const Halves x = a.bits_, y = b.bits_;
      return FromHalves(x.high - y.high - std::uint64_t{x.low < y.low}, x.low - y.low);
    }
  }
  friend constexpr BasicUint128 operator*(BasicUint128 a, BasicUint128 b) {
    if constexpr (kNative) {
      return Of(a.bits_ * b.bits_);
    } else {
      // The low halves' product in full from 32-bit pieces; the cross products
      // reach only the high half, and the high halves' product lies beyond 2^128.
      constexpr std::uint64_t kLow32 = 0xFFFFFFFF;
      const Halves x = a.bits_, y = b.bits_;
      const std::uint64_t x0 = x.low & kLow32, x1 = x.low >> 32, y0 = y.low & kLow32, y1 = y.low >> 32;
      const std::uint64_t low_low = x0 * y0;
      const std::uint64_t middle = (low_low >> 32) + (x1 * y0 & kLow32) + x0 * y1;  // below 2^64
      const std::uint64_t high = x1 * y1 + (x1 * y0 >> 32) + (middle >> 32);
      return FromHalves(high + x.high * y.low + x.low * y.high, (middle << 32) | (low_low & kLow32));
    }
  }
  friend constexpr BasicUint128 operator/(BasicUint128 a, std::uint64_t divisor) {
    return a.Divide(divisor).quotient;
  }
  friend constexpr std::uint64_t operator%(BasicUint128 a, std::uint64_t divisor) {
    return a.Divide(divisor).remainder;
  }

  friend constexpr BasicUint128 operator<<(BasicUint128 a, int bits) {
    if constexpr (kNative) {
      return Of(a.bits_ << bits);
    } else {
      const Halves x = a.bits_;
      if (bits == 0) return a;
      if (bits >= 64) return FromHalves(x.low << (bits - 64), 0);
      return FromHalves((x.high << bits) | (x.low >> (64 - bits)), x.low << bits);
    }
  }
  friend constexpr BasicUint128 operator>>(BasicUint128 a, int bits) {
    if constexpr (kNative) {
      return Of(a.bits_ >> bits);
    } else {
      const Halves x = a.bits_;
      if (bits == 0) return a;
      if (bits >= 64) return BasicUint128(x.high >> (bits - 64));
      return FromHalves(x.high >> bits, (x.low >> bits) | (x.high << (64 - bits)));
    }
  }
  friend constexpr BasicUint128 operator|(BasicUint128 a, BasicUint128 b) {
    return FromHalves(a.high() | b.high(), a.low() | b.low());
  }

  friend constexpr bool operator==(BasicUint128, BasicUint128) = default;
  friend constexpr std::strong_ordering operator<=>(BasicUint128, BasicUint128) = default;

 private:
  struct Division {
    BasicUint128 quotient;
    std::uint64_t remainder = 0;
  };

  static constexpr BasicUint128 Of(Bits bits) {
    BasicUint128 value;
    value.bits_ = bits;
    return value;
  }

  constexpr Division Divide(std::uint64_t divisor) const {
    if constexpr (kNative) {
      return {Of(bits_ / divisor), static_cast<std::uint64_t>(bits_ % divisor)};
    } else {
      Division result;
      if (divisor <= 0xFFFFFFFF) {
        // Long division in 32-bit digits: each step's dividend stays below 2^64.
        for (int bits = 96; bits >= 0; bits -= 32) {
          const std::uint64_t digit = (*this >> bits).bits_.low & 0xFFFFFFFF;
          const std::uint64_t dividend = (result.remainder << 32) | digit;
          result.quotient = (result.quotient << 32) | BasicUint128(dividend / divisor);
          result.remainder = dividend % divisor;
        }
        return result;
      }
      // One bit at a time; the remainder before subtracting may need a 65th
      // bit, which the wrap of the subtraction takes back.
      for (int bit = 127; bit >= 0; --bit) {
        const bool carry = (result.remainder >> 63) != 0;
        result.remainder = (result.remainder << 1) | ((*this >> bit).bits_.low & 1);
        result.quotient = result.quotient << 1;
        if (carry || result.remainder >= divisor) {
          result.remainder -= divisor;
          result.quotient = result.quotient | BasicUint128(1);
        }
      }
      return result;
    }
  }

  Bits bits_{};
};

using Uint128 = BasicUint128<>;

enum class Arithmetic { kAdd, kSubtract, kMultiply };

// a + b, a − b or a × b into `result`, as the integer type wraps it; true where
// the exact result does not fit in T (and `result` is not it).
template <Arithmetic kOperation, Path kPath = kOverflowPath, std::integral T>
[[nodiscard]] constexpr bool Overflows(T a, T b, T& result) {
  // From int up: narrower types would promote to int in the plain way's arithmetic.
  static_assert(!std::same_as<T, bool> && sizeof(T) >= sizeof(int), "int or wider");
  static_assert(kPath == Path::kPlain || kHasNativeOverflowChecks, "this compiler has no overflow builtins");
#if VELTRANE_NATIVE_OVERFLOW_CHECKS
  if constexpr (kPath == Path::kNative) {
    if constexpr (kOperation == Arithmetic::kAdd) return __builtin_add_overflow(a, b, &result);
    if constexpr (kOperation == Arithmetic::kSubtract) return __builtin_sub_overflow(a, b, &result);
    if constexpr (kOperation == Arithmetic::kMultiply) return __builtin_mul_overflow(a, b, &result);
  }
#endif
  // In the unsigned type the operation wraps without fault (int at least: no
  // promotion to a signed type), and converting back wraps too (C++20).
  using Unsigned = std::make_unsigned_t<T>;
  constexpr T kMax = std::numeric_limits<T>::max(), kMin = std::numeric_limits<T>::min();
  const auto ua = static_cast<Unsigned>(a), ub = static_cast<Unsigned>(b);
  if constexpr (kOperation == Arithmetic::kAdd) {
    result = static_cast<T>(static_cast<Unsigned>(ua + ub));
    if constexpr (std::is_unsigned_v<T>) return result < a;
    return b > 0 ? a > kMax - b : a < kMin - b;
  } else if constexpr (kOperation == Arithmetic::kSubtract) {
    result = static_cast<T>(static_cast<Unsigned>(ua - ub));
    if constexpr (std::is_unsigned_v<T>) return a < b;
    return b < 0 ? a > kMax + b : a < kMin + b;
  } else {
    result = static_cast<T>(static_cast<Unsigned>(ua * ub));
    if constexpr (std::is_unsigned_v<T>) return a != 0 && b > kMax / a;
    // In magnitudes: the product's may reach 2^(N−1) where it is negative.
    const auto magnitude = [](T x) {
      return x < 0 ? Unsigned{0} - static_cast<Unsigned>(x) : static_cast<Unsigned>(x);
    };
    const Unsigned limit = static_cast<Unsigned>(kMax) + Unsigned{(a < 0) != (b < 0)};
    return magnitude(a) != 0 && magnitude(b) > limit / magnitude(a);
  }
}

// std::from_chars for a double: the standard library's where it has one, and
// fast_float's where it has not, made to answer alike. Only the decimal
// formats (fixed, scientific, general); a result beyond the range of double
// either way is result_out_of_range with `value` untouched, as the standard
// requires and fast_float does not tell by itself.
template <Path kPath = kFromCharsPath>
std::from_chars_result FromChars(const char* first, const char* last, double& value,
                                 std::chars_format format = std::chars_format::general) {
  static_assert(kPath == Path::kPlain ? kHasPlainFromChars : kHasNativeFromChars,
                "no such way to read a double here");
#if VELTRANE_NATIVE_FROM_CHARS
  if constexpr (kPath == Path::kNative) return std::from_chars(first, last, value, format);
#endif
#if VELTRANE_HAS_FAST_FLOAT
  if constexpr (kPath == Path::kPlain) {
    fast_float::chars_format fast_format = fast_float::chars_format::general;
    if (format == std::chars_format::fixed) fast_format = fast_float::chars_format::fixed;
    else if (format == std::chars_format::scientific) fast_format = fast_float::chars_format::scientific;
    else if (format != std::chars_format::general) return {first, std::errc::invalid_argument};
    double read = 0;
    const auto [end, error] = fast_float::from_chars(first, last, read, fast_format);
    if (error != std::errc()) return {end, error};
    // Too large reads as infinity, too small as 0 from digits that are not all zeros.
    bool out_of_range = std::isinf(read);
    for (const char* at = first; read == 0 && at != end && *at != 'e' && *at != 'E'; ++at)
      out_of_range = out_of_range || (*at >= '1' && *at <= '9');
    if (out_of_range) return {end, std::errc::result_out_of_range};
    value = read;
    return {end, std::errc()};
  }
#endif
}

}  // namespace veltrane::portable
