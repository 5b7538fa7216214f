// An attribute row dropped whole: only when none of its places holds an
// engine attribute, whatever entered and left it before.

#include "framesrv/objects/r66_attribute_row.h"

#include <gtest/gtest.h>

#include <functional>

#include "framesrv/objects/r66_held_attribute.h"

namespace framesrv {
namespace {

TEST(AttributeRow, IsDroppedWholeOnlyWhenNoPlaceHoldsAnEngineAttribute) {
  alignas(16) static r66_HeldAttribute held[3]{};
  // Engine attributes by address alone: the row never looks into them.
  alignas(16) static unsigned char storage[3][16];
  auto engine = [](int k) { return reinterpret_cast<r66_Attribute*>(storage[k]); };
  struct Case {
    const char* what;
    std::function<void(r66_AttributeRow&)> fill;
    bool dropped;
    int32_t count_after;
  };
  const Case cases[] = {
      {"empty", [](r66_AttributeRow&) {}, true, 0},
      {"held places only",
       [](r66_AttributeRow& row) {
         for (const r66_HeldAttribute& record : held) row.AppendHeld(&record);
       },
       true, 0},
      {"an engine attribute after held places",
       [&](r66_AttributeRow& row) {
         row.AppendHeld(&held[0]);
         row.AppendHeld(&held[1]);
         row.Append(engine(0));
       },
       false, 3},
      {"a held place made into an engine attribute",
       [&](r66_AttributeRow& row) {
         row.AppendHeld(&held[0]);
         row.AppendHeld(&held[1]);
         row.PlaceMade(1, engine(1));
       },
       false, 2},
      {"an engine attribute appended and taken off again",
       [&](r66_AttributeRow& row) {
         row.AppendHeld(&held[0]);
         row.Append(engine(2));
         row.AppendHeld(&held[1]);
         row.RemoveLast(engine(2));
       },
       true, 0},
      {"engine attributes only",
       [&](r66_AttributeRow& row) {
         row.Append(engine(0));
         row.Append(engine(1));
       },
       false, 2},
  };
  for (const Case& c : cases) {
    r66_AttributeRow row;
    c.fill(row);
    EXPECT_EQ(row.DropAllIfHeldOnly(), c.dropped) << c.what;
    EXPECT_EQ(row.GetCount(), c.count_after) << c.what;
  }
}

// More places than a row holds are refused, the row unchanged.
TEST(AttributeRow, RefusesMorePlacesThanItHolds) {
  r66_AttributeRow row;
  EXPECT_THROW(row.Reserve(static_cast<int32_t>(r66_AttributeRow::kMostPlaces + 1)),
               std::bad_alloc);
  EXPECT_EQ(row.GetCount(), 0);
}

}  // namespace
}  // namespace framesrv
