#pragma once
// Test helpers of the store: the foundation started with its signals
// recorded, the store set up and handed to the record layers, two output
// LUs (one DLIS, one LIS), doubles of the standard-set builders, and short
// ways to make files, sets, attributes and objects and to read what a
// context block holds. `expect_store_whole` walks every chain of the store
// and checks what each record must hold.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/memory_pool.h"
#include "wellio/foundation/tests/library_setup.h"
#include "wellio/foundation/tests/signal_recorder.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/upper_layer_services.h"
#include "wellio/store/attribute_creation.h"
#include "wellio/store/context_blocks.h"
#include "wellio/store/cursor_getters.h"
#include "wellio/store/number_sources.h"
#include "wellio/store/object_creation.h"
#include "wellio/store/set_creation.h"
#include "wellio/store/standard_set_routines.h"
#include "wellio/store/store_access.h"
#include "wellio/store/store_codes.h"
#include "wellio/store/store_layout.h"
#include "wellio/store/store_search.h"
#include "wellio/store/store_services.h"
#include "wellio/store/store_state.h"
#include "wellio/store/store_walks.h"

namespace wellio::test {

// The seven words of a context block.
using Cursors = std::array<int32_t, context_words::kWords>;

inline Cursors cursors_of(int32_t context) {
  Cursors words{};
  const int32_t* block = context_block(context);
  std::copy(block, block + context_words::kWords, words.begin());
  return words;
}

inline int32_t cursor(int32_t context, int32_t word) { return context_block(context)[word]; }

// Blocks in use, the two reserved ones included.
inline int32_t context_blocks_in_use() {
  int32_t used = 0;
  for (int32_t n = 0; n < store_state().context_blocks; ++n) {
    if (context_block(n)[context_words::kNumber] == n) ++used;
  }
  return used;
}

// The library's pool laid out with `words` words only (the signalling started)
// and the store set up in it: room for the start-up's tables and little more.
inline void start_store_in_a_small_pool(int32_t words) {
  start_library_signalling();
  int32_t* pool = library_pool();
  pool[2] = words;
  int32_t status = -1;
  MMINI(pool, kLibraryPoolWords, status);
  ASSERT_EQ(status, 0);
  GDBINI(status);
  ASSERT_EQ(status, 0);
}

// The calls the builder doubles received, by name.
inline std::vector<std::string> builder_calls;

// A FILE-HEADER set as the standard sets make it: its sequence number and
// name, the attributes SEQUENCE-NUMBER and ID, and one object whose origin
// is drawn from 1..127.
inline void file_header_double(const int32_t& context, const int32_t& lu, const int32_t& sequence,
                               std::string_view file_id, const int32_t& row, int32_t& status) {
  builder_calls.push_back("SCRTFH");
  build_file_header_set(context, lu, sequence, file_id, row, status);
  if (is_failure(status)) return;
  SCRTAB(context, "SEQUENCE-NUMBER", " ", 20, -1, 0, status);
  SCRTAB(context, "ID", " ", 20, -1, 0, status);
  SCRTOB(context, IDNEXT(1), 0, "1", status);
}

// An ORIGIN set named "0" with the attribute FILE-ID and one object that
// carries the origin of the file's FILE-HEADER object.
inline void origin_double(const int32_t& context, const int32_t& lu, const int32_t& row,
                          std::string_view, const int32_t&, std::string_view, std::string_view,
                          std::string_view, TextArray, const int32_t&, std::string_view,
                          const int32_t&, const int32_t&, std::string_view, std::string_view,
                          std::string_view, const int32_t&, std::string_view, std::string_view,
                          std::string_view, const int32_t&, int32_t&, int32_t& status) {
  builder_calls.push_back("SCRTDO");
  BLDSET(context, lu, 1, row, "0", "ORIGIN", 0, status);
  if (is_failure(status)) return;
  SCRTAB(context, "FILE-ID", " ", 20, -1, 0, status);
  int32_t scratch = -1;
  ALLACX(context, scratch, status);
  SINSET(scratch, status);
  SINOBJ(scratch, status);
  const int32_t origin = status == 0 ? IGTOOR(scratch, status) : 1;
  DEAACX(scratch, status);
  SCRTOB(context, origin, 0, "ORIGIN", status);
}

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    start_foundation();
    record_signals();
    int32_t status = -1;
    GDBINI(status);
    ASSERT_EQ(status, 0);
    register_store_services();
    install_standard_set_routines({file_header_double, origin_double});
    IDMODE(0);
    dlis_lu = new_lu(open_modes::kDlisOutput);
    lis_lu = new_lu(open_modes::kLisOutput);
    builder_calls.clear();
    signalled.clear();
  }
  void TearDown() override { remove_upper_layer_services(); }

  static int32_t new_lu(int32_t mode) {
    int32_t lu = 0;
    int32_t status = -1;
    GETDLU(lu, mode, status);
    EXPECT_LE(severity_of(status), 1);
    return lu;
  }

  static int32_t new_context(int32_t parent = -1) {
    int32_t context = -1;
    int32_t status = -1;
    ALLACX(parent, context, status);
    EXPECT_EQ(status, 0);
    return context;
  }

  // A context on the LU's entry, no file positioned.
  static int32_t context_on_lu(int32_t lu) {
    const int32_t context = new_context();
    int32_t status = -1;
    FNDLU(context, lu, 2, status);
    EXPECT_EQ(status, 0);
    return context;
  }

  // A row linked as a new file of the LU (its FILE-HEADER set not made
  // yet); a context on it.
  static int32_t start_file(int32_t lu, int32_t& row) {
    const int32_t context = new_context();
    int32_t status = -1;
    CRSTAI(row, status);
    EXPECT_EQ(status, 0);
    CRSTCX(context, row, "FILE-HEADER", lu, status);
    EXPECT_EQ(status, 0);
    return context;
  }

  // A new file of the LU made as the standard sets make one; a context on
  // its FILE-HEADER set.
  static int32_t make_file(int32_t lu, int32_t sequence, std::string_view name) {
    int32_t row = -1;
    const int32_t context = start_file(lu, row);
    int32_t status = -1;
    file_header_double(context, lu, sequence, name, row, status);
    EXPECT_EQ(status, 0) << name;
    return context;
  }

  // An ORIGIN set with one object of the origin asked for; the status of
  // the object's creation.
  static int32_t add_origin(int32_t context, int32_t origin) {
    int32_t status = -1;
    if (FNDSET(context, "0", "ORIGIN", 2, status); status != 0) {
      CRTSET(context, 1, "0", "ORIGIN", 0, status);
      EXPECT_EQ(status, 0);
      CRTATB(context, "FILE-ID", " ", 20, -1, 0, status);
      EXPECT_EQ(status, 0);
    }
    CRTOBJ(context, origin, 0, "O" + std::to_string(origin), status);
    return status;
  }

  // A set with attributes of the given labels (code 2, count 1).
  static void make_set(int32_t context, std::string_view type, std::string_view name,
                       std::initializer_list<std::string_view> labels, int32_t record_type = 3) {
    int32_t status = -1;
    CRTSET(context, record_type, name, type, 0, status);
    ASSERT_EQ(status, 0) << type;
    for (std::string_view label : labels) {
      CRTATB(context, label, " ", 2, 1, 0, status);
      ASSERT_EQ(status, 0) << label;
    }
  }

  // File "F" (sequence 1) of the DLIS LU with origin 2, its CHANNEL set
  // "C1" with attributes of the given labels, and object "X"; a block on
  // the object.
  int32_t channel_file(std::initializer_list<std::string_view> labels) const {
    const int32_t context = make_file(dlis_lu, 1, "F");
    EXPECT_EQ(add_origin(context, 2), 0);
    make_set(context, "CHANNEL", "C1", labels);
    EXPECT_EQ(add_object(context, "X", 2), 0);
    return context;
  }

  static int32_t add_object(int32_t context, std::string_view identifier, int32_t origin,
                            int32_t copy = 0) {
    int32_t status = -1;
    CRTOBJ(context, origin, copy, identifier, status);
    return status;
  }

  // The row words of the set at a context's set cursor.
  static const int32_t* set_row(int32_t context) {
    return sdt_row(cursor(context, context_words::kSet));
  }

  ConsoleCapture console;
  int32_t dlis_lu = 0;
  int32_t lis_lu = 0;
};

// What a walk over the whole store found.
struct StoreCounts {
  int32_t lus = 0;
  int32_t files = 0;
  int32_t sets = 0;
  int32_t objects = 0;
  int32_t attributes = 0;
};

// Walks every chain from the store's first LU and checks what the records
// hold: rows taken exactly once, set rows copying their file row, templates
// well formed, every object with one AB per entry in template order, origins
// of ORIGIN sets unique and every other object's origin in the file's table
// (FILE-HEADER and LIS reel and tape header sets aside).
inline StoreCounts expect_store_whole() {
  StoreCounts counts;
  const StoreState& s = store_state();
  std::set<int32_t> rows_seen;
  auto take_row = [&](int32_t r) {
    const int32_t* row = sdt_row(r);
    EXPECT_NE(row, nullptr) << r;
    if (row == nullptr) return row;
    EXPECT_TRUE(rows_seen.insert(r).second) << "row " << r << " on two chains";
    EXPECT_EQ(row[row_words::kFlags] & row_flags::kFree, 0) << r;
    return row;
  };
  for (int32_t lu = s.first_lu; lu != -1; lu = sdt_row(lu)[row_words::kNextLu]) {
    ++counts.lus;
    for (int32_t f = lu; f != -1; f = sdt_row(f)[row_words::kNextFile]) {
      ++counts.files;
      const int32_t* file = take_row(f);
      if (file == nullptr) return counts;
      EXPECT_GE(file[row_words::kFid], 1);
      EXPECT_EQ(file[row_words::kLu], sdt_row(lu)[row_words::kLu]);
      OriginTable table;
      EXPECT_TRUE(origin_table_of(file, table)) << f;
      std::set<int32_t> origins;
      for (int32_t i = 0; i < table.entries(); ++i) {
        EXPECT_TRUE(origins.insert(table.at(i, origin_words::kNumber)).second);
      }
      int32_t last = f;
      for (int32_t r = f; r != -1; r = sdt_row(r)[row_words::kNextSet]) {
        const int32_t* row = r == f ? file : take_row(r);
        if (row == nullptr) return counts;
        ++counts.sets;
        last = r;
        for (int32_t w : {row_words::kOriginTable, row_words::kSequence, row_words::kFileName,
                          row_words::kFid, row_words::kLu}) {
          EXPECT_EQ(row[w], file[w]) << "row " << r << " word " << w;
        }
        TemplateWords sh;
        EXPECT_TRUE(template_of(row, sh)) << r;
        std::vector<int32_t> labels;
        for (int32_t p = 1; !sh.empty() && p < sh.words[0]; p += entry_words::kWords) {
          EXPECT_TRUE(sh.holds_entry(p));
          labels.push_back(sh.words[p + entry_words::kLabel]);
          EXPECT_EQ(sh.words[p + entry_words::kLastMark] == -1,
                    p + entry_words::kWords == sh.words[0]);
        }
        const bool origin_set =
            row[row_words::kRecordType] == 1 && stored_text(row[row_words::kSetType]) == "ORIGIN";
        const int32_t type = row[row_words::kRecordType];
        const bool free_origin = type == 0 || type == 130 || type == 132;
        int32_t last_object = -1;
        for (int32_t o = row[row_words::kFirstObject]; o != -1;) {
          const int32_t* ob = object_record(o);
          EXPECT_NE(ob, nullptr);
          if (ob == nullptr) return counts;
          ++counts.objects;
          last_object = o;
          if (origin_set) {
            EXPECT_TRUE(origins.count(ob[ob_words::kOrigin]) == 1) << ob[ob_words::kOrigin];
          } else if (!free_origin) {
            EXPECT_TRUE(origins.count(ob[ob_words::kOrigin]) == 1) << ob[ob_words::kOrigin];
          }
          std::size_t k = 0;
          for (int32_t a = ob[ob_words::kFirstAttribute]; a != -1; ++k) {
            const int32_t* ab = attribute_record(a);
            EXPECT_NE(ab, nullptr);
            if (ab == nullptr) return counts;
            ++counts.attributes;
            int32_t at = 0;
            int32_t size = 0;
            live_object(ab[ab_words::kOwnHandle], at, size);
            EXPECT_GE(size, ab_words::kFixedWords + ab_element_size(ab));
            EXPECT_LT(k, labels.size());
            if (k < labels.size()) {
              EXPECT_EQ(ab[ab_words::kLabel], labels[k]);
            }
            a = ab[ab_words::kNext];
          }
          EXPECT_EQ(k, labels.size()) << "ABs of an object";
          o = ob[ob_words::kNextObject];
        }
        EXPECT_EQ(row[row_words::kLastObject], last_object);
      }
      EXPECT_EQ(file[row_words::kLastSet], last);
    }
  }
  for (int32_t r = 0; r < s.row_count; ++r) {
    const bool free = (sdt_row(r)[row_words::kFlags] & row_flags::kFree) != 0;
    EXPECT_EQ(free, rows_seen.count(r) == 0) << "row " << r;
  }
  return counts;
}

}  // namespace wellio::test
