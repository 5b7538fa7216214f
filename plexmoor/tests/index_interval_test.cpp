// Index values turned into feet, meters or seconds, and the interval test.

#include <gtest/gtest.h>

#include <cstring>

#include "plexmoor/application.h"
#include "plexmoor/index_interval.h"

namespace plexmoor {
namespace {

// Checks each units text twice, first with the application set to feet and then to meters, through
// the application's own method. The divisor is how many index units make one foot, one meter or
// one second.
TEST(IndexDivisorTest, ByUnitsAndDepthUnits) {
  struct Case {
    const char* units;
    float feet;
    float meters;
  };
  // A foot holds 12 inches, so 120 tenths; a meter holds 39.370078 inches, so 393.70078 tenths.
  // The units text must match exactly: "F", "M" and ".1IN" give 1 in both modes, as an empty text
  // does.
  const Case cases[] = {
      {"0.1 in", 120.0f, 393.70078f},
      {"ft", 1.0f, 3.28084f},
      {"m", 0.3048f, 1.0f},
      {"s", 1.0f, 1.0f},
      {"ms", 1000.0f, 1000.0f},
      {"0.5 ms", 2000.0f, 2000.0f},
      {"F", 1.0f, 1.0f},
      {"M", 1.0f, 1.0f},
      {".1IN", 1.0f, 1.0f},
      {"", 1.0f, 1.0f},
  };
  CPlexmoorApp app;
  for (const Case& c : cases) {
    app.m_bFeet = 1;
    EXPECT_EQ(app.GetIndexDivisor(c.units), c.feet) << c.units;
    app.m_bFeet = 0;
    EXPECT_EQ(app.GetIndexDivisor(c.units), c.meters) << c.units;
  }
  // Held to single precision.
  EXPECT_EQ(IndexDivisor("0.1 in", false), static_cast<float>(393.70078));
  // The float nearest 0.3048, widened to double, is not the double 0.3048, so the two differ only
  // if the divisor was rounded to float.
  EXPECT_NE(static_cast<double>(IndexDivisor("m", true)), 0.3048);
}

// The buffer ends right behind the value, with no spare bytes that could hide a read past it.
template <typename T>
std::vector<char> sample_at(std::size_t offset, T value) {
  std::vector<char> buffer(offset + sizeof value);
  std::memcpy(buffer.data() + offset, &value, sizeof value);
  return buffer;
}

TEST(IndexValueTest, ReadAsTheChannelsTypeAndDivided) {
  EXPECT_EQ(IndexValue(sample_at(8, 300000.0), 8, framesrv::Rp66Double, 120.0f), 2500.0f);
  EXPECT_EQ(IndexValue(sample_at(0, 3000.0f), 0, framesrv::Rp66Float, 1.0f), 3000.0f);
  EXPECT_EQ(IndexValue(sample_at(4, int32_t{-1200}), 4, framesrv::Rp66SLong, 120.0f), -10.0f);
  // 4000000000 is above the largest signed 32-bit value, so reading it as signed would give a
  // negative index.
  EXPECT_EQ(IndexValue(sample_at(0, uint32_t{4000000000u}), 0, framesrv::Rp66ULong, 1000.0f),
            4000000.0f);
  for (framesrv::Rp66Repcode type :
       {framesrv::Rp66String, framesrv::Rp66Obname, framesrv::kRp66NoType}) {
    EXPECT_FALSE(IndexValue(sample_at(0, 1.0), 0, type, 1.0f)) << type;
  }
  // A buffer that does not hold the element gives none.
  EXPECT_FALSE(IndexValue(sample_at(0, 1.0f), 0, framesrv::Rp66Double, 1.0f));
  // The offset 9 lies behind the whole 8-byte buffer, not just too near its end.
  EXPECT_FALSE(IndexValue(sample_at(0, 1.0), 9, framesrv::Rp66Float, 1.0f));
}

TEST(IndexIntervalTest, BothEndsInWhicheverOrder) {
  for (const auto& [start, stop] : {std::pair{2500.0f, 4000.0f}, std::pair{4000.0f, 2500.0f}}) {
    EXPECT_TRUE(InIndexInterval(2500.0f, start, stop));
    EXPECT_TRUE(InIndexInterval(3000.0f, start, stop));
    EXPECT_TRUE(InIndexInterval(4000.0f, start, stop));
    EXPECT_FALSE(InIndexInterval(2499.9f, start, stop));
    EXPECT_FALSE(InIndexInterval(4000.1f, start, stop));
  }
}

}  // namespace
}  // namespace plexmoor
