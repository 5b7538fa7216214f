#include "wellio/store/store_access.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "wellio/foundation/memory_pool.h"
#include "wellio/foundation/pool_layout.h"
#include "wellio/foundation/tests/library_setup.h"
#include "wellio/store/store_layout.h"
#include "wellio/store/value_layout.h"

namespace wellio {
namespace {

using namespace pool_layout;

constexpr int32_t kRecordWords = 9;

// A record of the store's kind: a pool object whose word 0 holds its own
// handle. Its handle and pool index.
struct OwnRecord {
  int32_t handle = 0;
  int32_t index = 0;
};

OwnRecord make_own_record() {
  OwnRecord r;
  int32_t status = 0;
  r.index = make_record(kRecordWords, 0, r.handle, status);
  EXPECT_EQ(status, 0);
  library_pool()[r.index] = r.handle;
  return r;
}

int32_t* entry_of(int32_t handle) {
  int32_t* pool = library_pool();
  return pool + entry_index(pool[kOhTable], 2, handle);
}

TEST(RecordChecks, HandlesOutsideTheHandedOutRangeNameNothing) {
  test::start_foundation();
  const OwnRecord r = make_own_record();
  int32_t* pool = library_pool();
  const int32_t last = handed_out_handles(pool);
  ASSERT_GT(last, r.handle);
  // The last handle handed out, made to name the record as a live one.
  int32_t* last_entry = entry_of(last);
  last_entry[0] = kRecordWords;
  last_entry[1] = r.index;
  int32_t at = 0;
  int32_t words = 0;
  ASSERT_TRUE(live_object(last, at, words));
  EXPECT_EQ(at, r.index);
  EXPECT_EQ(words, kRecordWords);
  ASSERT_TRUE(live_object(r.handle, at, words));
  EXPECT_EQ(at, r.index);

  for (const int32_t handle : {0, -1, -kRecordWords, INT32_MIN, last + 1, INT32_MAX}) {
    EXPECT_FALSE(live_object(handle, at, words)) << handle;
  }
  // The same entry counted as never handed out: refused, whatever it holds.
  ++pool[kOhUntouched];
  EXPECT_FALSE(live_object(last, at, words));
  --pool[kOhUntouched];
  EXPECT_TRUE(live_object(last, at, words));
}

TEST(RecordChecks, ARecordStandsWhereItsOwnHandlePutsItAndWhollyInsideThePool) {
  test::start_foundation();
  const OwnRecord r = make_own_record();
  const OwnRecord other = make_own_record();
  int32_t* pool = library_pool();
  int32_t size = 0;

  EXPECT_EQ(own_record(r.index, kRecordWords, size), pool + r.index);
  EXPECT_EQ(size, kRecordWords);
  EXPECT_EQ(attribute_record(r.index), pool + r.index);
  EXPECT_EQ(holder_of_attribute_at(r.index).record_words(), kRecordWords);
  EXPECT_EQ(own_record(r.index, kRecordWords + 1), nullptr);  // shorter than asked

  // Indices that hold no record: in the header, before the pool, past its
  // end, inside the record.
  for (const int32_t index : {0, kHeaderWords - 1, -1, INT32_MIN, INT32_MAX,
                              library_pool()[kSize] - 1, r.index + 1}) {
    EXPECT_EQ(own_record(index, 1), nullptr) << index;
    EXPECT_FALSE(holder_of_attribute_at(index).found()) << index;
  }

  // Word 0 naming another record, or a one-word object.
  pool[r.index] = other.handle;
  EXPECT_EQ(own_record(r.index, 1), nullptr);
  pool[r.index] = r.handle;
  entry_of(r.handle)[0] |= kOhOneWord;
  EXPECT_EQ(own_record(r.index, 1), nullptr);
  entry_of(r.handle)[0] &= ~kOhOneWord;

  // The pool's end at the record's last word, then one word before it: the
  // record cut by the end is none, however few words are asked of it.
  const int32_t pool_size = pool[kSize];
  pool[kSize] = r.index + kRecordWords;
  EXPECT_EQ(own_record(r.index, 1), pool + r.index);
  pool[kSize] = r.index + kRecordWords - 1;
  EXPECT_EQ(own_record(r.index, 1), nullptr);
  EXPECT_FALSE(holder_of_attribute_at(r.index).found());
  int32_t at = 0;
  EXPECT_FALSE(live_object(r.handle, at, size));
  pool[kSize] = pool_size;

  // A freed record: its handle names nothing any more.
  free_record(r.handle);
  EXPECT_EQ(own_record(r.index, 1), nullptr);
  EXPECT_FALSE(live_object(r.handle, at, size));
  EXPECT_EQ(own_record(other.index, 1), pool + other.index);
}

}  // namespace
}  // namespace wellio
