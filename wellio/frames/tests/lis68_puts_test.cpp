// A put's LIS 68 words are RPE68's, bit for bit: every exponent with the
// fractions at the rounding's edges, both signs, zeros and subnormals, a
// sweep of random values, and the values the code cannot hold (which still
// go through RPE68, with its signals).

#include "wellio/frames/lis68_puts.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "wellio/foundation/tests/library_setup.h"
#include "wellio/foundation/tests/signal_recorder.h"

namespace wellio {
namespace {

class Lis68Puts : public ::testing::Test {
 protected:
  void SetUp() override {
    test::start_library_signalling();
    test::record_signals();
    test::signalled.clear();
  }

  // The values put as a block, with RPE68's bytes, status and signals; the
  // bytes after the block untouched.
  static void expect_as_rpe68(const std::vector<float>& values) {
    const auto count = static_cast<int32_t>(values.size());
    std::vector<uint8_t> expected(4 * values.size() + 4, 0xA5);
    int32_t status = -1;
    RPE68(values.data(), count, expected.data(), status);
    const std::vector<test::Signalled> rpe68_signals = test::signalled;
    test::signalled.clear();
    std::vector<uint8_t> put(expected.size(), 0xA5);
    put_lis68_values(reinterpret_cast<const uint8_t*>(values.data()), count, put.data());
    ASSERT_EQ(put, expected) << std::bit_cast<uint32_t>(values.front());
    EXPECT_EQ(test::signalled, rpe68_signals);
    test::signalled.clear();
  }
};

TEST_F(Lis68Puts, EveryExponentWithTheFractionsAtTheRoundingsEdges) {
  constexpr std::array<uint32_t, 9> kFractions = {0,        1,        2,        3,       0x3FFFFF,
                                                  0x400000, 0x400001, 0x7FFFFE, 0x7FFFFF};
  for (uint32_t sign = 0; sign <= 1; ++sign) {
    for (uint32_t exponent = 0; exponent < 254; ++exponent) {
      std::vector<float> values;
      for (const uint32_t fraction : kFractions) {
        values.push_back(std::bit_cast<float>(sign << 31 | exponent << 23 | fraction));
      }
      expect_as_rpe68(values);
    }
  }
}

TEST_F(Lis68Puts, RandomValuesOfEveryExponent) {
  std::mt19937 random(68);
  std::vector<float> values;
  for (int k = 0; k < 1 << 18; ++k) {
    const uint32_t bits = random();
    if (((bits >> 23) & 0xFFu) < 254) values.push_back(std::bit_cast<float>(bits));
  }
  expect_as_rpe68(values);
}

TEST_F(Lis68Puts, ValuesTheCodeCannotHoldGoThroughRpe68) {
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  expect_as_rpe68({1.5F, kInfinity, -2.0F, -kInfinity, std::numeric_limits<float>::quiet_NaN(),
                   std::bit_cast<float>(uint32_t{0x7F000000}), 3.0F});
}

}  // namespace
}  // namespace wellio
