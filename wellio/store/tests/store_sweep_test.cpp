// A fixed-seed run of creations, walks and searches over many files, sets
// and objects on three LUs, checking after every stretch that every chain of
// the store holds what it must and that the walks and searches see what was
// made.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "platform/random/random_source.h"
#include "wellio/store/tests/store_fixture.h"

namespace wellio {
namespace {

using test::cursor;
namespace cw = context_words;

// What the sweep made, kept beside the store.
struct MadeSet {
  int32_t context;  // a block on the set
  int32_t objects = 0;
  std::vector<std::string> labels;
};
struct MadeFile {
  int32_t context;  // a block on the file
  std::vector<int32_t> origins;
};

class StoreSweepTest : public test::StoreTest {
 protected:
  // The objects and attributes the walks reach from the first LU.
  static test::StoreCounts walk_counts() {
    test::StoreCounts counts;
    const int32_t x = new_context();
    int32_t status = 0;
    for (INILU(x, status); status == 0; NXTLU(x, status)) {
      ++counts.lus;
      int32_t s_file = 0;
      for (INIFIL(x, s_file); s_file == 0; NXTFIL(x, s_file)) {
        ++counts.files;
        int32_t s_set = 0;
        for (INISET(x, s_set); s_set == 0; NXTSET(x, s_set)) {
          ++counts.sets;
          int32_t s_object = 0;
          for (INIOBJ(x, s_object); s_object == 0; NXTOBJ(x, 0, s_object)) {
            ++counts.objects;
            int32_t s_attribute = 0;
            for (INIATB(x, s_attribute); cursor(x, cw::kTemplate) != -1; NXTATB(x, s_attribute)) {
              EXPECT_TRUE(s_attribute == 0 || s_attribute == store_codes::kAbsentValue);
              ++counts.attributes;
            }
          }
        }
      }
    }
    DEAACX(x, status);
    return counts;
  }
  // Objects with an AB of the label, counted by GDBFND from the start of
  // the store: on to the next object, else the next set, file or LU.
  static int32_t found_with(const std::string& label) {
    const int32_t x = new_context();
    int32_t found = 0;
    int32_t status = 0;
    GDBFND(x, 9, label, "*", -1, -1, "*", "*", -1, "*", -1, status);
    while (status == 0) {
      ++found;
      for (int32_t advance : {3, 0, 2, 1}) {
        GDBFND(x, advance, label, "*", -1, -1, "*", "*", -1, "*", -1, status);
        if (status == 0) break;
      }
    }
    EXPECT_EQ(status, store_codes::kEntityNotFound);
    DEAACX(x, status);
    return found;
  }
};

TEST_F(StoreSweepTest, CreationsAndWalksKeepTheStoreWhole) {
  platform::SeededRandom seeded(0x5eed1234);
  platform::ScopedRandomOverride fixed(seeded);
  IDMODE(1);
  platform::RandomSource& random = platform::current_random();
  const auto pick = [&random](std::size_t n) { return static_cast<std::size_t>(random.below(n)); };
  const std::vector<std::string> types = {"CHANNEL", "PARAMETER", "TOOL", "ZONE"};
  const std::vector<std::string> labels = {"A", "B", "C", "LONG-NAME", "UNITS", "VALUES"};
  const int32_t third_lu = new_lu(open_modes::kDlisOutput);
  const std::vector<int32_t> lus = {dlis_lu, lis_lu, third_lu};

  std::vector<MadeFile> files;
  std::vector<MadeSet> sets;
  std::map<std::string, int32_t> with_label;  // objects made with an AB of the label
  int32_t objects = 0;
  for (int32_t step = 0; step < 2000; ++step) {
    const std::size_t what = files.empty() ? 0 : pick(10);
    int32_t status = -1;
    if (what == 0) {
      const int32_t lu = lus[pick(lus.size())];
      files.push_back({make_file(lu, static_cast<int32_t>(files.size() + 1),
                                 "FILE" + std::to_string(files.size())),
                       {}});
      objects += 1;  // its FILE-HEADER object
    } else if (what == 1) {
      MadeFile& f = files[pick(files.size())];
      const int32_t asked = static_cast<int32_t>(1 + pick(300));
      const int32_t x = new_context(f.context);
      const int32_t status_of = add_origin(x, asked);
      EXPECT_TRUE(status_of == 0 || status_of == store_codes::kOriginRenumbered ||
                  status_of == store_codes::kDefiningOriginRenumbered ||
                  status_of == store_codes::kOriginTranslated);
      if (status_of != store_codes::kOriginTranslated) {
        f.origins.push_back(IGTOOR(x, status));
        ++objects;
      }
      DEAACX(x, status);
    } else if (what <= 3) {
      MadeFile& f = files[pick(files.size())];
      const int32_t x = new_context(f.context);
      const std::string name = pick(3) == 0 ? " " : "S" + std::to_string(pick(40));
      test::builder_calls.clear();
      CRTSET(x, 3, name, types[pick(types.size())], 0, status);
      ASSERT_EQ(status, 0);
      // A file without an ORIGIN set got one with its object first.
      objects += static_cast<int32_t>(test::builder_calls.size());
      sets.push_back({x, 0, {}});
    } else if (what <= 5 && !sets.empty()) {
      MadeSet& s = sets[pick(sets.size())];
      const std::string& label = labels[pick(labels.size())];
      const int32_t invariant = s.objects == 0 && pick(5) == 0 ? 1 : 0;
      CRTATB(s.context, label, pick(2) == 0 ? " " : "m", static_cast<int32_t>(pick(8)),
             static_cast<int32_t>(pick(5)) - 1, invariant, status);
      ASSERT_TRUE(!is_failure(status) || status == store_codes::kUnknownUnits) << status;
      // The set's objects get an absent AB of the label.
      if (std::find(s.labels.begin(), s.labels.end(), label) == s.labels.end()) {
        with_label[label] += s.objects;
      }
      s.labels.push_back(label);
    } else if (!sets.empty()) {
      MadeSet& s = sets[pick(sets.size())];
      OriginTable table;
      ASSERT_TRUE(origin_table_of(set_row(s.context), table));
      const bool listed = table.entries() > 0 && pick(4) != 0;
      const int32_t origin =
          listed
              ? table.at(static_cast<int32_t>(pick(static_cast<std::size_t>(table.entries()))), 0)
              : 20000;
      const int32_t made = add_object(s.context, "OBJ" + std::to_string(pick(30)), origin);
      if (s.labels.empty()) {
        EXPECT_EQ(made, store_codes::kSetHasNoAttributes);
      } else if (!listed) {
        EXPECT_EQ(made, store_codes::kOriginNotValid);
      } else {
        EXPECT_EQ(made, 0);
        ++s.objects;
        ++objects;
        std::set<std::string> distinct(s.labels.begin(), s.labels.end());
        for (const std::string& l : distinct) ++with_label[l];
        if (pick(3) == 0) SETABS(s.context, s.labels[pick(s.labels.size())], status);
      }
    }
    if (step % 250 == 249) {
      const test::StoreCounts whole = test::expect_store_whole();
      const test::StoreCounts walked = walk_counts();
      EXPECT_EQ(walked.lus, whole.lus);
      EXPECT_EQ(walked.files, whole.files);
      EXPECT_EQ(walked.sets, whole.sets);
      EXPECT_EQ(walked.objects, whole.objects);
      EXPECT_EQ(walked.attributes, whole.attributes);
      EXPECT_EQ(whole.objects, objects);
      EXPECT_EQ(whole.files, static_cast<int32_t>(files.size()));
    }
  }
  for (const std::string& label : {std::string("A"), std::string("VALUES")}) {
    EXPECT_EQ(found_with(label), with_label[label]) << label;
  }
}

}  // namespace
}  // namespace wellio
