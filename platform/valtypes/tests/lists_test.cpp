/*
 * Exercises the platform's growable lists of datums: lookup by index, intersection, insertion and
 * removal, references on text elements, sorting, and the round trip of a float through a datum.
 * Adding and inserting return the list to go on with, so the tests take that pointer in place of
 * the old one. Records are stored by address, which lets lookups and sorted order be checked by
 * identity. The test of text references reads exact counts, so its steps depend on their order.
 */
#include "platform/valtypes/lists.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/utilbase/heap.h"
#include "platform/utilbase/texts.h"

namespace {

using platform::yx_Datum;
using platform::yx_List_t;

// Copies the contiguous datums from the first up to first plus length into a vector, so that a
// whole list can be compared in one expectation.
std::vector<yx_Datum> elements(const yx_List_t* list) {
  const yx_Datum* first = platform::yx_First(list);
  return {first, first + platform::yx_LengthList(list)};
}

yx_List_t* integers(std::initializer_list<yx_Datum> values) {
  return platform::yx_List(&platform::Int32L_yx, values);
}

TEST(Lists, NthOutsideTheListGivesNothing) {
  int records[3] = {};
  yx_List_t* list = platform::yx_CreateList(&platform::Int32L_yx, 3);
  for (int& record : records) list = platform::yx_AddToList(list, platform::yx_ToDatum(&record));
  for (int32_t index : {0, 1, 2}) {
    EXPECT_EQ(platform::yx_NthList(list, index), &records[index]);
    EXPECT_EQ(platform::yx_Nth(list, index), platform::yx_ToDatum(&records[index]));
  }
  // For three elements 3 is the first index past the end. Outside the range the pointer form gives
  // null and the datum form gives 0.
  for (int32_t index : {-1, 3, 1000}) {
    EXPECT_EQ(platform::yx_NthList(list, index), nullptr) << index;
    EXPECT_EQ(platform::yx_Nth(list, index), 0u) << index;
  }
  EXPECT_EQ(platform::yx_NthList(nullptr, 0), nullptr);
  EXPECT_EQ(platform::yx_LengthList(nullptr), 0);
  platform::yx_DeleteList(list);
}

TEST(Lists, IntersectionKeepsTheSharedDatumsInTheFirstListsOrder) {
  struct Case {
    std::initializer_list<yx_Datum> first, second;
    std::vector<yx_Datum> shared;
  };
  // The second case shows the rule best: {3, 2, 2, 1} with {1, 2} gives {2, 1}, so the order comes
  // from the first list and the repeated 2 appears once.
  for (const Case& c : {Case{{1, 2, 3}, {2, 3, 4}, {2, 3}}, Case{{3, 2, 2, 1}, {1, 2}, {2, 1}},
                        Case{{1, 2}, {3, 4}, {}}, Case{{}, {1}, {}}}) {
    yx_List_t* first = integers(c.first);
    yx_List_t* second = integers(c.second);
    // No list has this length, so a call that left the count unwritten would fail the check.
    int32_t count = -1;
    yx_List_t* shared = platform::yx_IntersectLists(first, second, &count);
    EXPECT_EQ(count, static_cast<int32_t>(c.shared.size()));
    if (c.shared.empty()) {
      EXPECT_EQ(shared, nullptr);
    } else {
      ASSERT_NE(shared, nullptr);
      EXPECT_EQ(elements(shared), c.shared);
      EXPECT_EQ(shared->type, &platform::Int32L_yx);
    }
    // In the cases without shared datums this passes null.
    platform::yx_DeleteList(shared);
    platform::yx_DeleteList(first);
    platform::yx_DeleteList(second);
  }
  int32_t count = -1;
  EXPECT_EQ(platform::yx_IntersectLists(nullptr, nullptr, &count), nullptr);
  EXPECT_EQ(count, 0);
}

TEST(Lists, ListsGrowAndKeepTheirOrderThroughInsertsAndRemovals) {
  // Made with no room, so the first addition already has to grow the list.
  yx_List_t* list = platform::yx_CreateList(&platform::UInt32L_yx, 0);
  for (yx_Datum value = 1; value <= 10; ++value) list = platform::yx_AddToList(list, value);
  // Positions count from 0. 100 goes in front, and 200 at position 2 lands behind 100 and 1.
  // Position 99 is past the end and appends 300; -4 is before the start and puts 400 in front.
  list = platform::yx_Insert(list, 0, 100);
  list = platform::yx_Insert(list, 2, 200);
  list = platform::yx_Insert(list, 99, 300);
  list = platform::yx_Insert(list, -4, 400);
  // Removal goes by value, not by position: the 5 disappears, while the 3 that stands at position
  // 5 by now stays. Ten additions and four inserts less one removal leave 13.
  platform::yx_Remove(list, 5);
  platform::yx_Remove(list, 77);  // not there
  EXPECT_EQ(elements(list),
            (std::vector<yx_Datum>{400, 100, 1, 200, 2, 3, 4, 6, 7, 8, 9, 10, 300}));
  EXPECT_EQ(platform::yx_LengthList(list), 13);
  EXPECT_GE(list->capacity, 13u);
  platform::yx_DeleteList(list);
}

TEST(Lists, ATextListHoldsAReferenceOnEachText) {
  char* first = platform::utl_Save_("GR", __FILE__, __LINE__);
  char* second = platform::utl_Save_("SP", __FILE__, __LINE__);
  // A builder writes at the end pointer into a list made with room, then
  // gives the list its references.
  yx_List_t* built = platform::yx_CreateList(&platform::StringL_yx, 3);
  *built->end++ = platform::yx_ToDatum(first);
  *built->end++ = 0;
  *built->end++ = platform::yx_ToDatum(second);
  // Writing through the end pointer takes no references, so they are added here in one call, which
  // also passes over the zero slot. Adding 0 to a text's count then reads it: the owner's
  // reference and the list's make 2.
  platform::yx_AddRefByValueType(platform::yx_First(built), 3, built->type->element_type);
  EXPECT_EQ(platform::utl_AddRef_(first, 0, __FILE__, __LINE__), 2);

  // A second list on the same text brings its count to 3: the owner, built and added. Removing the
  // element gives that one reference back.
  yx_List_t* added = platform::yx_AddToList(platform::yx_CreateList(&platform::StringL_yx, 1),
                                            platform::yx_ToDatum(second));
  EXPECT_EQ(platform::utl_AddRef_(second, 0, __FILE__, __LINE__), 3);
  platform::yx_Remove(added, platform::yx_ToDatum(second));
  EXPECT_EQ(platform::utl_AddRef_(second, 0, __FILE__, __LINE__), 2);
  platform::yx_DeleteList(added);

  // The owner frees its texts, then the list; the last reference frees them.
  platform::utl_Free_(first, 1, __FILE__, __LINE__);
  // With the owner's references gone, the texts live on through the list alone, which is why the
  // first can still be read from it below.
  platform::utl_Free_(second, 1, __FILE__, __LINE__);
  EXPECT_STREQ(reinterpret_cast<const char*>(platform::yx_Nth(built, 0)), "GR");
  platform::yx_DeleteList(built);
}

struct Named {
  const char* name;
  int order;
};

// The sort passes the addresses of two slots, not the elements, so each argument is dereferenced
// once to reach the record's pointer.
int by_name(const void* slot, const void* other_slot) {
  const auto* a = *static_cast<const Named* const*>(slot);
  const auto* b = *static_cast<const Named* const*>(other_slot);
  return std::strcmp(a->name, b->name);
}

TEST(Lists, SortingComparesThroughTheSlotsAndKeepsEqualsInOrder) {
  Named records[] = {{"SP", 0}, {"GR", 1}, {"DEPT", 2}, {"GR", 3}};
  yx_List_t* list = platform::yx_CreateList(&platform::UInt32L_yx, 4);
  for (Named& record : records) list = platform::yx_AddToList(list, platform::yx_ToDatum(&record));
  // The two GR records carry orders 1 and 3. The expected 2, 1, 3, 0 has them in that order, so
  // the sort has to be stable.
  platform::yx_SortList(list, by_name);
  std::vector<int> order;
  for (int32_t i = 0; i < platform::yx_LengthList(list); ++i) {
    order.push_back(static_cast<Named*>(platform::yx_NthList(list, i))->order);
  }
  EXPECT_EQ(order, (std::vector<int>{2, 1, 3, 0}));
  platform::yx_DeleteList(list);
}

TEST(Lists, AFloatSurvivesItsDatum) {
  for (float value : {0.0f, -0.0f, 1.5f, -999.25f, -50000.0f, std::numeric_limits<float>::max(),
                      std::numeric_limits<float>::denorm_min()}) {
    const float back = platform::yx_DatumToFloat32(platform::yx_Float32ToDatum(value));
    // Bytes are compared because 0.0f and -0.0f are equal under ==, which would hide a lost sign.
    EXPECT_EQ(std::memcmp(&back, &value, sizeof value), 0) << value;
  }
  // A NaN is unequal even to itself, so this checks for its kind rather than its value.
  EXPECT_TRUE(std::isnan(platform::yx_DatumToFloat32(
      platform::yx_Float32ToDatum(std::numeric_limits<float>::quiet_NaN()))));
}

}  // namespace
