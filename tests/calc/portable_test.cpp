// The two ways of each piece in calc/internal/portable.h, against known values and
// against each other: the plain C++ one always, the compiler's or standard
// library's one where this build has it. Expected values were worked out
// apart from both (in arbitrary-precision integers).
#include "calc/internal/portable.h"

#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

namespace veltrane::portable {
namespace {

// Carries a Path value as a type, because typed tests run over lists of types. The fixtures get
// the value back through W::kPath.
template <Path kWay>
struct Way {
  static constexpr Path kPath = kWay;
};
// Gives the typed suites names such as Uint128Test/Plain in place of a bare index, which is why
// the index passed in is ignored.
struct WayName {
  template <typename W>
  static std::string GetName(int) {
    return W::kPath == Path::kPlain ? "Plain" : "Native";
  }
};
using PlainOnly = ::testing::Types<Way<Path::kPlain>>;
using BothWays = ::testing::Types<Way<Path::kPlain>, Way<Path::kNative>>;

// ---- 128-bit integers

template <typename W>
class Uint128Test : public ::testing::Test {
 protected:
  using U = BasicUint128<W::kPath>;
  // C++ has no 128-bit literals, so operands and expected values are given as two 64-bit halves.
  static U Of(std::uint64_t high, std::uint64_t low) { return U::FromHalves(high, low); }
  // Returns an AssertionResult so that a failure shows both numbers in hexadecimal. The halves are
  // not padded with zeros; the quote mark shows where one ends.
  static ::testing::AssertionResult Is(U value, std::uint64_t high, std::uint64_t low) {
    if (value.high() == high && value.low() == low) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << std::hex << "0x" << value.high() << "'" << value.low() << ", not 0x" << high << "'" << low;
  }
  static inline const std::uint64_t kAHigh = 0x0123456789ABCDEF, kALow = 0xFEDCBA9876543210;
};
using Uint128Ways = std::conditional_t<kHasNativeUint128, BothWays, PlainOnly>;
// Has to come before the tests of this fixture. The plain way is in both lists, so it is tested on
// every build.
TYPED_TEST_SUITE(Uint128Test, Uint128Ways, WayName);

TYPED_TEST(Uint128Test, MultipliesInFull) {
  using U = typename TestFixture::U;
  constexpr std::uint64_t kMax = ~std::uint64_t{0};
  // The largest product is (2^64 - 1)² = 2^128 - 2^65 + 1, whose high half is kMax - 1 and whose
  // low half is 1.
  const std::tuple<std::uint64_t, std::uint64_t, std::uint64_t, std::uint64_t> products[] = {
      {0, kMax, 0, 0},
      {kMax, kMax, kMax - 1, 1},
      {std::uint64_t{1} << 32, std::uint64_t{1} << 32, 1, 0},
      {0xFFFFFFFF, 0xFFFFFFFF, 0, 0xFFFFFFFE00000001},
      {12345678901234567890u, 9876543210987654321u, 0x5BBB5EDC654C105D, 0x01D8F42CF7165332},
      {(std::uint64_t{1} << 53) - 1, (std::uint64_t{1} << 63) + 12345, 0x0010000000000005,
       0x871FFFFFFFFFCFC7},
  };
  for (const auto& [a, b, high, low] : products) {
    EXPECT_TRUE(this->Is(U::Product(a, b), high, low)) << a << " × " << b;
    EXPECT_TRUE(this->Is(U::Product(b, a), high, low)) << b << " × " << a;
  }
  // These products do not fit, and only their low 128 bits are kept. Even a × 1000 wraps, since
  // its high half, 81985529216486895, times 1000 is already more than 2^64.
  const U a = this->Of(this->kAHigh, this->kALow);
  EXPECT_TRUE(
      this->Is(a * this->Of(0x0FEDCBA987654321, 0x1122334455667788), 0xEB5BB1DCCB6CAF82, 0xE27F966B42600880));
  EXPECT_TRUE(this->Is(a * 1000, 0x71C71C71C71C717B, 0x8E38E38E38E38E80));
}

TYPED_TEST(Uint128Test, AddsAndSubtractsAcrossTheHalves) {
  // The low halves of a + b pass 2^64, so a carry makes the high half end in 1 instead of 0. In b
  // - a the low half has to borrow, while in a - b only the high half wraps.
  const auto a = this->Of(this->kAHigh, this->kALow), b = this->Of(0x0FEDCBA987654321, 0x1122334455667788);
  EXPECT_TRUE(this->Is(a + b, 0x1111111111111111, 0x0FFEEDDCCBBAA998));
  EXPECT_TRUE(this->Is(a - b, 0xF13579BE02468ACE, 0xEDBA875420EDBA88));
  EXPECT_TRUE(this->Is(b - a, 0x0ECA8641FDB97531, 0x124578ABDF124578));
  EXPECT_TRUE(this->Is(this->Of(0, ~std::uint64_t{0}) + 1, 1, 0));
  EXPECT_TRUE(this->Is(this->Of(~std::uint64_t{0}, ~std::uint64_t{0}) + 1, 0, 0));  // wraps, as unsigned does
  EXPECT_TRUE(this->Is(this->Of(1, 0) - 1, 0, ~std::uint64_t{0}));
}

TYPED_TEST(Uint128Test, ShiftsByAnyWidthBelow128) {
  const auto a = this->Of(this->kAHigh, this->kALow);
  // Widths 63, 64 and 65 lie around the border between the halves. Width 0 matters because
  // shifting a 64-bit half by 64 - 0 would be undefined in C++.
  const std::tuple<int, std::uint64_t, std::uint64_t, std::uint64_t, std::uint64_t> shifts[] = {
      // bits, a << bits (high, low), a >> bits (high, low)
      {0, this->kAHigh, this->kALow, this->kAHigh, this->kALow},
      {1, 0x02468ACF13579BDF, 0xFDB97530ECA86420, 0x0091A2B3C4D5E6F7, 0xFF6E5D4C3B2A1908},
      {4, 0x123456789ABCDEFF, 0xEDCBA98765432100, 0x00123456789ABCDE, 0xFFEDCBA987654321},
      {63, 0xFF6E5D4C3B2A1908, 0, 0, 0x02468ACF13579BDF},
      {64, 0xFEDCBA9876543210, 0, 0, 0x0123456789ABCDEF},
      {65, 0xFDB97530ECA86420, 0, 0, 0x0091A2B3C4D5E6F7},
      {127, 0, 0, 0, 0},
  };
  for (const auto& [bits, left_high, left_low, right_high, right_low] : shifts) {
    EXPECT_TRUE(this->Is(a << bits, left_high, left_low)) << "<< " << bits;
    EXPECT_TRUE(this->Is(a >> bits, right_high, right_low)) << ">> " << bits;
  }
  // The value a has its lowest and highest bits clear, so it gives 0 for a shift by 127 either
  // way; these two show that a set bit does survive.
  EXPECT_TRUE(this->Is(this->Of(0, 1) << 127, std::uint64_t{1} << 63, 0));
  EXPECT_TRUE(this->Is(this->Of(std::uint64_t{1} << 63, 0) >> 127, 0, 1));
}

TYPED_TEST(Uint128Test, DividesByEverySizeOfDivisor) {
  constexpr std::uint64_t kMax = ~std::uint64_t{0};
  // The divisors run from 1 through both sides of 2^32 to above 2^63. All ones divided by kMax
  // gives 2^64 + 1, which is the halves 1 and 1 with nothing left over.
  const std::tuple<std::uint64_t, std::uint64_t, std::uint64_t, std::uint64_t, std::uint64_t, std::uint64_t>
      divisions[] = {
          // dividend (high, low), divisor, quotient (high, low), remainder
          {kMax, 0, 10000, 0x00068DB8BAC710CB, 0x295810624DD2F1A9, 9840},  // the largest count × 2^64
          {std::uint64_t{1} << 63, 0, 10, 0x0CCCCCCCCCCCCCCC, 0xCCCCCCCCCCCCCCCC, 8},
          {0, 12345, 10000, 0, 1, 2345},
          {kMax, kMax, 1, kMax, kMax, 0},
          {kMax, kMax, kMax, 1, 1, 0},
          {0x0123456789ABCDEF, 0xFEDCBA9876543210, 0xFFFFFFFF, 0x0000000001234567, 0x8ACF135789ABCDF0, 0},
          {0x0123456789ABCDEF, 0xFEDCBA9876543210, 0x100000000, 0x0000000001234567, 0x89ABCDEFFEDCBA98,
           1985229328},
          {0x0123456789ABCDEF, 0xFEDCBA9876543210, 0x8000000000000001, 0, 0x02468ACF13579BDF,
           8977415449205315121u},
      };
  for (const auto& [high, low, divisor, quotient_high, quotient_low, remainder] : divisions) {
    EXPECT_TRUE(this->Is(this->Of(high, low) / divisor, quotient_high, quotient_low)) << "÷ " << divisor;
    EXPECT_EQ(this->Of(high, low) % divisor, remainder) << "÷ " << divisor;
  }
}

TYPED_TEST(Uint128Test, ConvertsToTheNearestDoubleTiesToEven) {
  // Above 2^64 a double's last place is 2^12: 2^11 past a double is a tie.
  const std::tuple<std::uint64_t, std::uint64_t, double> conversions[] = {
      {0, 0, 0.0},
      {0, ~std::uint64_t{0}, 0x1p64},
      {1, 1, 0x1p64},
      {1, 1 << 11, 0x1p64},                 // a tie, to the even neighbour below
      {1, (1 << 11) + 1, 0x1p64 + 0x1p12},  // past the tie by a bit far below it
      {1, 3 << 11, 0x1p64 + 0x1p13},        // a tie, to the even neighbour above
      {~std::uint64_t{0}, ~std::uint64_t{0}, 0x1p128},
      {0x0000000000100000, 0x0000000000000000, 0x1p84},
      {0x00068DB8BAC710CB, 0x295810624DD2F1A9, 0x1.a36e2eb1c432dp114},
  };
  for (const auto& [high, low, nearest] : conversions)
    EXPECT_EQ(static_cast<double>(this->Of(high, low)), nearest) << std::hex << high << "'" << low;
}

TYPED_TEST(Uint128Test, ComparesAsOneNumber) {
  EXPECT_LT(this->Of(0, ~std::uint64_t{0}), this->Of(1, 0));
  EXPECT_GT(this->Of(1, 0), ~std::uint64_t{0});
  EXPECT_EQ(this->Of(0, 7), 7u);
  EXPECT_NE(this->Of(1, 7), 7u);
  EXPECT_EQ(static_cast<std::uint64_t>(this->Of(5, 7)), 7u);  // narrowing keeps the low half
}

#if VELTRANE_NATIVE_UINT128
// Stands under the #if because it names the native type outright, unlike the typed tests, which
// pick their types through the list.
TEST(Uint128, BothWaysAgreeOnRandomValues) {
  {
    using Plain = BasicUint128<Path::kPlain>;
    using Native = BasicUint128<Path::kNative>;
    // The two types are unrelated, so they are compared through their halves.
    const auto same = [](Plain plain, Native native) {
      return plain.high() == native.high() && plain.low() == native.low();
    };
    // The engine's output is fixed by the standard and no distribution is used, so every build
    // tests the same values.
    std::mt19937_64 random(20260423);
    for (int i = 0; i < 20000; ++i) {
      // Values of every width, so that halves of zero and full halves both come up.
      const std::uint64_t ah = random() >> (i % 64), al = random(), bh = random() >> (i % 61),
                          bl = random() >> (i % 64);
      // Stays below 128, the first width that the shifts do not cover.
      const int bits = static_cast<int>(random() % 128);
      // Setting the lowest bit keeps the divisor from being zero, whatever the shift leaves.
      const std::uint64_t divisor = (random() >> (i % 64)) | 1;
      const Plain pa = Plain::FromHalves(ah, al), pb = Plain::FromHalves(bh, bl);
      const Native na = Native::FromHalves(ah, al), nb = Native::FromHalves(bh, bl);
      ASSERT_TRUE(same(pa * pb, na * nb));
      ASSERT_TRUE(same(pa + pb, na + nb));
      ASSERT_TRUE(same(pa - pb, na - nb));
      ASSERT_TRUE(same(pa << bits, na << bits));
      ASSERT_TRUE(same(pa >> bits, na >> bits));
      ASSERT_TRUE(same(pa / divisor, na / divisor)) << divisor;
      ASSERT_EQ(pa % divisor, na % divisor);
      // The shift varies the magnitude, so values of many widths are converted, small ones
      // included.
      ASSERT_EQ(static_cast<double>(pa >> bits), static_cast<double>(na >> bits));
      ASSERT_EQ(pa < pb, na < nb);
    }
  }
}
#endif

// ---- Overflow checks

template <typename T>
struct OverflowCase {
  Arithmetic operation;
  T a, b;
  bool overflows;
  // Compared even when the operation overflows, so a case states both the verdict and the wrapped
  // value.
  T result;  // as the type wraps it
};

template <Path kPath, typename T>
void ExpectOverflows(const OverflowCase<T>& c) {
  T result{};
  bool overflows = false;
  // Overflows takes the operation as a template argument, so the switch turns the case's runtime
  // value into one of three instantiations.
  switch (c.operation) {
    case Arithmetic::kAdd: overflows = Overflows<Arithmetic::kAdd, kPath>(c.a, c.b, result); break;
    case Arithmetic::kSubtract: overflows = Overflows<Arithmetic::kSubtract, kPath>(c.a, c.b, result); break;
    case Arithmetic::kMultiply: overflows = Overflows<Arithmetic::kMultiply, kPath>(c.a, c.b, result); break;
  }
  EXPECT_EQ(overflows, c.overflows) << c.a << " and " << c.b << ", operation "
                                    << static_cast<int>(c.operation);
  EXPECT_EQ(result, c.result) << c.a << " and " << c.b << ", operation " << static_cast<int>(c.operation);
}

template <typename W>
class OverflowTest : public ::testing::Test {};
using OverflowWays = std::conditional_t<kHasNativeOverflowChecks, BothWays, PlainOnly>;
TYPED_TEST_SUITE(OverflowTest, OverflowWays, WayName);

TYPED_TEST(OverflowTest, FindsEveryOverflowOfSignedAndUnsigned) {
  constexpr auto kAdd = Arithmetic::kAdd, kSubtract = Arithmetic::kSubtract,
                 kMultiply = Arithmetic::kMultiply;
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max(),
                         kMin = std::numeric_limits<std::int64_t>::min();
  // The cases sit on both sides of the limits. 0 - kMin would be 2^63, one past kMax, and wraps to
  // kMin, while -1 - kMin is just kMax. 3037000499² still fits; 3037000500² is 9223372037000250000
  // and wraps by 2^64 to the negative value given.
  const OverflowCase<std::int64_t> signed_cases[] = {
      {kAdd, kMax, 1, true, kMin},
      {kAdd, kMin, -1, true, kMax},
      {kAdd, kMax, kMin, false, -1},
      {kAdd, kMax - 1, 1, false, kMax},
      {kAdd, kMin + 1, -1, false, kMin},
      {kAdd, 5, -7, false, -2},
      {kSubtract, kMin, 1, true, kMax},
      {kSubtract, 0, kMin, true, kMin},
      {kSubtract, -1, kMin, false, kMax},
      {kSubtract, kMax, -1, true, kMin},
      {kSubtract, 7, 9, false, -2},
      {kSubtract, kMin + 1, 1, false, kMin},
      {kSubtract, kMax - 1, -1, false, kMax},
      {kMultiply, kMin, -1, true, kMin},
      {kMultiply, kMin, 1, false, kMin},
      {kMultiply, std::int64_t{1} << 62, 2, true, kMin},
      {kMultiply, -(std::int64_t{1} << 62), 2, false, kMin},
      {kMultiply, 3037000500, 3037000500, true, -9223372036709301616},
      {kMultiply, -3037000499, 3037000499, false, -9223372030926249001},
      {kMultiply, 0, kMin, false, 0},
  };
  for (const auto& c : signed_cases) ExpectOverflows<TypeParam::kPath>(c);

  constexpr std::uint64_t kUnsignedMax = std::numeric_limits<std::uint64_t>::max();
  // 0xFFFFFFFF × 0x100000001 is exactly 2^64 - 1, the largest product that fits.
  const OverflowCase<std::uint64_t> unsigned_cases[] = {
      {kAdd, kUnsignedMax, 1, true, 0},
      {kAdd, kUnsignedMax - 1, 1, false, kUnsignedMax},
      {kSubtract, 0, 1, true, kUnsignedMax},
      {kSubtract, 1, 1, false, 0},
      {kMultiply, std::uint64_t{1} << 32, std::uint64_t{1} << 32, true, 0},
      {kMultiply, 0xFFFFFFFF, 0x100000001, false, kUnsignedMax},
      {kMultiply, 0, kUnsignedMax, false, 0},
  };
  for (const auto& c : unsigned_cases) ExpectOverflows<TypeParam::kPath>(c);

  constexpr std::int32_t kMax32 = std::numeric_limits<std::int32_t>::max(),
                         kMin32 = std::numeric_limits<std::int32_t>::min();
  // 65536 × 32768 is 2^31, one past kMax32; its negative is exactly kMin32 and fits.
  const OverflowCase<std::int32_t> narrow_cases[] = {
      {kAdd, kMax32, 1, true, kMin32},
      {kMultiply, 65536, 32768, true, kMin32},
      {kMultiply, -65536, 32768, false, kMin32},
  };
  for (const auto& c : narrow_cases) ExpectOverflows<TypeParam::kPath>(c);
}

// ---- Reading a double

struct ReadCase {
  std::string text;
  std::chars_format format;
  std::errc error;
  double value;      // where there is no error
  // A number out of range is still taken in full, so "1e400" gives 5 here although no value is
  // stored.
  std::size_t read;  // characters taken
};

template <typename W>
class FromCharsTest : public ::testing::Test {};
using FromCharsWays = std::conditional_t<
    kHasNativeFromChars && kHasPlainFromChars, BothWays,
    std::conditional_t<kHasPlainFromChars, PlainOnly, ::testing::Types<Way<Path::kNative>>>>;
// The list follows what the build has: both ways, the plain one alone or the native one alone.
TYPED_TEST_SUITE(FromCharsTest, FromCharsWays, WayName);

TYPED_TEST(FromCharsTest, ReadsAndRefusesAsTheStandardSays) {
  constexpr auto kFixed = std::chars_format::fixed, kGeneral = std::chars_format::general;
  constexpr auto kOutOfRange = std::errc::result_out_of_range;
  // 10^309, beyond the largest double of about 1.8 × 10^308, written out because the fixed format
  // takes no exponent.
  const std::string far_too_large = "1" + std::string(309, '0');
  // Stands for 2.47032822920623272e-324, just short of half the least double, so it would round to
  // 0 and is reported as out of range.
  const std::string below_half_the_least = "0." + std::string(323, '0') + "247032822920623272";
  // "0e999" is plain zero despite its exponent, and a leading plus sign is refused, as
  // std::from_chars does.
  const ReadCase cases[] = {
      {"0.1", kFixed, std::errc(), 0.1, 3},
      {"599.5505", kFixed, std::errc(), 0x1.2bc676c8b4396p9, 8},
      {"-0.0", kFixed, std::errc(), -0.0, 4},
      {"1e5", kFixed, std::errc(), 1.0, 1},  // fixed takes no exponent
      {"1e5", kGeneral, std::errc(), 100000.0, 3},
      {"1.5x", kGeneral, std::errc(), 1.5, 3},
      {"0e999", kGeneral, std::errc(), 0.0, 5},
      {"4.9406564584124654e-324", kGeneral, std::errc(), 0x1p-1074, 23},
      {"2.4703282292062328e-324", kGeneral, std::errc(), 0x1p-1074, 23},  // just past half the least: up
      {"2.4703282292062327e-324", kGeneral, kOutOfRange, 0, 23},          // just short of it: to 0
      {"1e400", kGeneral, kOutOfRange, 0, 5},
      {"-1e400", kGeneral, kOutOfRange, 0, 6},
      {far_too_large, kFixed, kOutOfRange, 0, far_too_large.size()},
      {below_half_the_least, kFixed, kOutOfRange, 0, below_half_the_least.size()},
      {"abc", kGeneral, std::errc::invalid_argument, 0, 0},
      {"+1", kGeneral, std::errc::invalid_argument, 0, 0},
  };
  for (const ReadCase& c : cases) {
    // No case expects this value, so a store made despite an error would show.
    double value = -7.25;  // left as it is on an error
    const auto [end, error] =
        FromChars<TypeParam::kPath>(c.text.data(), c.text.data() + c.text.size(), value, c.format);
    EXPECT_EQ(error, c.error) << c.text.substr(0, 40);
    if (error != std::errc::invalid_argument) {
      EXPECT_EQ(end, c.text.data() + c.read) << c.text.substr(0, 40);
    }
    if (error == std::errc()) {
      EXPECT_EQ(value, c.value) << c.text.substr(0, 40);
      // -0.0 and 0.0 compare equal, so the sign of "-0.0" needs a check of its own.
      EXPECT_EQ(std::signbit(value), std::signbit(c.value)) << c.text.substr(0, 40);
    } else {
      EXPECT_EQ(value, -7.25) << c.text.substr(0, 40);
    }
  }
}

}  // namespace
}  // namespace veltrane::portable
