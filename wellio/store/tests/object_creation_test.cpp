// Making objects: their ABs, and the origin numbers of ORIGIN objects and
// of the objects that name them.

#include "wellio/store/object_creation.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "wellio/foundation/object_handles.h"
#include "wellio/foundation/pool_layout.h"
#include "wellio/store/store_clearing.h"
#include "wellio/store/tests/store_fixture.h"

namespace wellio {
namespace {

using test::cursor;
namespace cw = context_words;
namespace af = attribute_flags;
namespace aw = ab_words;
namespace ow = origin_words;

// Makes sets, templates and objects through the library's calls, then follows the stored records
// directly to check what was built. The origin tests compare the status, the signal and its
// arguments, and the file's origin table. The attribute tests walk from an object's OB along its
// chain of ABs and compare each with the template in force when the object was made. The last test
// measures the pool before and after clearing, so its baselines must be taken in the order shown.
class ObjectCreationTest : public test::StoreTest {
 protected:
  // The file's origin table entries, four words each.
  static std::vector<std::array<int32_t, 4>> origin_entries(int32_t context) {
    OriginTable table;
    EXPECT_TRUE(origin_table_of(sdt_row(cursor(context, cw::kFile)), table));
    std::vector<std::array<int32_t, 4>> entries;
    for (int32_t i = 0; i < table.entries(); ++i) {
      // The words are the origin in use, the number first asked for or -1 if it was kept, the LU
      // and the file number. {100, 5, dlis_lu, 4} says that 5 became 100 in file 4.
      entries.push_back({table.at(i, 0), table.at(i, 1), table.at(i, 2), table.at(i, 3)});
    }
    return entries;
  }
  // The origin of the file's FILE-HEADER object.
  static int32_t header_origin(int32_t context) {
    // A context of its own is moved to the first set and its first object, so the caller's cursors
    // stay where they were. It relies on the file header set being the first of the file.
    const int32_t scratch = new_context(context);
    int32_t status = -1;
    SINSET(scratch, status);
    SINOBJ(scratch, status);
    const int32_t origin = IGTOOR(scratch, status);
    DEAACX(scratch, status);
    return origin;
  }
};

TEST_F(ObjectCreationTest, AnOriginInUseIsRenumbered) {
  const int32_t file = make_file(dlis_lu, 4, "MAIN FILE");
  EXPECT_EQ(add_origin(file, 5), 0);
  EXPECT_EQ(header_origin(file), 5);  // the defining origin
  test::signalled.clear();
  // 5 is already an origin of this file, so the object is made under the next number in order,
  // 100. The signal carries the number asked for, the file's name and the number given.
  EXPECT_EQ(add_origin(file, 5), store_codes::kOriginRenumbered);
  EXPECT_EQ(test::signalled,
            (std::vector<test::Signalled>{
                {store_codes::kOriginRenumbered, "CRTOBJ", {"5", "MAIN FILE", "100"}}}));
  int32_t status = -1;
  EXPECT_EQ(IGTOOR(file, status), 100);
  const std::vector<std::array<int32_t, 4>> expected = {{5, -1, dlis_lu, 4}, {100, 5, dlis_lu, 4}};
  EXPECT_EQ(origin_entries(file), expected);
  EXPECT_EQ(IGTDOR(file, status), 5);

  // The same number asked for again from this LU was translated already.
  test::signalled.clear();
  // The entry {100, 5, dlis_lu, 4} already answers for 5, so the table must stay at two entries
  // instead of gaining a third.
  EXPECT_EQ(add_origin(file, 5), store_codes::kOriginTranslated);
  EXPECT_EQ(test::signalled,
            (std::vector<test::Signalled>{{store_codes::kOriginTranslated, "CRTOBJ", {"5"}}}));
  EXPECT_EQ(origin_entries(file).size(), 2u);
  EXPECT_EQ(add_origin(file, 6), 0);
  EXPECT_EQ(origin_entries(file).size(), 3u);
  test::expect_store_whole();
}

TEST_F(ObjectCreationTest, AFirstOriginAbove127IsDrawnAgainAndTheHeaderTakesIt) {
  const int32_t file = make_file(dlis_lu, 1, "F");
  test::signalled.clear();
  EXPECT_EQ(add_origin(file, 200), store_codes::kDefiningOriginRenumbered);
  int32_t status = -1;
  // The number drawn is read back and checked by its range, and the later checks are built from
  // it, so no particular value is assumed.
  const int32_t origin = IGTOOR(file, status);
  EXPECT_GE(origin, 1);
  EXPECT_LE(origin, 127);
  EXPECT_EQ(test::signalled,
            (std::vector<test::Signalled>{{store_codes::kDefiningOriginRenumbered,
                                           "CRTOBJ",
                                           {"200", "F", "127", std::to_string(origin)}}}));
  EXPECT_EQ(header_origin(file), origin);
  EXPECT_EQ(IGTDOR(file, status), origin);
  // The entry keeps 200 beside the new number, so the number asked for can still be matched to the
  // one in use.
  EXPECT_EQ(origin_entries(file), (std::vector<std::array<int32_t, 4>>{{origin, 200, dlis_lu, 1}}));
  // A later ORIGIN object above 127 keeps its number.
  EXPECT_EQ(add_origin(file, 300), 0);
  EXPECT_EQ(IGTOOR(file, status), 300);
}

TEST_F(ObjectCreationTest, OtherObjectsNeedAnOriginOfTheFile) {
  const int32_t file = make_file(dlis_lu, 3, "F");
  ASSERT_EQ(add_origin(file, 9), 0);
  make_set(file, "CHANNEL", "C", {"A"});
  test::signalled.clear();
  // Only 9 is in the file's table. The signal names the refused origin, 8, and the file number, 3.
  EXPECT_EQ(add_object(file, "X", 8), store_codes::kOriginNotValid);
  EXPECT_EQ(test::signalled,
            (std::vector<test::Signalled>{{store_codes::kOriginNotValid, "CRTOBJ", {"8", "3"}}}));
  // A refused object must leave no trace: the set's chain of objects is still empty.
  EXPECT_EQ(set_row(file)[row_words::kFirstObject], -1);
  EXPECT_EQ(add_object(file, "X", 9), 0);
  // A LIS reel header set takes any origin.
  const int32_t lis_file = make_file(lis_lu, 1, "L");
  make_set(lis_file, "RHR", "R", {"SNAM"}, 132);
  // No ORIGIN object was made in this file, so 77 has no entry in any table of it and is still
  // accepted.
  EXPECT_EQ(add_object(lis_file, "1", 77), 0);
  test::expect_store_whole();
}

TEST_F(ObjectCreationTest, AttributesFollowTheTemplateAndTheFormat) {
  const int32_t dlis = make_file(dlis_lu, 1, "D");
  const int32_t lis = make_file(lis_lu, 1, "L");
  // The same template is built in a DLIS and in a LIS file, so every difference found below comes
  // from the format.
  for (int32_t file : {dlis, lis}) {
    ASSERT_EQ(add_origin(file, 4), 0);
    int32_t status = -1;
    CRTSET(file, 34, "T", "TOOL", 0, status);
    // The numbers after the units are the code, the count of elements and the invariant flag:
    // VECTOR has three elements of code 7, and FIXED is the invariant one.
    CRTATB(file, "PLAIN", " ", 19, 1, 0, status);
    CRTATB(file, "FIXED", " ", 2, 1, 1, status);
    CRTATB(file, "VECTOR", " ", 7, 3, 0, status);
    ASSERT_EQ(add_object(file, "obj", 4, 2), 0);
    // Creation leaves no attribute or template selected, so a caller has to position those cursors
    // again before using them.
    EXPECT_EQ(cursor(file, cw::kAttribute), -1);
    EXPECT_EQ(cursor(file, cw::kTemplate), -1);
    const int32_t* ob = object_record(cursor(file, cw::kObject));
    EXPECT_EQ(stored_text(ob[ob_words::kIdentifier]), "OBJ");
    EXPECT_EQ(ob[ob_words::kCopy], 2);
    EXPECT_EQ(ob[ob_words::kOrigin], 4);
    EXPECT_EQ(ob[ob_words::kNextObject], -1);
    EXPECT_EQ(ob[ob_words::kFlags], 0);
    const bool lis_set = file == lis;
    int32_t at = ob[ob_words::kFirstAttribute];
    for (const char* label : {"PLAIN", "FIXED", "VECTOR"}) {
      const int32_t* ab = attribute_record(at);
      ASSERT_NE(ab, nullptr) << label;
      EXPECT_EQ(stored_text(ab[aw::kLabel]), label);
      int32_t index = 0;
      int32_t size = 0;
      ASSERT_TRUE(live_object(ab[aw::kOwnHandle], index, size));
      // An AB is its fixed words plus room for one element, so its size depends on the code and
      // not on the count of elements.
      EXPECT_EQ(size, aw::kFixedWords + ab_element_size(ab)) << label;
      const bool invariant = std::string_view(label) == "FIXED";
      // In a LIS file an attribute starts out absent unless the template marks it invariant; in a
      // DLIS file none of the three does.
      EXPECT_EQ(is_absent(ab_flags(ab)), lis_set && !invariant) << label;
      EXPECT_EQ((ab_flags(ab) & af::kLisAttribute) != 0, lis_set);
      if (std::string_view(label) == "VECTOR") {
        EXPECT_EQ(ab_element_size(ab), 2);
        ASSERT_TRUE(live_object(ab_block(ab), index, size));
        EXPECT_EQ(size, 9);  // three elements of a flag word and two words
        for (int32_t k = 0; k < size; ++k) EXPECT_EQ(library_pool()[index + k], 0);
      } else {
        // A single element lives in the AB itself, and the marker stands where a block's handle
        // would be.
        EXPECT_EQ(ab_block(ab), kValueInside);
      }
      at = ab[aw::kNext];
    }
    // The chain must end right after the third attribute, so an extra AB would be noticed.
    EXPECT_EQ(at, -1);
  }
  test::expect_store_whole();
}

// Each object takes the template as it is when the object is made, though
// objects of one template follow each other: an attribute added, a code of
// another element size, between objects of one set.
TEST_F(ObjectCreationTest, EachObjectTakesTheTemplateAsItIsThen) {
  struct Attribute {
    std::string label;
    int32_t code;
    int32_t block_words;  // 0: the value inside the AB
  };
  // Reads an object's ABs into plain values, checking on the way that each AB has the size its
  // present code needs. A broken chain ends the walk early, and the comparison with the expected
  // list then fails.
  const auto attributes_of_object = [](const int32_t* ob) {
    std::vector<Attribute> found;
    for (int32_t at = ob[ob_words::kFirstAttribute]; at != -1;) {
      const int32_t* ab = attribute_record(at);
      if (ab == nullptr) break;
      int32_t index = 0;
      int32_t size = 0;
      EXPECT_TRUE(live_object(ab[aw::kOwnHandle], index, size));
      EXPECT_EQ(size, aw::kFixedWords + ab_element_size(ab)) << stored_text(ab[aw::kLabel]);
      int32_t block_words = 0;
      if (ab_block(ab) != kValueInside) {
        EXPECT_TRUE(live_object(ab_block(ab), index, block_words));
      }
      found.push_back({stored_text(ab[aw::kLabel]), ab_code(ab), block_words});
      at = ab[aw::kNext];
    }
    return found;
  };
  // Turns a list into one line such as "A:2:0 B:7:9 ", so a mismatch prints both lists in readable
  // form.
  const auto described = [](const std::vector<Attribute>& attributes) {
    std::string text;
    for (const Attribute& a : attributes) {
      text += a.label + ":" + std::to_string(a.code) + ":" + std::to_string(a.block_words) + " ";
    }
    return text;
  };
  const int32_t file = make_file(dlis_lu, 1, "D");
  ASSERT_EQ(add_origin(file, 4), 0);
  int32_t status = -1;
  CRTSET(file, 34, "T", "TOOL", 0, status);
  CRTATB(file, "A", " ", 2, 1, 0, status);
  // The steps build on each other, so their order matters. B holds three elements: with code 7 its
  // block is 3 x (1 + 2) = 9 words, with code 2 it is 3 x (1 + 1) = 6. A has one element and stays
  // inside its AB under either code.
  const struct {
    const char* change;
    std::function<void()> make_it;
    std::vector<Attribute> expected;
  } steps[] = {
      {"none", [] {}, {{"A", 2, 0}}},
      {"an attribute of three elements added",
       [&] { CRTATB(file, "B", " ", 7, 3, 0, status); },
       {{"A", 2, 0}, {"B", 7, 9}}},
      {"the first attribute's code", [&] { SMDTRP(file, 7, "A", status); },
       {{"A", 7, 0}, {"B", 7, 9}}},
      {"an attribute of one element after the one with a block",
       [&] { CRTATB(file, "C", " ", 2, 1, 0, status); },
       {{"A", 7, 0}, {"B", 7, 9}, {"C", 2, 0}}},
      {"the block's code, of a smaller element", [&] { SMDTRP(file, 2, "B", status); },
       {{"A", 7, 0}, {"B", 2, 6}, {"C", 2, 0}}},
  };
  for (const auto& step : steps) {
    // Two objects follow each change: the first meets a template that has just changed, the second
    // one that has not changed since the last object.
    for (int32_t k = 0; k < 2; ++k) {
      if (k == 0) step.make_it();
      // -1 means that no library call has set the status since it was reset below, as when the
      // template is left alone; 0 means the change succeeded.
      ASSERT_TRUE(status == -1 || status == 0) << step.change << " " << status;
      ASSERT_EQ(add_object(file, "OBJ" + std::to_string(k), 4), 0) << step.change;
      EXPECT_EQ(described(attributes_of_object(object_record(cursor(file, cw::kObject)))),
                described(step.expected))
          << step.change;
      status = -1;
    }
  }
  test::expect_store_whole();
}

TEST_F(ObjectCreationTest, ObjectsAreAppendedAndNamesMayRepeat) {
  const int32_t file = make_file(dlis_lu, 1, "F");
  ASSERT_EQ(add_origin(file, 4), 0);
  make_set(file, "CHANNEL", "C", {"A"});
  for (int32_t k = 0; k < 3; ++k) ASSERT_EQ(add_object(file, "SAME", 4), 0);
  const int32_t* row = set_row(file);
  int32_t count = 0;
  // Follows the links from the first object to the -1 that ends the chain. Three objects of the
  // same name, origin and copy must all be there.
  for (int32_t o = row[row_words::kFirstObject]; o != -1;
       o = object_record(o)[ob_words::kNextObject]) {
    ++count;
  }
  EXPECT_EQ(count, 3);
  // The set's last object is the one just made, which the object cursor also names, so new objects
  // go to the end.
  EXPECT_EQ(row[row_words::kLastObject], cursor(file, cw::kObject));
}

TEST_F(ObjectCreationTest, AnEmptyTemplateOrNoSetMakesNoObject) {
  const int32_t file = make_file(dlis_lu, 1, "F");
  ASSERT_EQ(add_origin(file, 4), 0);
  make_set(file, "CHANNEL", "C", {});
  test::signalled.clear();
  EXPECT_EQ(add_object(file, "X", 4), store_codes::kSetHasNoAttributes);
  const int32_t fresh = new_context();
  // The fresh context has no set at all, and that is told apart from a set whose template is
  // empty. The list was cleared once, so it holds both signals in order.
  EXPECT_EQ(add_object(fresh, "X", 4), store_codes::kSetUnpositioned);
  EXPECT_EQ(test::signalled,
            (std::vector<test::Signalled>{{store_codes::kSetHasNoAttributes, "CRTOBJ", {}},
                                          {store_codes::kSetUnpositioned, "CRTOBJ", {}}}));
}

// The free words of the library's pool once compacted, and its free handles.
std::pair<int32_t, int32_t> free_pool() {
  using namespace pool_layout;
  int32_t* pool = library_pool();
  int32_t status = -1;
  // Purging first makes the counts comparable, since they then do not depend on how the free words
  // were scattered. It may move blocks, so pool indexes taken earlier should be looked up again.
  MMPURG(pool, status);
  EXPECT_EQ(status, 0);
  int32_t blocks = 0;
  int32_t words = 0;
  int32_t largest = 0;
  LMMSTS(blocks, words, largest, status);
  EXPECT_EQ(status, 0);
  int32_t handles = 0;
  // Free handles are chained through the second word of their two-word table entries, and 0 ends
  // the chain.
  for (int32_t h = pool[kFreeOh]; h != 0; h = pool[entry_index(pool[kOhTable], 2, h) + 1]) {
    ++handles;
  }
  // Handles never used yet are added to those given back, so the total comes out the same whether
  // a handle was fresh or had been used and freed.
  return {words, handles + pool[kOhUntouched]};
}

// An object's records, claimed together, lie one after another and are
// records of their own: zeroed though their words were written before, and
// given back whole when their set goes and when their file goes.
TEST_F(ObjectCreationTest, RecordsClaimedTogetherAreZeroedAndGoWithTheirSetAndTheirFile) {
  // The first baseline is taken before the file exists, the second once the file and its origin
  // are in place. Clearing a set must lead back to the second, clearing the file to the first.
  const std::pair<int32_t, int32_t> at_start = free_pool();
  const int32_t file = make_file(dlis_lu, 1, "F");
  ASSERT_EQ(add_origin(file, 4), 0);
  const std::pair<int32_t, int32_t> with_file = free_pool();
  // The second round is the one that proves the zeroing, because its records can fall on words the
  // first round has written over.
  for (int32_t round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    int32_t status = -1;
    CRTSET(file, 34, "T", "TOOL", 0, status);
    CRTATB(file, "PLAIN", " ", 19, 1, 0, status);
    CRTATB(file, "VECTOR", " ", 7, 3, 0, status);
    ASSERT_EQ(status, 0);
    for (int32_t k = 0; k < 3; ++k) {
      ASSERT_EQ(add_object(file, "O" + std::to_string(k), 4), 0);
      const int32_t ob_index = cursor(file, cw::kObject);
      const int32_t* ob = object_record(ob_index);
      ASSERT_NE(ob, nullptr);
      int32_t index = 0;
      int32_t size = 0;
      ASSERT_TRUE(live_object(ob[ob_words::kOwnHandle], index, size));
      // The next record is expected where this one ends, counted with up3 of its size and not the
      // bare size. The order checked is the OB, then each AB followed by its value block if it has
      // one.
      int32_t next = index + static_cast<int32_t>(pool_layout::up3(size));
      for (int32_t at = ob[ob_words::kFirstAttribute]; at != -1;) {
        const int32_t* ab = attribute_record(at);
        ASSERT_NE(ab, nullptr);
        // This call overwrites index and size, so the expected start is kept separately in next.
        ASSERT_TRUE(live_object(ab[aw::kOwnHandle], index, size));
        EXPECT_EQ(index, next);
        next = index + static_cast<int32_t>(pool_layout::up3(size));
        if (ab_block(ab) != kValueInside) {
          ASSERT_TRUE(live_object(ab_block(ab), index, size));
          EXPECT_EQ(index, next);
          next = index + static_cast<int32_t>(pool_layout::up3(size));
          // Zeroed, and dirtied for the next round's records.
          for (int32_t w = 0; w < size; ++w) {
            EXPECT_EQ(library_pool()[index + w], 0) << w;
            // Only value blocks are overwritten. The OBs and ABs hold the links and handles that
            // this walk and the clearing below still need.
            library_pool()[index + w] = 0x5A5A5A5A;
          }
        }
        at = ab[aw::kNext];
      }
    }
    test::expect_store_whole();
    CLRSET(file, status);
    ASSERT_EQ(status, 0);
    // Both words and handles must match, so a record whose words came back but whose handle was
    // lost would still fail here.
    EXPECT_EQ(free_pool(), with_file);
  }
  int32_t status = -1;
  CLRFIL(file, status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(free_pool(), at_start);
}

}  // namespace
}  // namespace wellio
