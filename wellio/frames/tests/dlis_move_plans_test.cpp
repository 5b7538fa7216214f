// A DLIS frame type's moves are planned once and checked at every frame
// against the words they were made from: a change of any of those words
// between two frames, by whatever routine, shows in the values of the next
// frame exactly as the binding-by-binding way moves them.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "testsupport/rp66_codes.h"
#include "wellio/foundation/exception_code.h"
#include "wellio/frames/channel_variables.h"
#include "wellio/frames/frame_reading.h"
#include "wellio/frames/tests/frame_setup.h"
#include "wellio/frames/tests/saved_pool_words.h"

namespace wellio {
namespace {

namespace rp66 = testsupport::rp66;
using testsupport::Bytes;

// What the bound variables hold after a frame: T and V byte-reversed into
// REALs, R's four USHORT bytes as they lie.
struct PlannedHeld {
  float t = 0;
  std::array<float, 3> v{};
  std::array<uint8_t, 4> r{};
  bool operator==(const PlannedHeld&) const = default;
};
void PrintTo(const PlannedHeld& held, std::ostream* out) {
  *out << "{t " << held.t << " v " << held.v[0] << " " << held.v[1] << " " << held.v[2] << " r "
       << int{held.r[0]} << ".." << int{held.r[3]} << "}";
}

// Frame f (from 1): T = f, V = f x 10 + element, R = element x 10 + f.
PlannedHeld planned_frame_values(int f) {
  PlannedHeld held{static_cast<float>(f), {}, {}};
  for (int e = 1; e <= 3; ++e) held.v[e - 1] = static_cast<float>(f * 10 + e);
  for (int e = 1; e <= 4; ++e) held.r[e - 1] = static_cast<uint8_t>(e * 10 + f);
  return held;
}

Bytes planned_frame_body(int f) {
  const PlannedHeld values = planned_frame_values(f);
  Bytes body = test::frame_record_head("F1", static_cast<uint32_t>(f));
  rp66::put_fsingl(body, values.t);
  for (const float x : values.v) rp66::put_fsingl(body, x);
  body.insert(body.end(), values.r.begin(), values.r.end());
  return body;
}

// A float's FSINGL bytes (big-endian) as a float of this machine holds
// them: what a move of the bytes as they lie leaves.
float bytes_as_lying(float value) {
  return std::bit_cast<float>(__builtin_bswap32(std::bit_cast<uint32_t>(value)));
}

class DlisMovePlansTest : public test::FrameTest {
 protected:
  // The bindings of T, V and R, and list A's order.
  struct Bindings {
    int32_t t = 0;
    int32_t v = 0;
    int32_t r = 0;
    std::vector<int32_t> in_list;
  };

  int32_t open_bound() {
    lu_ = read_unit(test::DlisUnitSpec{
        .channels =
            {{.name = {1, 0, "T"}},
             {.name = {1, 0, "V"}, .dimension = {3}, .element_limit = {3}},
             {.name = {1, 0, "R"}, .code = rp66::USHORT, .dimension = {4}, .element_limit = {4}}},
        .frames = {{.name = {1, 0, "F1"}, .channels = {{1, 0, "T"}, {1, 0, "V"}, {1, 0, "R"}}}},
        .frame_records = {planned_frame_body(1), planned_frame_body(2), planned_frame_body(3)}});
    const int32_t ft = ftid_of(lu_, "F1");
    int32_t status = -1;
    DFCGVR(lu_, ft, -1, -1, "T", 0, &held_.t, "\"", 1, 1, nullptr, 42, 1, 0, status);
    EXPECT_EQ(status, 0);
    DFCGVR(lu_, ft, -1, -1, "V", 0, held_.v.data(), "\"", 1, 3, nullptr, 42, 1, 0, status);
    EXPECT_EQ(status, 0);
    // R as unsigned bytes: moved as they lie.
    DFCGVR(lu_, ft, -1, -1, "R", 0, held_.r.data(), "\"", 1, 4, nullptr, -1, 1, 0, status);
    EXPECT_EQ(status, 0);
    return test::descriptor_of(lu_, ft);
  }
  int32_t next_frame() {
    int32_t ftid = 0;
    int32_t number = 0;
    int32_t status = -1;
    NXTFRM(lu_, ftid, number, status);
    return status;
  }
  static Bindings bindings_of(int32_t d) {
    Bindings found;
    for (int32_t b = frame_word(d, fd_words::kTransferListA); b != 0;
         b = frame_word(b, cv_words::kNextInList)) {
      found.in_list.push_back(b);
      const int32_t flags = frame_word(b, cv_words::kFlags);
      if ((flags & cv_flags::kOneByteSame) != 0) {
        found.r = b;
      } else if (frame_word(b, cv_words::kPerFrame) == 3) {
        found.v = b;
      } else {
        found.t = b;
      }
    }
    return found;
  }

  // The words of the bindings and the frame type's head and count of list
  // A (its other words move on with the frames).
  static test::SavedPoolWords save_words(int32_t d, const Bindings& b) {
    test::SavedPoolWords saved;
    saved.save(d + fd_words::kTransferListA, 1);
    saved.save(d + fd_words::kTransferListACount, 1);
    for (const int32_t binding : b.in_list) saved.save(binding, cv_words::kWords);
    return saved;
  }

  int32_t lu_ = 0;
  PlannedHeld held_;
};

TEST_F(DlisMovePlansTest, EveryWordThePlanIsMadeFromChangesTheNextFrame) {
  // Each case changes words after frame 1 and gives what frame 2 leaves
  // in the variables (from frame 1's and frame 2's values).
  struct Case {
    std::string name;
    std::function<void(int32_t d, const Bindings&)> change;
    std::function<PlannedHeld(const Bindings&)> expected;
  };
  const PlannedHeld first_held = planned_frame_values(1);
  const PlannedHeld second = planned_frame_values(2);
  // The variables of the bindings of list A from its n-th on keep frame 1's
  // values.
  const auto cut_from = [first_held, second](const Bindings& b, std::size_t n) {
    PlannedHeld held = second;
    for (std::size_t k = n; k < b.in_list.size(); ++k) {
      if (b.in_list[k] == b.t) held.t = first_held.t;
      if (b.in_list[k] == b.v) held.v = first_held.v;
      if (b.in_list[k] == b.r) held.r = first_held.r;
    }
    return held;
  };
  const auto list_place = [](const Bindings& b, int32_t binding) {
    return std::find(b.in_list.begin(), b.in_list.end(), binding) - b.in_list.begin();
  };
  const std::vector<Case> cases = {
      {"nothing", [](int32_t, const Bindings&) {}, [&](const Bindings&) { return second; }},
      {"flags: T's bytes as they lie",
       [](int32_t, const Bindings& b) {
         frame_word(b.t, cv_words::kFlags) =
             (frame_word(b.t, cv_words::kFlags) & ~cv_flags::kMultiByteSame) |
             cv_flags::kOneByteSame;
       },
       [&](const Bindings&) {
         PlannedHeld held = second;
         held.t = bytes_as_lying(second.t);
         return held;
       }},
      {"flags: T not contiguous (the record's way)",
       [](int32_t, const Bindings& b) {
         frame_word(b.t, cv_words::kFlags) &= ~cv_flags::kContiguous;
       },
       [&](const Bindings&) { return second; }},
      {"variable: T into V's storage",
       [](int32_t, const Bindings& b) {
         frame_word(b.t, cv_words::kVariable) = frame_word(b.v, cv_words::kVariable);
       },
       [&](const Bindings& b) {
         PlannedHeld held = second;
         held.t = first_held.t;
         if (list_place(b, b.t) > list_place(b, b.v)) held.v[0] = second.t;
         return held;
       }},
      {"element size: T in 2-byte values",
       [](int32_t, const Bindings& b) { frame_word(b.t, cv_words::kElementSize) = 2; },
       [&](const Bindings&) {
         // The first two bytes of T reversed as one value.
         PlannedHeld held = second;
         const uint32_t bits = std::bit_cast<uint32_t>(second.t);
         const auto reversed_half = static_cast<uint16_t>(bits >> 16);
         held.t = first_held.t;
         std::memcpy(&held.t, &reversed_half, sizeof reversed_half);
         return held;
       }},
      {"values a frame: V two",
       [](int32_t, const Bindings& b) { frame_word(b.v, cv_words::kPerFrame) = 2; },
       [&](const Bindings&) {
         PlannedHeld held = second;
         held.v[2] = first_held.v[2];
         return held;
       }},
      {"values a frame: T none",
       [](int32_t, const Bindings& b) { frame_word(b.t, cv_words::kPerFrame) = 0; },
       [&](const Bindings&) {
         PlannedHeld held = second;
         held.t = first_held.t;
         return held;
       }},
      {"block bytes: R two",
       [](int32_t, const Bindings& b) { frame_word(b.r, cv_words::kBlockBytes) = 2; },
       [&](const Bindings&) {
         PlannedHeld held = second;
         held.r[2] = first_held.r[2];
         held.r[3] = first_held.r[3];
         return held;
       }},
      {"first position: T onto V's",
       [](int32_t, const Bindings& b) {
         frame_word(b.t, cv_words::kFirstPosition) = frame_word(b.v, cv_words::kFirstPosition);
       },
       [&](const Bindings&) {
         PlannedHeld held = second;
         held.t = second.v[0];
         return held;
       }},
      {"next in list: none",
       [](int32_t, const Bindings& b) { frame_word(b.in_list[0], cv_words::kNextInList) = 0; },
       [&](const Bindings& b) { return cut_from(b, 1); }},
      {"frame type: one binding fewer",
       [](int32_t d, const Bindings&) { frame_word(d, fd_words::kTransferListACount) -= 1; },
       [&](const Bindings& b) { return cut_from(b, b.in_list.size() - 1); }},
      {"frame type: list A from its second",
       [](int32_t d, const Bindings& b) { frame_word(d, fd_words::kTransferListA) = b.in_list[1]; },
       [&](const Bindings& b) {
         PlannedHeld held = second;
         if (b.in_list[0] == b.t) held.t = first_held.t;
         if (b.in_list[0] == b.v) held.v = first_held.v;
         if (b.in_list[0] == b.r) held.r = first_held.r;
         return held;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int32_t d = open_bound();
    ASSERT_NE(d, 0);
    ASSERT_EQ(next_frame(), 0);
    const Bindings bindings = bindings_of(d);
    ASSERT_EQ(bindings.in_list.size(), 3u);
    ASSERT_NE(bindings.t, 0);
    ASSERT_NE(bindings.v, 0);
    ASSERT_NE(bindings.r, 0);
    EXPECT_EQ(held_, first_held);
    const test::SavedPoolWords saved = save_words(d, bindings);
    c.change(d, bindings);
    EXPECT_FALSE(is_failure(next_frame()));
    EXPECT_EQ(held_, c.expected(bindings));
    // The words as they were: frame 3 as it is in the file.
    saved.restore();
    EXPECT_EQ(next_frame(), 0);
    EXPECT_EQ(held_, planned_frame_values(3));
  }
}

}  // namespace
}  // namespace wellio
