/*
 * Checks how two saved reading positions compare. One test holds a default context against a
 * zeroed one; the other changes a single field of a copy and compares it with the base in both
 * directions, with IsSame() and Differs() as opposites.
 */
#include "framesrv/engine/f66_context.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>

namespace framesrv {
namespace {

TEST(Context, ANewContextIsAllZeros) {
  static_assert(std::is_trivially_copyable_v<f66_Context>);
  // A const object without an initializer compiles only because the type provides its own starting
  // values.
  const f66_Context context;
  const f66_Context zeros{};
  EXPECT_EQ(context.IsSame(&zeros), 1);
  EXPECT_EQ(context.reserved, 0);
  EXPECT_EQ(context.address.device_position[2], 0);
}

TEST(Context, WhichFieldsMakeADifferentPosition) {
  struct Case {
    std::string field;
    std::function<void(f66_Context&)> change;
    int32_t same;
  };
  // The first two fields do not take part in the comparison. The offset 1LL << 33 has zeros in its
  // lower 32 bits, like the base, so a comparison cut to 32 bits would miss it.
  const Case cases[] = {
      {"template-read flag", [](f66_Context& c) { c.template_read = 1; }, 1},
      {"writer serial", [](f66_Context& c) { c.address.writer_serial = 9; }, 1},
      {"reserved", [](f66_Context& c) { c.reserved = 1; }, 0},
      {"file sequence number", [](f66_Context& c) { c.file_sequence_number = 4000000000u; }, 0},
      {"section number", [](f66_Context& c) { c.section_number = 2; }, 0},
      {"enabled", [](f66_Context& c) { c.enabled = 1; }, 0},
      {"first-object offset", [](f66_Context& c) { c.first_object_offset = 1LL << 33; }, 0},
      {"unit number", [](f66_Context& c) { c.address.unit_number = 2; }, 0},
      {"first-segment offset", [](f66_Context& c) { c.address.first_segment_offset = 4; }, 0},
      {"device position 0", [](f66_Context& c) { c.address.device_position[0] = 5LL << 32; }, 0},
      {"device position 1", [](f66_Context& c) { c.address.device_position[1] = 1; }, 0},
      {"device position 2", [](f66_Context& c) { c.address.device_position[2] = 1; }, 0},
  };
  f66_Context base;
  base.file_sequence_number = 3;
  base.address.unit_number = 1;
  base.address.device_position[0] = 80;
  for (const Case& c : cases) {
    f66_Context other = base;
    c.change(other);
    EXPECT_EQ(base.IsSame(&other), c.same) << c.field;
    EXPECT_EQ(other.IsSame(&base), c.same) << c.field;
    EXPECT_EQ(base.Differs(&other), 1 - c.same) << c.field;
  }
  // A null context equals no position and is no error.
  EXPECT_EQ(base.IsSame(nullptr), 0);
  EXPECT_EQ(base.Differs(nullptr), 1);
}

}  // namespace
}  // namespace framesrv
